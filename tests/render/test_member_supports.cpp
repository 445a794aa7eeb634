// Support symbols read through GL feedback, in the fixture's orthographic
// window where feedback vertices are model coordinates: the rods, disks and
// plates of fixed directions and their sides, the helix of a translational
// spring and the flat spiral of a rotational one within their measures,
// which supports each support painter draws, and the building's two-point
// supports with their bar.

#include "MemberTestSupport.h"
#include "RenderTestSupport.h"

#include "model/GLSupport.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <cmath>

using rtest::FbVertex;

namespace {

constexpr double kTol = 0.05;
// Base size of the symbols: the support size times 0.7 * 1.35 * 0.7.
constexpr double kSupportSize = 20.0;
constexpr double kV = kSupportSize * 0.7 * 1.35 * 0.7;

struct Measures {
    double k = kV * 3.125 / 0.3325;
    double rr = 0.0075 * k;
    double p = 0.1 * k * 1.35;
    double L = (0.075 * k + rr + 0.15 * k + 0.1 * k) * 0.65 - rr;
    double kk = 3.125 * kV / 0.3575; // of the springs
    double coil = 0.08 * kk;
};

struct Extent {
    double xmin = 1e9, xmax = -1e9, ymin = 1e9, ymax = -1e9, zmin = 1e9, zmax = -1e9;
    int count = 0;
    void Add(const FbVertex& v) {
        xmin = std::min(xmin, v.x);
        xmax = std::max(xmax, v.x);
        ymin = std::min(ymin, v.y);
        ymax = std::max(ymax, v.y);
        zmin = std::min(zmin, v.z);
        zmax = std::max(zmax, v.z);
        ++count;
    }
};

CGLSupport Support(DWORD node, double fx, double fy, double fz, double px, double py, double pz) {
    CGLSupport s;
    s.SetNum(node);
    s.SetPt1(CGLPoint3D(128, 128, 0));
    s.SetFx(fx);
    s.SetFy(fy);
    s.SetFz(fz);
    s.SetPhix(px);
    s.SetPhiy(py);
    s.SetPhiz(pz);
    return s;
}

class SupportFixture : public rtest::CGLFixture {
protected:
    void SetUp() override {
        rtest::CGLFixture::SetUp();
        m_r.StateUnit().SetLighting(false);
        m_r.SetSupportSize(kSupportSize);
    }
    Extent Symbol(const CGLSupport& s, bool flag) {
        Extent e;
        for (const FbVertex& v : rtest::AllVertices(rtest::RecordFeedback(
                 [&] { EXPECT_TRUE(CMemberPainterTestAccess::DrawSupport3(m_r, s, kV, flag)); })))
            e.Add(v);
        return e;
    }
    CBuildDrawGL m_r;
    Measures m;
};

TEST_F(SupportFixture, FixedDirectionsAreRodsOnPlatesOrDisksOnTheirSides) {
    // Clamped: three rods ending at the node, each on a plate p x p x rr.
    Extent e = Symbol(Support(1, -1, -1, -1, -1, -1, -1), false);
    EXPECT_NEAR(e.xmin, 128 - m.L - m.rr, kTol) << "x: on the -x side";
    EXPECT_NEAR(e.ymax, 128 + m.L + m.rr, kTol) << "y: on the +y side";
    EXPECT_NEAR(e.zmin, -m.L - m.rr, kTol) << "z: below the node";
    EXPECT_NEAR(e.xmax, 128 + m.p / 2, kTol);
    EXPECT_NEAR(e.ymin, 128 - m.p / 2, kTol);
    EXPECT_NEAR(e.zmax, m.p / 2, kTol);
    // The building's side of y is -y.
    e = Symbol(Support(1, -1, -1, -1, -1, -1, -1), true);
    EXPECT_NEAR(e.ymin, 128 - m.L - m.rr, kTol);
    EXPECT_NEAR(e.ymax, 128 + m.p / 2, kTol);

    // Pinned in z only: a rod on a disk of diameter p, 1.25 rr high.
    e = Symbol(Support(1, 0, 0, -1, 0, 0, 0), false);
    EXPECT_NEAR(e.zmin, -m.L - 1.25 * m.rr, kTol);
    EXPECT_NEAR(e.xmin, 128 - m.p / 2, kTol);
    EXPECT_NEAR(e.xmax, 128 + m.p / 2, kTol);
    EXPECT_NEAR(e.zmax, 0.0, kTol) << "the rod ends at the node";
    // Another translation code than -1 stands on a thinner disk.
    e = Symbol(Support(1, 0, 0, -2, 0, 0, 0), false);
    EXPECT_NEAR(e.zmin, -m.L - m.rr, kTol);

    // Rotation held alone: broken rod on a plate, nothing above the node.
    e = Symbol(Support(1, 0, 0, 0, 0, 0, -1), false);
    EXPECT_NEAR(e.zmin, -m.L - m.rr, kTol);
    EXPECT_NEAR(e.zmax, 0.0, kTol);
    EXPECT_NEAR(e.xmin, 128 - m.p / 2, kTol);

    // All free: nothing at all (but still a symbol drawn without parts).
    EXPECT_EQ(Symbol(Support(1, 0, 0, 0, 0, 0, 0), false).count, 0);
}

TEST_F(SupportFixture, TranslationalSpringIsAHelixOfThreeAndAHalfTurnsBelowTheNode) {
    const Extent e = Symbol(Support(1, 0, 0, 5000, 0, 0, 0), false);
    ASSERT_GT(e.count, 0);
    // The coil: tube radius rr on a coil radius 0.08 k' round the axis.
    EXPECT_NEAR(e.xmax, 128 + m.coil + m.rr, 0.1);
    EXPECT_NEAR(e.ymax, 128 + m.coil + m.rr, 0.1);
    EXPECT_LE(e.zmax, m.rr * 1.6 + kTol) << "nothing above the node but the hinge";
    // Vertices out on the coil span 3.5 turns rising 0.75 coil radii each.
    double zlo = 1e9, zhi = -1e9;
    for (const FbVertex& v : rtest::AllVertices(rtest::RecordFeedback([&] {
             CMemberPainterTestAccess::DrawSupport3(m_r, Support(1, 0, 0, 5000, 0, 0, 0), kV, false);
         })))
        if (std::hypot(v.x - 128, v.y - 128) > m.coil + 0.5 * m.rr) {
            zlo = std::min(zlo, v.z);
            zhi = std::max(zhi, v.z);
        }
    EXPECT_NEAR(zhi - zlo, 3.5 * 0.75 * m.coil, 2 * m.rr);
    EXPECT_LT(zhi, 0.0);

    // Horizontal springs lie on the sides of their direction codes.
    Extent x = Symbol(Support(1, 5000, 0, 0, 0, 0, 0), false);
    EXPECT_LT(x.xmin, 128 - 3.5 * 0.75 * m.coil);
    EXPECT_LE(x.xmax, 128 + m.coil + m.rr + kTol);
    Extent y = Symbol(Support(1, 0, 5000, 0, 0, 0, 0), true);
    EXPECT_LT(y.ymin, 128 - 3.5 * 0.75 * m.coil);
    EXPECT_LE(y.ymax, 128 + m.coil + m.rr + kTol);
}

TEST_F(SupportFixture, RotationalSpringIsAFlatSpiralAcrossItsAxis) {
    const double level = -0.1 * m.kk;
    int onSpiral = 0, outside = 0;
    const auto prims = rtest::RecordFeedback(
        [&] { CMemberPainterTestAccess::DrawSupport3(m_r, Support(1, 0, 0, 0, 0, 0, 800), kV, false); });
    for (const FbVertex& v : rtest::AllVertices(prims)) {
        const double radius = std::hypot(v.x - 128, v.y - 128);
        if (radius > 3 * m.rr && radius < 0.06 * m.kk - m.rr) {
            // Between the hub and the arm only the spiral's tube is found, flat at its level.
            if (std::fabs(v.z - level) <= 0.7 * m.rr + kTol)
                ++onSpiral;
            else
                ++outside;
        }
    }
    EXPECT_GT(onSpiral, 100);
    EXPECT_EQ(outside, 0);
    // With a translational spring in the same direction the spiral shares its
    // rod, and the coil starts beyond the spiral.
    const Extent both = Symbol(Support(1, 0, 0, 5000, 0, 0, 800), false);
    const Extent coilOnly = Symbol(Support(1, 0, 0, 5000, 0, 0, 0), false);
    EXPECT_LT(both.zmin, coilOnly.zmin);
}

TEST_F(SupportFixture, PaintersChooseSupportsByNodeIndexAndFilter) {
    CEntryData data;
    data.VecNodes().emplace_back(1, 128, 128, 0);
    data.VecNodes().emplace_back(2, 40, 40, 0);
    data.VecSupports().push_back(Support(1, -1, -1, -1, 0, 0, 0));
    CGLSupport far = Support(7, -1, -1, -1, 0, 0, 0); // node 7: beyond the node index
    far.SetPt1(CGLPoint3D(40, 40, 0));
    data.VecSupports().push_back(far);
    mtest::FillNodeIndex(data);

    auto near = [](const std::vector<rtest::FbPrimitive>& prims, double x) {
        int n = 0;
        for (const FbVertex& v : rtest::AllVertices(prims))
            n += std::fabs(v.x - x) < 40 && std::fabs(v.y - x) < 40;
        return n;
    };
    bool result = false;
    auto withIndex =
        rtest::RecordFeedback([&] { result = CMemberPainterTestAccess::DrawSupport(m_r, data); });
    EXPECT_TRUE(result);
    EXPECT_GT(near(withIndex, 128), 0);
    EXPECT_EQ(near(withIndex, 40), 0);
    auto all = rtest::RecordFeedback([&] { CMemberPainterTestAccess::DrawSupportStd(m_r, data); });
    EXPECT_GT(near(all, 128), 0);
    EXPECT_GT(near(all, 40), 0);
    // Every vertex of a support in its grey.
    for (const FbVertex& v : rtest::AllVertices(all)) {
        EXPECT_NEAR(v.r, 0.65, 0.01);
        EXPECT_NEAR(v.b, 0.7, 0.01);
    }

    // A filter that hides node 1 hides its support.
    CSingleBeam b;
    b.SetNum(5);
    b.SetNodeStart(2);
    b.SetNodeEnd(2);
    data.VecBeams().push_back(b);
    const std::vector<DWORD> active{5};
    data.SetActiveBeams(&active);
    ASSERT_TRUE(data.SetBeamsVisibility());
    ASSERT_TRUE(data.SetNodeVisibility());
    EXPECT_EQ(near(rtest::RecordFeedback([&] { CMemberPainterTestAccess::DrawSupport(m_r, data); }), 128), 0);

    // Without a support size nothing is drawn; without supports the painters say so.
    m_r.SetSupportSize(0.0);
    EXPECT_TRUE(rtest::RecordFeedback([&] { CMemberPainterTestAccess::DrawSupportStd(m_r, data); }).empty());
    EXPECT_FALSE(CMemberPainterTestAccess::DrawSupport3(m_r, data.VecSupports()[0], 0.0, false));
    EXPECT_FALSE(CMemberPainterTestAccess::DrawSupport(m_r, CEntryData()));
    EXPECT_FALSE(CMemberPainterTestAccess::DrawSupportStd(m_r, CEntryData()));
}

TEST_F(SupportFixture, BuildingTwoPointSupportGetsTwoSymbolsAndAFlatBar) {
    EXPECT_FALSE(m_r.DrawSupport(std::vector<CGLSupport>()));
    CGLSupport s = Support(1, -1, -1, -1, -1, -1, -1);
    s.SetPt1(CGLPoint3D(60, 128, 0));
    s.SetPt2(CGLPoint3D(200, 128, 0));
    s.SetCtrl(1);
    bool result = false;
    const auto prims = rtest::RecordFeedback([&] { result = m_r.DrawSupport(std::vector<CGLSupport>{s}); });
    EXPECT_TRUE(result);
    Extent bar, at1, at2;
    for (const FbVertex& v : rtest::AllVertices(prims)) {
        if (v.a < 0.01)
            bar.Add(v); // the bar is drawn with alpha 0
        else if (v.x < 100)
            at1.Add(v);
        else
            at2.Add(v);
    }
    EXPECT_GT(at1.count, 0);
    EXPECT_GT(at2.count, 0);
    EXPECT_EQ(at1.count, at2.count) << "the same symbol at both points";
    ASSERT_GT(bar.count, 0);
    EXPECT_NEAR(bar.xmin, 60, kTol);
    EXPECT_NEAR(bar.xmax, 200, kTol);
    // Across the bar: 1.75 and 0.07 support sizes.
    const double across = std::max(bar.ymax - bar.ymin, bar.zmax - bar.zmin);
    const double thick = std::min(bar.ymax - bar.ymin, bar.zmax - bar.zmin);
    EXPECT_NEAR(across, 1.75 * kSupportSize, kTol);
    EXPECT_NEAR(thick, 0.07 * kSupportSize, kTol);
    // The building's y symbols lie on the -y side.
    EXPECT_NEAR(at1.ymin, 128 - m.L - m.rr, kTol);
}

} // namespace

namespace {

// Codes beyond int's range or not numbers at all (a host or a damaged file)
// draw like their nearest sensible code: a huge negative one as a clamped
// direction, NaN as free, and never with a conversion the language leaves
// undefined (the sanitizer build stops on one).
TEST_F(SupportFixture, CodesOutsideIntsRangeDrawLikeTheirNearestCode) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Extent huge = Symbol(Support(1, -1e30, -1e30, -1e30, -1e30, -1e30, -1e30), false);
    const Extent clamped = Symbol(Support(1, -2, -2, -2, -2, -2, -2), false);
    EXPECT_NEAR(huge.xmin, clamped.xmin, kTol);
    EXPECT_NEAR(huge.zmin, clamped.zmin, kTol);
    const Extent free = Symbol(Support(1, nan, nan, nan, nan, nan, nan), false);
    EXPECT_EQ(free.count, Symbol(Support(1, 0, 0, 0, 0, 0, 0), false).count);
}

} // namespace
