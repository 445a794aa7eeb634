// Placing outlines at both ends of a member axis: the column and plain form,
// the frame form and a given section outline; rotation, the half-turn flag and
// the harmonising of the two ends' profile types.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "member/ProfilGeo.h"

// Reaches the private harmonising rule, which has cases of its own.
class CProfilGeoTestAccess {
public:
    static int QuerTyp(short& s, short& e) { return CProfilGeo().Quer_Typ_1_2(s, e); }
    static bool Upright(const CGLPoint3D& a, const CGLPoint3D& b, double rot) {
        return CProfilGeo().IsCrossPositionNormal(a, b, rot);
    }
};

namespace {

constexpr double kTol = 1e-9;
constexpr double kHalfPi = 1.570796326795;

CGLCrossGeo Rect(double depth, double width) {
    CGLCrossGeo g;
    g.SetType(50);
    g.SetP(0, depth);
    g.SetP(1, width);
    return g;
}

// T section, flange on top: P0 height, P1 web, P2 flange thickness, P3 width.
CGLCrossGeo TSection() {
    CGLCrossGeo g;
    g.SetType(51);
    g.SetP(0, 0.4);
    g.SetP(1, 0.02);
    g.SetP(2, 0.03);
    g.SetP(3, 0.3);
    return g;
}

CGLCrossGeo Typed(int type) {
    CGLCrossGeo g;
    g.SetType(static_cast<short>(type));
    const double p[6] = {0.3, 0.01, 0.015, 0.3, 0.015, 0.3};
    for (int i = 0; i < 6; ++i)
        g.SetP(i, p[i]);
    return g;
}

struct Extent3 {
    double lo[3] = {1e30, 1e30, 1e30};
    double hi[3] = {-1e30, -1e30, -1e30};
    double Size(int k) const { return hi[k] - lo[k]; }
};

Extent3 ExtentOf(const CGLPoly3D& o) {
    Extent3 e;
    for (const CGLPoint3D& p : o) {
        const double v[3] = {p.x, p.y, p.z};
        for (int k = 0; k < 3; ++k) {
            e.lo[k] = std::min(e.lo[k], v[k]);
            e.hi[k] = std::max(e.hi[k], v[k]);
        }
    }
    return e;
}

// Mean of the corners of a closed outline (the last point repeats the
// first): the centre of a rectangle.
CGLPoint3D CornerMean(const CGLPoly3D& o) {
    CGLPoint3D m;
    const int n = o.size() - 1;
    for (int i = 0; i < n; ++i) {
        m.x += o[i].x / n;
        m.y += o[i].y / n;
        m.z += o[i].z / n;
    }
    return m;
}

void ExpectNear(const CGLPoint3D& a, const CGLPoint3D& b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-7) << what;
    EXPECT_NEAR(a.y, b.y, 1e-7) << what;
    EXPECT_NEAR(a.z, b.z, 1e-7) << what;
}

// Largest |(p - base) . dir| over the outline: 0 when the outline lies in the
// plane through base normal to dir.
double OffPlane(const CGLPoly3D& o, const CGLPoint3D& base, const CGLPoint3D& dir) {
    double m = 0.0;
    for (const CGLPoint3D& p : o)
        m = std::max(m, std::fabs((p.x - base.x) * dir.x + (p.y - base.y) * dir.y + (p.z - base.z) * dir.z));
    return m;
}

CGLPoint3D Unit(const CGLPoint3D& a, const CGLPoint3D& b) {
    const double l = a.Distance(b);
    return CGLPoint3D((b.x - a.x) / l, (b.y - a.y) / l, (b.z - a.z) / l);
}

// ---- column and plain members ---------------------------------------------

