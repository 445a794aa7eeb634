// Horizontal-load arrows: the side they stand on for each sign of Hx and Hy,
// the render control bits, labels, leaders and the draw border, on a slab
// fixture in window units (the building covers 100..156 in x and y).

#include "LoadPaintSupport.h"

#include "render/OutlineFont.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

using rtest::CGLFixture;

namespace {

constexpr double kLo = 100.0, kHi = 156.0;

class HorLoadsTest : public CGLFixture {
protected:
    void SetUp() override {
        CGLFixture::SetUp();
        ltest::AddSlab(m_model, 1, kLo, kLo, kHi, kHi, 0.0);
        m_model.SetValid(true);
        m_r.InitDisplayLists();
        m_r.SetBuildData(&m_model);
    }
    // Ranges and sizes as the view sets them, then arrows of 18..30 pixels.
    void Measure() {
        ltest::MeasureScene(m_r, ltest::SlabBox(m_model));
        m_r.HorLoadsAssist().SetShortestArrow(60.0);
        m_r.HorLoadsAssist().SetLongestArrow(100.0);
        m_r.HorLoadsAssist().SetLoadCase(1);
    }
    // Pixels that are not the white background in a window rectangle.
    int Ink(int x0, int x1, int y0, int y1) {
        glFinish();
        int n = 0;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                n += Pixel(x, y) != 0xFFFFFFFFu ? 1 : 0;
        return n;
    }
    // Pixels close to one colour.
    int InkOf(int x0, int x1, int y0, int y1, int r, int g, int b) {
        glFinish();
        int n = 0;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const std::uint32_t p = Pixel(x, y);
                n += std::abs(Red(p) - r) <= 2 && std::abs(Green(p) - g) <= 2 && std::abs(Blue(p) - b) <= 2;
            }
        return n;
    }

    CGLDrawDataEx m_model;
    CBuildDrawGL m_r;
};

