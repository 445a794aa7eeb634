// What a left click costs on the generated tower (TowerModel.h, some 50,000
// elements) against one frame of it from the display-list cache, in the same
// run and the same view (headless, OSMesa, 640 x 480, the start view).
//
// A click unprojects the pixel, checks that the model is still the one the
// picker's tree was built for (the content hash the frame took), walks the
// tree and writes the status line; the figure is the mean over a grid of 48
// pixels across the window. Counters:
//   frame_ms       one cached frame (clear, the building, glFinish)
//   pick_ms        one click
//   pick_vs_frame  pick_ms / frame_ms (the aim: at most 0.1)
//   hash_ms        hashing the model's geometry, which a click does only when
//                  the frame's content hash changed (after an edit)
//   build_ms       building the picker's tree once for the model
//   build_vs_frame build_ms / frame_ms
//   hits           how many of the 48 pixels named an element
#include <benchmark/benchmark.h>

#include "entry/DIDidiVOEntry.h"
#include "headless/HeadlessWindowServices.h"
#include "render/building/BuildingListCache.h"
#include "view/ElementPicker.h"
#include "view/GrfView.h"

#include "TowerModel.h"

#include <chrono>
#include <memory>
#include <string>

namespace {

constexpr int kW = 640, kH = 480;

double Seconds(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

void BM_PickVsFrame(benchmark::State& state) {
    CGLDrawDataEx model;
    benchtower::BuildTower(model);
    CDIDidiVOEntry entry(PRG_VENTRA);
    entry.SetBuildDataPtr(&model);
    CCurrentEntryScope scope(&entry);
    CHeadlessWindowServices window(kW, kH);
    auto view = std::make_unique<CGrfView>(&window);
    view->SetSaveConfigOnClose(false);
    view->OnInitialUpdate();
    view->SetBuildData(&model);
    if (!window.RenderFrame(*view)) {
        state.SkipWithError("no OSMesa context");
        return;
    }
    view->OnDraw(); // first replay of the lists: llvmpipe compiles its shader variants

    // The tree, once, as the first click builds it.
    const auto b0 = std::chrono::steady_clock::now();
    CElementPicker picker;
    picker.Update(view->Renderer());
    const double build = Seconds(b0, std::chrono::steady_clock::now());
    std::string first = view->ElementStatusText(CPoint(kW / 2, kH / 2)); // the view's own tree
    benchmark::DoNotOptimize(first);

    double frameTime = 0, pickTime = 0, hashTime = 0;
    int hits = 0;
    std::size_t picks = 0;
    for (auto _ : state) {
        const auto f0 = std::chrono::steady_clock::now();
        view->OnDraw();
        const double frame = Seconds(f0, std::chrono::steady_clock::now());

        hits = 0;
        const auto p0 = std::chrono::steady_clock::now();
        for (int gy = 0; gy < 6; ++gy) {
            for (int gx = 0; gx < 8; ++gx) {
                const CPoint p((2 * gx + 1) * kW / 16, (2 * gy + 1) * kH / 12);
                std::string text = view->ElementStatusText(p);
                hits += text.empty() ? 0 : 1;
                benchmark::DoNotOptimize(text);
            }
        }
        const double pick = Seconds(p0, std::chrono::steady_clock::now()) / 48.0;

        const auto h0 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(CBuildingListCache::ModelHash(view->Renderer(), false));
        hashTime += Seconds(h0, std::chrono::steady_clock::now());

        frameTime += frame;
        pickTime += pick;
        picks += 48;
        state.SetIterationTime(pick);
    }
    const double n = static_cast<double>(state.iterations());
    state.SetLabel("tower, " + std::to_string(picker.ElementCount()) + " elements, " +
                   std::to_string(picker.SolidCount()) + " solids");
    state.counters["frame_ms"] = frameTime / n * 1e3;
    state.counters["pick_ms"] = pickTime / n * 1e3;
    state.counters["pick_vs_frame"] = pickTime / frameTime;
    state.counters["hash_ms"] = hashTime / n * 1e3;
    state.counters["build_ms"] = build * 1e3;
    state.counters["build_vs_frame"] = build / (frameTime / n);
    state.counters["hits"] = hits;
    view->ReleaseGLResources();
}
// A fixed count: the manual time is the pick alone, far below the frames
// each iteration also draws.
BENCHMARK(BM_PickVsFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

BENCHMARK_MAIN();
