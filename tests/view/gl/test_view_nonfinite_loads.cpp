// A host fills the model in memory and may hand over load records holding
// NaN or infinity: a horizontal load, a centre of mass or stiffness, a wind
// pressure level, a wind stripe, a storey level that stripes and spot
// elevations stand on. Drawn through the view with every overlay on, such a
// record must not crash a painter nor make the scene box or the camera
// unusable, and the rest of the building is still drawn.
#include "entry/DIDidiVOEntry.h"
#include "entry/EntryHandOver.h"
#include "headless/HeadlessWindowServices.h"
#include "model/GLDrawData.h"
#include "samples/SampleBuildings.h"
#include "view/GrfView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr int kW = 240, kH = 180;

bool Finite(const CGLRect3D& b) {
    for (double v : {b.xmin, b.xmax, b.ymin, b.ymax, b.zmin, b.zmax}) {
        if (!std::isfinite(v))
            return false;
    }
    return true;
}

bool Finite(const CViewMatrix& m) {
    for (int i = 0; i < 16; ++i) {
        if (!std::isfinite(m.Data()[i]))
            return false;
    }
    return true;
}

struct CFrame {
    bool drawn = false;
    bool sceneFinite = false;
    bool cameraFinite = false;
    long ink = 0; // pixels that are not the background
};

// The model drawn by the view as a viewer shows it, in the load case of the
// first horizontal load, loads, labels, wind, stripes and spot elevations on;
// then once more with the centres, which the view shows in a plan of their own.
CFrame Draw(CGLDrawDataEx& model, bool centres) {
    CFrame f;
    model.SetDataProjectionCenters();
    CDIDidiVOEntry entry;
    const CEntryHandOver handOver = PrepareEntryWithModel(entry, model);
    CCurrentEntryScope scope(&entry);
    CHeadlessWindowServices window(kW, kH);
    CGrfView view(&window);
    view.SetSaveConfigOnClose(false);
    view.OnInitialUpdate();
    view.ShowEntry(entry, handOver);
    CStateUnit& s = view.State();
    s.SetHorLoads(true);
    s.SetHorLoadsDescript(true);
    s.SetActiv_WindPressure(true);
    s.SetActiv_WindStripe(true);
    s.SetSpotElevation(true);
    s.SetSpotElevationFloorName(true);
    if (!window.RenderFrame(view))
        return f;
    if (centres) {
        view.OnBtnMSCentres();
        window.RenderFrame(view);
    }
    // A second frame: what the first one measured is used by the camera now.
    view.OnBtnStartView();
    f.drawn = window.RenderFrame(view);
    double dx = 0, dy = 0, dz = 0;
    view.SpaceExtent(dx, dy, dz);
    const CGLPoint3D& c = view.SceneCenter();
    f.sceneFinite = Finite(view.SceneExtent()) && std::isfinite(dx) && std::isfinite(dy) &&
                    std::isfinite(dz) && std::isfinite(c.x) && std::isfinite(c.y) && std::isfinite(c.z);
    f.cameraFinite = Finite(view.ViewMatrix()) && Finite(view.ProjectionMatrix());
    const std::uint32_t background = window.PixelAt(0, 0);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            f.ink += window.PixelAt(x, y) != background;
    view.SetBuildData(nullptr);
    view.ReleaseGLResources();
    return f;
}

CGLDrawDataEx Office() {
    CGLDrawDataEx m;
    EXPECT_TRUE(BuildSample("office", m));
    return m;
}

// The first record of a list that belongs to the load case the view shows first.
template <class T, class Lc> T& InFirstCase(std::vector<T>& list, const CGLDrawDataEx& m, Lc lcOf) {
    const DWORD lc = m.VecHorLoadData().front().LCNum();
    for (T& r : list) {
        if (lcOf(r) == lc)
            return r;
    }
    ADD_FAILURE() << "no record in load case " << lc;
    return list.front();
}

CWindPressureGL& FirstPressure(CGLDrawDataEx& m) {
    return InFirstCase(m.VecWindPressure(), m, [](const CWindPressureGL& w) { return w.NumLC(); });
}
CWindStripeGL& FirstStripe(CGLDrawDataEx& m) {
    return InFirstCase(m.VecWindStripe(), m, [](const CWindStripeGL& w) { return w.NumLC(); });
}

