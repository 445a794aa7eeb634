/*
 * Checks a 2D line that is stored both as a*x + b*y + c = 0 and as a start point with a direction.
 * The tests construct it from two points or from either form, then derive parallels,
 * perpendiculars, distances and crossings from it. Input that gives no usable line leads to an
 * invalid object whose values are all zero and whose operations return false. The coordinate z
 * takes no part in the equations, but it does matter when a crossing is tested against a segment.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "geometry/LineEquation.h"

namespace {

void ExpectImplicit(const CImplicitLineEqu& e, double a, double b, double c) {
    EXPECT_NEAR(e.a, a, 1e-12);
    EXPECT_NEAR(e.b, b, 1e-12);
    EXPECT_NEAR(e.c, c, 1e-12);
}

void ExpectAllZero(const CLineEquation& equ) {
    EXPECT_FALSE(equ.Valid());
    ExpectImplicit(equ.ImplititEquation(), 0, 0, 0);
    const auto& p = equ.ParametEquation();
    EXPECT_EQ(p.x0, 0.0);
    EXPECT_EQ(p.y0, 0.0);
    EXPECT_EQ(p.dx, 0.0);
    EXPECT_EQ(p.dy, 0.0);
}

TEST(LineEquation, FromTwoPointsIsNormalisedSignedDistance) {
    // With dx = 3, dy = 4 and length 5, a is dy / 5 = 0.8, b is -dx / 5 = -0.6 and c is -1 / 5 =
    // -0.2. Inserting (1,1) gives 0.8 - 0.6 - 0.2 = 0.
    const CLineEquation equ(CGLPoint3D(1, 1, 7), CGLPoint3D(4, 5, -3)); // length 5 in xy
    ASSERT_TRUE(equ.Valid());
    ExpectImplicit(equ.ImplititEquation(), 0.8, -0.6, (4.0 * 1 - 5.0 * 1) / 5.0);
    const auto& p = equ.ParametEquation();
    EXPECT_EQ(p.x0, 1.0);
    EXPECT_EQ(p.y0, 1.0);
    EXPECT_NEAR(p.dx, 0.6, 1e-12);
    EXPECT_NEAR(p.dy, 0.8, 1e-12);
    // Both points lie on the line; the left side is negative.
    EXPECT_NEAR(equ.DistanceToPoint(CGLPoint3D(1, 1)), 0.0, 1e-12);
    EXPECT_NEAR(equ.DistanceToPoint(CGLPoint3D(4, 5)), 0.0, 1e-12);
    // The point is 2 units from (1,1) along (-0.8, 0.6), the left-hand normal, so the signed
    // distance is -2.
    EXPECT_NEAR(equ.DistanceToPoint(CGLPoint3D(1 - 0.8 * 2, 1 + 0.6 * 2)), -2.0, 1e-12);
}

TEST(LineEquation, PointsCloserThanOneMillionthInXyGiveAnInvalidEquation) {
    ExpectAllZero(CLineEquation(CGLPoint3D(1, 1, 0), CGLPoint3D(1, 1, 5)));
    // Both differences are 0.9e-6, so the points are about 1.27e-6 apart and still rejected: the
    // limit applies to each coordinate and not to the distance.
    ExpectAllZero(CLineEquation(CGLPoint3D(1, 1), CGLPoint3D(1 + 0.9e-6, 1 - 0.9e-6)));
    EXPECT_TRUE(CLineEquation(CGLPoint3D(1, 1), CGLPoint3D(1 + 2e-6, 1)).Valid());

    const CLineEquation invalid(CGLPoint3D(2, 3, 0), CGLPoint3D(2, 3, 1));
    // The 9s show that failing operations do not write to their output.
    CImplicitLineEqu out{9, 9, 9};
    EXPECT_FALSE(invalid.ParallelEqu(1.0, out));
    EXPECT_FALSE(invalid.PerpendLineEqu(CGLPoint3D(0, 0), out));
    EXPECT_FALSE(invalid.ChkParallel(CImplicitLineEqu{1, 1, 1}));
    ExpectImplicit(out, 9, 9, 9);
}

TEST(LineEquation, FromParametricFormNormalisesTheDirection) {
    // Direction (0,3) is reduced to (0,1), giving a = 1, b = 0 and c = -1, the line x = 1.
    const CLineEquation equ(CParamLineEqu{1, 2, 0, 3});
    ASSERT_TRUE(equ.Valid());
    ExpectImplicit(equ.ImplititEquation(), 1, 0, -1);
    EXPECT_NEAR(equ.ParametEquation().dy, 1.0, 1e-12);
    ExpectAllZero(CLineEquation(CParamLineEqu{1, 2, 1e-7, -1e-7}));
}

TEST(LineEquation, FromImplicitFormKeepsTheCoefficients) {
    const CLineEquation equ(CImplicitLineEqu{2, 0, -4});
    ASSERT_TRUE(equ.Valid());
    // Coefficients given directly are not normalised, so values computed from this equation scale
    // with the length of (a, b), here 2.
    ExpectImplicit(equ.ImplititEquation(), 2, 0, -4);
    const auto& p = equ.ParametEquation();
    EXPECT_EQ(p.x0, 0.0);
    EXPECT_EQ(p.y0, 4.0);
    EXPECT_EQ(p.dx, 0.0);
    EXPECT_EQ(p.dy, 2.0);
    ExpectAllZero(CLineEquation(CImplicitLineEqu{1e-7, -1e-6, 1e-6}));
    EXPECT_TRUE(CLineEquation(CImplicitLineEqu{0, 0, 2e-6}).Valid());

    CLineEquation copy(CGLPoint3D(0, 0), CGLPoint3D(1, 0));
    copy = equ;
    ExpectImplicit(copy.ImplititEquation(), 2, 0, -4);
}

TEST(LineEquation, ParallelMovesAgainstTheNormalPerpendicularPassesThePoint) {
    const CLineEquation xAxis(CGLPoint3D(0, 0), CGLPoint3D(1, 0)); // (0, -1, 0)
    CImplicitLineEqu moved;
    ASSERT_TRUE(xAxis.ParallelEqu(2.0, moved));
    ExpectImplicit(moved, 0, -1, 2); // y = 2, to the left of the direction
    CImplicitLineEqu perp;
    ASSERT_TRUE(xAxis.PerpendLineEqu(CGLPoint3D(3, 5), perp));
    ExpectImplicit(perp, -1, 0, 3); // x = 3
    // An unnormalised equation moves by dist times the normal's length.
    const CLineEquation scaled(CImplicitLineEqu{0, -2, 0});
    // Here c grows by 1.5 * 2 = 3, and -2y + 3 = 0 is the line y = 1.5, so the real shift is still
    // 1.5.
    ASSERT_TRUE(scaled.ParallelEqu(1.5, moved));
    ExpectImplicit(moved, 0, -2, 3);
}

TEST(LineEquation, IntersectEquSetsXyOnlyAndRejectsParallelLines) {
    const CLineEquation xAxis(CGLPoint3D(0, 0), CGLPoint3D(1, 0));
    CGLPoint3D out(7, 7, 7);
    ASSERT_TRUE(xAxis.IntersectEqu(CImplicitLineEqu{1, 0, -1}, out));
    EXPECT_NEAR(out.x, 1.0, 1e-12);
    EXPECT_NEAR(out.y, 0.0, 1e-12);
    EXPECT_EQ(out.z, 7.0);
    CGLPoint3D untouched(7, 7, 7);
    // The determinant a1*b2 - a2*b1 decides: for these two lines it is 0*1 - 0*(-1) = 0, and the
    // output must stay as it was.
    EXPECT_FALSE(xAxis.IntersectEqu(CImplicitLineEqu{0, 1, -3}, untouched));
    // |D| = 0.9e-6 still counts as parallel, 2e-6 does not.
    EXPECT_FALSE(xAxis.IntersectEqu(CImplicitLineEqu{0.9e-6, 1, 0}, untouched));
    EXPECT_TRUE(untouched == CGLPoint3D(7, 7, 7));
    EXPECT_TRUE(xAxis.IntersectEqu(CImplicitLineEqu{2e-6, 1, 0}, untouched));
}

TEST(LineEquation, IntersectLineTellsWhetherTheCrossingIsOnTheSegment) {
    const CLineEquation xAxis(CGLPoint3D(0, 0), CGLPoint3D(1, 0));
    CGLPoint3D out;
    EXPECT_TRUE(xAxis.IntersectLine(CGLLine3D(CGLPoint3D(1, -1), CGLPoint3D(1, 1)), out));
    EXPECT_NEAR(out.x, 1.0, 1e-12);
    // Crossing at an end point counts.
    EXPECT_TRUE(xAxis.IntersectLine(CGLLine3D(CGLPoint3D(2, 0), CGLPoint3D(2, 3)), out));
    // Beyond the ends: false, but the crossing of the infinite lines is set.
    out = CGLPoint3D(9, 9, 0);
    // The segment starts at y = 1 and so ends before the axis. The output still changes from (9,9)
    // to (3,0), which means that a false result does not promise an unchanged point.
    EXPECT_FALSE(xAxis.IntersectLine(CGLLine3D(CGLPoint3D(3, 1), CGLPoint3D(3, 4)), out));
    EXPECT_NEAR(out.x, 3.0, 1e-12);
    EXPECT_NEAR(out.y, 0.0, 1e-12);
    // Parallel segment and a segment without xy extent.
    EXPECT_FALSE(xAxis.IntersectLine(CGLLine3D(CGLPoint3D(0, 1), CGLPoint3D(5, 1)), out));
    EXPECT_FALSE(xAxis.IntersectLine(CGLLine3D(CGLPoint3D(0, 1, 0), CGLPoint3D(0, 1, 3)), out));
}

TEST(LineEquation, IntersectLineTestsTheSegmentInThreeDimensionsWithTheCallersZ) {
    const CLineEquation xAxis(CGLPoint3D(0, 0), CGLPoint3D(1, 0));
    const CGLLine3D raised(CGLPoint3D(1, -1, 5), CGLPoint3D(1, 1, 5));
    // The crossing sets only x and y, so z is an input as well. With z = 0 the point (1,0,0) lies
    // 5 below the segment; callers have to set z to the segment's height before the call.
    CGLPoint3D out(0, 0, 0);
    EXPECT_FALSE(xAxis.IntersectLine(raised, out));
    out.z = 5.0;
    EXPECT_TRUE(xAxis.IntersectLine(raised, out));
    EXPECT_EQ(out.z, 5.0);
}

TEST(LineEquation, ChkParallelMeansTheSameLineUpToSign) {
    // A diagonal away from the origin has three non-zero coefficients, each about 0.707 in
    // magnitude, which the comparison needs.
    const CLineEquation diag(CGLPoint3D(0, 1), CGLPoint3D(1, 2));
    const auto e = diag.ImplititEquation();
    EXPECT_TRUE(diag.ChkParallel(e));
    EXPECT_TRUE(diag.ChkParallel(CImplicitLineEqu{-e.a, -e.b, -e.c}));
    // The tolerance is relative: a factor of 1 + 0.5e-6 on one coefficient is accepted, 1 + 2e-6
    // is not.
    EXPECT_TRUE(diag.ChkParallel(CImplicitLineEqu{e.a * (1 + 0.5e-6), e.b, e.c}));
    EXPECT_FALSE(diag.ChkParallel(CImplicitLineEqu{e.a * (1 + 2e-6), e.b, e.c}));
    EXPECT_FALSE(diag.ChkParallel(CImplicitLineEqu{e.a, e.b, e.c + 0.5})); // parallel but apart
    // A zero coefficient in the other equation never matches, even for the same line.
    const CLineEquation vertical(CGLPoint3D(1, 0), CGLPoint3D(1, 1));
    EXPECT_FALSE(vertical.ChkParallel(vertical.ImplititEquation()));
}

} // namespace
