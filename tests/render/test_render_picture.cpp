// Text glyphs on pixels, and a picture of the primitives for a person to look
// at: build/render_primitives.png (a textured wall piece, a marked transparent
// box, a lit cylinder, a load label and the axis cross with its labels).

#include "RenderTestSupport.h"

#include "render/BuildDrawGL.h"
#include "render/OutlineFont.h"
#include "render/Primitives.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#ifndef KORVANE_BINARY_DIR
#define KORVANE_BINARY_DIR "."
#endif

using rtest::CGLFixture;

namespace {

using TextTest = CGLFixture;

TEST_F(TextTest, GlyphsCoverPixelsLeftOfTheAnchorForDirectionOne) {
    COutlineFont font;
    ASSERT_TRUE(font.Create(0.0)) << "no outline font";
    glRotated(-90.0, 1.0, 0.0, 0.0); // model z up the window: the glyphs stand in the xz plane
    const CGLPoint3D pos(236, 0, 100);
    const CGLPoint3D anchor = DrawText3D(1, font.ListBase(), "888", pos, CColorGL(0, 0, 0), 4.0, 60.0);
    const double width = 60.0 * kGlyphAdvance * 3;
    EXPECT_NEAR(anchor.x, 236 - width - 4.0, 1e-9);
    int left = 0, right = 0;
    for (int y = 90; y < 160; ++y)
        for (int x = 0; x < rtest::kSize; ++x) {
            if (Pixel(x, y) == 0xFFFFFFFFu)
                continue;
            (x < 236 ? left : right)++;
        }
    EXPECT_GT(left, 600); // three digits, each about 30 x 43 pixels with its strokes
    EXPECT_EQ(right, 0);  // nothing beyond the position
    // List base 0: nothing drawn at all.
    glClear(GL_COLOR_BUFFER_BIT);
    DrawText3D(1, 0, "888", pos, CColorGL(0, 0, 0), 4.0, 60.0);
    EXPECT_EQ(Pixel(200, 120), 0xFFFFFFFFu);
}

TEST_F(TextTest, AxisCrossLabelsAreDrawnWithAFont) {
    COutlineFont font;
    ASSERT_TRUE(font.Create(0.0));
    const auto without = rtest::RecordFeedback([] { DrawAxisCross(60.0, 1.0, 0); });
    const auto with = rtest::RecordFeedback([&] { DrawAxisCross(60.0, 1.0, font.ListBase()); });
    EXPECT_GT(with.size(), without.size() + 10); // the glyph triangles of x, y and z
}

// Where a model point lands in the window.
void Project(double x, double y, double z, int& wx, int& wy) {
    GLdouble mv[16], pr[16];
    GLint vp[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, mv);
    glGetDoublev(GL_PROJECTION_MATRIX, pr);
    glGetIntegerv(GL_VIEWPORT, vp);
    GLdouble ox = 0, oy = 0, oz = 0;
    gluProject(x, y, z, mv, pr, vp, &ox, &oy, &oz);
    wx = static_cast<int>(ox);
    wy = static_cast<int>(oy);
}

TEST(RenderPicture, PrimitivesPicture) {
    constexpr int W = 640, H = 480;
    COsMesaContext ctx;
    ASSERT_TRUE(ctx.Create(W, H));
    COutlineFont font;
    ASSERT_TRUE(font.Create(0.0));

    CBuildDrawGL r;
    r.InitDisplayLists();
    ASSERT_TRUE(r.LoadTextureImages());
    r.SetFontListBase(font.ListBase());

    glClearColor(0.92f, 0.94f, 0.97f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(35.0, static_cast<double>(W) / H, 0.5, 100.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(5.0, -7.0, 4.2, 1.8, 1.0, 1.1, 0.0, 0.0, 1.0);

    // A masonry wall piece, 4 m long, 2.6 m high, 0.24 m thick: brick texture
    // on its faces, the shaded mantle under it.
    const CGLPoly3D lower{CGLPoint3D(-1, 2, 0), CGLPoint3D(3, 2, 0), CGLPoint3D(3, 2.24, 0),
                          CGLPoint3D(-1, 2.24, 0), CGLPoint3D(-1, 2, 0)};
    CGLPoly3D upper = lower;
    for (auto& p : upper.VecPoly())
        p.z = 2.6;
    glDisable(GL_LIGHTING);
    r.DrawBuildingBeam(lower, upper, 6, 1.0);
    bool concrete = false, masonry = false;
    ASSERT_TRUE(r.SelectTextureImage(6, concrete, masonry));
    ASSERT_TRUE(masonry);
    glColor3d(1.0, 1.0, 1.0);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -1.0f);
    r.MakeTextur(lower, upper);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_TEXTURE_2D);

    // A lit concrete cylinder (round column) and a marked transparent box in front.
    r.DrawCircleColumn(0.35, CGLLine3D(CGLPoint3D(4.2, 0.5, 0), CGLPoint3D(4.2, 0.5, 2.6)), 0,
                       CColorGLt(160 / 255.0, 170 / 255.0, 193 / 255.0, 1.0));
    glDepthMask(GL_FALSE); // the wall shows through the marked box
    r.DrawRectColumnPhi_Marked(1.2, 0.8, CGLLine3D(CGLPoint3D(1.4, 0.2, 0), CGLPoint3D(1.4, 0.2, 1.8)), 0,
                               0.3);
    glDepthMask(GL_TRUE);

    // A load value label and the axis cross with its labels at the origin.
    glDisable(GL_LIGHTING);
    DrawText3D(1, r.FontListBase(), FormatLoadValue(-12.5, true), CGLPoint3D(3.0, 2.0, 2.9),
               CColorGL(0.6, 0, 0), 0.0, 0.35);
    r.SetMaterialAndLightingFra();
    DrawAxisCross(1.2, 1.4, r.FontListBase());
    glDisable(GL_LIGHTING);
    glFinish();

    // Something of each piece reached the pixels.
    auto pixel = [&](double x, double y, double z) {
        int wx = 0, wy = 0;
        Project(x, y, z, wx, wy);
        return ctx.PixelAt(wx, H - 1 - wy);
    };
    const std::uint32_t background = ctx.PixelAt(2, 2);
    const std::uint32_t wall = pixel(0.0, 2.0, 2.2);
    EXPECT_NE(wall, background);
    EXPECT_GT((wall >> 24) & 0xFF, (wall >> 16) & 0xFF) << "brick red over green";
    EXPECT_NE(pixel(4.2, 0.5 - 0.35, 1.3), background);
    const std::uint32_t box = pixel(1.4, 0.2 - 0.4, 0.9);
    EXPECT_NE(box, background);
    EXPECT_GT((box >> 24) & 0xFF, (box >> 8) & 0xFF) << "mark colour is red-violet";

    const std::string path = std::string(KORVANE_BINARY_DIR) + "/render_primitives.png";
    ASSERT_TRUE(ctx.SavePng(path));
    EXPECT_TRUE(std::filesystem::exists(path));
    std::printf("picture: %s\n", path.c_str());
}

} // namespace