TEST(ViewNonFiniteLoads, LoadPaintersRefuseNonFiniteValuesAndDrawTheRest) {
    struct Case {
        const char* name;
        bool centres; // drawn in the centres plan
        std::function<void(CGLDrawDataEx&)> poison;
    };
    const Case cases[] = {
        {"load Hx NaN", false, [](CGLDrawDataEx& m) { m.VecHorLoadData()[0].SetHx(kNaN); }},
        {"load Hy infinite", false, [](CGLDrawDataEx& m) { m.VecHorLoadData()[0].SetHy(kInf); }},
        {"load level NaN", false, [](CGLDrawDataEx& m) { m.VecHorLoadData()[0].SetOKD(kNaN); }},
        {"load point of action infinite", false,
         [](CGLDrawDataEx& m) {
             for (CHorLoadData& h : m.VecHorLoadData()) {
                 h.SetX(-kInf);
                 h.SetY(kInf);
             }
         }},
        {"load slab point NaN", false,
         [](CGLDrawDataEx& m) {
             CControlledPoint3D p(CGLPoint3D(kNaN, 0, kInf));
             p.SetValid(true);
             m.VecHorLoadData()[0].SetSlabPointX(p);
             m.VecHorLoadData()[0].SetSlabPointY(p);
         }},
        {"every load NaN", false,
         [](CGLDrawDataEx& m) {
             for (CHorLoadData& h : m.VecHorLoadData()) {
                 h.SetHx(kNaN);
                 h.SetHy(-kInf);
             }
         }},
        {"centre of mass NaN", true,
         [](CGLDrawDataEx& m) { m.VecFMSCentres()[0].SetPtCenterM(CGLPoint3D(kNaN, 1, 2)); }},
        {"centre of stiffness infinite", true,
         [](CGLDrawDataEx& m) { m.VecFMSCentres().back().SetPtCenterS(CGLPoint3D(0, kInf, 2)); }},
        {"storey mass infinite", true, [](CGLDrawDataEx& m) { m.VecFMSCentres()[1].SetFloorMass(kInf); }},
        {"storey height NaN", true, [](CGLDrawDataEx& m) { m.VecFMSCentres().back().SetFloorHeight(kNaN); }},
        {"wind pressure NaN", false,
         [](CGLDrawDataEx& m) { FirstPressure(m).VecWindPressureLevel()[0].SetPressure(kNaN); }},
        {"wind level height infinite", false,
         [](CGLDrawDataEx& m) { FirstPressure(m).VecWindPressureLevel()[1].SetHeight(kInf); }},
        {"wind reference line NaN", false,
         [](CGLDrawDataEx& m) {
             CGLLine3D l = FirstPressure(m).RefLine();
             l.p2.y = kNaN;
             FirstPressure(m).SetRefLine(l);
         }},
        {"wind base infinite", false, [](CGLDrawDataEx& m) { FirstPressure(m).SetZ(-kInf); }},
        {"stripe height NaN", false, [](CGLDrawDataEx& m) { FirstStripe(m).SetHeight(kNaN); }},
        {"stripe extent infinite", false,
         [](CGLDrawDataEx& m) {
             FirstStripe(m).SetCoordBegin(-kInf);
             FirstStripe(m).SetCoordEnd(kInf);
         }},
        {"storey level under stripes NaN", false,
         [](CGLDrawDataEx& m) {
             const int storey = FirstStripe(m).FloorNum();
             for (CGLFloorParam& f : m.FloorParam())
                 if (f.FloorNum == storey)
                     f.OKD = kNaN;
         }},
        {"slab level under a spot elevation infinite", false,
         [](CGLDrawDataEx& m) {
             CGLPoly3D p = m.PlateData()[1].OuterPoly();
             p[0].z = kInf;
             m.PlateData()[1].SetOuterPoly(p);
         }},
    };
    const CFrame clean[2] = {[] {
                                 CGLDrawDataEx m = Office();
                                 return Draw(m, false);
                             }(),
                             [] {
                                 CGLDrawDataEx m = Office();
                                 return Draw(m, true);
                             }()};
    ASSERT_TRUE(clean[0].drawn && clean[1].drawn);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CGLDrawDataEx model = Office();
        c.poison(model);
        const CFrame f = Draw(model, c.centres);
        ASSERT_TRUE(f.drawn);
        EXPECT_TRUE(f.sceneFinite);
        EXPECT_TRUE(f.cameraFinite);
        EXPECT_GT(f.ink, clean[c.centres].ink / 2);
    }
}

} // namespace
