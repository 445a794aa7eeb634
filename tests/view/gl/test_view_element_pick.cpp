// The element pick of a left click, on frames drawn headless: the key of the
// element under the pixel of each kind, nothing on the background or where
// an element is hidden, the picked surface at the depth the painters drew,
// and the click (not a drag, not in zoom mode) setting the status line.
#include "entry/DIDidiVOEntry.h"
#include "headless/HeadlessWindowServices.h"
#include "model/ElementKey.h"
#include "model/GLDrawData.h"
#include "samples/SampleBuildings.h"
#include "tests/view/PickTestModel.h"
#include "view/ElementInfo.h"
#include "view/GrfView.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kW = 400;
constexpr int kH = 300;

// The building's elements only: loads, wind, levels and supports write
// depth where no element is.
void ElementsOnly(CStateUnit& s) {
    s.SetHorLoads(false);
    s.SetActiv_WindPressure(false);
    s.SetActiv_WindStripe(false);
    s.SetSpotElevation(false);
    s.SetSupport(false);
}

struct CScene {
    CGLDrawDataEx Model;
    CDIDidiVOEntry Entry;
    std::unique_ptr<CCurrentEntryScope> Scope;
    CHeadlessWindowServices Window{kW, kH};
    CGrfView View{&Window};

    CScene() { picktest::BuildRow(Model); }
    explicit CScene(const char* sample) { EXPECT_TRUE(BuildSample(sample, Model)); }

    void Show() {
        Model.SetDataProjectionCenters();
        Entry.SetPrgTyp(static_cast<EProg>(Model.PrgKey()));
        Entry.SetBuildDataPtr(&Model);
        Scope = std::make_unique<CCurrentEntryScope>(&Entry);
        View.SetSaveConfigOnClose(false);
        View.OnInitialUpdate();
        View.SetBuildData(&Model);
        ElementsOnly(View.State());
        ASSERT_TRUE(Window.RenderFrame(View));
    }
    ~CScene() { View.ReleaseGLResources(); }

    // The pixel of a model point.
    CPoint At(const CGLPoint3D& p) const {
        CPoint out;
        EXPECT_TRUE(View.ProjectToClient(p, out));
        return out;
    }
    // The key under the pixel; 0 for none.
    DWORD KeyAt(CPoint p) {
        CElementHit hit;
        return View.PickElement(p, hit) ? hit.Key : 0;
    }
    void Frame() { ASSERT_TRUE(Window.RenderFrame(View)); }
};

DWORD Key(int storey, BYTE kind, DWORD number) {
    return ElementKey::Pack(storey, kind, number);
}

// In both projections: the ray of a parallel view runs along the view axis.
class ViewElementPickProjection : public ::testing::TestWithParam<bool> {};

TEST_P(ViewElementPickProjection, EveryKindUnderItsPixel) {
    CScene s;
    s.View.SetParallelProjection(GetParam());
    s.Show();
    s.View.OnBtnFrontView();
    s.Frame();
    // Points in the middle of each element's front, projected into the window.
    const struct {
        CGLPoint3D point;
        DWORD key;
    } cases[] = {
        {{2.0, 1.0, 1.4}, Key(1, ElementKey::kKindPier, 1)},
        {{6.0, 1.75, 1.4}, Key(1, ElementKey::kKindColumn, 2)},
        {{10.0, 1.85, 2.5}, Key(1, ElementKey::kKindBeam, 3)},
        {{14.5, 0.3, 1.5}, Key(1, ElementKey::kKindJoint, 4)},
        {{18.5, 0.1, 3.5}, Key(1, ElementKey::kKindParapet, 5)},
        {{21.7, 1.0, 1.4}, Key(1, ElementKey::kKindPier, 6)},
        {{5.0, 0.0, 2.88}, Key(1, ElementKey::kKindSlab, 1)},
        {{12.0, 0.0, -0.4}, Key(0, ElementKey::kKindFoundation, 1)},
    };
    for (const auto& c : cases) {
        const CPoint p = s.At(c.point);
        EXPECT_EQ(s.KeyAt(p), c.key) << "at " << p.x << "," << p.y;
    }
    // The background above the building and below it.
    EXPECT_EQ(s.KeyAt(CPoint(2, 2)), 0u);
    EXPECT_EQ(s.KeyAt(CPoint(kW - 3, kH - 3)), 0u);
}

