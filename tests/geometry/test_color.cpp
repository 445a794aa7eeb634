/*
 * Checks the conversion between packed 24-bit colour values and components held as doubles,
 * together with the fixed colour tables and the variant that carries an alpha value. The tests
 * build a colour, change or convert it, and pass it to one helper that compares the three
 * components within 1e-12. Packed results are compared exactly, since a change of one bit is
 * already another colour.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "geometry/ColorGL.h"

namespace {

void ExpectColor(const COLOR_GL& c, double r, double g, double b) {
    EXPECT_NEAR(c.r, r, 1e-12);
    EXPECT_NEAR(c.g, g, 1e-12);
    EXPECT_NEAR(c.b, b, 1e-12);
}

TEST(Color, FromColourValueAndBack) {
    // Red sits in the lowest byte and blue in the third: 0x00FF8000 splits into red 0x00, green
    // 0x80 = 128 and blue 0xFF = 255, each divided by 255.
    const CColorGL c(DWORD{0x00FF8000});
    ExpectColor(c, 0.0, 128.0 / 255.0, 1.0);
    EXPECT_EQ(c.GetRGB(), 0x00FF8000u);
    // The top byte is ignored.
    EXPECT_EQ(CColorGL(DWORD{0xAB123456}).GetRGB(), 0x00123456u);
}

TEST(Color, EveryByteValueSurvivesTheRoundTrip) {
    for (DWORD v = 0; v < 256; ++v) {
        // Because 7 is odd, v * 7 modulo 256 also takes each byte value once, so all three
        // channels cover 0..255. For v = 100 they hold 100, 155 and 188.
        const DWORD rgb = v | ((255 - v) << 8) | (((v * 7) & 0xFF) << 16);
        CColorGL c;
        c.SetFromRGB(rgb);
        ASSERT_EQ(c.GetRGB(), rgb) << v;
    }
}

// Truncation shows at 0.999 * 255 = 254.745, which becomes 254 (0xFE) where rounding would give
// 255. Likewise -0.5 gives -127.5, cut to -127, whose low byte is 129.
TEST(Color, ToColourValueTruncates) {
    EXPECT_EQ(CColorGL(1.0, 0.999, 0.0).GetRGB(), 0x0000FEFFu);
    // Components outside 0..1 keep their low 8 bits and never fault.
    EXPECT_EQ(CColorGL(2.0, 0.0, 0.0).GetRGB(), 510u & 0xFFu);
    // Negative components wrap like the low byte of a two's-complement integer;
    // non-finite ones give 0 instead of faulting.
    EXPECT_EQ(CColorGL(-0.5, 0.0, 0.0).GetRGB(), 129u);
    EXPECT_EQ(CColorGL(std::nan(""), 1.0, 0.0).GetRGB(), 0x0000FF00u);
}

TEST(Color, InverseComplementsEachByte) {
    EXPECT_EQ(CColorGL::InverseRGB(0x12345678u), 0x00CBA987u);
    CColorGL c(0.25, 0.5, 0.75);
    // The call through an object must leave that object's own colour alone, which the next check
    // confirms.
    EXPECT_EQ(c.InverseRGB(0x00000000u), 0x00FFFFFFu);
    ExpectColor(c, 0.25, 0.5, 0.75);
}

TEST(Color, EqualityWithinOneMillionth) {
    const CColorGL c(0.5, 0.5, 0.5);
    // Two components are off by 0.9e-6 at once, so the limit applies to each component and not to
    // their sum.
    EXPECT_TRUE(c == CColorGL(0.5 + 0.9e-6, 0.5, 0.5 - 0.9e-6));
    EXPECT_FALSE(c == CColorGL(0.5, 0.5 + 1.1e-6, 0.5));
    EXPECT_TRUE(c != CColorGL(0.5, 0.5, 0.6));
}

TEST(Color, PaletteHasSixteenEntriesAndBlackBeyond) {
    const double expected[16][3] = {{0, 0, 0},       {0, 0, 0.5},   {0, 0.5, 0},   {0, 0.5, 0.5},
                                    {0.5, 0, 0},     {0.5, 0, 0.5}, {0.5, 0.5, 0}, {0.75, 0.75, 0.75},
                                    {0.5, 0.5, 0.5}, {0, 0, 1},     {0, 1, 0},     {0, 1, 1},
                                    {1, 0, 0},       {1, 0, 1},     {1, 1, 0},     {1, 1, 1}};
    for (unsigned short i = 0; i < 16; ++i)
        ExpectColor(CColorGL::GetColorGL(i), expected[i][0], expected[i][1], expected[i][2]);
    ExpectColor(CColorGL::GetColorGL(static_cast<unsigned short>(16)), 0, 0, 0);
    ExpectColor(CColorGL::GetColorGL(static_cast<unsigned short>(65535)), 0, 0, 0);
}

struct MatCase {
    const char* name;
    DWORD type;
    double mat[3];
    double envelope[3];
};

class MaterialColours : public ::testing::TestWithParam<MatCase> {};

// Types 1, 7, 8 and 0xFFFFFFFF differ between the tables, so they prove that the second setter
// overwrites the first result. The start colour matches no row.
TEST_P(MaterialColours, BothTables) {
    const auto m = GetParam();
    CColorGL c(0.1, 0.2, 0.3);
    c.SetMatColor(m.type);
    ExpectColor(c, m.mat[0], m.mat[1], m.mat[2]);
    c.SetMatColorEnvelope(m.type);
    ExpectColor(c, m.envelope[0], m.envelope[1], m.envelope[2]);
}

INSTANTIATE_TEST_SUITE_P(
    Types, MaterialColours,
    ::testing::Values(MatCase{"Type0", 0, {0.85, 0.85, 0.85}, {0.85, 0.85, 0.85}},
                      MatCase{"Type1", 1, {160 / 255.0, 170 / 255.0, 193 / 255.0}, {0.85, 0.85, 0.85}},
                      MatCase{"Type2", 2, {0.5, 0.5, 0.925}, {0.5, 0.5, 0.925}},
                      MatCase{"Type3", 3, {1, 1, 0.75}, {1, 1, 0.75}},
                      MatCase{"Type4", 4, {0.75, 0.5, 0.75}, {0.75, 0.5, 0.75}},
                      MatCase{"Type5", 5, {0.95, 0.95, 0.95}, {0.95, 0.95, 0.95}},
                      MatCase{"Type6", 6, {1, 0.6, 0.6}, {1, 0.6, 0.6}},
                      MatCase{"Unknown7", 7, {0.63, 0.67, 0.76}, {0.85, 0.85, 0.85}},
                      MatCase{"Unknown8", 8, {0.63, 0.67, 0.76}, {0.85, 0.85, 0.85}},
                      MatCase{"Type9", 9, {0.75, 0.95, 0.75}, {0.75, 0.95, 0.75}},
                      MatCase{"UnknownMax", 0xFFFFFFFFu, {0.63, 0.67, 0.76}, {0.85, 0.85, 0.85}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Color, ScaleDoesNotClampAndResetIsBlack) {
    CColorGL c(0.5, 0.8, 1.0);
    c.Scale(2.0);
    ExpectColor(c, 1.0, 1.6, 2.0);
    c.reset();
    ExpectColor(c, 0, 0, 0);
}

TEST(ColorAlpha, DefaultsConstructorsAndPreset) {
    const CColorGLt none;
    ExpectColor(none, 0, 0, 0);
    EXPECT_EQ(none.Alpha(), 1.0);
    EXPECT_EQ(CColorGLt(COLOR_GL{0.1, 0.2, 0.3}).Alpha(), 1.0);
    EXPECT_EQ(CColorGLt(CColorGL(0.1, 0.2, 0.3)).Alpha(), 1.0);
    CColorGLt t(CColorGL(0.1, 0.2, 0.3), 0.35);
    EXPECT_EQ(t.Alpha(), 0.35);
    CColorGLt u(174 / 255.0, 4 / 255.0, 87 / 255.0, 0.65);
    // All four values of u differ from t beforehand, so the checks show that assign copies alpha
    // along with the colour, while preset later resets alpha alone.
    u.assign(t);
    ExpectColor(u, 0.1, 0.2, 0.3);
    EXPECT_EQ(u.Alpha(), 0.35);
    u.preset();
    EXPECT_EQ(u.Alpha(), 1.0);
    ExpectColor(u, 0.1, 0.2, 0.3);
}

} // namespace
