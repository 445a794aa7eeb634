// Spot elevations: the side the marks stand on (away from the load arrows),
// leaders and cones on the label line, the level texts and storey names.

#include "LoadPaintSupport.h"

#include "render/OutlineFont.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

using rtest::CGLFixture;

namespace {

// Leader colour (196, 196, 196)/255 and label colour (0.4, 0.75 * 109/255, 0.6), both unlit.
constexpr double kLeader = 196.0 / 255.0;
constexpr double kLabelR = 0.4, kLabelG = 0.75 * 109.0 / 255.0, kLabelB = 0.6;

class SpotTest : public CGLFixture {
protected:
    void SetUp() override {
        CGLFixture::SetUp();
        // Two slabs 80 x 40, the upper one set back; box 88..168 x 108..148.
        ltest::AddSlab(m_model, 0, 88.0, 108.0, 168.0, 148.0, 0.0);
        ltest::AddSlab(m_model, 1, 88.0, 108.0, 148.0, 148.0, 3.0);
        m_model.FloorNames() = {"EG", "1.OG"};
        m_model.SetValid(true);
        ASSERT_TRUE(m_model.SetDataProjectionCenters());
        m_r.InitDisplayLists();
        m_r.SetBuildData(&m_model);
        ltest::MeasureScene(m_r, ltest::SlabBox(m_model));
    }
    std::vector<std::pair<CGLPoint3D, CGLPoint3D>> Leaders(const std::vector<rtest::FbPrimitive>& prims) {
        std::vector<std::pair<CGLPoint3D, CGLPoint3D>> out;
        for (const rtest::FbPrimitive& p : prims)
            if ((p.token == GL_LINE_TOKEN || p.token == GL_LINE_RESET_TOKEN) &&
                ltest::HasColor(p.vertices[0], kLeader, kLeader, kLeader))
                out.emplace_back(CGLPoint3D(p.vertices[0].x, p.vertices[0].y, p.vertices[0].z),
                                 CGLPoint3D(p.vertices[1].x, p.vertices[1].y, p.vertices[1].z));
        return out;
    }

    CGLDrawDataEx m_model;
    CBuildDrawGL m_r;
};

TEST_F(SpotTest, MarksStandOnTheSideTheRenderControlLeavesFree) {
    // Box 88..168 x 108..148: Wx/8 = 10, Wy/8 = 5.
    struct Case {
        long ctrl;
        bool alongX;
        double line;   // label line
        double p0, p1; // leader start on slab 0 and 1 (x or y)
    };
    const Case cases[] = {
        {0, true, 178.0, 168.0, 148.0},  // maximum x
        {15, true, 78.0, 88.0, 88.0},    // every side taken: minimum x
        {3, false, 103.0, 108.0, 108.0}, // only +-x arrows: minimum y
        {7, false, 153.0, 148.0, 148.0}, // maximum y
        {2, true, 78.0, 88.0, 88.0},     // arrows on the maximum-x side: minimum x
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ctrl);
        m_r.HorLoadsAssist().SetRenderCtrl(c.ctrl);
        bool drawn = false;
        const auto leaders = Leaders(rtest::RecordFeedback([&] { drawn = m_r.DrawSpotsElevation(); }));
        ASSERT_TRUE(drawn);
        ASSERT_EQ(leaders.size(), 2u);
        for (int i = 0; i < 2; ++i) {
            const auto& [p, q] = leaders[static_cast<std::size_t>(i)];
            const double start = c.alongX ? p.x : p.y;
            const double end = c.alongX ? q.x : q.y;
            EXPECT_NEAR(start, i == 0 ? c.p0 : c.p1, 1e-3) << "slab " << i;
            EXPECT_NEAR(end, c.line, 1e-3) << "slab " << i;
            EXPECT_NEAR(p.z, i == 0 ? 0.0 : 3.0, 1e-2);
            EXPECT_NEAR(q.z, p.z, 1e-2);
            EXPECT_NEAR(c.alongX ? q.y : q.x, c.alongX ? p.y : p.x, 1e-3) << "leader runs across the side";
        }
    }
}