INSTANTIATE_TEST_SUITE_P(Projections, ViewElementPickProjection, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& i) {
                             return i.param ? "parallel" : "perspective";
                         });

TEST(ViewElementPick, HiddenElementsAndGroupsAreNotPicked) {
    CScene s;
    s.Show();
    s.View.OnBtnFrontView();
    s.Frame();
    const CPoint wall = s.At({2.0, 1.0, 1.4});
    const CPoint column = s.At({6.0, 1.75, 1.4});
    const CPoint beam = s.At({10.0, 1.85, 2.5});
    const CPoint parapet = s.At({18.5, 0.1, 3.5});
    const DWORD wallKey = Key(1, ElementKey::kKindPier, 1);
    ASSERT_EQ(s.KeyAt(wall), wallKey);
    // Hidden through the model's hide list: the ray goes on to what lies
    // behind (nothing here), the wall's neighbours stay.
    ASSERT_TRUE(s.Model.SetVisibilityPier(1, 1, false));
    EXPECT_EQ(s.KeyAt(wall), 0u);
    EXPECT_EQ(s.KeyAt(column), Key(1, ElementKey::kKindColumn, 2));
    ASSERT_TRUE(s.Model.SetVisibilityPier(1, 1, true));
    EXPECT_EQ(s.KeyAt(wall), wallKey);
    // A switched-off group; individual visibility brings walls back, but not
    // the parapets, which go with the beams.
    s.View.State().SetWalls(false);
    EXPECT_EQ(s.KeyAt(wall), 0u);
    s.View.Renderer().SetIndividualVisibility(true);
    EXPECT_EQ(s.KeyAt(wall), wallKey);
    s.View.State().SetBeams(false);
    EXPECT_EQ(s.KeyAt(beam), Key(1, ElementKey::kKindBeam, 3));
    EXPECT_NE(s.KeyAt(parapet), Key(1, ElementKey::kKindParapet, 5));
    s.View.Renderer().SetIndividualVisibility(false);
    s.View.State().SetWalls(true);
    s.View.State().SetBeams(true);
    // A hidden storey hides everything on it; the foundation stays.
    ASSERT_TRUE(s.Model.SetVisibilityFloor(1, false));
    EXPECT_EQ(s.KeyAt(wall), 0u);
    EXPECT_EQ(s.KeyAt(column), 0u);
    EXPECT_EQ(s.KeyAt(s.At({12.0, 0.0, -0.4})), Key(0, ElementKey::kKindFoundation, 1));
    ASSERT_TRUE(s.Model.SetVisibilityFloor(1, true));
    // Hiding changes no tree; a change of the geometry builds it anew once
    // a frame shows it.
    s.Frame();
    const unsigned builds = s.View.ElementPicker().Builds();
    ASSERT_TRUE(s.Model.SetVisibilityPier(1, 6, false));
    s.Frame();
    EXPECT_EQ(s.KeyAt(wall), wallKey);
    EXPECT_EQ(s.View.ElementPicker().Builds(), builds);
    s.Model.PierData()[0].AppendPoly(picktest::Rect(1, 1, 1.2, 2, 3.0));
    s.Frame();
    EXPECT_EQ(s.KeyAt(wall), wallKey);
    EXPECT_EQ(s.View.ElementPicker().Builds(), builds + 1);
    EXPECT_EQ(s.KeyAt(s.At({1.1, 1.8, 1.4})), wallKey); // the new part
}

TEST(ViewElementPick, PlanViewThroughOpeningsAndUnfilledSlabs) {
    CScene s;
    s.Show();
    s.View.OnBtnPlanView();
    s.Frame();
    const DWORD slab = Key(1, ElementKey::kKindSlab, 1);
    // From above the slab covers the wall; its opening lets the ray down to
    // the foundation's top.
    EXPECT_EQ(s.KeyAt(s.At({2.0, 1.1, 3.0})), slab);
    EXPECT_EQ(s.KeyAt(s.At({10.5, 3.0, 3.0})), Key(0, ElementKey::kKindFoundation, 1));
    // Without the slab's faces only its edges are drawn: the wall under it
    // is picked through its top.
    s.View.State().SetPltFill(false);
    EXPECT_EQ(s.KeyAt(s.At({2.0, 1.1, 3.0})), Key(1, ElementKey::kKindPier, 1));
}

