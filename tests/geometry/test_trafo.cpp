/*
 * Exercises the transformation class: turns, shifts, the frame of a member axis, polygons and
 * copying. An object keeps a forward matrix and its inverse, twelve numbers each, and the
 * operations have to update the two together. The tests therefore usually map a point forward and
 * take it back again. Where quarter turns or short binary fractions allow it, the tolerance drops
 * to 1e-15 or to zero.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "geometry/TrafoGL.h"

namespace {

constexpr double kPi = 3.14159265359;

// A tolerance of 0.0 demands equality, since EXPECT_NEAR accepts a difference equal to its limit.
void ExpectPoint(const CGLPoint3D& p, double x, double y, double z, double tol = 1e-9) {
    EXPECT_NEAR(p.x, x, tol);
    EXPECT_NEAR(p.y, y, tol);
    EXPECT_NEAR(p.z, z, tol);
}

TEST(Trafo, NewAndResetAreTheIdentity) {
    CTrafoGL t;
    for (int i = 0; i < 12; ++i) {
        // The first nine numbers are a 3 x 3 matrix with its diagonal at 0, 4 and 8; the last
        // three are zero for the identity.
        const double id = (i < 9 && i % 4 == 0) ? 1.0 : 0.0;
        EXPECT_EQ(t.Forward()[i], id) << i;
        EXPECT_EQ(t.Inverse()[i], id) << i;
    }
    t.Translate(1, 2, 3);
    t.Rotate(1, 0, 3);
    t.Reset();
    ExpectPoint(t.TransformPoint(CGLPoint3D(4, 5, 6)), 4, 5, 6, 0.0);
    ExpectPoint(t.InversePoint(CGLPoint3D(4, 5, 6)), 4, 5, 6, 0.0);
}

TEST(Trafo, RotateTurnsCounterClockwiseAboutEachAxis) {
    struct Case {
        int axis;
        CGLPoint3D in, out;
    };
    // The axes follow each other in a cycle: about x, y turns to z; about y, z turns to x; about
    // z, x turns to y. A wrong sign would land on the opposite side.
    const Case cases[] = {{1, {0, 1, 0}, {0, 0, 1}}, {2, {0, 0, 1}, {1, 0, 0}}, {3, {1, 0, 0}, {0, 1, 0}}};
    for (const auto& c : cases) {
        CTrafoGL t;
        // The arguments are sine, cosine and axis number. Passing 1 and 0 gives a quarter turn
        // without the rounding of a computed angle.
        t.Rotate(1.0, 0.0, c.axis);
        const CGLPoint3D p = t.TransformPoint(c.in);
        ExpectPoint(p, c.out.x, c.out.y, c.out.z, 1e-15);
        ExpectPoint(t.InversePoint(p), c.in.x, c.in.y, c.in.z, 1e-15);
    }
    CTrafoGL t;
    t.Rotate(1.0, 0.0, 4); // not an axis: nothing happens
    ExpectPoint(t.TransformPoint(CGLPoint3D(1, 2, 3)), 1, 2, 3, 0.0);
}

TEST(Trafo, TranslationAfterRotationKeepsTheInverseExact) {
    CTrafoGL t;
    t.Rotate(std::sin(0.3), std::cos(0.3), 1);
    t.Rotate(std::sin(-1.1), std::cos(-1.1), 2);
    t.Rotate(std::sin(2.5), std::cos(2.5), 3);
    t.Translate(1.5, -2.0, 4.25);
    t.Translate(0.5, 0.0, -0.25);
    const CGLPoint3D local(0.7, -3.1, 2.2);
    const CGLPoint3D world = t.TransformPoint(local);
    ExpectPoint(t.InversePoint(world), local.x, local.y, local.z, 1e-12);
    // The origin is unmoved by the turns, so it shows the shifts alone: 1.5 + 0.5 = 2, -2 + 0 = -2
    // and 4.25 - 0.25 = 4. Shifts add along the world axes, not the turned ones.
    ExpectPoint(t.TransformPoint(CGLPoint3D()), 2.0, -2.0, 4.0, 1e-12);

    // A rotation after a translation turns the translation too; the inverse follows.
    CTrafoGL u;
    u.Translate(1, 0, 0);
    u.Rotate(1, 0, 3);
    // The shift puts the origin at (1, 0, 0), and the quarter turn about z carries it on to (0, 1,
    // 0).
    ExpectPoint(u.TransformPoint(CGLPoint3D()), 0, 1, 0, 1e-15);
    ExpectPoint(u.InversePoint(u.TransformPoint(local)), local.x, local.y, local.z, 1e-12);
}

// One member from p1 to p2 with its roll in radians, and the same point in member axes and in
// world coordinates, so one row checks both directions.
struct AxisCase {
    const char* name;
    CGLPoint3D p1, p2;
    double roll;
    CGLPoint3D local, world;
};

class SetFromAxis : public ::testing::TestWithParam<AxisCase> {};

TEST_P(SetFromAxis, MapsTheLocalPointAndKeepsAnOrthonormalInvertibleFrame) {
    const auto c = GetParam();
    CTrafoGL t;
    t.SetFromAxis(c.p1, c.p2, c.roll);
    ExpectPoint(t.TransformPoint(c.local), c.world.x, c.world.y, c.world.z);
    ExpectPoint(t.InversePoint(c.world), c.local.x, c.local.y, c.local.z);
    // The local x axis runs from p1 towards p2 and the axes stay orthonormal.
    const double len = c.p1.Distance(c.p2);
    // Coinciding ends give no direction to follow. For NoLength only the shift to p1 remains: (1,
    // 2, 3) + (1, 2, 3) = (2, 4, 6).
    if (len > 1e-6)
        ExpectPoint(t.TransformPoint(CGLPoint3D(len, 0, 0)), c.p2.x, c.p2.y, c.p2.z);
    const double* f = t.Forward();
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            // Each run of three numbers is multiplied with itself and the others: 1 means unit
            // length, 0 means a right angle.
            const double dot =
                f[i * 3] * f[j * 3] + f[i * 3 + 1] * f[j * 3 + 1] + f[i * 3 + 2] * f[j * 3 + 2];
            EXPECT_NEAR(dot, i == j ? 1.0 : 0.0, 1e-12) << i << j;
        }
}

// Length of the inclined member from (0, 0, 0) to (1, 0, 1), so the local point (kR2, 0, 0) is its
// far end.
const double kR2 = std::sqrt(2.0);

// RollBelowTolerance passes only if so small a roll is dropped: applied, 0.9e-6 would move a point
// one unit from the axis by 9e-7, far beyond the 1e-9 allowed. In Vertical, local x points up and
// local z towards -x, so (1, 1, 1) lands at (2 - 1, 3 + 1, 0 + 1) = (1, 4, 1).
INSTANTIATE_TEST_SUITE_P(
    Members, SetFromAxis,
    ::testing::Values(
        AxisCase{"TowardsPlusX", {0, 0, 0}, {1, 0, 0}, 0, {1, 0, 1}, {1, 0, 1}},
        // Half a turn first: local z of a member towards -x points down.
        AxisCase{"TowardsMinusX", {0, 0, 0}, {-1, 0, 0}, 0, {1, 0, 1}, {-1, 0, -1}},
        AxisCase{"TowardsPlusY", {0, 0, 0}, {0, 2, 0}, 0, {1, 1, 1}, {-1, 1, 1}},
        AxisCase{"Vertical", {2, 3, 0}, {2, 3, 4}, 0, {1, 1, 1}, {1, 4, 1}},
        AxisCase{"Inclined", {0, 0, 0}, {1, 0, 1}, 0, {kR2, 0, 0}, {1, 0, 1}},
        AxisCase{"InclinedTowardsMinusX", {1, 1, 1}, {0, 1, 2}, 0, {0, 1, 1}, {1 - 1 / kR2, 2, 1 - 1 / kR2}},
        AxisCase{"RolledQuarterTurn", {1, 1, 1}, {5, 1, 1}, kPi / 2, {0, 1, 0}, {1, 1, 2}},
        AxisCase{"RollBelowTolerance", {1, 1, 1}, {5, 1, 1}, 0.9e-6, {0, 0, 1}, {1, 1, 2}},
        AxisCase{"NoLength", {1, 2, 3}, {1, 2, 3}, 0, {1, 2, 3}, {2, 4, 6}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Trafo, TransformPolyMapsEveryPointAndResultsStayIndependent) {
    CTrafoGL t;
    t.Translate(0, 0, -0.25); // a slab outline lowered by its thickness
    const CGLPoly3D top{CGLPoint3D(0, 0, 3), CGLPoint3D(5, 0, 3), CGLPoint3D(5, 4, 3)};
    const CGLPoly3D bottom = t.TransformPoly(top);
    ASSERT_EQ(bottom.size(), 3);
    ExpectPoint(bottom[2], 5, 4, 2.75, 0.0);

    CTrafoGL u;
    u.SetFromAxis(CGLPoint3D(0, 0, 0), CGLPoint3D(-1, 0, 0), 0);
    // A second transformation runs while bottom is still in use; a result buffer shared between
    // calls would change bottom[0], which is checked again below.
    const CGLPoly3D& second = u.TransformPoly(CGLPoly3D{CGLPoint3D(1, 0, 1)});
    ExpectPoint(second[0], -1, 0, -1);
    ExpectPoint(bottom[0], 0, 0, 2.75, 0.0);
    EXPECT_EQ(t.TransformPoly(CGLPoly3D()).size(), 0);
}

TEST(Trafo, AssignCopiesBothMatricesThroughTheBase) {
    CTrafoGL a;
    a.SetFromAxis(CGLPoint3D(1, 2, 3), CGLPoint3D(4, 6, 3), 0.5);
    CTrafoGLEx ex;
    EXPECT_TRUE(ex.Point() == CGLPoint3D());
    CTrafoGL& base = ex;
    // The call goes through a base reference, but the matrices are read back from the derived
    // object.
    base.assign(a);
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(ex.Forward()[i], a.Forward()[i]);
        EXPECT_EQ(ex.Inverse()[i], a.Inverse()[i]);
    }
    // OpenGL stores a 4 x 4 matrix by columns, so the shift, here the start point (1, 2, 3),
    // stands at 12 to 14.
    double m[16];
    ex.GetGLMatrix(m);
    EXPECT_EQ(m[12], 1.0);
    EXPECT_EQ(m[13], 2.0);
    EXPECT_EQ(m[14], 3.0);
    EXPECT_EQ(m[15], 1.0);
    EXPECT_EQ(m[3], 0.0);
    EXPECT_EQ(m[0], a.Forward()[0]);
}

} // namespace
