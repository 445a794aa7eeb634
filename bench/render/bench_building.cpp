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
#include "model/GLSupport.h"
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

// A foundation on springs: the office sample with 240 more supports, each
// with all six springs, on a grid under its lowest slab, against the office
// as it is, under the same camera, alternating which goes first. Each
// iteration draws both twice: the frame after the lists were dropped (it
// compiles them, the support symbols' list among them) and the cached frame
// after it. Counters: springs_build_ms, plain_build_ms, build_vs_plain,
// springs_frame_ms, plain_frame_ms, frame_vs_plain.
void BM_SpringFoundation(benchmark::State& state) {
    CGLDrawDataEx plain, springs;
    BuildSample("office", plain);
    BuildSample("office", springs);
    for (int i = 0; i < 240; ++i) {
        CGLSupport s;
        s.SetNum(static_cast<DWORD>(1000 + i));
        const CGLPoint3D at(1.0 * (i % 16), 1.0 * (i / 16), 0.0);
        s.SetPt1(at);
        s.SetPt2(at);
        s.SetFx(1.0), s.SetFy(1.0), s.SetFz(1.0), s.SetPhix(1.0), s.SetPhiy(1.0), s.SetPhiz(1.0);
        springs.VecSupports().push_back(s);
    }
    COsMesaContext ctx;
    if (!ctx.Create(kW, kH)) {
        state.SkipWithError("no OSMesa context");
        return;
    }
    CDIDidiVOEntry entry(PRG_VENTRA);
    CCurrentEntryScope scope(&entry);
    CBuildDrawGL a, b;
    CGLRect3D box;
    for (CBuildDrawGL* r : {&a, &b}) {
        r->InitDisplayLists();
        r->LoadTextureImages();
        r->SetBuildData(r == &a ? &springs : &plain);
        r->StateUnit().SetSupport(true);
        r->SystemSize(box); // the plain one's box, last, is the camera's
    }
    b.SetSupportSize(a.SupportSize());
    for (CBuildDrawGL* r : {&a, &b}) {
        Frame(*r, box);
        Frame(*r, box);
    }
    double build[2] = {0, 0}, frame[2] = {0, 0};
    bool springsFirst = true;
    for (auto _ : state) {
        double total = 0;
        for (const int k : {springsFirst ? 0 : 1, springsFirst ? 1 : 0}) {
            CBuildDrawGL& r = k == 0 ? a : b;
            r.InvalidateBuildingCache();
            const double made = Frame(r, box);
            const double replayed = Frame(r, box);
            build[k] += made;
            frame[k] += replayed;
            total += made + replayed;
        }
        springsFirst = !springsFirst;
        state.SetIterationTime(total);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["springs_build_ms"] = build[0] / n * 1e3;
    state.counters["plain_build_ms"] = build[1] / n * 1e3;
    state.counters["build_vs_plain"] = build[0] / build[1];
    state.counters["springs_frame_ms"] = frame[0] / n * 1e3;
    state.counters["plain_frame_ms"] = frame[1] / n * 1e3;
    state.counters["frame_vs_plain"] = frame[0] / frame[1];
}
BENCHMARK(BM_SpringFoundation)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);

} // namespace

BENCHMARK_MAIN();