TEST_F(SpotTest, MarksAvoidTheSidesOfTheLoadArrowsOfTheSameFrame) {
    struct Case {
        double hx, hy;
        double line; // where the leaders end
        bool alongX;
    };
    const Case cases[] = {
        {10.0, 0.0, 178.0, true}, // +x arrows on the minimum-x side: marks at maximum x
        {-10.0, 0.0, 78.0, true}, // -x arrows on the maximum-x side: marks at minimum x
        {0.0, 10.0, 178.0, true}, // y arrows leave both x sides free
        {-10.0, 5.0, 78.0, true}, // -x and +y arrows: minimum x is the first free side
    };
    m_r.HorLoadsAssist().SetLoadCase(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hx << " " << c.hy);
        m_model.VecHorLoadData() = {ltest::Load(1, 0.0, c.hx, 128.0, c.hy, 128.0),
                                    ltest::Load(1, 3.0, c.hx, 128.0, c.hy, 128.0)};
        m_r.TappingLoadMinMax();
        ASSERT_TRUE(m_r.DrawHorLoads());
        const auto leaders = Leaders(rtest::RecordFeedback([&] { m_r.DrawSpotsElevation(); }));
        ASSERT_EQ(leaders.size(), 2u);
        for (const auto& lq : leaders)
            EXPECT_NEAR(c.alongX ? lq.second.x : lq.second.y, c.line, 1e-3);
    }
    // Arrows on both x sides: the marks go to a y side.
    m_model.VecHorLoadData() = {ltest::Load(1, 0.0, 10.0, 128.0, 0.0, 0.0),
                                ltest::Load(1, 3.0, -10.0, 128.0, 0.0, 0.0)};
    m_r.TappingLoadMinMax();
    ASSERT_TRUE(m_r.DrawHorLoads());
    EXPECT_EQ(m_r.HorLoadsAssist().RenderCtrl(), 3);
    const auto leaders = Leaders(rtest::RecordFeedback([&] { m_r.DrawSpotsElevation(); }));
    ASSERT_EQ(leaders.size(), 2u);
    EXPECT_NEAR(leaders[0].second.y, 103.0, 1e-3);
}

TEST_F(SpotTest, ConesSitOnTheLabelLineAndNothingWithoutTheSwitchOrCentres) {
    const auto prims = rtest::RecordFeedback([&] { m_r.DrawSpotsElevation(); });
    // Cone polygons (alpha 0.45): within c = 0.1 m of the label-line points.
    const double c = 0.1 * m_r.SpotElevation().MarkSize();
    int cone = 0;
    for (const rtest::FbPrimitive& p : prims)
        if (p.token == GL_POLYGON_TOKEN)
            for (const rtest::FbVertex& v : p.vertices) {
                EXPECT_NEAR(v.a, 0.45, 1e-3);
                EXPECT_LE(std::fabs(v.x - 178.0), c + 1e-3);
                EXPECT_LE(v.z, (v.z > 1.5 ? 3.0 : 0.0) + 1e-2) << "apex on the level, base below";
                ++cone;
            }
    EXPECT_GT(cone, 0);

    m_r.StateUnit().SetSpotElevation(false);
    bool drawn = true;
    EXPECT_TRUE(rtest::RecordFeedback([&] { drawn = m_r.DrawSpotsElevation(); }).empty());
    EXPECT_FALSE(drawn);
    EXPECT_FALSE(m_r.StateUnit().SpotElevation());

    m_r.StateUnit().SetSpotElevation(true);
    m_model.ProjectionCentersMgr().clear();
    EXPECT_FALSE(m_r.DrawSpotsElevation());
}

TEST_F(SpotTest, WithoutTheConeListOnlyLeadersAreDrawn) {
    CBuildDrawGL bare; // no display lists made
    bare.SetBuildData(&m_model);
    ltest::MeasureScene(bare, ltest::SlabBox(m_model));
    bool drawn = false;
    const auto prims = rtest::RecordFeedback([&] { drawn = bare.DrawSpotsElevation(); });
    EXPECT_TRUE(drawn);
    EXPECT_EQ(Leaders(prims).size(), 2u);
    for (const rtest::FbPrimitive& p : prims)
        EXPECT_NE(p.token, static_cast<GLenum>(GL_POLYGON_TOKEN));
    EXPECT_FALSE(bare.DrawArrowSpotElevation(1, CGLPoint3D(0, 0, 0), CColorGL(0, 0, 0), 1.0));
}

