// What multisampling costs the window: one frame of a sample building in
// the Qt view widget with 4 samples per pixel against the same frame without,
// in one run, alternating which of the two is drawn first. A frame is what
// the user waits for: the view's paint (ending in glFinish), Qt's resolve of
// the samples and the composition into the window.
//
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/window/bench_window [--benchmark_...]
//
// Reports ms per frame of both and the ratio (4 samples / none).
#include "entry/DIDidiVOEntry.h"
#include "entry/EntryHandOver.h"
#include "model/GLDrawData.h"
#include "qt/QtViewWidget.h"
#include "samples/SampleBuildings.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

struct CWindow {
    CGLDrawDataEx Model;
    CDIDidiVOEntry Entry;
    CEntryHandOver HandOver;
    std::unique_ptr<CQtViewWidget> Widget;

    CWindow(const char* sample, int samples) {
        BuildSample(sample, Model);
        HandOver = PrepareEntryWithModel(Entry, Model);
        CCurrentEntryScope scope(&Entry);
        Widget = std::make_unique<CQtViewWidget>();
        Widget->SetSamples(samples);
        Widget->View().SetSaveConfigOnClose(false);
        Widget->View().OnInitialUpdate();
        Widget->View().ShowEntry(Entry, HandOver);
        Widget->resize(1024, 768);
        Widget->show();
        QElapsedTimer wait;
        wait.start();
        while (wait.elapsed() < 20000 &&
               (Widget->windowHandle() == nullptr || !Widget->windowHandle()->isExposed() ||
                !Widget->View().IsContextInitialised() || Widget->View().StartViewPending())) {
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        }
    }
    // One frame, in ms.
    double Frame() {
        CCurrentEntryScope scope(&Entry);
        QElapsedTimer t;
        t.start();
        const int before = Widget->PaintCount();
        Widget->repaint();
        // Qt composes the widget's picture into the window when the paint
        // returns; a frame that did not paint would measure nothing.
        if (Widget->PaintCount() == before) {
            return -1.0;
        }
        return static_cast<double>(t.nsecsElapsed()) / 1e6;
    }
};

void BM_WindowFrame(benchmark::State& state, const char* sample) {
    CWindow plain(sample, 0);
    CWindow smooth(sample, 4);
    plain.Frame();
    smooth.Frame();
    double tPlain = 0.0;
    double tSmooth = 0.0;
    long n = 0;
    if (plain.Frame() < 0.0 || smooth.Frame() < 0.0) {
        state.SkipWithError("the window does not paint");
        return;
    }
    for (auto _ : state) {
        if (n % 2 == 0) {
            tPlain += plain.Frame();
            tSmooth += smooth.Frame();
        } else {
            tSmooth += smooth.Frame();
            tPlain += plain.Frame();
        }
        ++n;
    }
    state.counters["ms_plain"] = benchmark::Counter(tPlain / static_cast<double>(n));
    state.counters["ms_4samples"] = benchmark::Counter(tSmooth / static_cast<double>(n));
    state.counters["ratio"] = tSmooth / tPlain;
    state.counters["samples"] = smooth.Widget->View().SurfaceInfo().Samples;
}

BENCHMARK_CAPTURE(BM_WindowFrame, office, "office")->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK_CAPTURE(BM_WindowFrame, school, "school")->Unit(benchmark::kMillisecond)->MinTime(3.0);

} // namespace

int main(int argc, char** argv) {
    CQtViewWidget::PrepareSurfaceFormat();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
