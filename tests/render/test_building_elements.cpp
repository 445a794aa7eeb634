// The building painter element by element, on small hand-made models drawn
// headless with an orthographic camera: what a person checks in the picture
// (an element shows where the model puts it, in its colour, or vanishes).

#include "BuildingTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

using btest::B;
using btest::CBuildingScene;
using btest::CTinyModel;
using btest::G;
using btest::kWhite;
using btest::R;

namespace {

// The tolerance is inclusive: with the default of 8, values 100 and 108 still match. It leaves
// room for rounding when colours are blended or scaled.
bool Near(int a, int b, int tol = 8) {
    return std::abs(a - b) <= tol;
}

// Two passes leave 0.35 * 0.35, about 12 percent, of the white, so the expected pixel is near
// (184, 35, 108). The green limit rejects white, and the gap between blue and green rejects greys.
bool IsMarkBlend(std::uint32_t p) {
    // Mark colour (174, 4, 87) at alpha 0.65, blended twice over white.
    return R(p) > 150 && G(p) < 120 && B(p) > G(p) + 20;
}

// GoogleTest builds a new fixture for each test, so switches, selections and hidden elements set
// in one test do not reach the next. The scene gets the model's address before the test body runs;
// the bodies then add elements to that same model and draw.
class BuildingTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so nothing is drawn
        // without a context.
        ASSERT_TRUE(scene.Ok()) << "no OSMesa context";
        scene.SetModel(&t.m);
        scene.r.StateUnit().SetTextureWalls(false); // flat material colours unless a test wants textures
    }
    // Front view (looking north): x right, z up.
    bool Front() {
        scene.LookOrtho(btest::TinyBox(), 'y');
        return scene.Draw();
    }
    bool Top() {
        scene.LookOrtho(btest::TinyBox(), 'z');
        return scene.Draw();
    }

    // Must stay declared before the scene: members are destroyed in reverse order, so the model
    // whose address the scene was given outlives it.
    CTinyModel t;
    CBuildingScene scene{320, 240};
};

TEST_F(BuildingTest, NoModelOrInvalidModelDrawsNothing) {
    // The wall is there from the start, so the refusals below come from the missing or invalid
    // model and not from an empty one. The final draw shows that the same wall does appear once
    // the model is valid again.
    t.Wall(1, 1, 2, 2, 8, 2.3, 1, 1);
    scene.SetModel(nullptr);
    EXPECT_FALSE(Front());
    scene.SetModel(&t.m);
    t.m.SetValid(false);
    EXPECT_FALSE(Front());
    EXPECT_EQ(scene.Covered(), 0);
    t.m.SetValid(true);
    EXPECT_TRUE(Front());
    EXPECT_GT(scene.Covered(), 0);
}

TEST_F(BuildingTest, EmptyModelReturnsFalse) {
    EXPECT_FALSE(Front());
    EXPECT_EQ(scene.Covered(), 0);
}

// Group switches and individual visibility.
TEST_F(BuildingTest, GroupSwitchesAndIndividualVisibility) {
    t.Wall(1, 1, 1, 5, 3, 5.3, 1, 1);
    t.Parapet(2, 1, 5, 9, 5, 0.2, 1.0, 1);
    struct Case {
        bool walls, beams, individual;
        bool wallShown, parapetShown;
    } cases[] = {
        {true, true, false, true, true},   {false, true, false, false, true},
        {false, true, true, true, true},  // individual visibility forces walls
        {true, false, true, true, false}, // ... but not parapets
        {true, false, false, true, false},
    };
    // Each round sets all three switches again, so the order of the cases does not matter.
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.walls << c.beams << c.individual);
        scene.r.StateUnit().SetWalls(c.walls);
        scene.r.StateUnit().SetBeams(c.beams);
        scene.r.SetIndividualVisibility(c.individual);
        Front();
        EXPECT_EQ(scene.At(2.0, 5.0, 1.5) != kWhite, c.wallShown);
        EXPECT_EQ(scene.At(7.0, 5.0, 6.5) != kWhite, c.parapetShown);
    }
}

TEST_F(BuildingTest, MaterialsThatAreNeverDrawn) {
    t.Wall(1, 1, 1, 5, 3, 5.3, 2, 1);          // steel wall: never
    t.Beam(1, 1, 5, 9, 5, 0.3, 0.5, false, 6); // masonry beam: never
    t.Wall(1, 2, 4, 5, 4.5, 5.3, 6, 1);        // masonry wall: drawn
    Front();
    EXPECT_EQ(scene.At(2.0, 5.0, 1.5), kWhite);
    EXPECT_EQ(scene.At(7.0, 5.0, 2.5), kWhite);
    EXPECT_NE(scene.At(4.25, 5.0, 1.5), kWhite);
}

