// What a left click costs on the generated tower (TowerModel.h, some 50,000
// elements) against one frame of it from the display-list cache, in the same
// run and the same view (headless, OSMesa, 640 x 480, the start view).
//
// A click unprojects the pixel, checks that the model is still the one the
// picker's tree was built for (its element revision), walks the
// tree and writes the status line; the figures are means over a grid of
// 16 x 12 pixels across the window. Counters:
//   frame_ms       one cached frame (clear, the building, glFinish)
//   pick_ms        one click
//   pick_vs_frame  pick_ms / frame_ms (the aim: at most 0.1)
//   hit_ms         one click on a pixel that names an element (the dearer kind)
//   hit_vs_frame   hit_ms / frame_ms
//   hash_ms        hashing the model's geometry, which a click does only when
//                  the model's element revision moved (after an edit)
//   build_ms       building the picker's tree once for the model
//   build_vs_frame build_ms / frame_ms
//   hits           how many of the 192 pixels named an element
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
constexpr int kColumns = 16, kRows = 12, kPixels = kColumns * kRows;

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

    double frameTime = 0, pickTime = 0, hitTime = 0, hashTime = 0;
    int hits = 0;
    for (auto _ : state) {
        const auto f0 = std::chrono::steady_clock::now();
        view->OnDraw();
        const double frame = Seconds(f0, std::chrono::steady_clock::now());

        hits = 0;
        double all = 0, onElements = 0;
        for (int gy = 0; gy < kRows; ++gy) {
            for (int gx = 0; gx < kColumns; ++gx) {
                const CPoint p((2 * gx + 1) * kW / (2 * kColumns), (2 * gy + 1) * kH / (2 * kRows));
                const auto p0 = std::chrono::steady_clock::now();
                std::string text = view->ElementStatusText(p);
                const double t = Seconds(p0, std::chrono::steady_clock::now());
                benchmark::DoNotOptimize(text);
                all += t;
                if (!text.empty()) {
                    ++hits;
                    onElements += t;
                }
            }
        }
        const double pick = all / kPixels;

        const auto h0 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(CBuildingListCache::ModelHash(view->Renderer(), false));
        hashTime += Seconds(h0, std::chrono::steady_clock::now());

        frameTime += frame;
        pickTime += pick;
        hitTime += hits > 0 ? onElements / hits : 0.0;
        state.SetIterationTime(pick);
    }
    const double n = static_cast<double>(state.iterations());
    state.SetLabel("tower, " + std::to_string(picker.ElementCount()) + " elements, " +
                   std::to_string(picker.SolidCount()) + " solids");
    state.counters["frame_ms"] = frameTime / n * 1e3;
    state.counters["pick_ms"] = pickTime / n * 1e3;
    state.counters["pick_vs_frame"] = pickTime / frameTime;
    state.counters["hit_ms"] = hitTime / n * 1e3;
    state.counters["hit_vs_frame"] = hitTime / frameTime;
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
