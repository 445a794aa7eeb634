// Scene size, fitting and the standard views.
#include "ViewFixture.h"

#include "model/GLDrawData.h"

#include <cmath>

namespace {

struct FitCase {
    const char* name;
    EProg prg;
    CGLRect3D box;
    int w;
    int h;
    double distance;
};

void PrintTo(const FitCase& c, std::ostream* os) {
    *os << c.name;
}

class FitTest : public ViewTest, public ::testing::WithParamInterface<FitCase> {};

TEST_P(FitTest, FrontViewDistanceFitsTheBox) {
    const FitCase& c = GetParam();
    Make(c.prg, c.box, c.w, c.h);
    View().OnBtnFrontView();
    EXPECT_NEAR(View().Distance(), c.distance, 1e-4);
    // The matrix is loaded with the distance; the scene centre is the box centre.
    EXPECT_NEAR(View().ViewMatrix().At(2, 3), -c.distance, 1e-4);
    EXPECT_NEAR(View().SceneCenter().x, (c.box.xmin + c.box.xmax) / 2, 1e-12);
    EXPECT_NEAR(View().SceneCenter().z, (c.box.zmin + c.box.zmax) / 2, 1e-12);
    EXPECT_DOUBLE_EQ(View().SceneAngleX(), -90.0);
    EXPECT_TRUE(View().State().FrontView());
    EXPECT_FALSE(View().State().StartView());
}

// tan(45 deg) = 1: r is the half extent that limits, distance = 2 r + hy.
INSTANTIATE_TEST_SUITE_P(
    Boxes, FitTest,
    ::testing::Values(FitCase{"wide", PRG_VENTRA, MakeBox(0, 20, 0, 10, 0, 6), 800, 600, 2 * 10 + 5},
                      FitCase{"tall", PRG_VENTRA, MakeBox(0, 2, 0, 2, 0, 30), 800, 600, 2 * 15 + 1},
                      FitCase{"offset", PRG_VENTRA, MakeBox(-5, 5, 10, 14, 2, 4), 800, 600, 2 * 5 + 2},
                      FitCase{"column_program", PRG_HX3, MakeBox(0, 20, 0, 10, 0, 6), 800, 600, 25 * 1.5},
                      FitCase{"ydo", PRG_YDO, MakeBox(0, 20, 0, 10, 0, 6), 800, 600, 25 * 1.35},
                      // Without a client size the larger half extent counts.
                      FitCase{"no_window", PRG_VENTRA, MakeBox(0, 20, 0, 10, 0, 60), 0, 0, 2 * 30 + 5}),
    [](const auto& info) { return std::string(info.param.name); });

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
