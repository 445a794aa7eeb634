// Centres of mass and stiffness: sphere radii from the mass range, the "M"
// label, lines and base plate, and the switches of the centres view.

#include "LoadPaintSupport.h"

#include "render/OutlineFont.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <map>

using rtest::CGLFixture;

namespace {

// Node radius 0.1: R = 0.375, stiffness spheres 0.175.
constexpr double kR = 3.75 * 0.1;

// Each test fills the mass and stiffness records through SetCentres, draws them in GL feedback
// mode and measures the returned primitives. The model is declared before the painter, which keeps
// its address, so it is destroyed after it.
class CentresTest : public CGLFixture {
protected:
    void SetUp() override {
        CGLFixture::SetUp();
        ltest::AddSlab(m_model, 1, 20.0, 20.0, 236.0, 236.0, 0.0);
        m_model.SetValid(true);
        m_r.InitDisplayLists();
        m_r.SetBuildData(&m_model);
    }
    // Storeys from the top down; mass centres 60 apart along x at y = 180,
    // stiffness centres below them at y = 120.
    void SetCentres(const std::vector<double>& masses, DWORD ctrl = 0) {
        // Replaces the whole list, so a test can call this repeatedly. With three masses, the
        // first record is storey 3 at x 40, z 30 and the last is storey 1 at x 160, z 10.
        m_model.VecFMSCentres().clear();
        for (std::size_t i = 0; i < masses.size(); ++i) {
            const double x = 40.0 + 60.0 * static_cast<double>(i);
            const double z = 30.0 - 10.0 * static_cast<double>(i);
            CFMSCentres c(static_cast<int>(masses.size() - i), CGLPoint3D(x, 180.0, z),
                          CGLPoint3D(x, 120.0, z), masses[i]);
            c.SetFloorHeight(10.0);
            c.SetFloorName("OG");
            c.SetCtrl(ctrl);
            m_model.VecFMSCentres().push_back(c);
        }
        // This has to follow the filling of the list, because the sphere radii depend on the mass
        // range over all records.
        m_r.TappingLoadMinMax();
    }
    // Largest distance of polygon vertices from a point, within a window of 5.
    static double RadiusAt(const std::vector<rtest::FbPrimitive>& prims, const CGLPoint3D& c) {
        // Stays 0 when no polygon vertex lies near the point, which is how a test recognises a
        // missing sphere.
        double r = 0.0;
        for (const rtest::FbPrimitive& p : prims) {
            if (p.token != GL_POLYGON_TOKEN)
                continue;
            for (const rtest::FbVertex& v : p.vertices) {
                const double d = std::sqrt((v.x - c.x) * (v.x - c.x) + (v.y - c.y) * (v.y - c.y) +
                                           (v.z - c.z) * (v.z - c.z));
                // The window of 5 keeps neighbours out: centres are 60 apart, the largest sphere
                // expected here has a radius of about 0.58, and the base plate lies 10 below the
                // lowest centre.
                if (d < 5.0)
                    r = std::max(r, d);
            }
        }
        return r;
    }

