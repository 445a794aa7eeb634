/*
 * Exercises the point, line, polygon, controlled point and box types through their public
 * operations. A table of offsets drives the test of the two point tolerances; the rest are plain
 * tests that build their own objects, so no state passes between them. Results compared exactly
 * come mostly from small whole coordinates, which doubles hold without rounding.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "geometry/Geometry.h"

namespace {

struct DistanceCase {
    const char* name;
    double offset;
    bool identical; // operator== (1e-12)
    bool equ;       // ChkEqu (1e-6)
};

class PointTolerance : public ::testing::TestWithParam<DistanceCase> {};

TEST_P(PointTolerance, IdentityAndGeometricEqualityUseTheirOwnBounds) {
    const auto c = GetParam();
    const CGLPoint3D a(1.0, 2.0, 3.0);
    // Only x is shifted, so the offset is the whole distance. Doubles near 1.0 lie about 2.2e-16
    // apart, so rounding cannot lift the rows at 0.999 of a bound over it: they keep a margin of
    // at least 1e-15.
    const CGLPoint3D b(1.0 + c.offset, 2.0, 3.0);
    EXPECT_EQ(a == b, c.identical);
    EXPECT_EQ(a != b, !c.identical);
    // Swapping the operands flips the sign of the difference. A comparison without the absolute
    // value would wrongly accept ThriceIdentity in one of the two orders.
    EXPECT_EQ(b == a, c.identical);
    EXPECT_EQ(a.ChkEqu(b), c.equ);
}

INSTANTIATE_TEST_SUITE_P(Bounds, PointTolerance,
                         ::testing::Values(DistanceCase{"Same", 0.0, true, true},
                                           DistanceCase{"HalfIdentity", 5e-13, true, true},
                                           DistanceCase{"JustBelowIdentity", 0.999e-12, true, true},
                                           DistanceCase{"ThriceIdentity", 3e-12, false, true},
                                           DistanceCase{"HalfGeometric", 5e-7, false, true},
                                           DistanceCase{"JustBelowGeometric", 0.999e-6, false, true},
                                           DistanceCase{"TwiceGeometric", 2e-6, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Point, ConstructorsAndDefaults) {
    const CGLPoint3D zero;
    EXPECT_EQ(zero.x, 0.0);
    EXPECT_EQ(zero.y, 0.0);
    EXPECT_EQ(zero.z, 0.0);
    const CGLPoint3D flat(1.5, -2.0);
    EXPECT_EQ(flat.z, 0.0);
    const GL_POINT3D rec{4.0, 5.0, 6.0};
    const CGLPoint3D fromRec(rec);
    EXPECT_EQ(fromRec.y, 5.0);
    CGLPoint3D p;
    p.assign(fromRec);
    EXPECT_EQ(p.z, 6.0);
}

TEST(Point, DistanceEpsilonScaleClear) {
    CGLPoint3D a(0, 0, 0);
    const CGLPoint3D b(3, 4, 12);
    EXPECT_DOUBLE_EQ(a.Distance(b), 13.0);
    // The limit is inclusive and applies to the straight distance, sqrt(9 + 16 + 144) = 13. A
    // check per coordinate would also accept 12.999, as the largest single difference is 12.
    EXPECT_TRUE(a.ChkEquEx(b, 13.0));
    EXPECT_FALSE(a.ChkEquEx(b, 12.999));
    CGLPoint3D c(1, -2, 3);
    c.toscale(-2.0);
    EXPECT_EQ(c.x, -2.0);
    EXPECT_EQ(c.y, 4.0);
    EXPECT_EQ(c.z, -6.0);
    c.clear();
    EXPECT_TRUE(c == a);
}

TEST(Point, PointerConversionGivesTheContiguousCoordinates) {
    CGLPoint3D p(1, 2, 3);
    GL_POINT3D* rec = p;
    // Reading v[1] and v[2] as y and z relies on the three doubles following each other without
    // padding. The write through rec below then shows that the pointer leads to p itself and not
    // to a copy.
    const double* v = &rec->x;
    EXPECT_EQ(v[0], 1.0);
    EXPECT_EQ(v[1], 2.0);
    EXPECT_EQ(v[2], 3.0);
    rec->y = 7.0;
    EXPECT_EQ(p.y, 7.0);
}

TEST(Line, EqualityIsDirectedAndUsesPointIdentity) {
    const CGLPoint3D a(0, 0, 0);
    const CGLPoint3D b(1, 2, 3);
    const CGLLine3D ab(a, b);
    // An end shifted by 5e-13 is the same point under the 1e-12 bound. The shift of 5e-7 in the
    // next check would satisfy ChkEqu, yet must make the lines differ.
    EXPECT_TRUE(ab == CGLLine3D(a, CGLPoint3D(1 + 5e-13, 2, 3)));
    EXPECT_FALSE(ab == CGLLine3D(a, CGLPoint3D(1 + 5e-7, 2, 3)));
    EXPECT_FALSE(ab == CGLLine3D(b, a));
    EXPECT_TRUE(ab != CGLLine3D(b, a));
}

TEST(Line, LengthScaleClear) {
    CGLLine3D l(CGLPoint3D(0, 0, 0), CGLPoint3D(3, 4, 12));
    // With true the height is left out: sqrt(9 + 16) = 5 instead of 13.
    EXPECT_DOUBLE_EQ(l.length(true), 5.0);
    EXPECT_DOUBLE_EQ(l.length(false), 13.0);
    l.toscale(2.0);
    EXPECT_EQ(l.p2.x, 6.0);
    EXPECT_EQ(l.p2.z, 24.0);
    const GL_LINE3D* rec = l;
    EXPECT_EQ(rec->p2.y, 8.0);
    l.clear();
    EXPECT_TRUE(l == CGLLine3D());
}

TEST(Poly, ResizeAppendIndexReverseScale) {
    CGLPoly3D p;
    EXPECT_EQ(p.size(), 0);
    // An empty polygon reports false, while a single point counts as reversed and stays in place.
    EXPECT_FALSE(p.reverse());
    p.append(CGLPoint3D(1, 1, 1));
    EXPECT_TRUE(p.reverse());
    EXPECT_TRUE(p[0] == CGLPoint3D(1, 1, 1));
    // Growing keeps the first point and fills the new places with the origin. After p[2] is set,
    // reversing swaps the outer points and scaling turns (5, 6, 7) into (10, 12, 14).
    EXPECT_EQ(p.resize(3), 3);
    EXPECT_TRUE(p[2] == CGLPoint3D());
    p[2] = CGLPoint3D(5, 6, 7);
    EXPECT_TRUE(p.reverse());
    EXPECT_TRUE(p[0] == CGLPoint3D(5, 6, 7));
    EXPECT_TRUE(p[2] == CGLPoint3D(1, 1, 1));
    p.scale(2.0);
    EXPECT_TRUE(p[0] == CGLPoint3D(10, 12, 14));
    EXPECT_EQ(p.resize(1), 1);
    EXPECT_EQ(p.VecPoly().size(), 1u);
    p.clear();
    EXPECT_EQ(p.size(), 0);
}

TEST(Poly, CopiesAreDeepAndSelfAssignmentKeepsThePoints) {
    CGLPoly3D a{CGLPoint3D(1, 0, 0), CGLPoint3D(2, 0, 0)};
    CGLPoly3D b(a);
    b[0].x = 9.0;
    EXPECT_EQ(a[0].x, 1.0);
    // Going through a reference makes source and target the same object. An assignment that
    // emptied its target before copying would lose both points here.
    CGLPoly3D& alias = a;
    a.assign(alias);
    a = alias;
    ASSERT_EQ(a.size(), 2);
    EXPECT_EQ(a[1].x, 2.0);
}

TEST(ControlledPoint, DefaultsFromPointAndClearKeepsCoordinates) {
    const CControlledPoint3D none;
    EXPECT_FALSE(none.Valid());
    EXPECT_EQ(none.Ctrl(), 0u);
    EXPECT_EQ(none.Num(), 0u);
    CControlledPoint3D cp(CGLPoint3D(1, 2, 3));
    EXPECT_TRUE(cp.Valid());
    // With all 32 bits set, a copy through a narrower type would change the value.
    cp.SetCtrl(0xFFFFFFFFu);
    cp.SetNum(42);
    CControlledPoint3D copy;
    copy.assign(cp);
    EXPECT_EQ(copy.Ctrl(), 0xFFFFFFFFu);
    EXPECT_EQ(copy.Num(), 42u);
    // Clearing resets the control value, the number and the validity, but the position must
    // survive.
    copy.clear();
    EXPECT_EQ(copy.Ctrl(), 0u);
    EXPECT_EQ(copy.Num(), 0u);
    EXPECT_FALSE(copy.Valid());
    EXPECT_TRUE(copy == CGLPoint3D(1, 2, 3));
}

TEST(Rect, DefaultIsAllZeroInDeclaredOrder) {
    const CGLRect3D r;
    double v[6];
    // The memcpy calls need a box of exactly six doubles; a further member or padding stops the
    // build here.
    static_assert(sizeof(CGLRect3D) == sizeof(v));
    std::memcpy(v, &r, sizeof(v));
    for (double d : v)
        EXPECT_EQ(d, 0.0);
    // Hosts lay the box out as xmin, xmax, ymin, ymax, zmin, zmax.
    CGLRect3D box;
    // Six different values make a swapped pair of members show up as a wrong number at its index.
    box.xmin = 1;
    box.xmax = 2;
    box.ymin = 3;
    box.ymax = 4;
    box.zmin = 5;
    box.zmax = 6;
    std::memcpy(v, &box, sizeof(v));
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(v[i], i + 1.0) << i;
}

} // namespace
