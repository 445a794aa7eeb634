// The wind pressure gradation: blocks against the windward side of the draw
// border, their arrows and labels, the two culling passes, the widening of
// the draw border, and the GL state both wind painters leave behind.

#include "RenderTestSupport.h"
#include "WindTestSupport.h"

#include "render/FacingText.h"

#include "model/GLDrawData.h"
#include "render/BuildDrawGL.h"
#include "render/OutlineFont.h"
#include "render/Primitives.h"
#include "samples/SampleBuildings.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

using namespace wtest;

namespace {

constexpr double kFlt = CHorLoadsAssist::kFltMax;

// One storey (number 0, slab top at 3) and nothing else; the tests give the
// scene box themselves.
CGLDrawDataEx SmallModel() {
    CGLDrawDataEx m;
    CGLFloorParam f;
    f.FloorNum = 0;
    f.OKD = 3.0;
    f.Height = 3.0;
    f.PltThick = 0.2;
    m.FloorParam().push_back(f);
    m.SetValid(true);
    return m;
}

const CGLRect3D kSmallBox = Box(0, 10, 0, 6, 0, 3);

CWindPressureGL Diagram(DWORD ctrl, DWORD lc, const CGLLine3D& ref,
                        const std::vector<std::pair<double, double>>& hp) {
    std::vector<CWindPressureLevelGL> levels;
    DWORD id = 1;
    for (const auto& [h, p] : hp)
        levels.emplace_back(id++, h, p);
    CWindPressureGL d(ctrl, lc, levels);
    d.SetRefLine(ref);
    return d;
}

// A triangle of a wind arrow: some vertex has the head's or the tail's alpha.
bool IsArrow(const Prim& p) {
    return std::any_of(p.v.begin(), p.v.end(),
                       [](const Vtx& v) { return AlphaIs(v.a, kHeadA) || AlphaIs(v.a, kTailA); });
}

const CGLLine3D kMinXEdge(CGLPoint3D(0, 0, 0), CGLPoint3D(0, 6, 0));

using rtest::NumericLocale;

TEST(WindBorder, OnlySidesInsideTheSceneBoxMoveOutByTheShortestLoadArrow) {
    const CGLRect3D box = Box(0, 10, 0, 6, 0, 3);
    const double m = 0.5;
    struct Case {
        const char* what;
        CGLRect3D before;
        CGLRect3D after;
    };
    const Case cases[] = {
        {"empty border", Box(kFlt, -kFlt, kFlt, -kFlt, kFlt, -kFlt), Box(-m, 10 + m, -m, 6 + m, kFlt, -kFlt)},
        {"border equal to the box", box, box},
        {"border beyond the box", Box(-2, 12, -3, 9, -1, 7), Box(-2, 12, -3, 9, -1, 7)},
        {"one side inside", Box(1, 12, -3, 5, 0, 3), Box(-m, 12, -3, 6 + m, 0, 3)},
    };
    for (const Case& c : cases) {
        CBuildDrawGL r;
        r.HorLoadsAssist().SetShortestArrow(m);
        r.SpotElevation().SetExtent(box);
        r.HorLoadsAssist().PresetDrawBorder(c.before);
        r.CheckHAsisstDrawBorder();
        const CGLRect3D& b = r.HorLoadsAssist().DrawBorder();
        EXPECT_DOUBLE_EQ(b.xmin, c.after.xmin) << c.what;
        EXPECT_DOUBLE_EQ(b.xmax, c.after.xmax) << c.what;
        EXPECT_DOUBLE_EQ(b.ymin, c.after.ymin) << c.what;
        EXPECT_DOUBLE_EQ(b.ymax, c.after.ymax) << c.what;
        EXPECT_DOUBLE_EQ(b.zmin, c.after.zmin) << c.what;
        EXPECT_DOUBLE_EQ(b.zmax, c.after.zmax) << c.what;
    }
}

using WindPressure = CWindGL;

// Wind towards +x, levels at 0, 3 and 6 m with 0.5, 0.8 and 0.9 kN/m².
TEST_F(WindPressure, TwoBlocksAgainstTheMinimumXSideInTwoCullingPasses) {
    CGLDrawDataEx m = SmallModel();
    m.VecWindPressure().push_back(Diagram(1, 1, kMinXEdge, {{0, 0.5}, {3, 0.8}, {6, 0.9}}));
    PrepareRenderer(m_r, m, kSmallBox, 1);
    ObliqueOrtho(kSmallBox, -1.0, -1.5, 1.0);

    bool drawn = false;
    const auto prims = Feedback([&] { drawn = m_r.DrawWindPressure(); });
    EXPECT_TRUE(drawn);

    // Each block in two passes: first only faces turned away (front faces
    // culled), then only faces towards the viewer. Two blocks: the 0.9 of the
    // top level is never drawn.
    const auto runs = RunsOf(prims, kBlockA);
    ASSERT_EQ(runs.size(), 4u);
    for (std::size_t i = 0; i < runs.size(); ++i)
        for (const Prim& p : runs[i]) {
            if (i % 2 == 0)
                EXPECT_LT(p.area, 0.0) << "pass 1 of block " << i / 2 << " shows only back faces";
            else
                EXPECT_GT(p.area, 0.0) << "pass 2 of block " << i / 2 << " shows only front faces";
        }

    const CHorLoadsAssist& a = m_r.HorLoadsAssist();
    const double depth[2] = {a.CalcScale_WindPressure(0.5), a.CalcScale_WindPressure(0.8)};
    EXPECT_LT(depth[0], depth[1]);
    for (int k = 0; k < 2; ++k) {
        Bounds b;
        for (std::size_t i : {2u * k, 2u * k + 1})
            for (const Prim& p : runs[i])
                for (const Vtx& v : p.v)
                    b.Add(v);
        // The border equals the box (as the view presets it), so the blocks touch the building.
        EXPECT_NEAR(b.xmax, 0.0, 1e-3) << k;
        EXPECT_NEAR(b.xmin, -depth[k], 1e-3) << k;
        EXPECT_NEAR(b.ymin, 0.0, 1e-3) << k;
        EXPECT_NEAR(b.ymax, 6.0, 1e-3) << k;
        EXPECT_NEAR(b.zmin, 3.0 * k, 1e-3) << k;
        EXPECT_NEAR(b.zmax, 3.0 * k + 3.0, 1e-3) << k;
    }
    // x and y of the border stay (already equal to the box); z reaches the top of the highest block.
    EXPECT_DOUBLE_EQ(a.DrawBorder().xmin, 0.0);
    EXPECT_DOUBLE_EQ(a.DrawBorder().ymax, 6.0);
    EXPECT_DOUBLE_EQ(a.DrawBorder().zmax, 6.0);
}

// A reference line given from its far end still puts the diagram along the
// building edge, not beside it.
TEST_F(WindPressure, ReversedReferenceLineStandsAlongTheSameEdge) {
    CGLDrawDataEx m = SmallModel();
    m.VecWindPressure().push_back(
        Diagram(3, 1, CGLLine3D(CGLPoint3D(10, 0, 0), CGLPoint3D(0, 0, 0)), {{0, 0.7}, {3, 0.0}}));
    PrepareRenderer(m_r, m, kSmallBox, 1);
    ObliqueOrtho(kSmallBox, -1.0, -1.5, 1.0);
    const Bounds b = BoundsOf(Feedback([&] { m_r.DrawWindPressure(); }), kBlockA);
    ASSERT_FALSE(b.Empty());
    EXPECT_NEAR(b.xmin, 0.0, 1e-3);
    EXPECT_NEAR(b.xmax, 10.0, 1e-3);
    EXPECT_NEAR(b.ymax, 0.0, 1e-3); // wind towards +y: on the minimum-y side
}

// The labels are the pressures with their unit in the user's numeric locale,
// written upright on the outer face of each block; the same text drawn
// through the glyph lists with the same placement gives the same primitives.
TEST_F(WindPressure, LabelsCarryThePressureWithUnitOnTheOuterFace) {
    NumericLocale de("de_DE.UTF-8");
    ASSERT_TRUE(de.Ok()) << "locale de_DE.UTF-8 missing";
    COutlineFont font;
    ASSERT_TRUE(font.Create(0.0)) << "no outline font";

    CGLDrawDataEx m = SmallModel();
    m.VecWindPressure().push_back(Diagram(1, 1, kMinXEdge, {{0, 0.5}, {3, -0.8}, {6, 0.9}}));
    PrepareRenderer(m_r, m, kSmallBox, 1);
    ObliqueOrtho(kSmallBox, -1.0, -1.5, 1.0);

    // Without a font: blocks and arrows, no labels.
    const auto bare = Feedback([&] { m_r.DrawWindPressure(); });
    EXPECT_EQ(CountOf(bare, kLabelA), 0);
    EXPECT_GT(CountOf(bare, kBlockA), 0);
    EXPECT_GT(CountOf(bare, kHeadA), 0);

    m_r.SetFontListBase(font.ListBase());
    m_r.HorLoadsAssist().PresetDrawBorder(kSmallBox);
    std::vector<Prim> labels;
    for (const Prim& p : Feedback([&] { m_r.DrawWindPressure(); }))
        if (p.Is(kLabelA))
            labels.push_back(p);
    ASSERT_FALSE(labels.empty());

    // The label's placement: anchor 0.002 depth beyond the outer face (x = -depth
    // for wind towards +x), at mid-height less 0.375 text sizes; reading along
    // -y in the scene, drawn facing the viewer (in the culling pass that
    // draws front faces) with the least height of every label.
    const CHorLoadsAssist& a = m_r.HorLoadsAssist();
    const double T = a.TextSize();
    const char* texts[2] = {"0,5 kN/m\xB2", "0,8 kN/m\xB2"}; // the sign of -0,8 is not written
    const double pressures[2] = {0.5, 0.8};
    const auto reference = Feedback([&] {
        glEnable(GL_CULL_FACE);
        for (int k = 0; k < 2; ++k) {
            const double t = a.CalcScale_WindPressure(pressures[k]);
            for (const GLenum cull : {GLenum(GL_FRONT), GLenum(GL_BACK)}) {
                glCullFace(cull);
                korvane_render::DrawFacingText(
                    font.ListBase(), texts[k], CGLPoint3D(-t / 2 - t / 2 - 0.002 * t, 3.0, 3.0 * k + 1.5 - 0.375 * T),
                    CGLPoint3D(0, -1, 0), T, CColorGL(0.1, 0.2, 0.45), 0.95, korvane_render::kLabelMinPixels);
            }
        }
        glDisable(GL_CULL_FACE);
    });
    ASSERT_EQ(labels.size(), reference.size());
    for (std::size_t i = 0; i < labels.size(); ++i) {
        ASSERT_EQ(labels[i].v.size(), reference[i].v.size()) << i;
        for (std::size_t j = 0; j < labels[i].v.size(); ++j) {
            EXPECT_NEAR(labels[i].v[j].x, reference[i].v[j].x, 1e-4);
            EXPECT_NEAR(labels[i].v[j].y, reference[i].v[j].y, 1e-4);
            EXPECT_NEAR(labels[i].v[j].z, reference[i].v[j].z, 1e-4);
        }
    }
}

// Arrow groups on one block of depth t = 1 and height dh: 12 arrows (six
// upright) on a block of three depths or more, no middle row below that, and
// only flat arrows in the bottom row of a block lower than its depth.
TEST_F(WindPressure, ArrowGroupsFollowTheBlockHeight) {
    struct Case {
        double dh;
        int arrows;
        int upright;
    };
    const Case cases[] = {{4.0, 12, 6}, {3.0, 12, 6}, {2.0, 10, 4}, {1.0, 10, 4}, {0.5, 8, 2}};
    for (const Case& c : cases) {
        CGLDrawDataEx m = SmallModel();
        m.VecWindPressure().push_back(Diagram(1, 1, kMinXEdge, {{0, 0.9}, {c.dh, 0.0}}));
        PrepareRenderer(m_r, m, kSmallBox, 1);
        m_r.HorLoadsAssist().SetLongestWindArrow(1.0); // 0.9 is the largest pressure: depth 1
        ObliqueOrtho(kSmallBox, -1.0, -1.5, 1.0);
        const auto prims = Feedback([&] { m_r.DrawWindPressure(); });

        // Every arrow is two fans of seven triangles, five of them with area;
        // both fans face the same way, so each arrow shows in one pass only.
        std::vector<Prim> tris;
        for (const Prim& p : prims)
            if (IsArrow(p) && std::fabs(p.area) > 1e-2)
                tris.push_back(p);
        ASSERT_EQ(tris.size() % 10, 0u) << c.dh;
        EXPECT_EQ(static_cast<int>(tris.size() / 10), c.arrows) << c.dh;
        int upright = 0;
        for (std::size_t i = 0; i + 10 <= tris.size(); i += 10) {
            Bounds b;
            for (std::size_t k = i; k < i + 10; ++k)
                for (const Vtx& v : tris[k].v)
                    b.Add(v);
            // Each arrow spans the block's depth, its tip on the inner face.
            EXPECT_NEAR(b.xmax, 0.0, 1e-3);
            EXPECT_NEAR(b.xmin, -1.0, 1e-3);
            if (b.zmax - b.zmin > 0.5) {
                ++upright;
                EXPECT_GE(b.zmin, std::min(c.dh - 1.0, 0.0) + 0.1 - 1e-3)
                    << "upright arrows stay on the block";
            } else
                EXPECT_GE(b.zmin, -0.01) << "flat arrows lie on the block faces";
            EXPECT_LE(b.zmax, c.dh + 0.01);
        }
        EXPECT_EQ(upright, c.upright) << c.dh;
    }
}

// For each of the four wind directions of a sample building (load cases 1 to
// 4), the blocks stand outside the draw border on the windward side, their
// arrows lie on them and point with the wind, the labels are on their outer
// side, and the stripes stand just outside the scene box on the same side,
// with projection lines ending at the border.
TEST_F(WindPressure, SampleBuildingShowsWindOnTheWindwardSideForEachDirection) {
    COutlineFont font;
    ASSERT_TRUE(font.Create(0.0));
    CGLDrawDataEx model;
    ASSERT_TRUE(BuildSample("office", model));
    const CGLRect3D box = SceneBox(model);
    struct Case {
        long lc;
        int axis;      // 0: x, 1: y
        int side;      // -1: minimum side, +1: maximum side
        double ex, ey; // camera from the windward side
    };
    const Case cases[] = {
        {1, 0, -1, -1.0, -0.6}, {2, 1, -1, -0.6, -1.0}, {3, 0, 1, 1.0, 0.6}, {4, 1, 1, 0.6, 1.0}};
    for (const Case& c : cases) {
        CBuildDrawGL r;
        r.InitDisplayLists();
        r.SetFontListBase(font.ListBase());
        PrepareRenderer(r, model, box, c.lc);
        r.HorLoadsAssist().PresetDrawBorder(); // as left by a frame without loads: empty
        ObliqueOrtho(box, c.ex, c.ey, 0.8);
        const auto prims = Feedback([&] {
            EXPECT_TRUE(r.DrawWindPressure());
            EXPECT_TRUE(r.DrawWindStripes());
        });
        const CHorLoadsAssist& a = r.HorLoadsAssist();
        const CGLRect3D& border = a.DrawBorder();
        const double mArrow = a.ShortestArrow();
        const double longest = a.LongestWindArrow();
        auto along = [&](const Bounds& b, bool max) {
            return c.axis == 0 ? (max ? b.xmax : b.xmin) : (max ? b.ymax : b.ymin);
        };
        auto across = [&](const Bounds& b, bool max) {
            return c.axis == 0 ? (max ? b.ymax : b.ymin) : (max ? b.xmax : b.xmin);
        };
        const double boxSide =
            c.axis == 0 ? (c.side < 0 ? box.xmin : box.xmax) : (c.side < 0 ? box.ymin : box.ymax);
        const double borderSide = boxSide + c.side * mArrow; // the empty border became the box widened by m
        EXPECT_DOUBLE_EQ(c.axis == 0 ? (c.side < 0 ? border.xmin : border.xmax)
                                     : (c.side < 0 ? border.ymin : border.ymax),
                         borderSide)
            << c.lc;

        const Bounds blocks = BoundsOf(prims, kBlockA);
        ASSERT_FALSE(blocks.Empty()) << c.lc;
        // Touching the border from outside, at most the longest wind arrow deep.
        EXPECT_NEAR(along(blocks, c.side < 0), borderSide, 1e-3) << c.lc;
        EXPECT_GE(c.side * (along(blocks, c.side > 0) - borderSide), 0.0) << c.lc;
        EXPECT_LE(c.side * (along(blocks, c.side > 0) - borderSide), longest + 1e-3) << c.lc;
        EXPECT_GE(across(blocks, false), (c.axis == 0 ? box.ymin : box.xmin) - 1e-3) << c.lc;
        EXPECT_LE(across(blocks, true), (c.axis == 0 ? box.ymax : box.xmax) + 1e-3) << c.lc;

        // Arrows on the blocks, heads nearer the building than tails.
        Bounds heads, tails;
        double headSum = 0, tailSum = 0;
        int headN = 0, tailN = 0;
        for (const Prim& p : prims)
            for (const Vtx& v : p.v) {
                const double coord = c.axis == 0 ? v.x : v.y;
                if (AlphaIs(v.a, kHeadA)) {
                    heads.Add(v);
                    headSum += coord;
                    ++headN;
                } else if (AlphaIs(v.a, kTailA)) {
                    tails.Add(v);
                    tailSum += coord;
                    ++tailN;
                }
            }
        ASSERT_GT(headN, 0);
        ASSERT_GT(tailN, 0);
        EXPECT_GT(c.side * (tailSum / tailN - headSum / headN), 0.0)
            << "arrows point towards the building " << c.lc;
        const double eps = 0.01 * longest;
        for (const Bounds* b : {&heads, &tails}) {
            EXPECT_GE(b->xmin, blocks.xmin - eps) << c.lc;
            EXPECT_LE(b->xmax, blocks.xmax + eps) << c.lc;
            EXPECT_GE(b->ymin, blocks.ymin - eps) << c.lc;
            EXPECT_LE(b->ymax, blocks.ymax + eps) << c.lc;
            EXPECT_GE(b->zmin, blocks.zmin - eps) << c.lc;
            EXPECT_LE(b->zmax, blocks.zmax + eps) << c.lc;
        }

        // Labels hang on the blocks' outer faces (at least the shortest wind
        // arrow out); they face the viewer, so in this oblique view they lean
        // across the wind axis, and only the points they hang on are sure to
        // lie that far out.
        const Bounds labels = BoundsOf(prims, kLabelA);
        ASSERT_FALSE(labels.Empty()) << c.lc;
        EXPECT_GE(c.side * (along(labels, c.side > 0) - borderSide), a.ShortestWindArrow()) << c.lc;

        // Stripes 0.005 outside the scene box, outlines with them.
        const Bounds stripes = BoundsOf(prims, kStripeA);
        ASSERT_FALSE(stripes.Empty()) << c.lc;
        EXPECT_NEAR(along(stripes, false), boxSide + c.side * 0.005, 1e-3) << c.lc;
        EXPECT_NEAR(along(stripes, true), boxSide + c.side * 0.005, 1e-3) << c.lc;
        const Bounds outlines = BoundsOf(prims, kOutlineA);
        EXPECT_NEAR(along(outlines, false), boxSide + c.side * 0.005, 1e-3) << c.lc;
        // Projection lines from the stripes to the border side of the blocks.
        const Bounds lines = BoundsOf(prims, kLineA);
        ASSERT_FALSE(lines.Empty()) << c.lc;
        EXPECT_NEAR(along(lines, c.side > 0), borderSide, 1e-3) << c.lc;
        EXPECT_NEAR(along(lines, c.side < 0), boxSide + c.side * 0.005, 1e-3) << c.lc;
    }
}

TEST_F(WindPressure, NothingDrawnWithoutModelSwitchOrRecordsOfTheLoadCase) {
    CGLDrawDataEx withWind = SmallModel();
    withWind.VecWindPressure().push_back(Diagram(1, 2, kMinXEdge, {{0, 0.5}, {3, 0.0}}));
    CGLDrawDataEx invalid = withWind;
    invalid.SetValid(false);
    CGLDrawDataEx empty = SmallModel();
    CGLDrawDataEx oneLevel = SmallModel();
    oneLevel.VecWindPressure().push_back(Diagram(1, 2, kMinXEdge, {{0, 0.5}}));
    struct Case {
        const char* what;
        const CGLDrawDataEx* model;
        bool switchOn;
        long lc;
        bool result;
    };
    const Case cases[] = {
        {"no model", nullptr, true, 2, false},         {"invalid model", &invalid, true, 2, false},
        {"switch off", &withWind, false, 2, false},    {"no records", &empty, true, 2, false},
        {"other load case", &withWind, true, 1, true}, {"fewer than two levels", &oneLevel, true, 2, true},
    };
    for (const Case& c : cases) {
        CBuildDrawGL r;
        r.InitDisplayLists();
        PrepareRenderer(r, c.model != nullptr ? *c.model : empty, kSmallBox, c.lc);
        if (c.model == nullptr)
            r.SetBuildData(nullptr);
        r.StateUnit().SetActiv_WindPressure(c.switchOn);
        ObliqueOrtho(kSmallBox, -1.0, -1.5, 1.0);
        bool result = !c.result;
        const auto prims = Feedback([&] { result = r.DrawWindPressure(); });
        EXPECT_EQ(result, c.result) << c.what;
        EXPECT_TRUE(prims.empty()) << c.what;
        EXPECT_EQ(r.StateUnit().IsActiv_WindPressure(), c.switchOn) << "the switch is left alone: " << c.what;
    }
    // The same diagram in its own load case, switch on, is drawn.
    CBuildDrawGL r;
    r.InitDisplayLists();
    PrepareRenderer(r, withWind, kSmallBox, 2);
    ObliqueOrtho(kSmallBox, -1.0, -1.5, 1.0);
    bool result = false;
    EXPECT_FALSE(Feedback([&] { result = r.DrawWindPressure(); }).empty());
    EXPECT_TRUE(result);
}

// Both painters give back the enables, blend function, cull-face mode,
// polygon mode, line stipple, list base and matrices as the caller left them,
// from a state with everything off and one with everything on.
TEST_F(WindPressure, BothPaintersPutBackTheGLState) {
    COutlineFont font;
    ASSERT_TRUE(font.Create(0.0));
    CGLDrawDataEx model;
    ASSERT_TRUE(BuildSample("office", model));
    const CGLRect3D box = SceneBox(model);
    PrepareRenderer(m_r, model, box, 1);
    m_r.SetFontListBase(font.ListBase());
    ObliqueOrtho(box, -1.0, -0.6, 0.8);

    const GLenum caps[] = {GL_LIGHTING,   GL_COLOR_MATERIAL, GL_BLEND,  GL_CULL_FACE, GL_LINE_STIPPLE,
                           GL_DEPTH_TEST, GL_LIGHT0,         GL_LIGHT1, GL_LIGHT2,    GL_AUTO_NORMAL};
    struct State {
        std::vector<GLboolean> enabled;
        GLint cullMode = 0, src = 0, dst = 0, polyMode[2] = {0, 0}, stipple = 0, stippleRepeat = 0,
              listBase = 0, depth = 0;
        GLdouble mv[16] = {};
        bool operator==(const State& o) const {
            return enabled == o.enabled && cullMode == o.cullMode && src == o.src && dst == o.dst &&
                   polyMode[0] == o.polyMode[0] && polyMode[1] == o.polyMode[1] && stipple == o.stipple &&
                   stippleRepeat == o.stippleRepeat && listBase == o.listBase && depth == o.depth &&
                   std::memcmp(mv, o.mv, sizeof mv) == 0;
        }
    };
    auto read = [&] {
        State s;
        for (GLenum cap : caps)
            s.enabled.push_back(glIsEnabled(cap));
        glGetIntegerv(GL_CULL_FACE_MODE, &s.cullMode);
        glGetIntegerv(GL_BLEND_SRC, &s.src);
        glGetIntegerv(GL_BLEND_DST, &s.dst);
        glGetIntegerv(GL_POLYGON_MODE, s.polyMode);
        glGetIntegerv(GL_LINE_STIPPLE_PATTERN, &s.stipple);
        glGetIntegerv(GL_LINE_STIPPLE_REPEAT, &s.stippleRepeat);
        glGetIntegerv(GL_LIST_BASE, &s.listBase);
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &s.depth);
        glGetDoublev(GL_MODELVIEW_MATRIX, s.mv);
        return s;
    };
    for (const bool on : {false, true}) {
        for (GLenum cap : caps)
            on ? glEnable(cap) : glDisable(cap);
        glCullFace(on ? GL_FRONT_AND_BACK : GL_BACK);
        glBlendFunc(on ? GL_ONE : GL_ZERO, on ? GL_ONE : GL_ZERO);
        glPolygonMode(GL_FRONT, on ? GL_LINE : GL_FILL);
        glPolygonMode(GL_BACK, on ? GL_POINT : GL_FILL);
        glLineStipple(on ? 3 : 1, on ? 0x0F0F : 0xFFFF);
        glListBase(on ? 7 : 0);
        const State before = read();
        m_r.HorLoadsAssist().PresetDrawBorder(box);
        EXPECT_TRUE(m_r.DrawWindPressure());
        EXPECT_TRUE(m_r.DrawWindStripes());
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        const State after = read();
        EXPECT_TRUE(after == before) << "state " << (on ? "on" : "off");
        for (std::size_t i = 0; i < before.enabled.size(); ++i)
            EXPECT_EQ(after.enabled[i], before.enabled[i]) << "capability " << i;
        EXPECT_EQ(after.cullMode, before.cullMode);
        EXPECT_EQ(after.src, before.src);
        EXPECT_EQ(after.listBase, before.listBase);
        EXPECT_EQ(after.depth, before.depth);
        EXPECT_EQ(std::memcmp(after.mv, before.mv, sizeof after.mv), 0);
    }
    glListBase(0);
}

} // namespace