TEST_F(SpotTest, LevelTextAndStoreyNamesFollowTheSwitch) {
    ltest::NumericLocale de("de_DE.UTF-8");
    ASSERT_TRUE(de.Ok()) << "locale de_DE.UTF-8 missing";
    COutlineFont font;
    ASSERT_TRUE(font.Create(0.0)) << "no outline font";
    m_r.SetFontListBase(font.ListBase());
    // Labels at their size in the scene: the least height on the screen far below it.
    m_r.SetLabelPixelScale(0.001);
    const double c = 0.1 * m_r.SpotElevation().MarkSize();
    const double T = c * 1.25 * 1.25;
    // Trailing layout on the maximum-x side: the text starts at x = 178 - c/2
    // and reads along +x; "+" and "3,00    " (eight characters), then " 1.OG".
    auto labelRight = [&](int slab) {
        const auto prims = rtest::RecordFeedback([&] { m_r.DrawSpotsElevation(); });
        double right = -1e9, left = 1e9;
        for (const rtest::FbVertex& v : ltest::VerticesOf(prims, false, kLabelR, kLabelG, kLabelB))
            if ((slab == 1) == (v.z > 2.0)) {
                right = std::max(right, v.x);
                left = std::min(left, v.x);
            }
        return std::make_pair(left, right);
    };
    const double start = 178.0 - 0.5 * c;
    const auto [l1, withName] = labelRight(1);
    EXPECT_GE(l1, start);
    // The name follows the nine characters of the level and a blank, so its
    // glyphs reach well beyond the level's five (the letters are not all as
    // wide as the digits).
    EXPECT_GT(withName, start + 11 * T * kGlyphAdvance);
    EXPECT_LE(withName, start + 15 * T * kGlyphAdvance);
    m_r.StateUnit().SetSpotElevationFloorName(false);
    const auto [l2, levelOnly] = labelRight(1);
    // "+3,00" ends inside the first five cells (blanks leave no glyphs).
    EXPECT_LE(levelOnly, start + 5 * T * kGlyphAdvance);
    EXPECT_GT(levelOnly, start + 4 * T * kGlyphAdvance);
    // Level 0 has no sign: "0,00" ends inside four cells.
    const auto [l3, ground] = labelRight(0);
    EXPECT_LE(ground, start + 4 * T * kGlyphAdvance);
    EXPECT_GT(ground, start + 3 * T * kGlyphAdvance);
}

TEST_F(SpotTest, SplitLayoutPutsTheNameOutsideAndShortNameListsLeaveSlabsUnnamed) {
    COutlineFont font;
    ASSERT_TRUE(font.Create(0.0)) << "no outline font";
    m_r.SetFontListBase(font.ListBase());
    m_model.FloorNames() = {"EG"};          // the second slab has no name
    m_r.HorLoadsAssist().SetRenderCtrl(15); // minimum-x side, split layout
    const double c = 0.1 * m_r.SpotElevation().MarkSize();
    const double at = 78.0 - 0.5 * c;
    const auto prims = rtest::RecordFeedback([&] { m_r.DrawSpotsElevation(); });
    double groundLeft = 1e9, upperLeft = 1e9, groundRight = -1e9;
    for (const rtest::FbVertex& v : ltest::VerticesOf(prims, false, kLabelR, kLabelG, kLabelB)) {
        if (v.z > 2.0) {
            upperLeft = std::min(upperLeft, v.x);
        } else {
            groundLeft = std::min(groundLeft, v.x);
            groundRight = std::max(groundRight, v.x);
        }
    }
    // The level reads from the label point towards the building, the name
    // stands outside it; the unnamed slab has glyphs on the inner side only.
    EXPECT_LT(groundLeft, at - 2.0 * 1.5625 * c * kGlyphAdvance);
    EXPECT_GT(groundRight, at);
    EXPECT_GE(upperLeft, at - 1e-3);
}

} // namespace

namespace {

TEST(SpotLevelText, SignAndFieldInTheUsersLocale) {
    ltest::NumericLocale de("de_DE.UTF-8");
    ASSERT_TRUE(de.Ok()) << "locale de_DE.UTF-8 missing";
    EXPECT_EQ(CBuildDrawGL::FormatSpotLevel(3.0), "+3,00    ");
    EXPECT_EQ(CBuildDrawGL::FormatSpotLevel(0.0), "0,00    ");
    EXPECT_EQ(CBuildDrawGL::FormatSpotLevel(-2.5), "-2,50   ");
    EXPECT_EQ(CBuildDrawGL::FormatSpotLevel(123456.0), "+123456,00"); // wider than the field
}

} // namespace