TEST(ProfilPlacing, ColumnStandsOnItsAxisWithThePlanOfItsSection) {
    const CGLPoint3D p1(1, 2, 0), p2(1, 2, 3);
    const CGLCrossGeo g = Rect(0.5, 0.3); // depth 0.5, width 0.3
    CGLPoly3D a, b;
    ASSERT_NE(CProfilGeo().GenerBeamCrossPolys(1, CGLLine3D(p1, p2), g, g, 0.0, a, b), 0);
    ASSERT_EQ(a.size(), 5);
    ASSERT_EQ(b.size(), 5);
    const Extent3 ea = ExtentOf(a), eb = ExtentOf(b);
    EXPECT_NEAR(ea.Size(2), 0.0, kTol); // horizontal end faces
    EXPECT_NEAR(eb.Size(2), 0.0, kTol);
    EXPECT_NEAR(ea.lo[2], 0.0, kTol);
    EXPECT_NEAR(eb.lo[2], 3.0, kTol);
    EXPECT_NEAR(ea.Size(0), 0.3, kTol); // width along x, depth along y
    EXPECT_NEAR(ea.Size(1), 0.5, kTol);
    ExpectNear(CornerMean(a), p1, "start centred on the axis");
    ExpectNear(CornerMean(b), p2, "end centred on the axis");

    // A quarter turn of the member's rotation swaps width and depth in plan.
    ASSERT_NE(CProfilGeo().GenerBeamCrossPolys(1, CGLLine3D(p1, p2), g, g, kHalfPi, a, b), 0);
    EXPECT_NEAR(ExtentOf(a).Size(0), 0.5, kTol);
    EXPECT_NEAR(ExtentOf(a).Size(1), 0.3, kTol);
    ExpectNear(CornerMean(a), p1, "turned start still centred");
}

TEST(ProfilPlacing, ColumnShowsItsSectionInPlanAsDrawnNotMirrored) {
    // An unequal angle: mirrored or turned, its points would no longer be the
    // section's points moved by one vector.
    CGLCrossGeo g = Typed(9);
    g.SetP(0, 0.2);
    g.SetP(1, 0.02);
    g.SetP(3, 0.1);
    CGLPoly3D section, a, b;
    CProfilGeo().GenerCrossPoly(0, g, section);
    const CGLPoint3D p1(3, 4, 1), p2(3, 4, 4);
    for (const WORD flag : {WORD(0), WORD(1)}) {
        ASSERT_NE(CProfilGeo().GenerBeamCrossPolys(flag, CGLLine3D(p1, p2), g, g, 0.0, a, b), 0);
        ASSERT_EQ(a.size(), section.size());
        for (int i = 1; i < a.size(); ++i) {
            EXPECT_NEAR(a[i].x - a[0].x, section[i].x - section[0].x, 1e-9) << i;
            EXPECT_NEAR(a[i].y - a[0].y, section[i].y - section[0].y, 1e-9) << i;
            EXPECT_NEAR(b[i].x - a[i].x, 0.0, 1e-9) << i;
            EXPECT_NEAR(b[i].y - a[i].y, 0.0, 1e-9) << i;
        }
    }
}

TEST(ProfilPlacing, PlainMemberLaysItsSectionDepthAcross) {
    // A horizontal member of the plain form (the flat bar between two
    // support points): depth across the member, thickness vertical.
    const CGLPoint3D p1(0, 0, 1), p2(2, 0, 1);
    const CGLCrossGeo bar = Rect(0.35, 0.014);
    CGLPoly3D a, b;
    ASSERT_NE(CProfilGeo().GenerBeamCrossPolys(0, CGLLine3D(p1, p2), bar, bar, 0.0, a, b), 0);
    EXPECT_NEAR(ExtentOf(a).Size(0), 0.0, kTol);
    EXPECT_NEAR(ExtentOf(a).Size(1), 0.35, kTol);
    EXPECT_NEAR(ExtentOf(a).Size(2), 0.014, kTol);
    ExpectNear(CornerMean(b), p2, "end");
}

TEST(ProfilPlacing, SectionsStandAcrossAnInclinedMemberUnlessItIsAColumn) {
    const CGLPoint3D p1(0, 0, 0), p2(1, 0, 3);
    const CGLCrossGeo g = Rect(0.5, 0.3);
    CGLPoly3D a, b;

    // Plain member (flag 0): the end faces are normal to the axis.
    ASSERT_NE(CProfilGeo().GenerBeamCrossPolys(0, CGLLine3D(p1, p2), g, g, 0.0, a, b), 0);
    const CGLPoint3D d = Unit(p1, p2);
    EXPECT_LT(OffPlane(a, p1, d), kTol);
    EXPECT_LT(OffPlane(b, p2, d), kTol);
    ExpectNear(CornerMean(a), p1, "start");
    ExpectNear(CornerMean(b), p2, "end");

    // With the column flag a leaning member is no column: its end faces
    // stand across its axis as well, placed as in a frame.
    CGLPoly3D fa, fb;
    ASSERT_NE(CProfilGeo().GenerBeamCrossPolys(1, CGLLine3D(p1, p2), g, g, 0.0, a, b), 0);
    ASSERT_NE(CProfilGeo().GenerBeamCrossPolysFra(1, CGLLine3D(p1, p2), g, g, 0.0, fa, fb), 0);
    EXPECT_LT(OffPlane(a, p1, d), kTol);
    EXPECT_LT(OffPlane(b, p2, d), kTol);
    ASSERT_EQ(a.size(), fa.size());
    for (int i = 0; i < a.size(); ++i) {
        ExpectNear(a[i], fa[i], "start as in a frame");
        ExpectNear(b[i], fb[i], "end as in a frame");
    }
}

