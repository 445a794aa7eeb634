/*
 * Checks two free functions of the renderer without opening a window: one turns a load value into
 * label text, the other turns three points into an arc of line points. The label tests set a
 * numeric locale first and compare whole strings, since separator, rounding, dropped zeros and
 * sign all show in the text. The arc tests compare with cosine and sine, and also cover input that
 * gives no arc.
 */
#include "RenderTestSupport.h"

#include "render/Primitives.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <string>

namespace {

using rtest::NumericLocale;

const std::string kUnit = " kN/m\xB2"; // Windows-1252 superscript two

TEST(FormatLoadValue, GermanLocale) {
    NumericLocale de("de_DE.UTF-8");
    ASSERT_TRUE(de.Ok()) << "locale de_DE.UTF-8 missing";
    struct Case {
        double value;
        bool unit;
        const char* text;
    };
    // Values are rounded to two decimals before trailing zeros go: 0.126 becomes 0,13, and -0.004
    // becomes 0,00 and then 0. Only zeros behind the comma are dropped, so 100 keeps its own, and
    // thousands are not grouped.
    const Case cases[] = {
        {-3.5, true, "3,5"}, // the sign is dropped
        {0.0, false, "0"},   // 0,00 loses its zeros, then the comma
        {10.0, false, "10"},
        {12.5, false, "12,5"},
        {12.0, false, "12"},
        {100.0, false, "100"},
        {0.126, false, "0,13"},
        {-0.004, false, "0"},
        {1234567.891, false, "1234567,89"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatLoadValue(c.value, c.unit), std::string(c.text) + (c.unit ? kUnit : "")) << c.value;
}

TEST(FormatLoadValue, CLocale) {
    NumericLocale c("C");
    ASSERT_TRUE(c.Ok());
    EXPECT_EQ(FormatLoadValue(-3.5, true), "3.5" + kUnit);
    EXPECT_EQ(FormatLoadValue(0.0, false), "0");
    EXPECT_EQ(FormatLoadValue(10.0, false), "10"); // no point left hanging
    EXPECT_EQ(FormatLoadValue(10.0, true), "10" + kUnit);
    EXPECT_EQ(FormatLoadValue(2.25, false), "2.25");
    EXPECT_EQ(FormatLoadValue(1e300, false).substr(0, 4), "1000"); // wider than the field: still whole
}

TEST(ArcThroughThreePoints, HalfCircleCounterClockwise) {
    // y and z are the plane coordinates: (1, 0), (0, 1), (-1, 0) around (0, 0).
    CGLPoly3D arc;
    arc.append(CGLPoint3D(9, 9, 9)); // emptied first
    ASSERT_TRUE(ArcThroughThreePoints(CGLPoint3D(5, 1, 0), CGLPoint3D(5, 0, 1), CGLPoint3D(5, -1, 0), arc));
    // 25 points make 24 steps, here 180 / 24 = 7.5 degrees each. The common x of 5 does not enter
    // the result.
    ASSERT_EQ(arc.size(), 25);
    for (int i = 0; i < 25; ++i) {
        const double a = 3.14159265359 * i / 24.0;
        EXPECT_NEAR(arc[i].x, std::cos(a), 1e-9) << i;
        EXPECT_NEAR(arc[i].y, std::sin(a), 1e-9) << i;
        EXPECT_DOUBLE_EQ(arc[i].z, 0.0);
    }
}

TEST(ArcThroughThreePoints, CrossesZeroAngleAndRejectsCollinearPoints) {
    // From 270 degrees to 90 degrees counter-clockwise through 0, centre (2, 3), radius 2.
    CGLPoly3D arc;
    ASSERT_TRUE(ArcThroughThreePoints(CGLPoint3D(0, 2, 1), CGLPoint3D(0, 4, 3), CGLPoint3D(0, 2, 5), arc));
    ASSERT_EQ(arc.size(), 25);
    EXPECT_NEAR(arc[0].x, 2.0, 1e-9);
    EXPECT_NEAR(arc[0].y, 1.0, 1e-9);
    EXPECT_NEAR(arc[12].x, 4.0, 1e-9); // halfway: angle 0
    EXPECT_NEAR(arc[12].y, 3.0, 1e-9);
    EXPECT_NEAR(arc[24].x, 2.0, 1e-9);
    EXPECT_NEAR(arc[24].y, 5.0, 1e-9);

    arc.append(CGLPoint3D());
    // The three points lie on one line, so no circle exists. The arc still holds points from
    // above; size 0 shows that a failed call empties it too.
    EXPECT_FALSE(ArcThroughThreePoints(CGLPoint3D(0, 0, 0), CGLPoint3D(0, 1, 1), CGLPoint3D(0, 2, 2), arc));
    EXPECT_EQ(arc.size(), 0);
    EXPECT_FALSE(ArcThroughThreePoints(CGLPoint3D(0, 1, 1), CGLPoint3D(0, 1, 1), CGLPoint3D(0, 3, 1), arc));
}

} // namespace