    CGLDrawDataEx m_model;
    CBuildDrawGL m_r;
};

TEST_F(CentresTest, MassSpheresFollowTheCappedMassRange) {
    struct Case {
        const char* name;
        std::vector<double> masses;
        std::vector<double> radii; // 0: no sphere
    };
    // The radii run from kR / f to kR * f, where f is the ratio of largest to smallest mass, at
    // most 1.55. Masses 100 to 300 give f = 1.55, so 0.242 and 0.581, with 200 halfway at 0.412.
    // In the last row the others keep kR, so a zero mass is left out of the range; otherwise the
    // cap would apply.
    const Case cases[] = {
        {"equal masses", {500.0, 500.0, 500.0}, {kR, kR, kR}},
        {"ratio 3 capped at 1.55",
         {100.0, 200.0, 300.0},
         {kR / 1.55, (kR / 1.55 + kR * 1.55) / 2, kR * 1.55}},
        {"ratio 1.2", {100.0, 120.0}, {kR / 1.2, kR * 1.2}},
        {"zero mass draws no sphere", {400.0, 0.0, 400.0}, {kR, 0.0, kR}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetCentres(c.masses);
        bool drawn = false;
        const auto prims = rtest::RecordFeedback([&] { drawn = m_r.DrawFloorMSCentres(); });
        ASSERT_TRUE(drawn);
        for (std::size_t i = 0; i < c.masses.size(); ++i) {
            const CFMSCentres& rec = m_model.VecFMSCentres()[i];
            EXPECT_NEAR(RadiusAt(prims, rec.PtCenterM()), c.radii[i], 1e-3) << "mass sphere " << i;
            // The stiffness sphere has the same radius for every record, even where the mass is
            // zero and its mass sphere is missing.
            EXPECT_NEAR(RadiusAt(prims, rec.PtCenterS()), 1.75 * 0.1, 1e-3) << "stiffness sphere " << i;
        }
    }
}

TEST_F(CentresTest, LinesJoinTheCentresAndDropOntoTheBasePlate) {
    SetCentres({300.0, 200.0, 100.0});
    const auto prims = rtest::RecordFeedback([&] { m_r.DrawFloorMSCentres(); });
    // Lines (lit, so matched by position): three S-M pairs, two S-S links and
    // the drop from the lowest stiffness centre by its storey height.
    std::vector<std::pair<CGLPoint3D, CGLPoint3D>> lines;
    // GL feedback reports a line as GL_LINE_RESET_TOKEN when the stipple pattern restarts, so both
    // tokens have to be collected.
    for (const rtest::FbPrimitive& p : prims)
        if (p.token == GL_LINE_TOKEN || p.token == GL_LINE_RESET_TOKEN)
            lines.emplace_back(CGLPoint3D(p.vertices[0].x, p.vertices[0].y, p.vertices[0].z),
                               CGLPoint3D(p.vertices[1].x, p.vertices[1].y, p.vertices[1].z));
    auto has = [&](const CGLPoint3D& a, const CGLPoint3D& b) {
        for (const auto& [p, q] : lines) {
            auto near = [](const CGLPoint3D& u, const CGLPoint3D& v) {
                return std::fabs(u.x - v.x) < 1e-3 && std::fabs(u.y - v.y) < 1e-3 &&
                       std::fabs(u.z - v.z) < 1e-2;
            };
            // A line matches in either direction, so the test does not depend on which end the
            // painter sends first.
            if ((near(p, a) && near(q, b)) || (near(p, b) && near(q, a)))
                return true;
        }
        return false;
    };
    const auto& c = m_model.VecFMSCentres();
    // 3 + 2 + 1 = 6. The exact count also rules out extra lines, which the searches below would
    // not notice.
    EXPECT_EQ(lines.size(), 6u);
    for (const CFMSCentres& rec : c)
        EXPECT_TRUE(has(rec.PtCenterS(), rec.PtCenterM()));
    EXPECT_TRUE(has(c[2].PtCenterS(), c[1].PtCenterS()));
    EXPECT_TRUE(has(c[1].PtCenterS(), c[0].PtCenterS()));
    // Records run from the top down, so c[2] is the lowest storey, at z 10. Its storey height of
    // 10 takes the drop to z 0.
    const CGLPoint3D s = c[2].PtCenterS();
    EXPECT_TRUE(has(CGLPoint3D(s.x, s.y, s.z - 10.0), s));
    // The plate: 12.75 b square, its top at the drop's foot.
    double xmin = 1e9, xmax = -1e9, ztop = -1e9;
    for (const rtest::FbPrimitive& p : prims)
        if (p.token == GL_POLYGON_TOKEN)
            for (const rtest::FbVertex& v : p.vertices)
                if (v.z < s.z - 10.0 + 1e-2) {
                    // Only vertices up to z 0.01 get here, far below the lowest spheres, so they
                    // belong to the plate. If there were none, the width would be -2e9 and the
                    // check below would fail. The expected width is 12.75 * 0.1 = 1.275.
                    xmin = std::min(xmin, v.x);
                    xmax = std::max(xmax, v.x);
                    ztop = std::max(ztop, v.z);
                }
    EXPECT_NEAR(xmax - xmin, 1.275, 1e-3);
    EXPECT_NEAR(ztop, s.z - 10.0, 1e-2);
}

TEST_F(CentresTest, ControlBit0x1000WritesMInsteadOfTheMass) {
    COutlineFont font;
    ASSERT_TRUE(font.Create(0.0)) << "no outline font";
    // The painter gets only the list base, so the font object has to stay alive while labels are
    // drawn.
    m_r.SetFontListBase(font.ListBase());
    m_r.HorLoadsAssist().SetTextSize(10.0);
    // The least height on the screen far below the 10 units drawn here, so
    // that the label keeps its size in the scene.
    m_r.SetLabelPixelScale(0.1);
    const double g = m_r.HorLoadsAssist().LongestArrow() / 100.0;
    // Mass label colour (64, 64, 96)/255, drawn unlit: its left end shows the
    // number of characters (x - R - n t 0.497559 - g).
    auto labelLeft = [&](DWORD ctrl) {
        // A single record is the whole mass range, so its sphere has the plain radius kR in both
        // calls.
        SetCentres({1234.0}, ctrl);
        const auto prims = rtest::RecordFeedback([&] { m_r.DrawFloorMSCentres(); });
        const auto v = ltest::VerticesOf(prims, false, 64.0 / 255.0, 64.0 / 255.0, 96.0 / 255.0);
        // The label ends a gap g to the left of the sphere, so every further character moves its
        // left end further left.
        double left = 1e9;
        for (const rtest::FbVertex& p : v)
            left = std::min(left, p.x);
        return std::make_pair(left, v.size());
    };
    const double x = 40.0;
    const auto [mLeft, mCount] = labelLeft(0x1000);
    // Without any label vertices the left end would still be 1e9 and the position checks would
    // mean nothing.
    ASSERT_GT(mCount, 0u);
    // One character gives 40 - 0.375 - 4.976 = 34.65, less g. The uneven tolerance allows for a
    // glyph's outline starting somewhat to the right of its cell.
    EXPECT_GE(mLeft, x - kR - 1 * 10.0 * kGlyphAdvance - g - 0.5);
    EXPECT_LE(mLeft, x - kR - 1 * 10.0 * kGlyphAdvance - g + 2.0);
    // "123.4 t": seven characters.
    const auto [tLeft, tCount] = labelLeft(0);
    ASSERT_GT(tCount, mCount);
    // Seven characters take 34.83, so the left end is expected near 4.80, less g, some 30 units
    // left of the single letter.
    EXPECT_GE(tLeft, x - kR - 7 * 10.0 * kGlyphAdvance - g - 0.5);
    EXPECT_LE(tLeft, x - kR - 7 * 10.0 * kGlyphAdvance - g + 2.0);
}

// No font list base is set here, so the label colour must be absent while the spheres are still
// drawn.
TEST_F(CentresTest, WithoutFontOrRecordsNoLabelsOrNothing) {
    SetCentres({100.0, 200.0});
    const auto prims = rtest::RecordFeedback([&] { m_r.DrawFloorMSCentres(); });
    EXPECT_TRUE(ltest::VerticesOf(prims, false, 64.0 / 255.0, 64.0 / 255.0, 96.0 / 255.0).empty());
    EXPECT_GT(RadiusAt(prims, m_model.VecFMSCentres()[0].PtCenterM()), 0.0);
    EXPECT_FALSE(glIsEnabled(GL_LIGHTING)) << "lighting back off";

    m_model.VecFMSCentres().clear();
    // Starts as true so that the false checked below can only come from the call.
    bool drawn = true;
    EXPECT_TRUE(rtest::RecordFeedback([&] { drawn = m_r.DrawFloorMSCentres(); }).empty());
    EXPECT_FALSE(drawn);
}

TEST(CentresView, EnteringAndLeavingRestoresTheSwitchesEvenAfterAToggle) {
    CGLDrawDataEx model;
    model.SetValid(true);
    CBuildDrawGL r;
    r.SetBuildData(&model);
    CStateUnit& s = r.StateUnit();
    s.SetPltThick(false);
    s.SetBasement(false);
    s.SetJoints(false);
    // A copy by value, whereas s refers to the painter's own switches and changes with each call
    // below.
    const CStateUnit before = s;

    r.SaveMSCVisible();
    EXPECT_TRUE(s.Plt());
    EXPECT_FALSE(s.PltFill());
    EXPECT_FALSE(s.Walls());
    EXPECT_FALSE(s.Columns());
    EXPECT_FALSE(s.Beams());
    EXPECT_FALSE(s.HorLoads());
    EXPECT_FALSE(s.IsActiv_WindPressure());
    EXPECT_FALSE(s.IsActiv_WindStripe());
    EXPECT_FALSE(s.Joints()) << "joints keep their value";
    // The switches are saved in the model's VisiState, which therefore shows the state before
    // entry: walls on, thickness regions off.
    EXPECT_TRUE(model.VisiState().Walls);
    EXPECT_FALSE(model.VisiState().PltThick);

    // Restoring must overwrite these changes with the saved values; toggles made inside the view
    // do not outlast it.
    s.SetWalls(true); // the user toggles walls inside the centres view
    s.SetColumns(true);
    r.RestoreMSCVisible();
    EXPECT_TRUE(s == before) << "every switch as before";

    // Without a model both do nothing.
    CBuildDrawGL none;
    // Walls are on before saving and off before restoring, so either call would show if it changed
    // the switch.
    none.StateUnit().SetWalls(true);
    none.SaveMSCVisible();
    EXPECT_TRUE(none.StateUnit().Walls());
    none.StateUnit().SetWalls(false);
    none.RestoreMSCVisible();
    EXPECT_FALSE(none.StateUnit().Walls());
}

TEST(MassLabelText, TenthsOfTheMassOrTheLetter) {
    // The locale writes a decimal comma, so the checks below also show that the label follows the
    // numeric locale.
    ltest::NumericLocale de("de_DE.UTF-8");
    ASSERT_TRUE(de.Ok()) << "locale de_DE.UTF-8 missing";
    // The mass is divided by ten and shown with one decimal: 1234 becomes 123,4.
    EXPECT_EQ(CBuildDrawGL::FormatMassLabel(0, 1234.0), "123,4 t");
    EXPECT_EQ(CBuildDrawGL::FormatMassLabel(0x1000, 1234.0), "M");
    // Bit 0x1000 alone decides: 0x1001 still gives the letter, while 0x0FFF, with all the lower
    // bits set, gives the number.
    EXPECT_EQ(CBuildDrawGL::FormatMassLabel(0x1001, 0.0), "M");
    EXPECT_EQ(CBuildDrawGL::FormatMassLabel(0x0FFF, 0.0), "0,0 t");
}

} // namespace
