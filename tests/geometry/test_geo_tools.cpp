/*
 * Exercises the static geometry helpers on small outlines whose results can be worked out by hand:
 * signed area, boxes, point filtering, segment order, angles, number rounding, parallel offset and
 * projection centres. Most helpers return a success flag or a count and write their result into an
 * argument. The tests therefore often fill that argument with marker values first, to tell a
 * written result from an untouched one. Many inputs sit just on either side of a tolerance, 1e-6
 * for lengths and 0.1 for near-duplicate points, so changing a limit or turning < into <= makes a
 * test fail.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <string>

#include "geometry/GeoTools.h"

namespace {

// Rounded to eleven decimals, about 2e-13 above the true value, which is far below the 1e-9
// tolerance of the angle tests.
constexpr double kPi = 3.14159265359;

// With tol = 0.0 the comparison passes only for equal values; tests use this where a point must be
// untouched or the arithmetic is exact.
void ExpectPoint(const CGLPoint3D& p, double x, double y, double z, double tol = 1e-12) {
    EXPECT_NEAR(p.x, x, tol);
    EXPECT_NEAR(p.y, y, tol);
    EXPECT_NEAR(p.z, z, tol);
}

CGLPoly3D UnitSquareCcw() {
    return {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
}

// --- area and centroid -----------------------------------------------------

TEST(CenterOfMass, SignFollowsOrientation) {
    // Counter-clockwise outlines give a negative area and clockwise ones a positive area, while
    // the centroid is the same for both. The centre is overwritten with 9s between the calls so
    // that the second check cannot pass on the first result.
    CGLPoint3D c;
    EXPECT_DOUBLE_EQ(CGeoTools::CenterOfMass(UnitSquareCcw(), c), -1.0);
    ExpectPoint(c, 0.5, 0.5, 0.0);
    CGLPoly3D cw = UnitSquareCcw();
    cw.reverse();
    c = CGLPoint3D(9, 9, 9);
    EXPECT_DOUBLE_EQ(CGeoTools::CenterOfMass(cw, c), 1.0);
    ExpectPoint(c, 0.5, 0.5, 0.0);
}

TEST(CenterOfMass, TriangleAtHeightHasItsCentroidAtZeroZ) {
    const CGLPoly3D tri{{0, 0, 4}, {4, 0, 4}, {0, 3, 4}};
    CGLPoint3D c;
    // Base 4 and height 3 give an area of 6, negative because the triangle runs counter-clockwise.
    // The centroid is the mean of the corners, (4/3, 1), and its z is written as 0 although the
    // points lie at z = 4.
    EXPECT_DOUBLE_EQ(CGeoTools::CenterOfMass(tri, c), -6.0);
    ExpectPoint(c, 4.0 / 3.0, 1.0, 0.0);
}

TEST(CenterOfMass, DegenerateOutlines) {
    // Fewer than three points: 0 and the centre untouched.
    CGLPoint3D c(7, 7, 7);
    EXPECT_EQ(CGeoTools::CenterOfMass(CGLPoly3D{{0, 0}, {1, 1}}, c), 0.0);
    ExpectPoint(c, 7, 7, 7, 0.0);
    // Collinear: the raw doubled sum comes back and the centre is the origin.
    EXPECT_EQ(CGeoTools::CenterOfMass(CGLPoly3D{{0, 0}, {1, 1}, {2, 2}}, c), 0.0);
    ExpectPoint(c, 0, 0, 0, 0.0);
    c = CGLPoint3D(7, 7, 7);
    // The doubled area is 1 * 1e-7 = 1e-7, under the 1e-6 limit, so it comes back without being
    // halved. The next outline has a doubled area of 2e-6 and is halved to 1e-6 as usual.
    EXPECT_NEAR(CGeoTools::CenterOfMass(CGLPoly3D{{0, 0}, {1, 0}, {2, 1e-7}}, c), -1e-7, 1e-15);
    ExpectPoint(c, 0, 0, 0, 0.0);
    // Doubled area just above 1e-6 counts as an area again.
    EXPECT_NEAR(CGeoTools::CenterOfMass(CGLPoly3D{{0, 0}, {1, 0}, {0, 2e-6}}, c), -1e-6, 1e-15);
    ExpectPoint(c, 1.0 / 3.0, 2e-6 / 3.0, 0.0, 1e-9);
}

// --- boxes -------------------------------------------------------------------

TEST(PolySize, BoxOverAllThreeCoordinates) {
    CGLRect3D box;
    // The marker 42 shows that an empty polygon leaves the box as it was, so callers have to look
    // at the return value before using the box.
    box.xmin = 42;
    EXPECT_FALSE(CGeoTools::PolySize(CGLPoly3D(), box));
    EXPECT_EQ(box.xmin, 42.0);
    ASSERT_TRUE(CGeoTools::PolySize(CGLPoly3D{{1, -2, 3}, {-4, 5, 0.5}, {2, 0, -1}}, box));
    EXPECT_EQ(box.xmin, -4.0);
    EXPECT_EQ(box.xmax, 2.0);
    EXPECT_EQ(box.ymin, -2.0);
    EXPECT_EQ(box.ymax, 5.0);
    EXPECT_EQ(box.zmin, -1.0);
    EXPECT_EQ(box.zmax, 3.0);
    // The box still holds the previous bounds here. A single point must replace them instead of
    // extending them, otherwise zmin would stay at -1.
    ASSERT_TRUE(CGeoTools::PolySize(CGLPoly3D{{1, 2, 3}}, box));
    EXPECT_EQ(box.xmin, box.xmax);
    EXPECT_EQ(box.zmin, 3.0);
}

// The comparison has no tolerance: a point on the edge is inside, but 10.000001 against 10 or
// -1e-9 against 0 is already outside. An empty polygon on either side gives false.
TEST(IsWithin, EdgesIncludedZIgnored) {
    const CGLPoly3D outer{{0, 0, 0}, {10, 0, 0}, {10, 5, 0}, {0, 5, 0}};
    EXPECT_TRUE(CGeoTools::IsWithin(outer, outer));
    EXPECT_TRUE(CGeoTools::IsWithin(outer, CGLPoly3D{{0, 1, 50}, {10, 4, -50}}));
    EXPECT_FALSE(CGeoTools::IsWithin(outer, CGLPoly3D{{0, 1, 0}, {10.000001, 4, 0}}));
    EXPECT_FALSE(CGeoTools::IsWithin(outer, CGLPoly3D{{-1e-9, 1, 0}}));
    EXPECT_FALSE(CGeoTools::IsWithin(outer, CGLPoly3D()));
    EXPECT_FALSE(CGeoTools::IsWithin(CGLPoly3D(), outer));
}

// --- whole-polygon edits -------------------------------------------------------

TEST(PolygonEdits, MoveScaleReverse) {
    // The edits build on each other. Moving the origin to (1,1,1) gives (0,1,2) and (3,4,5),
    // doubling gives (0,2,4) and (6,8,10), and reversing puts (6,8,10) first. The numbers returned
    // are point counts, hence 0 for an empty polygon.
    CGLPoly3D p{{1, 2, 3}, {4, 5, 6}};
    EXPECT_TRUE(CGeoTools::KoordToNewSystem(p, CGLPoint3D(1, 1, 1)));
    ExpectPoint(p[1], 3, 4, 5, 0.0);
    EXPECT_EQ(CGeoTools::ScaleKoord(2.0, p), 2);
    ExpectPoint(p[0], 0, 2, 4, 0.0);
    EXPECT_EQ(CGeoTools::ReversePoly(p), 2);
    ExpectPoint(p[0], 6, 8, 10, 0.0);
    CGLPoly3D empty;
    EXPECT_FALSE(CGeoTools::KoordToNewSystem(empty, CGLPoint3D()));
    EXPECT_EQ(CGeoTools::ScaleKoord(2.0, empty), 0);
    EXPECT_EQ(CGeoTools::ReversePoly(empty), 0);
}

TEST(PolygonEdits, MovingToOneOfItsOwnPointsMovesEveryPoint) {
    CGLPoly3D p{{1, 2, 3}, {4, 6, 8}};
    // The new origin is an element of the polygon being changed. If it were read again after p[0]
    // had become (0,0,0), the second point would stay at (4,6,8), so the offset must be taken
    // before the first write.
    ASSERT_TRUE(CGeoTools::KoordToNewSystem(p, p[0]));
    ExpectPoint(p[0], 0, 0, 0, 0.0);
    ExpectPoint(p[1], 3, 4, 5, 0.0);
}

// --- near-duplicate points (0.1) -------------------------------------------------

TEST(FilterEQPoints, ComparesWithTheLastKeptPoint) {
    // 0.05 is dropped against 0, 0.2 is kept, and 0.25 is dropped because it is only 0.05 away
    // from the kept 0.2.
    CGLPoly3D p{{0, 0, 0}, {0.05, 0, 0}, {0.2, 0, 0}, {0.25, 0, 0}};
    ASSERT_TRUE(CGeoTools::FilterEQPoints(p));
    ASSERT_EQ(p.size(), 2);
    ExpectPoint(p[0], 0, 0, 0, 0.0);
    ExpectPoint(p[1], 0.2, 0, 0, 0.0);

    // The steps are only 0.06 each, but 0.12 is measured from the kept 0 and not from the dropped
    // 0.06, so it stays. Comparing direct neighbours would reduce the chain to one point.
    CGLPoly3D chain{{0, 0, 0}, {0.06, 0, 0}, {0.12, 0, 0}};
    ASSERT_TRUE(CGeoTools::FilterEQPoints(chain));
    ASSERT_EQ(chain.size(), 2);
    ExpectPoint(chain[1], 0.12, 0, 0, 0.0);
}

TEST(FilterEQPoints, KeepsTheClosingPointAndNeedsTwoPoints) {
    // The last point equals the first but is a full unit away from its predecessor (1,1).
    // Filtering must not remove it, because the repeated point is what marks an outline as closed
    // for the offset and projection helpers.
    CGLPoly3D closed{{0, 0}, {1, 0}, {1, 1}, {0, 0}};
    ASSERT_TRUE(CGeoTools::FilterEQPoints(closed));
    EXPECT_EQ(closed.size(), 4);
    CGLPoly3D one{{0, 0}};
    EXPECT_FALSE(CGeoTools::FilterEQPoints(one));
    EXPECT_EQ(one.size(), 1);
}

// One coordinate that is too far off is enough to make points differ, as z does with 0.25. The
// limit itself counts as different, in both directions.
TEST(EQPoints, StrictlyBelowOneTenthInEveryCoordinate) {
    const CGLPoint3D o(1, 1, 1);
    EXPECT_TRUE(CGeoTools::EQPoints(o, CGLPoint3D(1.0999, 0.9001, 1.05)));
    EXPECT_FALSE(CGeoTools::EQPoints(o, CGLPoint3D(1.0, 1.0, 1.25)));
    EXPECT_FALSE(CGeoTools::EQPoints(CGLPoint3D(0, 0, 0), CGLPoint3D(0, 0.1, 0))); // 0.1 apart is kept
    EXPECT_FALSE(CGeoTools::EQPoints(CGLPoint3D(0, 0, 0), CGLPoint3D(-0.1, 0, 0)));
}

// --- segments ------------------------------------------------------------------------

TEST(ReverseLineByX, RunsTowardsPlusXThenPlusY) {
    struct Case {
        CGLPoint3D p1, p2;
        bool swapped;
    };
    // A dx of -0.5e-6 counts as zero, so the sign of dy decides: down is swapped, up is not. At
    // -2e-6 the line really runs towards minus x and is swapped even though it goes up. Segments
    // with extent in z alone are left as they are.
    const Case cases[] = {
        {{1, 0, 0}, {0, 0, 0}, true},        {{0, 1, 0}, {0, 0, 0}, true},
        {{0, 0, 0}, {0, 0, 1}, false},       {{0, 0, 0}, {1, -5, 0}, false},
        {{0, 0, 0}, {-0.5e-6, -1, 0}, true}, // dx within 1e-6 counts as parallel to y
        {{0, 0, 0}, {-0.5e-6, 1, 0}, false}, {{0, 0, 0}, {-2e-6, 1, 0}, true},
        {{0, 0, 0}, {0, 0, 0.5e-6}, false}, // no length
    };
    for (const auto& c : cases) {
        CGLLine3D l(c.p1, c.p2);
        EXPECT_EQ(CGeoTools::ReverseLineByX(l), c.swapped) << c.p2.x << ' ' << c.p2.y;
        // Both ends are checked besides the return value, so a swap that is reported but not
        // carried out, or that loses a point, is noticed.
        EXPECT_TRUE(CGLPoint3D(l.p1) == (c.swapped ? c.p2 : c.p1));
        EXPECT_TRUE(CGLPoint3D(l.p2) == (c.swapped ? c.p1 : c.p2));
    }
}

TEST(GInBetween, StrictlyInsideInTheFourArrangements) {
    struct Case {
        CGLPoint3D p1, p2, p;
        bool inside;
    };
    // Only x may run against the other two axes. From (0,0,2) to (2,2,0) y rises while z falls, so
    // the result is false although (1,1,1) lies in the middle of that box.
    const Case cases[] = {
        {{0, 0, 0}, {2, 2, 2}, {1, 1, 1}, true},       // 3: all rising
        {{2, 2, 2}, {0, 0, 0}, {1, 1, 1}, true},       // 1: all falling
        {{2, 0, 0}, {0, 2, 2}, {1, 1, 1}, true},       // 2: x falls, y and z rise
        {{0, 2, 2}, {2, 0, 0}, {1, 1, 1}, true},       // 4: x rises, y and z fall
        {{0, 0, 2}, {2, 2, 0}, {1, 1, 1}, false},      // y and z opposite
        {{0, 0, 0}, {2, 2, 2}, {1, 1, 0}, false},      // on a face
        {{0, 0, 0}, {2, 2, 2}, {1, 1, 0.9e-6}, false}, // within 1e-6 of a face
        {{0, 0, 0}, {2, 2, 2}, {1, 1, 2e-6}, true},    {{0, 0, 0}, {2, 2, 0}, {1, 1, 0}, false}, // flat box
        {{0, 0, 0}, {2, 2, 2}, {3, 1, 1}, false},
    };
    // Each case is copied because the array is const and the call gets the address of a modifiable
    // point.
    for (auto c : cases) {
        CGLLine3D box(c.p1, c.p2);
        EXPECT_EQ(CGeoTools::GInBetween(&box, &c.p), c.inside) << c.p1.x << c.p1.y << c.p1.z << ' ' << c.p.z;
    }
    // This box and point give true in the table above, so a false result below can only come from
    // the null argument.
    CGLLine3D box(CGLPoint3D(0, 0, 0), CGLPoint3D(2, 2, 2));
    CGLPoint3D p(1, 1, 1);
    EXPECT_FALSE(CGeoTools::GInBetween(nullptr, &p));
    EXPECT_FALSE(CGeoTools::GInBetween(&box, nullptr));
}

// The flags form three groups of three bits: 1, 2, 4 send the source x to x, y or z, then 8, 16,
// 32 do the same for y and 64, 128, 256 for z. Groups are applied in that order, so with 1 | 8 the
// target x first becomes 1 and then 2. Coordinates that nothing is sent to keep their value.
TEST(PointKoord, FlagsRouteEachSourceCoordinate) {
    struct Case {
        unsigned short flags;
        CGLPoint3D expected; // target starts as (-1, -2, -3), source is (1, 2, 3)
    };
    const Case cases[] = {
        {0, {-1, -2, -3}},          {1 | 16 | 256, {1, 2, 3}}, {2 | 8 | 256, {2, 1, 3}}, // x to y, y to x
        {4 | 16 | 64, {3, 2, 1}},                                                        // x to z, z to x
        {1 | 2 | 4, {1, -2, -3}},   // only the first flag of a group counts
        {1 | 8, {2, -2, -3}},       // x to x, then y to x wins
        {32 | 128, {-1, 3, 2}},     // y to z, z to y
        {2 | 4 | 512, {-1, 1, -3}}, // bits above the groups are ignored
    };
    for (const auto& c : cases) {
        // A fresh negative target for each case makes untouched coordinates stand out from the
        // positive source values.
        CGLPoint3D target(-1, -2, -3);
        CGeoTools::PointKoord_FromPoint(c.flags, target, CGLPoint3D(1, 2, 3));
        ExpectPoint(target, c.expected.x, c.expected.y, c.expected.z, 0.0);
    }
    // Swapping x and y in place reads the source before writing.
    CGLPoint3D p(1, 2, 3);
    // Source and target are the same object. Writing y = x first and reading y afterwards would
    // end in (1, 1, 3).
    CGeoTools::PointKoord_FromPoint(2 | 8, p, p);
    ExpectPoint(p, 2, 1, 3, 0.0);
}

// --- angles ---------------------------------------------------------------------------

TEST(WhereDoesThePointLie, ZeroDifferencesCountAsNegative) {
    // Quadrants are numbered counter-clockwise from 1, and a difference of zero is treated like a
    // negative one. So (2,1), straight to the right of the centre, falls into 4, (1,2) straight
    // above it into 2, and the centre itself into 3.
    const CGLPoint3D c(1, 1);
    EXPECT_EQ(CGeoTools::WhereDoesThePointLie(CGLPoint3D(2, 2), c), 1);
    EXPECT_EQ(CGeoTools::WhereDoesThePointLie(CGLPoint3D(0, 2), c), 2);
    EXPECT_EQ(CGeoTools::WhereDoesThePointLie(CGLPoint3D(0, 0), c), 3);
    EXPECT_EQ(CGeoTools::WhereDoesThePointLie(CGLPoint3D(2, 0), c), 4);
    EXPECT_EQ(CGeoTools::WhereDoesThePointLie(CGLPoint3D(2, 1), c), 4);
    EXPECT_EQ(CGeoTools::WhereDoesThePointLie(CGLPoint3D(1, 2), c), 2);
    EXPECT_EQ(CGeoTools::WhereDoesThePointLie(c, c), 3);
}

// The point is a direction relative to the unit circle; the test scales and shifts it onto the
// real circle.
struct AngleCase {
    const char* name;
    CGLPoint3D point;
    double expected;
};

class AngleOnCircle : public ::testing::TestWithParam<AngleCase> {};

TEST_P(AngleOnCircle, CounterClockwiseFromPlusX) {
    const auto c = GetParam();
    // Centre and radius are chosen away from 0 and 1 so that a missing subtraction or division
    // shows: East becomes (5,-1) and North (3,1). The centre's z of 99 has no influence on the
    // angle.
    const CGLCircle circle(CGLPoint3D(3, -1, 99), 2.0);
    const CGLPoint3D p(3 + 2 * c.point.x, -1 + 2 * c.point.y);
    EXPECT_NEAR(CGeoTools::AngleByPointInCircle(p, circle), c.expected, 1e-9);
}

// Sine and cosine of 45 degrees, so that (kH, kH) has length 1 and the diagonal cases lie on the
// circle.
const double kH = std::sqrt(0.5);

INSTANTIATE_TEST_SUITE_P(
    UnitDirections, AngleOnCircle,
    ::testing::Values(AngleCase{"East", {1, 0}, 0.0}, AngleCase{"NorthEast", {kH, kH}, kPi / 4},
                      AngleCase{"North", {0, 1}, kPi / 2}, AngleCase{"NorthWest", {-kH, kH}, 3 * kPi / 4},
                      AngleCase{"West", {-1, 0}, kPi}, AngleCase{"SouthWest", {-kH, -kH}, 5 * kPi / 4},
                      AngleCase{"South", {0, -1}, 3 * kPi / 2},
                      AngleCase{"SouthEast", {kH, -kH}, 7 * kPi / 4},
                      // Points off the circle: the asin argument is clamped.
                      AngleCase{"FarNorth", {0, 3}, kPi / 2}, AngleCase{"FarNorthWest", {-3, 0.01}, kPi},
                      AngleCase{"FarSouthWest", {-3, -0.01}, kPi},
                      AngleCase{"FarSouthEast", {0.01, -3}, 3 * kPi / 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AngleByPointInCircle, ResultStaysBelowTwoPi) {
    const CGLCircle unit(CGLPoint3D(), 1.0);
    // This direction lies 1e-9 below the positive x axis, where the angle approaches a full turn.
    // Only the range is tested: a value near 0 and one just under 2 pi are both accepted, but 2 pi
    // itself is not.
    const double a = CGeoTools::AngleByPointInCircle(CGLPoint3D(std::cos(-1e-9), std::sin(-1e-9)), unit);
    EXPECT_GE(a, 0.0);
    EXPECT_LT(a, 2 * kPi);
}

// The limit works on the magnitude and includes 1e-6 itself, which avoids dividing by a vanishing
// radius. Neither of the first two points lies on the positive x axis, so a computed angle would
// not be 0.
TEST(AngleByPointInCircle, RadiusWithinOneMillionthGivesZero) {
    EXPECT_EQ(CGeoTools::AngleByPointInCircle(CGLPoint3D(0, 1e-7), CGLCircle(CGLPoint3D(), 1e-6)), 0.0);
    EXPECT_EQ(CGeoTools::AngleByPointInCircle(CGLPoint3D(0, 1), CGLCircle(CGLPoint3D(), -0.5e-6)), 0.0);
    EXPECT_NEAR(CGeoTools::AngleByPointInCircle(CGLPoint3D(0, 2e-6), CGLCircle(CGLPoint3D(), 2e-6)), kPi / 2,
                1e-9);
}

// x plays the horizontal part and z the vertical one: from (1,7,2) to (0,7,3) dx is -1 and dz is
// 1, hence 3 pi / 4. In the last line dz is below 1e-6, so the angle is exactly 0 instead of about
// 2.3e-7.
TEST(LineAngleXZ, InclinationInTheXzPlane) {
    const CGLPoint3D o(1, 7, 2);
    EXPECT_NEAR(CGeoTools::LineAngle_XZPlane(CGLLine3D(o, CGLPoint3D(2, 7, 3))), kPi / 4, 1e-9);
    EXPECT_NEAR(CGeoTools::LineAngle_XZPlane(CGLLine3D(o, CGLPoint3D(0, 7, 3))), 3 * kPi / 4, 1e-9);
    EXPECT_NEAR(CGeoTools::LineAngle_XZPlane(CGLLine3D(o, CGLPoint3D(1, 7, 0))), 3 * kPi / 2, 1e-9);
    EXPECT_EQ(CGeoTools::LineAngle_XZPlane(CGLLine3D(o, CGLPoint3D(5, 7, 2 + 0.9e-6))), 0.0);
}

// EXPECT_DOUBLE_EQ allows only four units in the last place, so replacing the eleven-decimal
// constant by a more precise pi makes this test fail.
TEST(AngleConversion, DegreesUseTheFixedPi) {
    EXPECT_DOUBLE_EQ(CGeoTools::dAngleGradToRadiant(180.0), 3.14159265359);
    EXPECT_DOUBLE_EQ(CGeoTools::dAngleGradToRadiant(90.0), 1.570796326795);
    EXPECT_EQ(CGeoTools::dAngleGradToRadiant(0.0), 0.0);
}

// --- single-precision input -------------------------------------------------------------

TEST(Convert, RoundsToAFixedNumberOfDigits) {
    // Each case has its own tolerance because the values span 1e-30 to about 1e6. Zero asks for
    // equality, and so in effect does 1e-17, which is less than the spacing of doubles near 0.12.
    struct Case {
        float in;
        double expected;
        double tol;
    };
    // The number of digits kept depends on the size: 1234567 is cut to six significant digits and
    // becomes 1234570, while 0.1234567891f keeps eight.
    const Case cases[] = {
        {0.0f, 0.0, 0.0},
        {-0.0f, 0.0, 0.0},
        {0.1234567891f, 0.12345679, 1e-17},
        {-0.1234567891f, -0.12345679, 1e-17},
        {123.456f, 123.456, 1e-12},
        {1234567.0f, 1234570.0, 1e-6},
        {1.0f, 1.0, 0.0},
        {-2.5f, -2.5, 0.0},
        {30.0f, 30.0, 1e-12},
        {0.3f, 0.30000001, 1e-16}, // eight digits of the single-precision value
        {1e-30f, 1e-30, 1e-37},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(CGeoTools::Convert(c.in), c.expected, c.tol) << c.in;
}

TEST(Convert, HugeAndNonFiniteValues) {
    EXPECT_EQ(CGeoTools::Convert(FLT_MAX), 3.4028234663852886e38);
    EXPECT_EQ(CGeoTools::Convert(-FLT_MAX), 3.4028234663852886e38);
    // An infinite value ends with the overflow value instead of looping for ever.
    EXPECT_EQ(CGeoTools::Convert(std::numeric_limits<float>::infinity()), 3.4028234663852886e38);
    EXPECT_EQ(CGeoTools::Convert(-std::numeric_limits<float>::infinity()), 3.4028234663852886e38);
    EXPECT_TRUE(std::isnan(CGeoTools::Convert(std::numeric_limits<float>::quiet_NaN())));
    // 1e37 is still under the overflow limit and is rounded normally; the tolerance is one
    // millionth of the value.
    EXPECT_NEAR(CGeoTools::Convert(1e37f), 1e37, 1e31);
}

// --- parallel offset -------------------------------------------------------------------------

void ExpectPoly(const CGLPoly3D& p, std::initializer_list<CGLPoint3D> expected, double tol = 1e-12) {
    // A wrong size leaves this helper at once, before p[i] could be read past the end. The calling
    // test continues, and the trace below adds the index of the point to a failure message.
    ASSERT_EQ(p.size(), static_cast<int>(expected.size()));
    int i = 0;
    for (const auto& e : expected) {
        SCOPED_TRACE(i);
        ExpectPoint(p[i++], e.x, e.y, e.z, tol);
    }
}

// A positive distance points outwards whichever way the closed outline runs. The result begins at
// the corner between the first and second edge, here (0,1) moved to (-0.5,1.5), so the original
// start corner comes fourth. The first corner is then repeated to close the outline.
TEST(OffsetBorderParallel, ClosedSquareGrowsOutwardsForEitherOrientation) {
    CGLPoly3D cw{{0, 0}, {0, 1}, {1, 1}, {1, 0}, {0, 0}};
    ASSERT_TRUE(CGeoTools::OffsetBorderParallel(cw, 0.5));
    ExpectPoly(cw, {{-0.5, 1.5}, {1.5, 1.5}, {1.5, -0.5}, {-0.5, -0.5}, {-0.5, 1.5}});

    CGLPoly3D ccw{{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}};
    ASSERT_TRUE(CGeoTools::OffsetBorderParallel(ccw, 0.5));
    ExpectPoly(ccw, {{1.5, -0.5}, {1.5, 1.5}, {-0.5, 1.5}, {-0.5, -0.5}, {1.5, -0.5}});
}

TEST(OffsetBorderParallel, NegativeDistanceShrinksAndCornersTakeTheFirstZ) {
    // The side shrinks from 2 to 2 - 2 * 0.25 = 1.5. The corner made from the point at z = 3.5
    // still gets z = 3, taken from the first point of the polygon.
    CGLPoly3D p{{0, 0, 3}, {0, 2, 3.5}, {2, 2, 3}, {2, 0, 3}, {0, 0, 3}};
    ASSERT_TRUE(CGeoTools::OffsetBorderParallel(p, -0.25));
    ExpectPoly(p, {{0.25, 1.75, 3}, {1.75, 1.75, 3}, {1.75, 0.25, 3}, {0.25, 0.25, 3}, {0.25, 1.75, 3}});
}

TEST(OffsetBorderParallel, RepeatedPointsAndStraightRunsAddNoCorner) {
    // A repeated point makes an edge without direction, and two edges in one line have no single
    // crossing. Both must be skipped, so that the same four corners come out as for the plain
    // square.
    CGLPoly3D p{{0, 0}, {0, 0.5}, {0, 1}, {0, 1}, {1, 1}, {1, 0}, {0, 0}};
    ASSERT_TRUE(CGeoTools::OffsetBorderParallel(p, 0.5));
    ExpectPoly(p, {{-0.5, 1.5}, {1.5, 1.5}, {1.5, -0.5}, {-0.5, -0.5}, {-0.5, 1.5}});
}

TEST(OffsetBorderParallel, ClosedOutlineStartingMidEdgeStillCloses) {
    // The last and first edges lie in one line, so the start point yields no corner. The result
    // must still end with a copy of its first corner, (-0.5,1.5).
    CGLPoly3D p{{0, 0.5}, {0, 1}, {1, 1}, {1, 0}, {0, 0}, {0, 0.5}};
    ASSERT_TRUE(CGeoTools::OffsetBorderParallel(p, 0.5));
    ExpectPoly(p, {{-0.5, 1.5}, {1.5, 1.5}, {1.5, -0.5}, {-0.5, -0.5}, {-0.5, 1.5}});
}

TEST(OffsetBorderParallel, OpenPolylineKeepsOnlyItsInteriorCorners) {
    // The last point differs from the first, so the outline counts as open: three edges meet in
    // two corners, and the free ends have no counterpart in the result.
    CGLPoly3D p{{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    ASSERT_TRUE(CGeoTools::OffsetBorderParallel(p, 0.5));
    ExpectPoly(p, {{-0.5, 1.5}, {1.5, 1.5}});
}

TEST(OffsetBorderParallel, SingleSegmentMovesToItsLeftAndKeepsZ) {
    // Direction +x has +y on its left, and direction +y has -x, hence x = 0.5 for the second
    // segment. Here each end keeps its own z, unlike the corners of longer outlines.
    CGLPoly3D p{{0, 0, 5}, {2, 0, 7}};
    ASSERT_TRUE(CGeoTools::OffsetBorderParallel(p, 1.0));
    ExpectPoly(p, {{0, 1, 5}, {2, 1, 7}});
    CGLPoly3D q{{1, 1, 0}, {1, 4, 0}};
    ASSERT_TRUE(CGeoTools::OffsetBorderParallel(q, 0.5));
    ExpectPoly(q, {{0.5, 1, 0}, {0.5, 4, 0}});
}

// On failure the input must stay exactly as it was, hence the zero tolerance. A straight run of
// three points fails although a single segment can be moved, because longer outlines are rebuilt
// from their corners alone.
TEST(OffsetBorderParallel, NothingToBuildLeavesThePolygon) {
    CGLPoly3D one{{1, 2, 3}};
    EXPECT_FALSE(CGeoTools::OffsetBorderParallel(one, 1.0));
    ExpectPoly(one, {{1, 2, 3}}, 0.0);
    // A segment without xy extent has no side to move to.
    CGLPoly3D upright{{1, 2, 0}, {1, 2, 3}};
    EXPECT_FALSE(CGeoTools::OffsetBorderParallel(upright, 1.0));
    ExpectPoly(upright, {{1, 2, 0}, {1, 2, 3}}, 0.0);
    // A straight run has no corner at all.
    CGLPoly3D straight{{0, 0}, {1, 0}, {2, 0}};
    EXPECT_FALSE(CGeoTools::OffsetBorderParallel(straight, 1.0));
    ExpectPoly(straight, {{0, 0}, {1, 0}, {2, 0}}, 0.0);
}

// --- projection centres -----------------------------------------------------------------------

TEST(CentersOfProjections, RectangleGivesTheMidpointsOfItsSides) {
    // The centre lines of the bounding box are x = 2 and y = 1. They cross the sides at (2,0),
    // (2,2), (4,1) and (0,1), which become the four extreme points.
    const CGLPoly3D rect{{0, 0, 3}, {4, 0, 3}, {4, 2, 3}, {0, 2, 3}, {0, 0, 3}};
    CProjectionCenters pc(2);
    // Floor number and control value are set before the calculation and checked after it, since
    // the calculation may only replace the points.
    pc.SetCtrl(5);
    ASSERT_TRUE(CGeoTools::CalculateCentersOfProjections(rect, pc));
    ExpectPoint(pc.PtMinX(), 0, 1, 3);
    ExpectPoint(pc.PtMaxX(), 4, 1, 3);
    ExpectPoint(pc.PtMinY(), 2, 0, 3);
    ExpectPoint(pc.PtMaxY(), 2, 2, 3);
    ExpectPoint(pc.Point(3), 2, 2, 3);
    EXPECT_EQ(pc.FloorNum(), 2);
    EXPECT_EQ(pc.Ctrl(), 5u);
}

TEST(CentersOfProjections, LShapePicksTheExtremeCrossings) {
    // Vertical centre line x = 2 meets the outline at (2,0), at the inner
    // corner (2,1) and at (2,4); horizontal y = 2 at (2,2) and (0,2).
    const CGLPoly3D l{{0, 0}, {4, 0}, {4, 1}, {2, 1}, {2, 4}, {0, 4}, {0, 0}};
    CProjectionCenters pc;
    ASSERT_TRUE(CGeoTools::CalculateCentersOfProjections(l, pc));
    ExpectPoint(pc.PtMinX(), 0, 2, 0);
    // The largest x is 2 and not 4: the part reaching out to x = 4 is only 1 high, so the centre
    // line y = 2 passes above it.
    ExpectPoint(pc.PtMaxX(), 2, 2, 0);
    ExpectPoint(pc.PtMinY(), 2, 0, 0);
    ExpectPoint(pc.PtMaxY(), 2, 4, 0);
}

TEST(CentersOfProjections, OpenOutlineSkipsTheClosingEdge) {
    // Without its closing edge (0,2)-(0,0) the left crossing of y = 1 is missing.
    const CGLPoly3D open{{0, 0}, {4, 0}, {4, 2}, {0, 2}};
    CProjectionCenters pc;
    ASSERT_TRUE(CGeoTools::CalculateCentersOfProjections(open, pc));
    // The right side is the only edge that crosses y = 1, so this one point serves as both minimum
    // and maximum.
    ExpectPoint(pc.PtMinX(), 4, 1, 0);
    ExpectPoint(pc.PtMaxX(), 4, 1, 0);
}

TEST(CentersOfProjections, NoCrossingGivesFalseAndLeavesTheRecord) {
    CProjectionCenters pc(1);
    // The marker written through the accessor and the zero left in PtMaxY are checked after every
    // outline. The record is shared by all cases, so nothing may be stored before it is certain
    // that crossings exist.
    pc.PtMinX() = CGLPoint3D(9, 9, 9);
    const CGLPoly3D cases[] = {
        {},                            // empty
        {{1, 1, 1}},                   // a single point
        {{0, 0}, {4, 0}, {0, 0}},      // no extent in y
        {{1, 0}, {1, 3}, {1, 0}},      // no extent in x
        {{0, 0}, {4, 0.5e-6}, {0, 0}}, // extent in y below 1e-6
    };
    for (const auto& outline : cases) {
        EXPECT_FALSE(CGeoTools::CalculateCentersOfProjections(outline, pc)) << outline.size();
        ExpectPoint(pc.PtMinX(), 9, 9, 9, 0.0);
        ExpectPoint(pc.PtMaxY(), 0, 0, 0, 0.0);
    }
}

TEST(GeoTools, InstancesAreInterchangeable) {
    // The helpers are static and can also be called through an object, so copying or assigning
    // instances must not affect a result.
    CGeoTools a;
    const CGeoTools b(a);
    a = b;
    CGLPoint3D c;
    EXPECT_DOUBLE_EQ(b.CenterOfMass(UnitSquareCcw(), c), -1.0);
}

} // namespace
