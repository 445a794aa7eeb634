#include "headless/OsMesaContext.h"
#include "headless/PngWriter.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr std::uint32_t kRed = 0xFF0000FF;
constexpr std::uint32_t kBlue = 0x0000FFFF;

// Reads a PNG back as RGBA rows from the top; empty on failure.
std::vector<std::uint8_t> ReadPng(const std::string& path, int& width, int& height) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    std::vector<std::uint8_t> pixels;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return pixels;
    image.format = PNG_FORMAT_RGBA;
    pixels.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr))
        pixels.clear();
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    png_image_free(&image);
    return pixels;
}

std::string TempPath(const char* name) {
    return (std::filesystem::temp_directory_path() / name).string();
}

// Clears to blue and draws a red triangle over the left half (through GLU's
// projection and plain GL calls) plus a GLU disk in the upper right.
void DrawScene(int width, int height) {
    glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluOrtho2D(0.0, width, 0.0, height);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glColor3f(1.0f, 0.0f, 0.0f);
    glBegin(GL_TRIANGLES);
    glVertex2f(0.0f, 0.0f);
    glVertex2f(static_cast<float>(width) / 2, 0.0f);
    glVertex2f(0.0f, static_cast<float>(height));
    glEnd();
    // A GLU quadric issues its own GL calls from inside libGLU.
    glColor3f(0.0f, 1.0f, 0.0f);
    GLUquadric* quadric = gluNewQuadric();
    glTranslatef(static_cast<float>(width) * 0.75f, static_cast<float>(height) * 0.75f, 0.0f);
    gluDisk(quadric, 0.0, 8.0, 24, 1);
    gluDeleteQuadric(quadric);
    glFinish();
}

} // namespace