// The picked surface lies where the painters drew: every hit has the depth
// the frame left in the depth buffer at its pixel, and pixels the frame left
// empty pick nothing. A few pixels on outlines (lines, silhouettes of the
// 24-sided cylinders) may differ.
void ExpectHitsOnTheDrawnSurfaces(CScene& s) {
    s.Frame();
    std::vector<float> depth(static_cast<std::size_t>(kW) * kH);
    ASSERT_TRUE(s.Window.MakeCurrent());
    glReadPixels(0, 0, kW, kH, GL_DEPTH_COMPONENT, GL_FLOAT, depth.data());
    const CViewMatrix& proj = s.View.ProjectionMatrix();
    // Distance in front of the eye of a window depth (rows 2 and 3 of the
    // projection: z_clip = a z + b, w_clip = c z + d).
    auto eyeDepth = [&](double zw) {
        const double zn = 2.0 * zw - 1.0;
        const double a = proj.At(2, 2), b = proj.At(2, 3), c = proj.At(3, 2), d = proj.At(3, 3);
        return (b - zn * d) / (a - zn * c);
    };
    int checked = 0, agree = 0, background = 0, emptyPicks = 0;
    for (int y = 2; y < kH; y += 5) {
        for (int x = 2; x < kW; x += 5) {
            const float zb = depth[static_cast<std::size_t>(kH - 1 - y) * kW + x];
            CElementHit hit;
            const bool picked = s.View.PickElement(CPoint(x, y), hit);
            if (zb >= 1.0f) {
                ++background;
                emptyPicks += picked ? 0 : 1;
                continue;
            }
            if (!picked) {
                continue; // an outline line, no element
            }
            ++checked;
            CPoint back;
            double zw = 0.0;
            ASSERT_TRUE(s.View.ProjectToClient(hit.Point, back, &zw));
            EXPECT_EQ(back, CPoint(x, y));
            const double drawn = eyeDepth(zb);
            // Filled faces are pushed back by a polygon offset of (1, 1)
            // under their outlines: the buffer may hold up to the face's
            // depth slope per pixel plus a depth step more than the surface,
            // never less. The slope is read off the neighbouring pixels,
            // which at a face's edge belong to another face: three times it.
            auto at = [&](int px, int py) {
                px = std::clamp(px, 0, kW - 1);
                py = std::clamp(py, 0, kH - 1);
                return static_cast<double>(depth[static_cast<std::size_t>(kH - 1 - py) * kW + px]);
            };
            const double slope =
                std::max(std::fabs(at(x + 1, y) - at(x - 1, y)), std::fabs(at(x, y + 1) - at(x, y - 1))) /
                2.0;
            const double pushed = zb - zw;
            const bool withinOffset = pushed >= -1e-6 && pushed <= 3.0 * slope + 16.0 / 16777216.0;
            if (std::fabs(eyeDepth(zw) - drawn) <= 0.01 * drawn || withinOffset) {
                ++agree;
            }
        }
    }
    EXPECT_GT(checked, 500);
    EXPECT_GE(agree, checked * 99 / 100) << agree << " of " << checked;
    EXPECT_GE(emptyPicks, background * 99 / 100) << emptyPicks << " of " << background;
}

TEST(ViewElementPick, HitsLieOnTheDrawnSurfaces) {
    for (const char* name : {"office", "school"}) {
        SCOPED_TRACE(name);
        CScene s(name);
        s.Show();
        ExpectHitsOnTheDrawnSurfaces(s);
        // From below, where the foundation and the slabs' undersides show.
        s.View.OnBtnUnderfaceView();
        ExpectHitsOnTheDrawnSurfaces(s);
    }
    // Within a zoom window (the projection then carries its pick matrix).
    CScene s("office");
    s.Show();
    s.View.SetZoomWindow(100, 80, 260, 200);
    s.View.State().SetAll(false);
    ExpectHitsOnTheDrawnSurfaces(s);
    // In parallel projection: from above, in the isometric view and within
    // a zoom window. (A parallel front view sees the slabs' top faces
    // exactly edge-on: their outlines cover pixel rows that the rays through
    // the pixel centres pass over, so that view is left to the test above.)
    CScene p("office");
    p.View.SetParallelProjection(true);
    p.Show();
    p.View.OnBtnPlanView();
    ExpectHitsOnTheDrawnSurfaces(p);
    p.View.OnStartIsometryView();
    ExpectHitsOnTheDrawnSurfaces(p);
    p.View.SetZoomWindow(100, 80, 260, 200);
    p.View.State().SetAll(false);
    ExpectHitsOnTheDrawnSurfaces(p);
}

