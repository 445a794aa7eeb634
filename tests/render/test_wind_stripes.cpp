// The wind stripes: stacking by position code, the pick names from the GL
// selection buffer, the plane outside the scene box, and the dashed
// projection lines that run to the gradation's border side.

#include "WindTestSupport.h"

#include "model/ElementKey.h"
#include "model/GLDrawData.h"
#include "render/BuildDrawGL.h"
#include "render/loads/WindSymbols.h"
#include "samples/SampleBuildings.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <vector>

using namespace wtest;

namespace {

const CGLRect3D kBox = Box(0, 10, 0, 6, 0, 3);

// Storeys -1, 0 and 1 with slab tops at 0, 3 and 6.
CGLDrawDataEx StoreyModel() {
    CGLDrawDataEx m;
    for (int s = -1; s <= 1; ++s) {
        CGLFloorParam f;
        f.FloorNum = s;
        f.OKD = 3.0 * (s + 1);
        f.Height = 3.0;
        f.PltThick = 0.2;
        m.FloorParam().push_back(f);
    }
    m.SetValid(true);
    return m;
}

CWindStripeGL Stripe(DWORD ctrl, DWORD lc, int storey, unsigned short pos, double h, double begin,
                     double end) {
    CWindStripeGL s(storey, lc);
    s.SetCtrl(ctrl);
    s.SetCtrlPos(pos);
    s.SetHeight(h);
    s.SetCoordBegin(begin);
    s.SetCoordEnd(end);
    return s;
}

using WindStripes = CWindGL;

// Slab top at 3.0; positions 1, 0, 3 and 2, each 1.5 high, lie at 3.0 to 4.5,
// 4.5 to 6.0, 1.5 to 3.0 and 0 to 1.5, in a plane 0.005 outside the box.
TEST_F(WindStripes, PositionCodesStackAroundTheStoreyLevel) {
    CGLDrawDataEx m = StoreyModel();
    for (unsigned short pos : {1, 0, 3, 2})
        m.VecWindStripe().push_back(Stripe(1, 1, 0, pos, 1.5, 0.0, 6.0));
    PrepareRenderer(m_r, m, kBox, 1);
    ObliqueOrtho(kBox, -1.0, -0.7, 0.5);
    const auto prims = Feedback([&] { EXPECT_TRUE(m_r.DrawWindStripes()); });

    // One run per stripe: its surface shows in one of the two culling passes.
    const auto runs = RunsOf(prims, kStripeA);
    ASSERT_EQ(runs.size(), 4u);
    const double spans[4][2] = {{3.0, 4.5}, {4.5, 6.0}, {1.5, 3.0}, {0.0, 1.5}};
    for (std::size_t i = 0; i < 4; ++i) {
        Bounds b;
        for (const Prim& p : runs[i])
            for (const Vtx& v : p.v)
                b.Add(v);
        EXPECT_NEAR(b.zmin, spans[i][0], 1e-3) << i;
        EXPECT_NEAR(b.zmax, spans[i][1], 1e-3) << i;
        EXPECT_NEAR(b.xmin, -0.005, 1e-3) << i;
        EXPECT_NEAR(b.xmax, -0.005, 1e-3) << i;
        EXPECT_NEAR(b.ymin, 0.0, 1e-3) << i;
        EXPECT_NEAR(b.ymax, 6.0, 1e-3) << i;
    }
    // The outlines go round the same rectangles.
    const Bounds outlines = BoundsOf(prims, kOutlineA);
    EXPECT_NEAR(outlines.zmin, 0.0, 1e-3);
    EXPECT_NEAR(outlines.zmax, 6.0, 1e-3);
}

// Names of the stripes under a pick point (hits without names, such as
// projection lines, are left out).
std::vector<GLuint> PickNames(const CBuildDrawGL& r, double x, double y, double z) {
    GLdouble mv[16], pr[16];
    GLint vp[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, mv);
    glGetDoublev(GL_PROJECTION_MATRIX, pr);
    glGetIntegerv(GL_VIEWPORT, vp);
    GLdouble wx = 0, wy = 0, wz = 0;
    gluProject(x, y, z, mv, pr, vp, &wx, &wy, &wz);

    std::vector<GLuint> buf(4096);
    glSelectBuffer(static_cast<GLsizei>(buf.size()), buf.data());
    glRenderMode(GL_SELECT);
    glInitNames();
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    gluPickMatrix(wx, wy, 3.0, 3.0, vp);
    glMultMatrixd(pr);
    glMatrixMode(GL_MODELVIEW);
    r.DrawWindStripes();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    const GLint hits = glRenderMode(GL_RENDER);
    EXPECT_GE(hits, 0) << "selection buffer overflow";
    std::vector<GLuint> names;
    std::size_t i = 0;
    for (GLint h = 0; h < hits; ++h) {
        const GLuint n = buf[i];
        for (GLuint k = 0; k < n; ++k)
            names.push_back(buf[i + 3 + k]);
        i += 3 + n;
    }
    return names;
}

void LookFromMinusX(double y, double z) {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(50.0, 1.0, 0.5, 200.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(-16.0, y, z, 0.0, y, z, 0, 0, 1);
}

// Each stripe carries its element key, numbered from 1 in drawing order; a
// zero-height stripe and stripes of another load case take no number.
TEST_F(WindStripes, PickAtAStripeGivesItsElementKey) {
    CGLDrawDataEx m = StoreyModel();
    m.VecWindStripe() = {
        Stripe(1, 1, 0, 1, 0.0, 0.0, 6.0),  // zero height: skipped, no number
        Stripe(1, 1, 0, 1, 1.5, 0.0, 6.0),  // storey 0, z 3.0..4.5 -> number 1
        Stripe(1, 2, 1, 1, 1.5, 0.0, 6.0),  // another load case
        Stripe(1, 1, 1, 1, 1.0, 0.0, 3.0),  // storey 1, z 6.0..7.0 -> number 3 (after storey 0's second)
        Stripe(1, 1, 0, 3, 1.5, 0.0, 6.0),  // storey 0, z 1.5..3.0 -> number 2 (with its storey)
        Stripe(1, 1, -1, 1, 1.0, 2.0, 6.0), // storey -1, z 0.0..1.0 -> number 5
        Stripe(1, 1, 1, 3, 1.0, 3.0, 6.0),  // storey 1, z 5.0..6.0 -> number 4
    };
    PrepareRenderer(m_r, m, kBox, 1);
    LookFromMinusX(3.0, 3.5);
    struct Case {
        double y, z;
        GLuint key;
    };
    // Key: storey + 50 in the top byte, kind 8, number in the low 16 bits.
    const Case cases[] = {
        {3.0, 3.75, 0x32080001u}, {3.0, 2.25, 0x32080002u}, {1.5, 6.5, 0x33080003u},
        {4.5, 5.5, 0x33080004u},  {4.0, 0.5, 0x31080005u},
    };
    for (const Case& c : cases) {
        const auto names = PickNames(m_r, -0.005, c.y, c.z);
        ASSERT_EQ(names.size(), 1u) << std::hex << c.key;
        EXPECT_EQ(names[0], c.key) << std::hex << names[0] << " for " << c.key;
    }
    // Beside every stripe nothing is named.
    EXPECT_TRUE(PickNames(m_r, -0.005, 5.0, 6.5).empty());
}

TEST_F(WindStripes, PickOnASampleBuildingNamesTheStripeOfThatStorey) {
    CGLDrawDataEx model;
    ASSERT_TRUE(BuildSample("office", model));
    const CGLRect3D box = SceneBox(model);
    PrepareRenderer(m_r, model, box, 1); // wind towards +x: stripes on the minimum-x side
    int checked = 0;
    for (const CWindStripeGL& s : model.VecWindStripe()) {
        if (s.NumLC() != 1 || s.CtrlPos() != 1 || s.Height() <= 1e-6)
            continue;
        const double y = (s.CoordBegin() + s.CoordEnd()) / 2;
        const double z = model.GetOKD(s.FloorNum()) + s.Height() / 2;
        LookFromMinusX(y, z);
        const auto names = PickNames(m_r, box.xmin - 0.005, y, z);
        ASSERT_EQ(names.size(), 1u) << "storey " << s.FloorNum();
        EXPECT_EQ(ElementKey::Storey(names[0]), s.FloorNum());
        EXPECT_EQ(ElementKey::Kind(names[0]), ElementKey::kKindWindStripe);
        EXPECT_GE(ElementKey::Number(names[0]), 1u);
        ++checked;
    }
    EXPECT_GE(checked, 3);
}

// Wind towards -y: the stripe stands 0.005 beyond the box's maximum y; with
// the gradation on, its dashed projection lines end at the border's maximum y
// (the box widened by the shortest load arrow); with it off there are none.
TEST_F(WindStripes, MinusYStripeWithDashedProjectionLinesToTheBorder) {
    CGLDrawDataEx m = StoreyModel();
    m.VecWindStripe().push_back(Stripe(4, 1, 0, 1, 1.5, 0.0, 10.0));
    std::vector<CWindPressureLevelGL> levels{{1, 0.0, 0.6}, {2, 3.0, 0.0}};
    CWindPressureGL d(4, 1, levels);
    d.SetRefLine(CGLLine3D(CGLPoint3D(0, 6, 0), CGLPoint3D(10, 6, 0)));
    m.VecWindPressure().push_back(d);
    PrepareRenderer(m_r, m, kBox, 1);
    m_r.HorLoadsAssist().PresetDrawBorder();
    const double arrow = m_r.HorLoadsAssist().ShortestArrow();
    ObliqueOrtho(kBox, 0.7, 1.0, 0.6);

    const auto prims = Feedback([&] {
        m_r.DrawWindPressure();
        m_r.DrawWindStripes();
    });
    const Bounds stripe = BoundsOf(prims, kStripeA);
    EXPECT_NEAR(stripe.ymin, 6.005, 1e-3);
    EXPECT_NEAR(stripe.ymax, 6.005, 1e-3);
    EXPECT_NEAR(stripe.zmin, 3.0, 1e-3);
    EXPECT_NEAR(stripe.zmax, 4.5, 1e-3);
    const Bounds lines = BoundsOf(prims, kLineA);
    EXPECT_NEAR(m_r.HorLoadsAssist().DrawBorder().ymax, 6.0 + arrow, 1e-12);
    EXPECT_NEAR(lines.ymin, 6.005, 1e-3);
    EXPECT_NEAR(lines.ymax, 6.0 + arrow, 1e-3);
    EXPECT_NEAR(lines.xmin, 0.0, 1e-3); // from the four corners
    EXPECT_NEAR(lines.xmax, 10.0, 1e-3);
    EXPECT_NEAR(lines.zmin, 3.0, 1e-3);
    EXPECT_NEAR(lines.zmax, 4.5, 1e-3);

    // Dashed: seen from above, a line shows lit and dark pixels by turns.
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-1.0, 1.0, 5.6, 7.6, -50, 50); // 160 pixels a metre around the corner x = 0
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    m_r.DrawWindStripes();
    glFinish();
    int lit = 0, dark = 0;
    const int x = kSize / 2;
    for (int y = static_cast<int>((6.1 - 5.6) / 2.0 * kSize);
         y < static_cast<int>((6.0 + arrow - 0.05 - 5.6) / 2.0 * kSize); ++y) {
        std::uint32_t best = 0;
        for (int dx = -1; dx <= 1; ++dx) // the line may fall on either neighbouring column
            best = std::max(best, m_ctx.PixelAt(x + dx, kSize - 1 - y) & 0xFFFFFF00u);
        (best != 0 ? lit : dark)++;
    }
    EXPECT_GT(lit, 8);
    EXPECT_GT(dark, 2 * lit) << "stipple 0x3030 lights 4 of 16 pixels";

    m_r.StateUnit().SetActiv_WindPressure(false);
    const auto without = Feedback([&] {
        EXPECT_FALSE(m_r.DrawWindPressure());
        EXPECT_TRUE(m_r.DrawWindStripes());
    });
    EXPECT_GT(CountOf(without, kStripeA), 0);
    EXPECT_EQ(CountOf(without, kLineA), 0);
}

TEST_F(WindStripes, NothingDrawnWithoutModelSwitchOrStripes) {
    CGLDrawDataEx with = StoreyModel();
    with.VecWindStripe().push_back(Stripe(1, 1, 0, 1, 1.5, 0.0, 6.0));
    CGLDrawDataEx flat = StoreyModel();
    flat.VecWindStripe().push_back(Stripe(1, 1, 0, 1, 1e-7, 0.0, 6.0));
    CGLDrawDataEx none = StoreyModel();
    struct Case {
        const char* what;
        const CGLDrawDataEx* model;
        bool switchOn;
        bool result;
    };
    const Case cases[] = {
        {"no model", nullptr, true, false},
        {"switch off", &with, false, false},
        {"no stripes", &none, true, false},
        {"only a zero-height stripe", &flat, true, true},
    };
    for (const Case& c : cases) {
        CBuildDrawGL r;
        r.InitDisplayLists();
        PrepareRenderer(r, c.model != nullptr ? *c.model : none, kBox, 1);
        if (c.model == nullptr)
            r.SetBuildData(nullptr);
        r.StateUnit().SetActiv_WindStripe(c.switchOn);
        ObliqueOrtho(kBox, -1.0, -0.7, 0.5);
        bool result = !c.result;
        const auto prims = Feedback([&] { result = r.DrawWindStripes(); });
        EXPECT_EQ(result, c.result) << c.what;
        EXPECT_TRUE(prims.empty()) << c.what;
    }
    // The stripe of the switched-off case is drawn with the switch on.
    CBuildDrawGL r;
    r.InitDisplayLists();
    PrepareRenderer(r, with, kBox, 1);
    ObliqueOrtho(kBox, -1.0, -0.7, 0.5);
    bool result = false;
    EXPECT_FALSE(Feedback([&] { result = r.DrawWindStripes(); }).empty());
    EXPECT_TRUE(result);
}

} // namespace
