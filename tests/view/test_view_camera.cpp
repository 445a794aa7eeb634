// Scene size, fitting and the standard views.
#include "ViewFixture.h"

#include "model/GLDrawData.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <tuple>

namespace {

// Where the corners of a box appear, as DrawSystem places the scene: the
// largest share of the half window one takes, and the depths of the nearest
// and the farthest.
struct CCornerFit {
    double share = 0.0;
    double nearest = 1e300;
    double deepest = 0.0;
};

CCornerFit CornerFit(const CGrfView& v, const CGLRect3D& b) {
    CViewMatrix eye = v.ViewMatrix();
    eye.Rotate(v.SceneAngleX(), 1, 0, 0);
    eye.Rotate(v.SceneAngleZ(), 0, 0, 1);
    eye.Rotate(v.SceneAngleY(), 0, 1, 0);
    eye.Translate(-v.SceneCenter().x, -v.SceneCenter().y, -v.SceneCenter().z);
    CViewMatrix clip = v.ProjectionMatrix();
    clip.Multiply(eye);
    CCornerFit f;
    for (int i = 0; i < 8; ++i) {
        const double x = (i & 1) != 0 ? b.xmax : b.xmin;
        const double y = (i & 2) != 0 ? b.ymax : b.ymin;
        const double z = (i & 4) != 0 ? b.zmax : b.zmin;
        double e[4];
        double c[4];
        eye.Transform(x, y, z, e);
        clip.Transform(x, y, z, c);
        f.share = std::max({f.share, std::fabs(c[0] / c[3]), std::fabs(c[1] / c[3])});
        f.nearest = std::min(f.nearest, -e[2]);
        f.deepest = std::max(f.deepest, -e[2]);
    }
    return f;
}

struct FitCase {
    const char* name;
    EProg prg;
    CGLRect3D box;
    int w;
    int h;
    double distance; // of the fitting rule: 2 r / tan(fov) + hy, by program type
    bool fits;       // the box lies inside the picture at that distance
};

void PrintTo(const FitCase& c, std::ostream* os) {
    *os << c.name;
}

class FitTest : public ViewTest, public ::testing::WithParamInterface<FitCase> {};

TEST_P(FitTest, FrontViewKeepsTheRuleOrMovesBackJustEnough) {
    const FitCase& c = GetParam();
    Make(c.prg, c.box, c.w, c.h);
    View().OnBtnFrontView();
    const CCornerFit f = CornerFit(View(), c.box);
    if (c.fits) {
        EXPECT_NEAR(View().Distance(), c.distance, 1e-4);
        EXPECT_LE(f.share, CGrfView::kFitShare);
    } else {
        // Behind the rule's distance, with the outermost corner on the edge
        // of the fitted frame.
        EXPECT_GT(View().Distance(), c.distance + 1e-3);
        EXPECT_NEAR(f.share, CGrfView::kFitShare, 1e-5);
    }
    // The matrix is loaded with the distance; the scene centre is the box centre.
    EXPECT_NEAR(View().ViewMatrix().At(2, 3), -View().Distance(), 1e-6);
    EXPECT_NEAR(View().SceneCenter().x, (c.box.xmin + c.box.xmax) / 2, 1e-12);
    EXPECT_NEAR(View().SceneCenter().z, (c.box.zmin + c.box.zmax) / 2, 1e-12);
    EXPECT_DOUBLE_EQ(View().SceneAngleX(), -90.0);
    EXPECT_TRUE(View().State().FrontView());
    EXPECT_FALSE(View().State().StartView());
}

// tan(45 deg) = 1: r is the half extent that limits, distance = 2 r + hy.
// The rule uses the whole angle where the projection uses half of it, so a
// box whose height limits does not fit at that distance.
INSTANTIATE_TEST_SUITE_P(
    Boxes, FitTest,
    ::testing::Values(
        FitCase{"wide", PRG_VENTRA, MakeBox(0, 20, 0, 10, 0, 6), 800, 600, 2 * 10 + 5, true},
        FitCase{"tall", PRG_VENTRA, MakeBox(0, 2, 0, 2, 0, 30), 800, 600, 2 * 15 + 1, false},
        FitCase{"offset", PRG_VENTRA, MakeBox(-5, 5, 10, 14, 2, 4), 800, 600, 2 * 5 + 2, true},
        FitCase{"column_program", PRG_HX3, MakeBox(0, 20, 0, 10, 0, 6), 800, 600, 25 * 1.5, true},
        FitCase{"ydo", PRG_YDO, MakeBox(0, 20, 0, 10, 0, 6), 800, 600, 25 * 1.35, true},
        // The same box in a tall window: its width limits.
        FitCase{"tall_window", PRG_VENTRA, MakeBox(0, 20, 0, 10, 0, 6), 200, 400, 2 * 10 + 5, false},
        // Without a client size the larger half extent counts.
        FitCase{"no_window", PRG_VENTRA, MakeBox(0, 20, 0, 10, 0, 60), 0, 0, 2 * 30 + 5, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct ViewOp {
    const char* name;
    void (*apply)(CGrfView&);
};

const ViewOp kViewOps[] = {
    {"start", [](CGrfView& v) { v.OnBtnStartView(); }},
    {"front", [](CGrfView& v) { v.OnBtnFrontView(); }},
    {"side", [](CGrfView& v) { v.OnBtnSideView(); }},
    {"plan", [](CGrfView& v) { v.OnBtnPlanView(); }},
    {"iso", [](CGrfView& v) { v.OnStartIsometryView(); }},
    {"bottom", [](CGrfView& v) { v.OnBtnUnderfaceView(); }},
    {"plan_by_kind",
     [](CGrfView& v) {
         v.SetSceneAngles(-60, 10, 30);
         v.SetDraufsicht();
     }},
    {"restart",
     [](CGrfView& v) {
         v.OnBtnSideView();
         v.RestartView();
     }},
};

struct SceneCase {
    const char* name;
    EProg prg;
    CGLRect3D box;
};

// The column program's start view with a long flat member moves the camera
// closer and tilts it; the reinforced column program scales the distance.
const SceneCase kScenes[] = {
    {"slab", PRG_VENTRA, MakeBox(0, 40, 0, 10, 0, 3)},  {"tower", PRG_VENTRA, MakeBox(0, 4, 0, 4, -3, 40)},
    {"deep", PRG_VENTRA, MakeBox(0, 5, 0, 60, 0, 8)},   {"beam", PRG_ZEPA, MakeBox(0, 40, 0, 1, 0, 1)},
    {"column", PRG_HX3, MakeBox(0, 0.4, 0, 0.4, 0, 4)},
};

const CSize kAspects[] = {CSize(400, 200), CSize(320, 240), CSize(200, 400)};

class EveryViewTest : public ViewTest, public ::testing::WithParamInterface<std::tuple<int, int, int>> {};

TEST_P(EveryViewTest, TheBoxLiesInsideThePictureAndBetweenTheClippingPlanes) {
    const ViewOp& op = kViewOps[std::get<0>(GetParam())];
    const SceneCase& sc = kScenes[std::get<1>(GetParam())];
    const CSize a = kAspects[std::get<2>(GetParam())];
    Make(sc.prg, sc.box, a.cx, a.cy);
    op.apply(View());
    const CCornerFit f = CornerFit(View(), sc.box);
    EXPECT_LE(f.share, CGrfView::kFitShare + 1e-6);
    EXPECT_GT(f.nearest, View().NearPlane());
    EXPECT_LT(f.deepest, View().FarPlane());
}

INSTANTIATE_TEST_SUITE_P(ViewsScenesAspects, EveryViewTest,
                         ::testing::Combine(::testing::Range(0, static_cast<int>(std::size(kViewOps))),
                                            ::testing::Range(0, static_cast<int>(std::size(kScenes))),
                                            ::testing::Range(0, static_cast<int>(std::size(kAspects)))),
                         [](const auto& info) {
                             const CSize a = kAspects[std::get<2>(info.param)];
                             return std::string(kViewOps[std::get<0>(info.param)].name) + "_" +
                                    kScenes[std::get<1>(info.param)].name + "_" + std::to_string(a.cx) + "x" +
                                    std::to_string(a.cy);
                         });

TEST_F(ViewTest, MovingBackTakesTheFarPlaneAlong) {
    Make(PRG_VENTRA, MakeBox(0, 2, 0, 2, 0, 30), 800, 100);
    CCameraDialogData d;
    d.FromView(View());
    d.FarClip = 5.0f;
    View().ApplyCameraDialog(d);
    View().OnBtnFrontView();
    const CCornerFit f = CornerFit(View(), MakeBox(0, 2, 0, 2, 0, 30));
    EXPECT_LT(f.deepest, View().FarPlane());
    CViewMatrix p;
    p.Perspective(45.0, 8.0, View().NearPlane(), View().FarPlane());
    EXPECT_EQ(View().ProjectionMatrix(), p);

    // A box that fits leaves a far plane the user set alone.
    Make(PRG_VENTRA, MakeBox(0, 20, 0, 10, 0, 6), 800, 600);
    d.FromView(View());
    d.FarClip = 5.0f;
    View().ApplyCameraDialog(d);
    View().OnBtnFrontView();
    EXPECT_DOUBLE_EQ(View().FarPlane(), 5.0);
}

TEST_F(ViewTest, SideAndPlanViewsFitTheirOwnExtents) {
    View().OnBtnSideView();
    // r' from hx = 10 and hz = 3: 10; translation 2.1 r' + hz; distance field stays the fitting's.
    EXPECT_NEAR(View().ViewMatrix().At(2, 3), -(2.1 * 10 + 3), 1e-9);
    EXPECT_NEAR(View().Distance(), 25.0, 1e-5);
    EXPECT_DOUBLE_EQ(View().SceneAngleZ(), -90.0);
    EXPECT_TRUE(View().State().SideView());

    View().OnBtnPlanView();
    // r'' from hx = 10 and hy = 5: 10/800 > 5/600, so 10.
    EXPECT_NEAR(View().ViewMatrix().At(2, 3), -(2.5 * 10 + 3), 1e-9);
    EXPECT_EQ(View().ViewKind(), 1);
    EXPECT_DOUBLE_EQ(View().SceneAngleX(), 0.0);
    EXPECT_TRUE(View().State().TopView());
    EXPECT_FALSE(View().State().SideView());
}

TEST_F(ViewTest, IsometryAndBottomViews) {
    View().OnStartIsometryView();
    EXPECT_DOUBLE_EQ(View().SceneAngleX(), -70.0);
    EXPECT_DOUBLE_EQ(View().SceneAngleZ(), 25.0);
    const double pi = 3.14159265359;
    EXPECT_NEAR(View().ViewMatrix().At(0, 3), std::sin(12.5 * pi / 180) * 5 * 0.5, 1e-9);
    EXPECT_NEAR(View().ViewMatrix().At(1, 3), std::sin(20 * pi / 180) * 3, 1e-9);
    EXPECT_TRUE(View().State().StartView());

    View().SetSceneAngles(0, 7, 33);
    View().OnBtnUnderfaceView();
    EXPECT_DOUBLE_EQ(View().SceneAngleX(), 180.0);
    EXPECT_DOUBLE_EQ(View().SceneAngleZ(), 33.0); // unchanged
    EXPECT_TRUE(View().State().BottomView());
    EXPECT_FALSE(View().State().StartView());
}

TEST_F(ViewTest, StartViewOfBuildingProgramsIsTheIsometry) {
    View().OnBtnStartView();
    EXPECT_DOUBLE_EQ(View().SceneAngleX(), -70.0);
    Make(PRG_HX3, MakeBox(0, 1, 0, 1, 0, 4));
    View().OnBtnStartView();
    EXPECT_DOUBLE_EQ(View().SceneAngleX(), -90.0);
    EXPECT_DOUBLE_EQ(View().SceneAngleZ(), 45.0);
}

TEST_F(ViewTest, ViewsNeedingTheEntryDoNothingWithoutOne) {
    m_scope.reset();
    SetEntry(nullptr);
    View().SetSceneAngles(1, 2, 3);
    View().OnBtnSideView();
    View().OnBtnStartView();
    View().OnBtnUnderfaceView();
    EXPECT_DOUBLE_EQ(View().SceneAngleX(), 1.0);
    EXPECT_FALSE(View().SetStartView());
    // The front view does not need it, but without an entry fitting is skipped.
    const float before = View().Distance();
    View().OnBtnFrontView();
    EXPECT_EQ(View().Distance(), before);
}

TEST_F(ViewTest, EmptyModelGivesFarPlane1000point1) {
    // A model with storeys but no elements: an inverted box.
    const double f = 3.4028234663852886e38;
    Make(PRG_VENTRA, MakeBox(f, -f, f, -f, f, -f));
    EXPECT_EQ(View().SceneDiagonal(), 0.0);
    EXPECT_EQ(View().ZoomStep(), 0.0f);
    EXPECT_EQ(View().VertPanStep(), 0.0f);
    EXPECT_EQ(View().HorPanStep(), 0.0f);
    EXPECT_DOUBLE_EQ(View().FarPlane(), 1000.1);
    EXPECT_DOUBLE_EQ(View().NearPlane(), 0.1);
}

TEST_F(ViewTest, SizesFromTheScene) {
    // 20 x 10 x 6: diagonal sqrt(536).
    const double d = std::sqrt(536.0);
    EXPECT_NEAR(View().SceneDiagonal(), d, 1e-12);
    EXPECT_NEAR(View().FarPlane(), d * 100 + 0.1, 1e-9);
    EXPECT_FLOAT_EQ(View().ZoomStep(), 0.3f);
    EXPECT_FLOAT_EQ(View().VertPanStep(), 2.5f);
    EXPECT_FLOAT_EQ(View().HorPanStep(), 1.0f);
    EXPECT_NEAR(View().Renderer().SpotElevation().MarkSize(), 0.055 * d, 1e-12);
    EXPECT_NEAR(View().Renderer().HorLoadsAssist().TextSize(), 0.01 * d, 1e-12);

    // No height: the zoom step becomes 5 % of the diagonal.
    Make(PRG_VENTRA, MakeBox(0, 30, 0, 40, 2, 2));
    EXPECT_FLOAT_EQ(View().ZoomStep(), static_cast<float>(0.05 * 50));

    // Nothing measured: the box stays.
    View().HasBox = false;
    View().PresetSizes();
    EXPECT_DOUBLE_EQ(View().SceneExtent().xmax, 30.0);
}

TEST_F(ViewTest, WindPressureOfTheShownLoadCaseWidensTheCentre) {
    CGLDrawDataEx model;
    model.VecWindPressure().emplace_back(3u);
    View().SetBuildData(&model);
    View().PresetSizes();
    EXPECT_FALSE(View().IsActiv_WindPressure()); // load case 0 shown
    View().Renderer().HorLoadsAssist().SetLoadCase(3);
    ASSERT_TRUE(View().IsActiv_WindPressure());
    // The load border reaches 4 m beyond the building in +x.
    View().Renderer().HorLoadsAssist().DrawBorder().xmax = 24.0;
    const double margin = View().Renderer().HorLoadsAssist().LongestWindArrow();
    CGLPoint3D c;
    View().CenterPointOfScene(c);
    EXPECT_NEAR(c.x, (0 + 24 + margin) / 2, 1e-12);
    EXPECT_NEAR(c.y, 5.0, 1e-12);
    double dx = 0, dy = 0, dz = 0;
    View().SpaceExtent(dx, dy, dz);
    EXPECT_NEAR(dx, 24 + margin, 1e-12);
    EXPECT_NEAR(dz, 6.0, 1e-12);

    View().State().SetActiv_WindPressure(false);
    EXPECT_FALSE(View().IsActiv_WindPressure());
    View().SetBuildData(nullptr);
}

TEST_F(ViewTest, StartViewByProgramType) {
    EXPECT_TRUE(View().SetStartView());
    EXPECT_TRUE(View().State().FrontView());
    EXPECT_TRUE(View().StartViewPending());

    Make(PRG_YDO, MakeBox(0, 20, 0, 10, 0, 6));
    EXPECT_TRUE(View().SetStartView());
    EXPECT_TRUE(View().State().TopView());
    EXPECT_FALSE(View().State().SpotElevation());
}

TEST_F(ViewTest, RestartRepeatsTheViewWhoseSwitchIsOn) {
    View().OnBtnSideView();
    View().SetSceneAngles(5, 5, 5);
    View().RestartView();
    EXPECT_DOUBLE_EQ(View().SceneAngleZ(), -90.0);
    EXPECT_TRUE(View().State().SideView());

    // The plan view by view kind leaves the front view's switch on; the view
    // repeated is the first one on, whose pattern then switches the others off.
    View().OnBtnFrontView();
    View().SetDraufsicht();
    ASSERT_TRUE(View().State().FrontView());
    View().RestartView();
    EXPECT_TRUE(View().State().TopView());
    EXPECT_FALSE(View().State().FrontView());
    EXPECT_EQ(View().ViewKind(), 1);
    EXPECT_DOUBLE_EQ(View().SceneAngleX(), 0.0);
}

TEST_F(ViewTest, ViewsByViewKind) {
    View().OnBtnFrontView();
    View().SetDraufsicht();
    EXPECT_EQ(View().ViewKind(), 1);
    EXPECT_TRUE(View().State().TopView());
    EXPECT_DOUBLE_EQ(View().SceneAngleX(), -90.0); // angles unchanged
    View().SetSeitenansicht();
    EXPECT_EQ(View().ViewKind(), 2);
    EXPECT_TRUE(View().State().SideView());
    EXPECT_FALSE(View().State().TopView());
    EXPECT_DOUBLE_EQ(View().SceneAngleX(), 0.0);
}

TEST_F(ViewTest, CameraRebuiltFromItsFields) {
    View().SetYawPitchRoll(0, 30, 0);
    View().OnDisplaceObserver(-5.0);
    CViewMatrix expected;
    expected.Translate(0, 0, -View().Distance());
    expected.Rotate(30, 1, 0, 0);
    EXPECT_EQ(View().CameraFromFields(), expected);
}

} // namespace

namespace {

TEST_F(ViewTest, FirstPaintDecisionByWindPressure) {
    CGLDrawDataEx model;
    model.VecWindPressure().emplace_back(2u);
    View().SetBuildData(&model);
    View().Renderer().HorLoadsAssist().SetLoadCase(2);
    EXPECT_TRUE(View().PreSetStartView(true));
    EXPECT_DOUBLE_EQ(View().SceneAngleX(), -70.0);
    EXPECT_TRUE(View().State().HorLoadsDescript());
    EXPECT_FALSE(View().StartViewPending());

    View().Renderer().HorLoadsAssist().SetLoadCase(1); // no wind pressure in this load case
    View().OnBtnFrontView();
    EXPECT_FALSE(View().PreSetStartView(true));
    EXPECT_DOUBLE_EQ(View().SceneAngleX(), -90.0);
    EXPECT_FALSE(View().State().HorLoadsDescript());
    View().SetBuildData(nullptr);
}

} // namespace

namespace {

TEST_F(ViewTest, FitAfterAFrameWithoutLoadSymbols) {
    CGLDrawDataEx model;
    model.VecWindPressure().emplace_back(1u);
    View().SetBuildData(&model);
    View().PresetSizes();
    View().Renderer().HorLoadsAssist().SetLoadCase(1);
    ASSERT_TRUE(View().IsActiv_WindPressure());
    // The load painter starts every frame from the empty border (minima at
    // the largest float); a load case without arrows leaves it so.
    View().Renderer().HorLoadsAssist().PresetDrawBorder();
    View().OnBtnFrontView();
    EXPECT_NEAR(View().Distance(), 2 * 10 + 5, 1e-4); // the box's own fit
    EXPECT_NEAR(View().SceneCenter().x, 10.0, 1e-12);
    EXPECT_NEAR(View().SceneCenter().y, 5.0, 1e-12);
    EXPECT_NEAR(View().SceneCenter().z, 3.0, 1e-12);
    double dx = 0, dy = 0, dz = 0;
    View().SpaceExtent(dx, dy, dz);
    EXPECT_DOUBLE_EQ(dx, 20.0);
    EXPECT_DOUBLE_EQ(dy, 10.0);
    EXPECT_DOUBLE_EQ(dz, 6.0);

    // The wind painter then widens x and y by the shortest arrow and raises
    // the top; only z comes from its blocks.
    CGLRect3D& b = View().Renderer().HorLoadsAssist().DrawBorder();
    b.xmin = -1;
    b.xmax = 21;
    b.ymin = -1;
    b.ymax = 11;
    b.zmax = 8;
    const double m = View().Renderer().HorLoadsAssist().LongestWindArrow();
    View().OnStartIsometryView();
    const double hx = (22 + 2 * m) / 2, hy = (12 + 2 * m) / 2; // hz = 4
    EXPECT_NEAR(View().Distance(), 2 * hx + hy, 1e-4);         // hx / 800 > hz / 600
    EXPECT_NEAR(View().SceneCenter().z, 4.0, 1e-12);
    View().SetBuildData(nullptr);
}

} // namespace
