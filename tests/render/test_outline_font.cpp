// Glyph lists of the outline font, drawn into a headless context.
#include "headless/OsMesaContext.h"
#include "render/OutlineFont.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

namespace {

constexpr int kSize = 256;
constexpr double kPixelsPerEm = 100.0;
// Liberation Sans has Arial's metrics: em 2048 units, cell height 1854 + 434 =
// 2288 units (the lists' unit, taken as 2048 pixels: 1833 pixels per em);
// digits advance 1139 and the space 569 units, in whole pixels 1019 and 509.
constexpr double kDigitAdvance = 1019.0 / 2048.0;
constexpr double kSpaceAdvance = 509.0 / 2048.0;
// Positions inside the glyphs, measured in em, scaled to the lists' unit.
constexpr double kEm = 1833.0 / 2048.0;

class OutlineFontTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_context.Create(kSize, kSize));
        ASSERT_TRUE(m_font.Create(0.0)) << "no outline font for \"Arial\"";
    }

    // Orthographic view: 1 em = 100 pixels, the pen starts at pixel column
    // 10 on the baseline at row 50 from the bottom; looking along -z.
    static void BeginFrame() {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, kSize, 0, kSize, -1000, 1000);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glTranslated(10, 50, 0);
        glScaled(kPixelsPerEm, kPixelsPerEm, kPixelsPerEm);
        glColor3d(1, 1, 1);
    }

    void DrawText(const COutlineFont& font, const std::string& text) {
        glListBase(font.ListBase());
        glCallLists(static_cast<GLsizei>(text.size()), GL_UNSIGNED_BYTE, text.data());
        glFinish();
    }

    // Lit pixel at em coordinates (x along the text, y up from the baseline).
    bool LitAt(double x, double y) const {
        const int px = static_cast<int>(std::floor(10 + x * kPixelsPerEm));
        const int py = static_cast<int>(std::floor(50 + y * kPixelsPerEm));
        return (m_context.PixelAt(px, kSize - 1 - py) & 0xFF000000u) != 0;
    }

    // Lit pixels in the em box [x0, x1) x [y0, y1).
    int LitIn(double x0, double x1, double y0, double y1) const {
        int count = 0;
        for (int px = static_cast<int>(10 + x0 * kPixelsPerEm); px < static_cast<int>(10 + x1 * kPixelsPerEm);
             ++px)
            for (int py = static_cast<int>(50 + y0 * kPixelsPerEm);
                 py < static_cast<int>(50 + y1 * kPixelsPerEm); ++py)
                count += (m_context.PixelAt(px, kSize - 1 - py) & 0xFF000000u) != 0;
        return count;
    }

    // x translation a glyph list leaves on the modelview matrix, in em.
    double AdvanceOf(unsigned char code) const {
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glLoadIdentity();
        glCallList(m_font.ListBase() + code);
        GLdouble m[16];
        glGetDoublev(GL_MODELVIEW_MATRIX, m);
        glPopMatrix();
        return m[12];
    }

    COsMesaContext m_context;
    COutlineFont m_font;
};