TEST_F(BuildingTest, FreeWallReachesTheSlabTop) {
    t.Wall(1, 1, 1, 5, 4, 5.3, 1, 1);
    t.Wall(1, 2, 6, 5, 9, 5.3, 1, 1);
    t.m.VecFreeWalls().push_back(1); // a bare number, as the model file keeps it
    t.m.SetFreeWallsExist(true);
    Front();
    // A height 0.1 below the slab top, where a free wall shows and an ordinary one has already
    // ended. The probe another 0.3 lower proves that the ordinary wall is there at all.
    const double inSlab = CTinyModel::Okd(1) - 0.1;
    EXPECT_NE(scene.At(2.5, 5.0, inSlab), kWhite) << "free wall up to the slab top";
    EXPECT_EQ(scene.At(7.5, 5.0, inSlab), kWhite) << "other wall stops under the slab";
    EXPECT_NE(scene.At(7.5, 5.0, inSlab - 0.3), kWhite);
    // The full element key matches as well.
    t.m.VecFreeWalls() = {(51U << 24) | (1U << 16) | 2U};
    // The key's low bits carry wall number 2, so the roles swap: wall 2 now reaches the slab top
    // and wall 1, no longer listed, stops below it.
    Front();
    EXPECT_EQ(scene.At(2.5, 5.0, inSlab), kWhite);
    EXPECT_NE(scene.At(7.5, 5.0, inSlab), kWhite);
}

TEST_F(BuildingTest, BracingPassesUseGreyTexturesForNonBracingWalls) {
    scene.r.StateUnit().SetTextureWalls(true);
    t.Wall(1, 1, 1, 5, 4, 5.3, 6, 1); // bracing masonry: red brick
    t.Wall(1, 2, 6, 5, 9, 5.3, 6, 0); // non-bracing masonry: grey brick
    // Averages red minus blue over ten pixels on a diagonal, from x to x + 1.8 and z from 1.0 to
    // 1.9, so that a single mortar or brick pixel cannot decide the result. Grey gives about 0,
    // and both walls are wide enough to hold the whole run.
    auto redness = [&](double x) {
        int sum = 0;
        for (int k = 0; k < 10; ++k) {
            const std::uint32_t p = scene.At(x + 0.2 * k, 5.0, 1.0 + 0.1 * k);
            sum += R(p) - B(p);
        }
        return sum / 10;
    };
    Front();
    EXPECT_GT(redness(1.5), 40);
    EXPECT_LT(std::abs(redness(6.5)), 20);
    // HorStiffness off: both red.
    scene.r.StateUnit().SetHorStiffness(false);
    Front();
    EXPECT_GT(redness(6.5), 40);
}

TEST_F(BuildingTest, TexturedWallsAreNotTintedByTheCurrentColour) {
    scene.r.StateUnit().SetTextureWalls(true);
    t.Wall(1, 1, 1, 5, 9, 5.3, 1, 1);
    scene.LookOrtho(btest::TinyBox(), 'y');
    // The current colour is GL state that lasts until it is set again. A texture modulated by this
    // blue would lose its red entirely, which the check on R would catch. Camera and draw are
    // called separately here so that the colour is set just before drawing.
    glColor3d(0.0, 0.0, 1.0);
    scene.Draw();
    const std::uint32_t p = scene.At(5.0, 5.0, 1.5);
    EXPECT_GT(R(p), 120) << "concrete grey, not blue";
    EXPECT_LT(std::abs(R(p) - B(p)), 40);
}

TEST_F(BuildingTest, NonLoadBearingWallIsMarkedOnlyWithBothSwitches) {
    // The value 2 also leaves bit 0 clear, the bit that marks a bracing wall in the other tests.
    t.Wall(1, 1, 1, 5, 9, 5.3, 1, 2); // bit 1: not load-bearing
    scene.r.StateUnit().SetMarking(true);
    scene.r.StateUnit().SetMarkingWalls(false);
    Front();
    const std::uint32_t plain = scene.At(5.0, 5.0, 1.5);
    EXPECT_NE(plain, kWhite);
    EXPECT_FALSE(IsMarkBlend(plain));
    scene.r.StateUnit().SetMarkingWalls(true);
    Front();
    EXPECT_TRUE(IsMarkBlend(scene.At(5.0, 5.0, 1.5))) << std::hex << scene.At(5.0, 5.0, 1.5);
}