TEST(ViewElementPick, ClickSetsTheStatusLineDragDoesNot) {
    CScene s;
    s.Show();
    s.View.OnBtnFrontView();
    s.Frame();
    const CPoint wall = s.At({2.0, 1.0, 1.4});
    CElementHit hit;
    ASSERT_TRUE(s.View.PickElement(wall, hit));
    const std::string text = DescribeElement(s.Model, hit);
    EXPECT_EQ(text, "EG: Wandpfeiler W1, Stahlbeton, L\xE4nge 2.00 m, Dicke 0.25 m");

    // Press and release within a few pixels: a click.
    s.View.OnLButtonDown(MK_LBUTTON, wall);
    s.View.OnMouseMove(MK_LBUTTON, CPoint(wall.x + 2, wall.y - 1));
    s.View.OnLButtonUp(0, CPoint(wall.x + 2, wall.y - 1));
    EXPECT_EQ(s.Window.StatusText(), text);
    // On the background: the line is cleared.
    s.View.OnLButtonDown(MK_LBUTTON, CPoint(2, 2));
    s.View.OnLButtonUp(0, CPoint(2, 2));
    EXPECT_EQ(s.Window.StatusText(), "");

    // A drag turns the scene and names nothing, even when it ends where it began.
    const double z0 = s.View.SceneAngleZ();
    s.View.OnLButtonDown(MK_LBUTTON, wall);
    s.View.OnMouseMove(MK_LBUTTON, CPoint(wall.x + 20, wall.y));
    s.View.OnMouseMove(MK_LBUTTON, wall);
    s.View.OnLButtonUp(0, wall);
    EXPECT_EQ(s.Window.StatusText(), "");
    EXPECT_EQ(s.View.SceneAngleZ(), z0); // turned there and back
    s.View.OnLButtonDown(MK_LBUTTON, wall);
    s.View.OnMouseMove(MK_LBUTTON, CPoint(wall.x + 20, wall.y));
    s.View.OnLButtonUp(0, CPoint(wall.x + 20, wall.y));
    EXPECT_NE(s.View.SceneAngleZ(), z0);
    EXPECT_EQ(s.Window.StatusText(), "");

    // In zoom mode the left button spans the zoom window instead.
    s.View.OnBtnFrontView();
    s.Frame();
    s.View.OnBntZoom();
    ASSERT_TRUE(s.View.State().Zoom());
    s.View.OnLButtonDown(MK_LBUTTON, wall);
    s.View.OnLButtonUp(0, wall);
    EXPECT_EQ(s.Window.StatusText(), "");
}

} // namespace

namespace {

// A view that draws and picks must never write to the model: a write access
// would move its change stamps, and every frame would hash the whole model
// again. Frames of a sample with every overlay on, start view and others,
// and clicks, leave both stamps where they were.
TEST(ViewElementPick, FramesAndClicksLeaveTheModelsChangeStampsAlone) {
    for (const std::string& name : SampleNames()) {
        SCOPED_TRACE(name);
        CScene s(name.c_str());
        s.Show();
        CStateUnit& st = s.View.State();
        st.SetHorLoads(true);
        st.SetSpotElevation(true);
        st.SetSpotElevationFloorName(true);
        st.SetSupport(true);
        st.SetMSCentres(true);
        s.Frame();
        const std::uint64_t elements = s.Model.ElementRevision();
        const std::uint64_t hides = s.Model.HideRevision();
        const unsigned hashes = s.View.Renderer().BuildingContentHashes();
        for (int i = 0; i < 3; ++i) {
            s.Frame();
            s.KeyAt(CPoint(kW / 2, kH / 2));
            s.View.OnBtnFrontView();
        }
        EXPECT_EQ(std::as_const(s.Model).ElementRevision(), elements);
        EXPECT_EQ(std::as_const(s.Model).HideRevision(), hides);
        EXPECT_EQ(s.View.Renderer().BuildingContentHashes(), hashes);
    }
}

} // namespace
