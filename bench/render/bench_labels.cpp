// What 100 labels cost against one frame of the generated tower
// (TowerModel.h), drawn by the view as a user sees them: headless (OSMesa),
// 1280 x 960, the start view, in the same run.
//
// The labels are the spot elevations of the tower's 50 slabs: a level and a
// storey name each, 100 labels, with their 50 level cones and leader lines.
// Four frames per iteration, in an order that turns round from one
// iteration to the next:
//   tower   the building alone from the display-list cache (overlays off)
//   labels  the spot elevations alone (element groups off), another view
//   levels  that view without the storey names: cones, leaders, 50 levels
//   empty   that view with the spot elevations off: clear and finish only
// Each frame is the view's whole OnDraw (clear, camera, painters, glFinish).
// Counters (medians):
//   tower_ms, labels_ms, levels_ms, empty_ms
//   labels_vs_tower  (labels_ms - empty_ms) / tower_ms: the 100 labels with
//                    their cones and leaders (the aim: at most 0.02)
//   names_vs_tower   (labels_ms - levels_ms) / tower_ms: the 50 storey names
//                    alone, text and nothing else
//   labels_frame_vs_tower  labels_ms / tower_ms (the clear included)
// BM_LabelsAlone draws only the labels frame, for a profile:
//   valgrind --tool=callgrind build/bench/render/bench_labels --benchmark_filter=LabelsAlone
#include <benchmark/benchmark.h>

#include "entry/DIDidiVOEntry.h"
#include "headless/HeadlessWindowServices.h"
#include "view/GrfView.h"

#include "TowerModel.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kW = 1280, kH = 960;

double Seconds(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

double Median(std::vector<double> v) {
    if (v.empty())
        return 0.0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

void Overlays(CStateUnit& s, bool spotElevations) {
    s.SetHorLoads(false);
    s.SetActiv_WindPressure(false);
    s.SetActiv_WindStripe(false);
    s.SetSupport(false);
    s.SetMSCentres(false);
    s.SetSpotElevation(spotElevations);
    s.SetSpotElevationFloorName(spotElevations);
}

void ElementGroupsOff(CStateUnit& s) {
    s.SetPlt(false);
    s.SetPltFill(false);
    s.SetPltThick(false);
    s.SetWalls(false);
    s.SetColumns(false);
    s.SetBeams(false);
    s.SetJoints(false);
    s.SetBasement(false);
}

struct CShownView {
    CHeadlessWindowServices window{kW, kH};
    std::unique_ptr<CGrfView> view = std::make_unique<CGrfView>(&window);

    bool Show(const CGLDrawDataEx& model, bool building, bool spotElevations) {
        view->SetSaveConfigOnClose(false);
        view->OnInitialUpdate();
        view->SetBuildData(&model);
        Overlays(view->State(), spotElevations);
        if (!building)
            ElementGroupsOff(view->State());
        if (!window.RenderFrame(*view))
            return false;
        view->OnDraw(); // llvmpipe compiles its shader variants in the first frames
        return true;
    }
    double Frame() {
        const auto t0 = std::chrono::steady_clock::now();
        view->OnDraw();
        return Seconds(t0, std::chrono::steady_clock::now());
    }
    ~CShownView() { view->ReleaseGLResources(); }
};

// The tower with a storey name for every slab, and the projection centres
// the level marks stand on.
void BuildLabelledTower(CGLDrawDataEx& model) {
    benchtower::BuildTower(model);
    for (const CGLPlateData& slab : std::as_const(model).PlateData())
        model.FloorNames().push_back("Geschoss " + std::to_string(slab.GetFloorNumber()));
    model.SetDataProjectionCenters();
}

void BM_LabelsVsTowerFrame(benchmark::State& state) {
    CGLDrawDataEx model;
    BuildLabelledTower(model);
    CDIDidiVOEntry entry(PRG_VENTRA);
    entry.SetBuildDataPtr(&model);
    CCurrentEntryScope scope(&entry);

    CShownView tower, labels;
    if (!tower.Show(model, true, false) || !labels.Show(model, false, true)) {
        state.SkipWithError("no OSMesa context");
        return;
    }
    // 0 tower, 1 labels, 2 levels, 3 empty
    std::vector<double> times[4];
    int turn = 0;
    for (auto _ : state) {
        for (int k = 0; k < 4; ++k) {
            const int which = (turn + k) % 4;
            if (which == 0) {
                times[0].push_back(tower.Frame());
                continue;
            }
            labels.view->State().SetSpotElevation(which != 3);
            labels.view->State().SetSpotElevationFloorName(which == 1);
            times[which].push_back(labels.Frame());
        }
        ++turn;
        state.SetIterationTime(times[1].back());
    }
    const double tw = Median(times[0]), lb = Median(times[1]), lv = Median(times[2]), em = Median(times[3]);
    state.SetLabel("tower, 50 slabs: 100 labels");
    state.counters["tower_ms"] = tw * 1e3;
    state.counters["labels_ms"] = lb * 1e3;
    state.counters["levels_ms"] = lv * 1e3;
    state.counters["empty_ms"] = em * 1e3;
    state.counters["labels_vs_tower"] = tw > 0 ? (lb - em) / tw : 0.0;
    state.counters["names_vs_tower"] = tw > 0 ? (lb - lv) / tw : 0.0;
    state.counters["labels_frame_vs_tower"] = tw > 0 ? lb / tw : 0.0;
}
BENCHMARK(BM_LabelsVsTowerFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

void BM_LabelsAlone(benchmark::State& state) {
    CGLDrawDataEx model;
    BuildLabelledTower(model);
    CDIDidiVOEntry entry(PRG_VENTRA);
    entry.SetBuildDataPtr(&model);
    CCurrentEntryScope scope(&entry);
    CShownView labels;
    if (!labels.Show(model, false, true)) {
        state.SkipWithError("no OSMesa context");
        return;
    }
    for (auto _ : state)
        state.SetIterationTime(labels.Frame());
}
BENCHMARK(BM_LabelsAlone)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

BENCHMARK_MAIN();