TEST_F(OutlineFontTest, MakesAllListsWithArialAdvances) {
    const GLuint base = m_font.ListBase();
    for (GLuint code = 0; code < 256; ++code)
        ASSERT_TRUE(glIsList(base + code)) << code;
    for (unsigned char digit = '0'; digit <= '9'; ++digit)
        EXPECT_NEAR(AdvanceOf(digit), 0.497559, 1e-6) << digit; // the factor of DrawText3D
    EXPECT_NEAR(AdvanceOf(' '), kSpaceAdvance, 1e-9);
    // Byte codes are Windows-1252: 0x80 is the euro sign, 0xB2 the superscript
    // two of "kN/m²", 0xE4 "ä"; they must have glyphs of their own.
    EXPECT_GT(AdvanceOf(0x80), 0.3);
    EXPECT_GT(AdvanceOf(0xB2), 0.1);
    EXPECT_NEAR(AdvanceOf(0xE4), AdvanceOf('a'), 1e-9);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(OutlineFontTest, EightFillsItsStrokesAndLeavesItsCountersOpen) {
    BeginFrame();
    DrawText(m_font, "8");
    // The glyph's box: about 0.04..0.51 em wide, 0..0.72 em high.
    EXPECT_GT(LitIn(0.0, kDigitAdvance, -0.05, 0.75 * kEm), 800);
    EXPECT_TRUE(LitAt(0.28 * kEm, 0.36 * kEm));  // the waist where the two bowls meet
    EXPECT_TRUE(LitAt(0.07 * kEm, 0.20 * kEm));  // left stroke of the lower bowl
    EXPECT_TRUE(LitAt(0.28 * kEm, 0.67 * kEm));  // top stroke
    EXPECT_FALSE(LitAt(0.28 * kEm, 0.54 * kEm)); // inside the upper counter (a hole)
    EXPECT_FALSE(LitAt(0.28 * kEm, 0.19 * kEm)); // inside the lower counter
    // Nothing beyond the glyph's own cell.
    EXPECT_EQ(LitIn(kDigitAdvance, 2.3, -0.5, 1.5), 0);
    EXPECT_EQ(LitIn(0.0, 2.3, 0.75 * kEm, 1.5), 0);
}

TEST_F(OutlineFontTest, AdvanceMovesTheNextGlyph) {
    BeginFrame();
    DrawText(m_font, "8");
    const int one = LitIn(0.0, kDigitAdvance, -0.05, 0.75);
    BeginFrame();
    DrawText(m_font, "8 8");
    // The second "8" starts one digit and one space further on.
    const double second = kDigitAdvance + kSpaceAdvance;
    EXPECT_NEAR(LitIn(0.0, kDigitAdvance, -0.05, 0.75), one, 0);
    EXPECT_EQ(LitIn(kDigitAdvance, second, -0.5, 1.5), 0); // the space
    EXPECT_NEAR(LitIn(second, second + kDigitAdvance, -0.05, 0.75), one, one * 0.03);
    EXPECT_TRUE(LitAt(second + 0.28 * kEm, 0.36 * kEm));
    EXPECT_FALSE(LitAt(second + 0.28 * kEm, 0.54 * kEm));
    EXPECT_EQ(LitIn(second + kDigitAdvance, 2.3, -0.5, 1.5), 0);
}

TEST_F(OutlineFontTest, CodesWithoutGlyphDrawNothingButAdvance) {
    // 0x81 is left open by Windows-1252, 0x01 is a control code.
    for (const unsigned char code : {0x01, 0x81}) {
        BeginFrame();
        DrawText(m_font, std::string(1, static_cast<char>(code)));
        EXPECT_EQ(LitIn(-0.1, 2.3, -0.5, 1.5), 0) << int{code};
        EXPECT_GT(AdvanceOf(code), 0.0) << int{code};
    }
    BeginFrame();
    DrawText(m_font, "\x80"); // the euro sign is drawn
    EXPECT_GT(LitIn(0.0, 0.6, -0.05, 0.75), 500);
}

// Seen from the front, the side and the back with back faces culled: the
// front face faces +z, the walls run 0..-d, and the back face faces -z.
TEST_F(OutlineFontTest, ExtrusionAddsWallsAndBackFace) {
    COutlineFont deep;
    ASSERT_TRUE(deep.Create(0.3));
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glEnable(GL_DEPTH_TEST);
    struct View {
        const char* name;
        double turnY; // degrees about y, around the glyph's centre line
        bool flatLit; // a flat glyph shows from here
        bool deepLit;
        double probeX; // where to look, in em after the turn
        double probeY;
    };
    // Turned 90 degrees about y, the depth z becomes x', so the walls cover
    // x' in [-0.3, 0]; turned 180 degrees, the back shows (mirrored glyph).
    const View views[] = {
        {"front", 0.0, true, true, 0.28 * kEm, 0.36 * kEm},
        {"side", 90.0, false, true, -0.15, 0.36 * kEm},
        {"back", 180.0, false, true, -0.28 * kEm, 0.36 * kEm},
    };
    for (const View& view : views) {
        for (const bool extruded : {false, true}) {
            BeginFrame();
            glTranslated(1.0, 0.0, 0.0); // room on both sides of the turn axis
            glRotated(view.turnY, 0.0, 1.0, 0.0);
            DrawText(extruded ? deep : m_font, "8");
            EXPECT_EQ(LitAt(1.0 + view.probeX, view.probeY), extruded ? view.deepLit : view.flatLit)
                << view.name << (extruded ? " extruded" : " flat");
        }
    }
    // The back face keeps the counters open too.
    BeginFrame();
    glTranslated(1.0, 0.0, 0.0);
    glRotated(180.0, 0.0, 1.0, 0.0);
    DrawText(deep, "8");
    EXPECT_FALSE(LitAt(1.0 - 0.28 * kEm, 0.54 * kEm));
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
}

TEST_F(OutlineFontTest, NegativeOrOddDepthGivesFlatGlyphs) {
    for (const double depth : {-1.0, -1e-7, 1e-9, std::nan("")}) {
        COutlineFont font;
        ASSERT_TRUE(font.Create(depth)) << depth;
        BeginFrame();
        glRotated(90.0, 0.0, 1.0, 0.0);
        glTranslated(0.0, 0.0, -0.3); // flat glyph seen edge-on: nothing
        DrawText(font, "8");
        EXPECT_EQ(LitIn(-0.5, 1.0, -0.5, 1.5), 0) << depth;
    }
}

TEST_F(OutlineFontTest, MissingFontOrContextGivesNoLists) {
    const std::string notAFont = std::string(KORVANE_SOURCE_DIR) + "/README.md";
    for (const std::string& path : {std::string("/nonexistent/korvane.ttf"), notAFont}) {
        EXPECT_EQ(CreateOutlineFontLists(0.0, path), 0u) << path;
        COutlineFont font;
        EXPECT_FALSE(font.Create(0.0, path));
        EXPECT_EQ(font.ListBase(), 0u);
    }
    EXPECT_EQ(CreateOutlineFontLists(0.0, FindOutlineFontFile("Arial"), -1), 0u);
    // The lists of a failed attempt are not left behind: the next ones follow
    // right after the ones already made.
    const GLuint next = glGenLists(1);
    EXPECT_EQ(next, m_font.ListBase() + 256);
    glDeleteLists(next, 1);
}

TEST(OutlineFont, MakingListsLeavesMatrixNormalAndModeAlone) {
    COsMesaContext context(8, 8);
    ASSERT_TRUE(context.IsValid());
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glTranslated(0.25, 0.5, 0.0);
    glNormal3d(0.6, 0.8, 0.0);
    COutlineFont font;
    ASSERT_TRUE(font.Create(0.1));
    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_PROJECTION);
    GLdouble m[16];
    glGetDoublev(GL_PROJECTION_MATRIX, m);
    EXPECT_DOUBLE_EQ(m[12], 0.25);
    EXPECT_DOUBLE_EQ(m[13], 0.5);
    glGetDoublev(GL_MODELVIEW_MATRIX, m);
    EXPECT_DOUBLE_EQ(m[12], 0.0);
    GLfloat normal[3];
    glGetFloatv(GL_CURRENT_NORMAL, normal);
    EXPECT_FLOAT_EQ(normal[0], 0.6f);
    EXPECT_FLOAT_EQ(normal[2], 0.0f);
}