TEST_F(BuildingTest, ColumnsRoundHollowAndRectangular) {
    t.RoundColumn(1, 1, 2, 5, 0.3, 1);
    // The box spans x 5.4 to 6.6 and y 4.8 to 5.2, so the probe at x 6.5 is inside and the one at
    // y 5.3 outside. Swapped sides would fail both.
    t.RectColumn(1, 2, 6, 5, 1.2, 0.4, 1); // b0 1.2 wide in x
    Top();
    EXPECT_NE(scene.At(2.0, 5.0, 2.8), kWhite);
    EXPECT_EQ(scene.At(2.0, 5.4, 2.8), kWhite);
    EXPECT_NE(scene.At(6.5, 5.0, 2.8), kWhite) << "box 1.2 wide";
    EXPECT_EQ(scene.At(6.0, 5.3, 2.8), kWhite) << "and 0.4 deep";
}

TEST_F(BuildingTest, HollowColumnDrawsTwoCoaxialCylinders) {
    // A tube (type 55) is two capped cylinders of the same tessellation: the
    // inner one and the outer one; a solid round column (type 12) is one.
    auto values = [&](int type) {
        // Empties the column list so that each call measures one column alone.
        t.m.ColumnData().clear();
        t.RoundColumn(1, 1, 5, 5, 1.0, 1, 1, type, 0.6);
        scene.LookOrtho(btest::TinyBox(), 'z');
        scene.Camera();
        std::vector<GLfloat> buf(1 << 18);
        glFeedbackBuffer(static_cast<GLsizei>(buf.size()), GL_3D, buf.data());
        glRenderMode(GL_FEEDBACK);
        scene.r.DrawBuilding();
        // Leaving feedback mode returns how many values were written to the buffer, a measure of
        // the geometry that was drawn. On overflow the result is negative, which the checks below
        // reject.
        return glRenderMode(GL_RENDER);
    };
    scene.r.SetBuildingListCache(false);
    const GLint hollow = values(55), solid = values(12);
    EXPECT_GT(solid, 0);
    EXPECT_NEAR(static_cast<double>(hollow) / solid, 2.0, 0.05);
    Top();
    EXPECT_NE(scene.At(5.8, 5.0, 2.8), kWhite) << "the outer radius is drawn";
}

TEST_F(BuildingTest, SelectedColumnIsRedWhateverItsMaterial) {
    t.RoundColumn(1, 1, 3, 5, 0.5, 1, 0);
    t.RoundColumn(1, 2, 7, 5, 0.5, 6, 1);
    // Without lighting the pixel holds the plain colour, so it can be compared exactly.
    scene.r.StateUnit().SetLighting(false);
    // The low bits are the column number. The middle part is 3 for columns, where the wall key in
    // the free wall test has 1.
    scene.r.AppendFTISelect((51U << 24) | (3U << 16) | 1U);
    scene.r.AppendFTISelect((51U << 24) | (3U << 16) | 2U);
    Top();
    EXPECT_NE(scene.At(3, 5, 2.8), 0xFF0000FFu) << "Select off: material colour";
    scene.r.StateUnit().SetSelect(true);
    Top();
    EXPECT_EQ(scene.At(3, 5, 2.8), 0xFF0000FFu);
    EXPECT_EQ(scene.At(7, 5, 2.8), 0xFF0000FFu);
}

TEST_F(BuildingTest, NonBracingColumnIsDarker) {
    t.RoundColumn(1, 1, 3, 5, 0.5, 1, 1);
    t.RoundColumn(1, 2, 7, 5, 0.5, 1, 0);
    scene.r.StateUnit().SetLighting(false);
    Top();
    const std::uint32_t bracing = scene.At(3, 5, 2.8), other = scene.At(7, 5, 2.8);
    // For example, a bracing green of 200 gives 154, and 151 to 157 is accepted.
    EXPECT_TRUE(Near(G(other), static_cast<int>(G(bracing) * 0.77), 3))
        << std::hex << bracing << " " << other;
}

TEST_F(BuildingTest, DownstandHangsUnderTheSlabUpstandStandsOnIt) {
    t.Beam(1, 1, 1, 4, 5, 0.3, 0.5, false);
    t.Beam(1, 2, 9, 6, 5, 0.3, 0.5, true); // axis running towards -x: normalised
    Front();
    const double okd = CTinyModel::Okd(1);
    // 0.2 for the slab plus half of the 0.5 beam height puts the probe in the middle of the
    // downstand. The upstand's middle is 0.25 above the slab top, and each beam is also probed at
    // the other's height.
    EXPECT_NE(scene.At(2.5, 5, okd - 0.2 - 0.25), kWhite);
    EXPECT_EQ(scene.At(2.5, 5, okd + 0.25), kWhite);
    EXPECT_NE(scene.At(7.5, 5, okd + 0.25), kWhite);
    EXPECT_EQ(scene.At(7.5, 5, okd - 0.45), kWhite);
}