TEST(OsMesaContext, GlAndGluCallsDrawIntoTheBufferTopDown) {
    // libGL and libOpenGL (GLVND, the latter through GLU) are loaded in this
    // process and export gl* as well; the process-wide glClear must be OSMesa's.
    void* gl = dlopen("libGL.so.1", RTLD_NOW | RTLD_NOLOAD);
    void* openGl = dlopen("libOpenGL.so.0", RTLD_NOW | RTLD_NOLOAD);
    void* osMesa = dlopen("libOSMesa.so.8", RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(gl, nullptr);
    ASSERT_NE(openGl, nullptr);
    ASSERT_NE(osMesa, nullptr);
    EXPECT_EQ(dlsym(RTLD_DEFAULT, "glClear"), dlsym(osMesa, "glClear"));
    EXPECT_NE(dlsym(RTLD_DEFAULT, "glClear"), dlsym(gl, "glClear"));
    EXPECT_NE(dlsym(RTLD_DEFAULT, "glClear"), dlsym(openGl, "glClear"));
    dlclose(gl);
    dlclose(openGl);
    dlclose(osMesa);

    COsMesaContext context;
    ASSERT_TRUE(context.Create(64, 48));
    EXPECT_EQ(context.Width(), 64);
    EXPECT_EQ(context.Height(), 48);
    GLint depthBits = 0;
    GLint stencilBits = 0;
    glGetIntegerv(GL_DEPTH_BITS, &depthBits);
    glGetIntegerv(GL_STENCIL_BITS, &stencilBits);
    EXPECT_GE(depthBits, 24);
    EXPECT_GE(stencilBits, 8);

    DrawScene(64, 48);
    // The triangle's right angle is at the bottom left; top-down rows put it at the last row.
    EXPECT_EQ(context.PixelAt(2, 46), kRed);
    EXPECT_EQ(context.PixelAt(0, 2), kRed);    // top-left corner: the triangle's upper tip
    EXPECT_EQ(context.PixelAt(40, 46), kBlue); // right of the triangle's base
    EXPECT_EQ(context.PixelAt(30, 2), kBlue);  // above the hypotenuse
    EXPECT_EQ(context.PixelAt(48, 12), 0x00FF00FFu);
    EXPECT_EQ(context.PixelAt(-1, 0), 0u);
    EXPECT_EQ(context.PixelAt(64, 0), 0u);

    const std::vector<std::uint8_t> rows = context.ReadPixels();
    ASSERT_EQ(rows.size(), 64u * 48u * 4u);
    const auto at = [&](int x, int y) {
        const std::uint8_t* p = &rows[(static_cast<std::size_t>(y) * 64 + static_cast<std::size_t>(x)) * 4];
        return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
    };
    EXPECT_EQ(at(2, 46), kRed);
    EXPECT_EQ(at(40, 46), kBlue);
    EXPECT_EQ(at(48, 12), 0x00FF00FFu);
}

TEST(OsMesaContext, DepthBufferHidesFartherPolygon) {
    COsMesaContext context(16, 16);
    ASSERT_TRUE(context.IsValid());
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    const auto quad = [](float z, float r, float g) {
        glColor3f(r, g, 0.0f);
        glBegin(GL_QUADS);
        glVertex3f(-1, -1, z);
        glVertex3f(1, -1, z);
        glVertex3f(1, 1, z);
        glVertex3f(-1, 1, z);
        glEnd();
    };
    quad(-0.5f, 1.0f, 0.0f); // near (the default projection looks along -z; smaller z is nearer in depth)
    quad(0.5f, 0.0f, 1.0f);  // far, drawn later
    glFinish();
    EXPECT_EQ(context.PixelAt(8, 8), kRed);
}

TEST(OsMesaContext, TwoContextsKeepTheirOwnPixels) {
    COsMesaContext first(8, 8);
    COsMesaContext second(8, 8);
    ASSERT_TRUE(first.IsValid() && second.IsValid());
    ASSERT_TRUE(first.MakeCurrent());
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glFinish();
    ASSERT_TRUE(second.MakeCurrent());
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glFinish();
    EXPECT_EQ(first.PixelAt(3, 3), kRed);
    EXPECT_EQ(second.PixelAt(3, 3), kBlue);
}

TEST(OsMesaContext, RejectsBadSizesAndEmptyContext) {
    COsMesaContext context;
    EXPECT_FALSE(context.IsValid());
    EXPECT_FALSE(context.MakeCurrent());
    EXPECT_TRUE(context.ReadPixels().empty());
    EXPECT_FALSE(context.SavePng(TempPath("korvane_never.png")));
    for (const auto& [w, h] : {std::pair{0, 10}, std::pair{10, 0}, std::pair{-5, 5}, std::pair{1 << 20, 4}}) {
        EXPECT_FALSE(context.Create(w, h)) << w << " x " << h;
        EXPECT_FALSE(context.IsValid());
    }
    // A failed Create leaves nothing behind; a good one works afterwards.
    EXPECT_TRUE(context.Create(4, 4));
    context.Destroy();
    EXPECT_FALSE(context.IsValid());
    EXPECT_EQ(context.Width(), 0);
}

TEST(PngWriter, ContextPictureRoundTripsThroughLibpng) {
    COsMesaContext context(32, 24);
    ASSERT_TRUE(context.IsValid());
    DrawScene(32, 24);
    const std::string path = TempPath("korvane_osmesa_test.png");
    ASSERT_TRUE(context.SavePng(path));
    int width = 0;
    int height = 0;
    const std::vector<std::uint8_t> back = ReadPng(path, width, height);
    EXPECT_EQ(width, 32);
    EXPECT_EQ(height, 24);
    EXPECT_EQ(back, context.ReadPixels());
    std::remove(path.c_str());
}

TEST(PngWriter, RgbWithStrideAndFailures) {
    // 2 x 2 RGB pixels in rows of 8 bytes (2 bytes of padding).
    const std::uint8_t rgb[] = {255, 0, 0, 0, 255, 0, 9, 9, 0, 0, 255, 255, 255, 255, 9, 9};
    const std::string path = TempPath("korvane_rgb_test.png");
    ASSERT_TRUE(WritePngRgb(path, 2, 2, rgb, 8));
    int width = 0;
    int height = 0;
    const std::vector<std::uint8_t> back = ReadPng(path, width, height);
    const std::vector<std::uint8_t> expected = {255, 0, 0,   255, 0,   255, 0,   255,
                                                0,   0, 255, 255, 255, 255, 255, 255};
    EXPECT_EQ(back, expected);
    std::remove(path.c_str());

    EXPECT_FALSE(WritePngRgb(path, 2, 2, rgb, 5)); // stride shorter than a row
    EXPECT_FALSE(WritePngRgba(path, 0, 2, rgb));
    EXPECT_FALSE(WritePngRgba(path, 2, 2, nullptr));
    EXPECT_FALSE(WritePngRgba("/nonexistent-dir/x.png", 1, 1, rgb));
    EXPECT_FALSE(std::filesystem::exists("/nonexistent-dir/x.png"));
}

TEST(PngWriter, OpaqueDropsTheFramesAlpha) {
    // What blending leaves in the alpha channel must not make the picture see-through.
    const std::uint8_t rgba[] = {10, 20, 30, 0,   40, 50, 60, 128, 9, 9, 9, 9,
                                 70, 80, 90, 255, 1,  2,  3,  4,   7, 7, 7, 7};
    const std::string path = TempPath("korvane_opaque_test.png");
    ASSERT_TRUE(WritePngOpaque(path, 2, 2, rgba, 12)); // rows of 12 bytes, 4 of padding
    int width = 0;
    int height = 0;
    const std::vector<std::uint8_t> back = ReadPng(path, width, height);
    const std::vector<std::uint8_t> expected = {10, 20, 30, 255, 40, 50, 60, 255,
                                                70, 80, 90, 255, 1,  2,  3,  255};
    EXPECT_EQ(back, expected);
    std::remove(path.c_str());
    EXPECT_FALSE(WritePngOpaque(path, 2, 2, rgba, 7)); // stride shorter than a row
}