TEST(OutlineFont, NoListsWithoutCurrentContext) {
    COsMesaContext context(8, 8);
    ASSERT_TRUE(context.IsValid());
    context.Destroy();
    EXPECT_EQ(CreateOutlineFontLists(0.0), 0u);
}

TEST(OutlineFont, OwnerDeletesItsListsAndHandsThemOver) {
    COsMesaContext context(8, 8);
    ASSERT_TRUE(context.IsValid());
    const std::string file = FindOutlineFontFile("Arial");
    ASSERT_FALSE(file.empty());
    EXPECT_TRUE(std::filesystem::exists(file));

    GLuint base = 0;
    {
        COutlineFont font;
        ASSERT_TRUE(font.Create(0.0, file));
        base = font.ListBase();
        COutlineFont moved(std::move(font));
        EXPECT_EQ(font.ListBase(), 0u);
        EXPECT_EQ(moved.ListBase(), base);
        EXPECT_TRUE(glIsList(base + 255));
    }
    EXPECT_FALSE(glIsList(base));
    EXPECT_FALSE(glIsList(base + 255));

    COutlineFont font;
    ASSERT_TRUE(font.Create(0.0));
    const GLuint kept = font.Detach();
    font.Release();
    EXPECT_TRUE(glIsList(kept + 65));
    DeleteOutlineFontLists(kept);
    EXPECT_FALSE(glIsList(kept + 65));
}

} // namespace