TEST_F(BuildingTest, JointTypesGetTheirColours) {
    // The third argument selects the colour; the two joints otherwise differ just in number and
    // position.
    t.Joint(1, 1, 1, 1, 3, 9, 3, 0.4);
    t.Joint(1, 2, 0, 1, 7, 9, 7, 0.4);
    scene.r.StateUnit().SetLighting(false);
    Top();
    // Two blended passes of alpha 0.5 over white.
    auto blended = [](int c) { return static_cast<int>(0.75 * c + 0.25 * 255); };
    // A quarter of the white remains after two passes, so 194 becomes 209 and 84 becomes 126. The
    // probes lie 0.1 off the axis, within the half width of 0.2.
    const std::uint32_t first = scene.At(5, 3.1, 2.9), second = scene.At(5, 7.1, 2.9);
    EXPECT_TRUE(Near(R(first), blended(194)) && Near(G(first), blended(84)) && Near(B(first), blended(81)))
        << std::hex << first;
    EXPECT_TRUE(Near(R(second), blended(82)) && Near(G(second), blended(131)) &&
                Near(B(second), blended(190)))
        << std::hex << second;
}

TEST_F(BuildingTest, HiddenStoreysAndElementsVanish) {
    t.Wall(1, 1, 1, 5, 3, 5.3, 1, 1);
    t.RoundColumn(1, 1, 5, 5, 0.3, 1);
    t.Beam(1, 1, 6.5, 9, 5, 0.3, 0.5, false);
    t.Wall(2, 2, 1, 5, 3, 5.3, 1, 1);
    t.Parapet(2, 1, 6.5, 9, 5, 0.2, 0.5, 1);
    t.Joint(2, 1, 0, 4.5, 2, 4.5, 8, 0.3);
    t.Slab(2, CTinyModel::Rect(0.5, 0.5, 9.5, 9.5, CTinyModel::Okd(2)));
    struct Probe {
        const char* what;
        double x, z;
    } probes[] = {{"wall 1", 2, 1.5}, {"column", 5, 1.5},   {"beam", 8, 2.55},
                  {"wall 2", 2, 4.5}, {"parapet", 8, 6.25}, {"slab", 0.7, 5.9}};
    struct Case {
        const char* name;
        std::function<void()> hide;
        std::vector<const char*> gone;
    } cases[] = {
        {"storey 1", [&] { t.m.SetVisibilityFloor(1, false); }, {"wall 1", "column", "beam"}},
        {"storey 2", [&] { t.m.SetVisibilityFloor(2, false); }, {"wall 2", "parapet", "slab"}},
        {"wall 2", [&] { t.m.SetVisibilityPier(2, 2, false); }, {"wall 2"}},
        {"column", [&] { t.m.SetVisibilityColumn(1, 1, false); }, {"column"}},
        {"beam", [&] { t.m.SetVisibilityBeam(1, 1, false); }, {"beam"}},
        {"parapet", [&] { t.m.SetVisibilityParapet(2, 1, false); }, {"parapet"}},
    };
    // All six probes are checked in each case, so an element that wrongly vanishes along with the
    // hidden one fails the test too.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.hide();
        Front();
        for (const Probe& p : probes) {
            bool gone = false;
            for (const char* g : c.gone)
                gone = gone || std::string(g) == p.what;
            EXPECT_EQ(scene.At(p.x, 5.0, p.z) == kWhite, gone) << p.what;
        }
        // Clears what the case has hidden; otherwise later cases would still miss those elements.
        t.m.VecHideFloor().clear();
        t.m.VecHidePier().clear();
        t.m.VecHideCol().clear();
        t.m.VecHideBeam().clear();
        t.m.VecHideParapet().clear();
    }
    // The joint, from above (the slab is hidden with its storey... so hide the slab's storey).
    scene.r.StateUnit().SetPlt(false);
    // With the slab off, the view from above reaches the joint at x 4.5. Nothing else lies under
    // that point: wall 1 ends at x 3 and the column begins at 4.7, so white after hiding the joint
    // means that the joint itself is gone.
    Top();
    EXPECT_NE(scene.At(4.5, 5.0, 6.0), kWhite);
    t.m.SetVisibilityJoint(2, 1, false);
    Top();
    EXPECT_EQ(scene.At(4.5, 5.0, 6.0), kWhite);
}

} // namespace
