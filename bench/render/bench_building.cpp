// Frame time of the building painter on the sample buildings and a large
// generated tower, drawn headless
// (OSMesa, 640 x 480, fixed camera): from the display-list cache against the
// same frame drawn directly, in the same run. Counters: cached_ms, direct_ms
// and cached_vs_direct = cached frame time / direct frame time (below 1: the
// cache saves time). Each frame clears, loads the camera, draws and waits for
// the rasteriser (glFinish), so both figures include the same fill work.
#include <benchmark/benchmark.h>

#include "entry/DIDidiVOEntry.h"
#include "headless/OsMesaContext.h"
#include "render/BuildDrawGL.h"
#include "render/OutlineFont.h"
#include "samples/SampleBuildings.h"

#include "BenchCamera.h"
#include "TowerModel.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <chrono>
#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr int kW = 640, kH = 480;

double Seconds(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

double Frame(CBuildDrawGL& r, const CGLRect3D& box) {
    const auto t0 = std::chrono::steady_clock::now();
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    benchtower::Camera(box, kW, kH);
    benchmark::DoNotOptimize(r.DrawBuilding());
    glFinish();
    return Seconds(t0, std::chrono::steady_clock::now());
}

void BM_BuildingFrame(benchmark::State& state) {
    const std::vector<std::string> names = SampleNames();
    CGLDrawDataEx model;
    std::string name = "tower";
    if (static_cast<std::size_t>(state.range(0)) < names.size()) {
        name = names[static_cast<std::size_t>(state.range(0))];
        BuildSample(name, model);
    } else {
        benchtower::BuildTower(model);
    }
    COsMesaContext ctx;
    if (!ctx.Create(kW, kH)) {
        state.SkipWithError("no OSMesa context");
        return;
    }
    CDIDidiVOEntry entry(PRG_VENTRA);
    CCurrentEntryScope scope(&entry);
    CBuildDrawGL cached, direct;
    for (CBuildDrawGL* r : {&cached, &direct}) {
        r->InitDisplayLists();
        r->LoadTextureImages();
        r->SetBuildData(&model);
    }
    direct.SetBuildingListCache(false);
    CGLRect3D box;
    cached.SystemSize(box);
    // Both draw the same frame: the support symbols sized as the measured one.
    direct.SetSupportSize(cached.SupportSize());
    Frame(cached, box); // compiles the lists
    Frame(cached, box); // first replay: llvmpipe compiles shader variants for the lists
    Frame(direct, box); // makes the texture objects

    double cachedTime = 0, directTime = 0;
    for (auto _ : state) {
        const double c = Frame(cached, box);
        const double d = Frame(direct, box);
        cachedTime += c;
        directTime += d;
        state.SetIterationTime(c);
    }
    const double n = static_cast<double>(state.iterations());
    state.SetLabel(name);
    state.counters["cached_ms"] = cachedTime / n * 1e3;
    state.counters["direct_ms"] = directTime / n * 1e3;
    state.counters["cached_vs_direct"] = cachedTime / directTime;
    state.counters["builds"] = cached.BuildingCacheBuilds();
}
// 0..2: the samples in SampleNames order; 3: the generated tower.
BENCHMARK(BM_BuildingFrame)->DenseRange(0, 3)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);

// The office sample with the labels of its first load case (load values,
// level marks with storey names, wind pressures), from the display-list
// cache: the frame with its labels against the same cached frame without
// glyph lists (no labels), alternating, in the same run. Counters:
// labelled_ms, bare_ms and labelled_vs_bare.
void BM_LabelledFrame(benchmark::State& state) {
    CGLDrawDataEx model;
    BuildSample("office", model);
    model.SetDataProjectionCenters();
    COsMesaContext ctx;
    if (!ctx.Create(kW, kH)) {
        state.SkipWithError("no OSMesa context");
        return;
    }
    CDIDidiVOEntry entry(PRG_VENTRA);
    CCurrentEntryScope scope(&entry);
    COutlineFont font;
    if (!font.Create(0.0)) {
        state.SkipWithError("no outline font");
        return;
    }
    CBuildDrawGL r;
    r.InitDisplayLists();
    r.LoadTextureImages();
    r.SetBuildData(&model);
    CGLRect3D box;
    r.SystemSize(box);
    const double d = std::sqrt((box.xmax - box.xmin) * (box.xmax - box.xmin) +
                               (box.ymax - box.ymin) * (box.ymax - box.ymin) +
                               (box.zmax - box.zmin) * (box.zmax - box.zmin));
    r.SpotElevation().SetMarkSize(0.055 * d);
    r.HorLoadsAssist().SetLoadArrowExtension(d);
    r.HorLoadsAssist().SetWindPressureExtension(d);
    r.HorLoadsAssist().SetStartFactorInscribing(d);
    r.HorLoadsAssist().PresetDrawBorder(box);
    r.TappingLoadMinMax();
    r.SetEntryState();
    long firstCase = 1;
    if (!model.VecHorLoadData().empty())
        firstCase = static_cast<long>(model.VecHorLoadData().front().LCNum());
    r.HorLoadsAssist().SetLoadCase(firstCase);
    CStateUnit& s = r.StateUnit();
    s.SetHorLoads(true);
    s.SetHorLoadsDescript(true);
    s.SetSpotElevation(true);
    s.SetSpotElevationFloorName(true);
    s.SetActiv_WindPressure(true);
    auto frame = [&](bool labels) {
        r.SetFontListBase(labels ? font.ListBase() : 0);
        return Frame(r, box);
    };
    frame(true); // compiles the lists
    frame(true);
    frame(false);
    double labelled = 0, bare = 0;
    bool labelsFirst = true;
    for (auto _ : state) {
        const double a = frame(labelsFirst);
        const double b = frame(!labelsFirst);
        labelled += labelsFirst ? a : b;
        bare += labelsFirst ? b : a;
        labelsFirst = !labelsFirst;
        state.SetIterationTime(labelsFirst ? b : a);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["labelled_ms"] = labelled / n * 1e3;
    state.counters["bare_ms"] = bare / n * 1e3;
    state.counters["labelled_vs_bare"] = labelled / bare;
}
BENCHMARK(BM_LabelledFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

BENCHMARK_MAIN();