TEST_F(HorLoadsTest, ArrowsStandOnTheSideOfTheirSignWithTheRenderControlBits) {
    struct Case {
        const char* name;
        double hx, hy;
        long ctrl;
        bool left, right, bottom, top; // sides of the building that show an arrow
    };
    const Case cases[] = {
        {"+Hx", 10.0, 0.0, 1, true, false, false, false},
        {"-Hx", -12.5, 0.0, 2, false, true, false, false},
        {"+Hy", 0.0, 10.0, 4, false, false, true, false},
        {"-Hy", 0.0, -7.0, 8, false, false, false, true},
        {"both", 10.0, 10.0, 5, true, false, true, false},
        {"moment only", 0.0, 0.0, 0, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_model.VecHorLoadData().clear();
        m_model.VecHorLoadData().push_back(ltest::Load(1, 0.0, c.hx, 128.0, c.hy, 128.0, 35.0));
        // Another load case, pointing the other way: never drawn.
        m_model.VecHorLoadData().push_back(ltest::Load(2, 0.0, -c.hx - 3.0, 128.0, -c.hy - 3.0, 128.0));
        Measure();
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        EXPECT_TRUE(m_r.DrawHorLoads());
        EXPECT_EQ(m_r.HorLoadsAssist().RenderCtrl(), c.ctrl);
        EXPECT_EQ(Ink(70, 99, 104, 152) > 20, c.left);
        EXPECT_EQ(Ink(157, 186, 104, 152) > 20, c.right);
        EXPECT_EQ(Ink(104, 152, 70, 99) > 20, c.bottom);
        EXPECT_EQ(Ink(104, 152, 157, 186) > 20, c.top);
        EXPECT_EQ(Ink(0, 255, 0, 255), Ink(70, 186, 70, 186)) << "nothing elsewhere";
        // Culling and blending are back off (the lighting set-up at the
        // start leaves its lighting on, as every set-up does).
        EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
        EXPECT_FALSE(glIsEnabled(GL_BLEND));
    }
}

TEST_F(HorLoadsTest, MomentOnlyAndZeroForcesEmitNothing) {
    m_model.VecHorLoadData().push_back(ltest::Load(1, 0.0, 0.0, 128.0, 0.0, 128.0, 50.0));
    m_model.VecHorLoadData().push_back(ltest::Load(1, 0.0, 1e-7, 128.0, -1e-7, 128.0));
    m_model.VecHorLoadData().push_back(ltest::Load(2, 0.0, 5.0, 128.0, 0.0, 128.0));
    Measure();
    bool drawn = false;
    const auto prims = rtest::RecordFeedback([&] { drawn = m_r.DrawHorLoads(); });
    EXPECT_TRUE(drawn);
    EXPECT_TRUE(prims.empty()) << prims.size() << " primitives";
    EXPECT_EQ(m_r.HorLoadsAssist().RenderCtrl(), 0);
    EXPECT_TRUE(m_r.StateUnit().HorLoads());
}

TEST_F(HorLoadsTest, WithoutLoadRecordsTheSwitchGoesOffAndTheControlIsCleared) {
    Measure();
    m_r.HorLoadsAssist().SetRenderCtrl(15);
    EXPECT_FALSE(m_r.DrawHorLoads());
    EXPECT_FALSE(m_r.StateUnit().HorLoads());
    EXPECT_EQ(m_r.HorLoadsAssist().RenderCtrl(), 0);

    CBuildDrawGL noModel;
    noModel.HorLoadsAssist().SetRenderCtrl(3);
    EXPECT_FALSE(noModel.DrawHorLoads());
    EXPECT_EQ(noModel.HorLoadsAssist().RenderCtrl(), 3) << "no model: nothing touched";
}

TEST_F(HorLoadsTest, ArrowSizeFollowsTheForceAndTheTipLiesOnTheBox) {
    // 10 and 30 kN: the shortest (60) and the longest arrow (100); the arrow
    // is 0.3 x size long, its tip on the box side.
    m_model.VecHorLoadData().push_back(ltest::Load(1, 0.0, 10.0, 110.0, 0.0, 0.0));
    m_model.VecHorLoadData().push_back(ltest::Load(1, 0.0, 30.0, 146.0, 0.0, 0.0));
    Measure();
    const auto prims = rtest::RecordFeedback([&] { m_r.DrawHorLoads(); });
    auto extentAt = [&](double y, double& xmin, double& xmax) {
        xmin = 1e9;
        xmax = -1e9;
        for (const rtest::FbVertex& v : rtest::AllVertices(prims))
            if (std::fabs(v.y - y) < 8.0) {
                xmin = std::min(xmin, v.x);
                xmax = std::max(xmax, v.x);
            }
    };
    double a = 0, b = 0;
    extentAt(110.0, a, b);
    EXPECT_NEAR(b, kLo, 0.01);
    EXPECT_NEAR(b - a, 0.3 * 60.0, 0.01);
    extentAt(146.0, a, b);
    EXPECT_NEAR(b, kLo, 0.01);
    EXPECT_NEAR(b - a, 0.3 * 100.0, 0.01);
}

TEST_F(HorLoadsTest, LeaderRunsFromTheTipToAValidPointOfAction) {
    CHorLoadData with = ltest::Load(1, 0.0, 0.0, 0.0, 10.0, 120.0);
    with.SetSlabPointY(CControlledPoint3D(CGLPoint3D(120.0, 140.0, 0.0)));
    CHorLoadData without = ltest::Load(1, 0.0, 0.0, 0.0, 10.0, 140.0);
    CControlledPoint3D absent(CGLPoint3D(140.0, 140.0, 0.0));
    absent.SetValid(false);
    without.SetSlabPointY(absent);
    m_model.VecHorLoadData() = {with, without};
    Measure();
    const auto prims = rtest::RecordFeedback([&] { m_r.DrawHorLoads(); });
    // Lines that reach into the building are leaders; the shafts stay outside.
    int leaders = 0;
    for (const rtest::FbPrimitive& p : prims) {
        if (p.token != GL_LINE_TOKEN && p.token != GL_LINE_RESET_TOKEN)
            continue;
        for (const rtest::FbVertex& v : p.vertices)
            if (v.y > kLo + 1.0) {
                ++leaders;
                EXPECT_NEAR(v.x, 120.0, 1e-3);
                EXPECT_NEAR(v.y, 140.0, 1e-3);
            }
    }
    EXPECT_EQ(leaders, 1);
}

TEST_F(HorLoadsTest, WithoutTheArrowListLeadersStillShow) {
    CBuildDrawGL bare; // no display lists made
    bare.SetBuildData(&m_model);
    CHorLoadData load = ltest::Load(1, 0.0, 10.0, 128.0, 0.0, 0.0);
    load.SetSlabPointX(CControlledPoint3D(CGLPoint3D(120.0, 128.0, 0.0)));
    m_model.VecHorLoadData().push_back(load);
    ltest::MeasureScene(bare, ltest::SlabBox(m_model));
    bare.HorLoadsAssist().SetLoadCase(1);
    bool drawn = false;
    const auto prims = rtest::RecordFeedback([&] { drawn = bare.DrawHorLoads(); });
    EXPECT_TRUE(drawn);
    EXPECT_EQ(bare.HorLoadsAssist().RenderCtrl(), 1);
    ASSERT_EQ(prims.size(), 1u) << "the leader alone";
    EXPECT_NEAR(prims[0].vertices[0].x, kLo, 1e-3);
    EXPECT_NEAR(prims[0].vertices[1].x, 120.0, 1e-3);
    EXPECT_FALSE(bare.DrawArrowHL(1, CGLPoint3D(0, 0, 0), CColorGL(0, 0, 0), 1.0f));
}

TEST_F(HorLoadsTest, LabelsComeAndGoWithTheDescriptionSwitchAndWidenTheBorder) {
    ltest::NumericLocale de("de_DE.UTF-8");
    ASSERT_TRUE(de.Ok()) << "locale de_DE.UTF-8 missing";
    COutlineFont font;
    ASSERT_TRUE(font.Create(0.0)) << "no outline font";
    m_r.SetFontListBase(font.ListBase());
    // Seen from the front: model z up the window, so the upright glyphs show.
    glRotated(-90.0, 1.0, 0.0, 0.0);
    m_model.VecHorLoadData().push_back(ltest::Load(1, 128.0, -12.5, 128.0, 0.0, 0.0));
    Measure();
    m_r.HorLoadsAssist().SetTextSize(20.0);
    // Label colour (0.15, 0.35, 0.55) unlit.
    const int lr = 38, lg = 89, lb = 140;
    for (bool descript : {true, false}) {
        SCOPED_TRACE(descript ? "labels on" : "labels off");
        m_r.StateUnit().SetHorLoadsDescript(descript);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        ASSERT_TRUE(m_r.DrawHorLoads());
        EXPECT_EQ(m_r.HorLoadsAssist().RenderCtrl(), 2);
        // The arrow points -x with its tip on the maximum-x side.
        EXPECT_GT(Ink(160, 186, 120, 136), 20);
        // "12,5" starts a third of the arrow size beyond the tip and reads on.
        const int label = InkOf(190, 235, 126, 146, lr, lg, lb);
        const double border = m_r.HorLoadsAssist().DrawBorder().xmax;
        if (descript) {
            EXPECT_GT(label, 40);
            EXPECT_NEAR(border, kHi + 100.0 / 3.0 + 7.0, 1e-9); // anchor + min(dx, 1.5 size)
        } else {
            EXPECT_EQ(label, 0);
            EXPECT_NEAR(border, kHi + 7.0, 1e-9); // the tip + dx
        }
        EXPECT_EQ(InkOf(0, 150, 0, 255, lr, lg, lb), 0) << "no label on the other side";
    }
}

} // namespace