// Unit vector from the middle of the web foot to the middle of the flange top
// of a placed T section (type 51: points 0 and 1 are the foot, 4 and 5 the
// top corners): the direction of the section's height in the world.
CGLPoint3D HeightDirection(const CGLPoly3D& o) {
    const CGLPoint3D foot((o[0].x + o[1].x) / 2, (o[0].y + o[1].y) / 2, (o[0].z + o[1].z) / 2);
    const CGLPoint3D top((o[4].x + o[5].x) / 2, (o[4].y + o[5].y) / 2, (o[4].z + o[5].z) / 2);
    return Unit(foot, top);
}

TEST(ProfilPlacing, ColumnFormShowsSectionsUprightUnlessTheMemberIsVertical) {
    // Frame programs are drawn with the column form: their girders and
    // braces must not lie on their side, while a vertical column keeps its
    // section in plan.
    const CGLCrossGeo g = TSection();
    CGLCrossGeo turned = g;
    turned.SetAngle(90.0);
    CGLCrossGeo flipped = g;
    flipped.SetFlag(1);
    const CGLPoint3D up(0, 0, 1);
    struct {
        const char* what;
        CGLPoint3D p1, p2;
        double rotation;
        const CGLCrossGeo* geo;
        CGLPoint3D height;
    } cases[] = {
        {"along +x", CGLPoint3D(0, 0, 4), CGLPoint3D(6, 0, 4), 0.0, &g, up},
        {"along -x", CGLPoint3D(6, 0, 4), CGLPoint3D(0, 0, 4), 0.0, &g, up},
        {"along +y", CGLPoint3D(0, 0, 3), CGLPoint3D(0, 5, 3), 0.0, &g, up},
        {"along -y", CGLPoint3D(2, 5, 3), CGLPoint3D(2, 0, 3), 0.0, &g, up},
        {"half-turn flag", CGLPoint3D(0, 0, 4), CGLPoint3D(6, 0, 4), 0.0, &flipped, up},
        {"rafter in xz", CGLPoint3D(0, 0, 4), CGLPoint3D(4, 0, 7), 0.0, &g, CGLPoint3D(-0.6, 0, 0.8)},
        {"brace in yz", CGLPoint3D(0, 0, 0), CGLPoint3D(0, 4, 3), 0.0, &g, CGLPoint3D(0, -0.6, 0.8)},
        {"barely leaning", CGLPoint3D(0, 0, 0), CGLPoint3D(0.01, 0, 3), 0.0, &g,
         Unit(CGLPoint3D(3, 0, -0.01), CGLPoint3D())},
        {"vertical", CGLPoint3D(1, 1, 0), CGLPoint3D(1, 1, 3), 0.0, &g, CGLPoint3D(0, 1, 0)},
        {"vertical, turned", CGLPoint3D(1, 1, 0), CGLPoint3D(1, 1, 3), kHalfPi, &g, CGLPoint3D(-1, 0, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CGLPoly3D a, b, fa, fb;
        ASSERT_NE(
            CProfilGeo().GenerBeamCrossPolys(1, CGLLine3D(c.p1, c.p2), *c.geo, *c.geo, c.rotation, a, b), 0);
        ASSERT_EQ(a.size(), 9);
        ASSERT_EQ(b.size(), 9);
        ExpectNear(HeightDirection(a), c.height, "height of the start section");
        ExpectNear(HeightDirection(b), c.height, "height of the end section");
        const CGLPoint3D d = Unit(c.p1, c.p2);
        EXPECT_LT(OffPlane(a, c.p1, d), 1e-9);
        EXPECT_LT(OffPlane(b, c.p2, d), 1e-9);
    }
}

TEST(ProfilPlacing, ColumnCentredOnTheCentreOfMassOfItsSection) {
    // A T section's centre of mass lies near its flange; the axis runs through it.
    const CGLPoint3D p1(0, 0, 0), p2(0, 0, 2);
    const CGLCrossGeo g = TSection();
    CGLPoly3D a, b;
    ASSERT_NE(CProfilGeo().GenerBeamCrossPolys(1, CGLLine3D(p1, p2), g, g, 0.0, a, b), 0);
    double sx = 0, sy = 0, s = 0;
    for (int i = 0; i + 1 < a.size(); ++i) {
        const double t = a[i].x * a[i + 1].y - a[i + 1].x * a[i].y;
        s += t;
        sx += (a[i].x + a[i + 1].x) * t;
        sy += (a[i].y + a[i + 1].y) * t;
    }
    EXPECT_NEAR(sx / (3 * s), 0.0, 1e-9);
    EXPECT_NEAR(sy / (3 * s), 0.0, 1e-9);
}

TEST(ProfilPlacing, EndsOfDifferentFamiliesAreHarmonised) {
    const CGLLine3D axis(CGLPoint3D(0, 0, 0), CGLPoint3D(0, 0, 3));
    CGLPoly3D a, b;
    a.append(CGLPoint3D());
    // I section and channel: both become the plain rectangle of type 30,
    // which has no data here, so the member shows as its axis.
    EXPECT_EQ(CProfilGeo().GenerBeamCrossPolys(0, axis, Typed(2), Typed(22), 0.0, a, b), 0);
    EXPECT_EQ(a.size(), 0);
    EXPECT_EQ(b.size(), 0);
    // Centred I at the start, I at the end: both centred.
    ASSERT_NE(CProfilGeo().GenerBeamCrossPolys(0, axis, Typed(26), Typed(3), 0.0, a, b), 0);
    ASSERT_EQ(a.size(), 13);
    ASSERT_EQ(b.size(), 13);
    for (int i = 0; i < 13; ++i) {
        EXPECT_NEAR(a[i].x, b[i].x, kTol);
        EXPECT_NEAR(a[i].y, b[i].y, kTol);
    }
}

TEST(ProfilPlacing, HarmonisingRule) {
    struct {
        short s, e, s2, e2;
    } cases[] = {
        {2, 2, 2, 2},     {2, 3, 2, 3},     {-2, -21, -2, -21}, {2, -2, 30, 30},  {2, 22, 30, 30},
        {22, 2, 30, 30},  {26, 3, 26, 26},  {3, 26, 26, 26},    {-3, 26, 26, 26}, {26, 26, 26, 26},
        {22, 26, 30, 30}, {26, 22, 30, 30}, {26, -3, 30, 30},   {12, 22, 12, 22}, {50, 50, 50, 50},
    };
    for (const auto& c : cases) {
        short s = c.s, e = c.e;
        const int r = CProfilGeoTestAccess::QuerTyp(s, e);
        EXPECT_EQ(s, c.s2) << c.s << "/" << c.e;
        EXPECT_EQ(e, c.e2) << c.s << "/" << c.e;
        EXPECT_EQ(r, c.s2) << c.s << "/" << c.e;
    }
}

TEST(ProfilPlacing, NoOutlinesForAShortAxisOrAMissingSection) {
    const CGLCrossGeo g = Rect(0.5, 0.3);
    const CGLPoint3D p(1, 1, 1), q(1, 1, 1 + 5e-7);
    CGLPoly3D a, b, section;
    CProfilGeo().GenerCrossPoly(0, g, section);
    a.append(CGLPoint3D());
    b.append(CGLPoint3D());
    EXPECT_EQ(CProfilGeo().GenerBeamCrossPolys(1, CGLLine3D(p, q), g, g, 0.0, a, b), 0);
    EXPECT_EQ(a.size() + b.size(), 0);
    EXPECT_EQ(CProfilGeo().GenerBeamCrossPolysFra(1, CGLLine3D(p, q), g, g, 0.0, a, b), 0);
    EXPECT_EQ(CProfilGeo().GenerAxisCrossPolys(0, CGLLine3D(p, q), section, 0.0, a, b), 0);
    const CGLLine3D axis(p, CGLPoint3D(2, 1, 1));
    EXPECT_EQ(CProfilGeo().GenerAxisCrossPolys(0, axis, CGLPoly3D(), 0.0, a, b), 0);
    EXPECT_EQ(CProfilGeo().GenerBeamCrossPolys(0, axis, Typed(99), Typed(99), 0.0, a, b), 0);
    EXPECT_EQ(CProfilGeo().GenerBeamCrossPolysFra(1, axis, Typed(99), Typed(99), 0.0, a, b), 0);
    // One end alone, or ends that cannot be joined point by point (a round
    // section and a channel, both kept by the harmonising), make no prism.
    struct {
        CGLCrossGeo s, e;
    } unjoinable[] = {{g, Typed(99)}, {Typed(99), g}, {Typed(12), Typed(22)}};
    for (const auto& c : unjoinable) {
        a.append(CGLPoint3D());
        EXPECT_EQ(CProfilGeo().GenerBeamCrossPolys(0, axis, c.s, c.e, 0.0, a, b), 0);
        EXPECT_EQ(a.size() + b.size(), 0);
        a.append(CGLPoint3D());
        EXPECT_EQ(CProfilGeo().GenerBeamCrossPolysFra(1, axis, c.s, c.e, 0.0, a, b), 0);
        EXPECT_EQ(a.size() + b.size(), 0);
    }
}

// ---- a given section outline ----------------------------------------------

TEST(ProfilPlacing, GivenOutlineOnAHorizontalBeamKeepsItsHeightVertical) {
    // Width 0.3, height 0.5 in the section plane.
    const CGLPoly3D section = {CGLPoint3D(0, 0), CGLPoint3D(0.3, 0), CGLPoint3D(0.3, 0.5), CGLPoint3D(0, 0.5),
                               CGLPoint3D(0, 0)};
    for (const double dir : {1.0, -1.0}) {
        const CGLPoint3D p1(5, 1, 2), p2(5 + 4 * dir, 1, 2);
        CGLPoly3D a, b;
        ASSERT_EQ(CProfilGeo().GenerAxisCrossPolys(0, CGLLine3D(p1, p2), section, 0.0, a, b), 5);
        ASSERT_EQ(b.size(), 5);
        const Extent3 ea = ExtentOf(a), eb = ExtentOf(b);
        EXPECT_NEAR(ea.Size(0), 0.0, kTol);
        EXPECT_NEAR(ea.lo[0], p1.x, kTol);
        EXPECT_NEAR(eb.lo[0], p2.x, kTol);
        EXPECT_NEAR(ea.Size(1), 0.3, kTol) << dir;
        EXPECT_NEAR(ea.Size(2), 0.5, kTol) << dir;
        ExpectNear(CornerMean(a), p1, "start");
        ExpectNear(CornerMean(b), p2, "end");
        // The section may be one of the outlines it fills.
        CGLPoly3D same = section;
        ASSERT_EQ(CProfilGeo().GenerAxisCrossPolys(0, CGLLine3D(p1, p2), same, 0.0, same, b), 5);
        for (int i = 0; i < 5; ++i)
            ExpectNear(same[i], a[i], "section handed in as the start outline");
        // Rolled by a quarter turn the height lies flat.
        CProfilGeo().GenerAxisCrossPolys(0, CGLLine3D(p1, p2), section, kHalfPi, a, b);
        EXPECT_NEAR(ExtentOf(a).Size(1), 0.5, kTol) << dir;
        EXPECT_NEAR(ExtentOf(a).Size(2), 0.3, kTol) << dir;
    }
}

// ---- frame members -------------------------------------------------------

TEST(ProfilPlacing, FrameUprightRule) {
    EXPECT_TRUE(CProfilGeoTestAccess::Upright(CGLPoint3D(0, 0, 0), CGLPoint3D(0, 0, 3), 0.0));
    EXPECT_TRUE(CProfilGeoTestAccess::Upright(CGLPoint3D(0, 0, 0), CGLPoint3D(0, 0, -3), 0.0));
    EXPECT_TRUE(CProfilGeoTestAccess::Upright(CGLPoint3D(0, 0, 0), CGLPoint3D(4, 0, 0), 0.0));
    EXPECT_FALSE(CProfilGeoTestAccess::Upright(CGLPoint3D(0, 0, 0), CGLPoint3D(-4, 0, 0), 0.0));
    EXPECT_FALSE(CProfilGeoTestAccess::Upright(CGLPoint3D(0, 0, 0), CGLPoint3D(0, 4, 0), 3.14159265359));
}

// Width of the outline at its highest and at its lowest level (the flange
// and the web foot of a T section standing upright).
void TopAndFootWidth(const CGLPoly3D& o, int widthAxis, double& top, double& foot) {
    const Extent3 e = ExtentOf(o);
    double tlo = 1e30, thi = -1e30, flo = 1e30, fhi = -1e30;
    for (const CGLPoint3D& p : o) {
        const double w = widthAxis == 0 ? p.x : p.y;
        if (std::fabs(p.z - e.hi[2]) < 1e-7) {
            tlo = std::min(tlo, w);
            thi = std::max(thi, w);
        }
        if (std::fabs(p.z - e.lo[2]) < 1e-7) {
            flo = std::min(flo, w);
            fhi = std::max(fhi, w);
        }
    }
    top = thi - tlo;
    foot = fhi - flo;
}

TEST(ProfilPlacing, FrameMemberShowsItsSectionTheRightWayUpInEveryDirection) {
    const CGLCrossGeo g = TSection();
    struct {
        CGLPoint3D p2;
        int widthAxis;
    } cases[] = {{CGLPoint3D(6, 0, 0), 1},  {CGLPoint3D(-6, 0, 0), 1}, {CGLPoint3D(0, 6, 0), 0},
                 {CGLPoint3D(0, -6, 0), 0}, {CGLPoint3D(5, 0, 1), 1},  {CGLPoint3D(-5, 0, 1), 1}};
    for (const auto& c : cases) {
        const CGLPoint3D p1(0, 0, 0);
        CGLPoly3D a, b;
        ASSERT_NE(CProfilGeo().GenerBeamCrossPolysFra(1, CGLLine3D(p1, c.p2), g, g, 0.0, a, b), 0);
        ASSERT_EQ(a.size(), 9);
        ASSERT_EQ(b.size(), 9);
        const CGLPoint3D d = Unit(p1, c.p2);
        EXPECT_LT(OffPlane(a, p1, d), 1e-9);
        EXPECT_LT(OffPlane(b, c.p2, d), 1e-9);
        double top = 0, foot = 0;
        TopAndFootWidth(a, c.widthAxis, top, foot);
        EXPECT_NEAR(top, 0.3, 1e-7) << "flange on top towards " << c.p2.x << "," << c.p2.y;
        EXPECT_NEAR(foot, 0.02, 1e-7) << "web foot below towards " << c.p2.x << "," << c.p2.y;
    }
}

TEST(ProfilPlacing, FrameRotationsAndHalfTurnFlag) {
    const CGLPoint3D p1(0, 0, 0), p2(4, 0, 0);
    const CGLLine3D axis(p1, p2);
    CGLPoly3D a, b;

    // Depth 0.5 upright, width 0.3 across.
    const CGLCrossGeo rect = Rect(0.5, 0.3);
    ASSERT_NE(CProfilGeo().GenerBeamCrossPolysFra(1, axis, rect, rect, 0.0, a, b), 0);
    EXPECT_NEAR(ExtentOf(a).Size(1), 0.3, kTol);
    EXPECT_NEAR(ExtentOf(a).Size(2), 0.5, kTol);
    ExpectNear(CornerMean(b), p2, "end at the end node");

    // The member's rotation (radians) and the record's angle (degrees) each
    // lay it flat.
    ASSERT_NE(CProfilGeo().GenerBeamCrossPolysFra(1, axis, rect, rect, kHalfPi, a, b), 0);
    EXPECT_NEAR(ExtentOf(a).Size(1), 0.5, kTol);
    EXPECT_NEAR(ExtentOf(a).Size(2), 0.3, kTol);
    CGLCrossGeo turned = rect;
    turned.SetAngle(90.0);
    ASSERT_NE(CProfilGeo().GenerBeamCrossPolysFra(1, axis, turned, turned, 0.0, a, b), 0);
    EXPECT_NEAR(ExtentOf(a).Size(1), 0.5, 1e-9);
    EXPECT_NEAR(ExtentOf(a).Size(2), 0.3, 1e-9);
    ExpectNear(CornerMean(a), p1, "turned start still centred");

    // The half-turn flag mirrors an unsymmetrical section (an angle) across
    // the vertical plane of the axis.
    CGLCrossGeo angle = Typed(9);
    angle.SetP(0, 0.2);
    angle.SetP(1, 0.02);
    angle.SetP(3, 0.1);
    CGLPoly3D a1, b1;
    ASSERT_NE(CProfilGeo().GenerBeamCrossPolysFra(1, axis, angle, angle, 0.0, a, b), 0);
    angle.SetFlag(1);
    ASSERT_NE(CProfilGeo().GenerBeamCrossPolysFra(1, axis, angle, angle, 0.0, a1, b1), 0);
    ASSERT_EQ(a.size(), a1.size());
    bool differs = false;
    for (int i = 0; i < a.size(); ++i) {
        EXPECT_NEAR(a[i].y, -a1[i].y, 1e-9) << i;
        EXPECT_NEAR(a[i].z, a1[i].z, 1e-9) << i;
        differs = differs || std::fabs(a[i].y) > 1e-3;
    }
    EXPECT_TRUE(differs);
}

} // namespace
