/*
 * Drives the renderer's lighting set-ups, the bitmap decoder and the wall textures, then compares
 * what OpenGL or the decoder reports with fixed numbers. GL state belongs to the context and
 * outlasts a renderer object, so the tests force switches to the opposite value before a call that
 * should change them. Bitmaps are built byte by byte in memory, decoded into a CTextureImage and,
 * in the texture tests, put into a renderer's image slots before binding or selecting. Texture
 * coordinates come from feedback mode, where vertices are recorded instead of drawn; the last test
 * reads real pixels.
 */
#include "RenderTestSupport.h"

#include "render/BuildDrawGL.h"
#include "render/TextureImage.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

using rtest::CGLFixture;
using rtest::RecordFeedback;

namespace {

using LightingTest = CGLFixture;

// Position queries return eye coordinates, that is, the position after the modelview matrix in
// force when the light was placed. Four floats hold the longest answer, a position or a colour.
std::array<float, 4> LightParam(GLenum light, GLenum pname) {
    std::array<float, 4> v{};
    glGetLightfv(light, pname, v.data());
    return v;
}

// Compares the first three components; a caller that cares about the fourth, such as the w of a
// position, checks it itself.
void ExpectRGB(const std::array<float, 4>& v, float r, float g, float b, const char* what) {
    EXPECT_NEAR(v[0], r, 1e-6) << what;
    EXPECT_NEAR(v[1], g, 1e-6) << what;
    EXPECT_NEAR(v[2], b, 1e-6) << what;
}

// Runs the five set-ups in one GL context, so what one case switches on would still be on for the
// next without the reset at the top of the loop.
TEST_F(LightingTest, SetUpsEnableTheirLightsAndMaterial) {
    struct Case {
        const char* name;
        std::function<void(const CBuildDrawGL&)> call;
        std::vector<GLenum> on;
        std::vector<GLenum> off;
        // One number stands for red, green and blue of the specular colour, since the expected
        // colours are all grey.
        float specular, shininess;
    };
    // In each row the on and off lists together name all eight capabilities that the loop disables
    // first, so a new light or switch has to be added to the rows and to that loop.
    const Case cases[] = {
        {"SetMaterialAndLightingFra",
         [](const CBuildDrawGL& r) { r.SetMaterialAndLightingFra(); },
         {GL_AUTO_NORMAL, GL_COLOR_MATERIAL, GL_DEPTH_TEST, GL_LIGHTING, GL_LIGHT0, GL_LIGHT1},
         {GL_LIGHT2, GL_LIGHT3},
         1.0f,
         100.0f},
        {"SetMaterialAndLighting",
         [](const CBuildDrawGL& r) { r.SetMaterialAndLighting(); },
         {GL_AUTO_NORMAL, GL_COLOR_MATERIAL, GL_DEPTH_TEST, GL_LIGHTING, GL_LIGHT0, GL_LIGHT1},
         {GL_LIGHT2, GL_LIGHT3},
         1.0f,
         100.0f},
        {"SetLightingLocal",
         [](const CBuildDrawGL& r) { r.SetLightingLocal(); },
         {GL_AUTO_NORMAL, GL_COLOR_MATERIAL, GL_DEPTH_TEST, GL_LIGHTING, GL_LIGHT0, GL_LIGHT1, GL_LIGHT2},
         {GL_LIGHT3},
         0.75f,
         100.0f},
        {"SetLightingLocal2",
         [](const CBuildDrawGL& r) { r.SetLightingLocal2(); },
         {GL_AUTO_NORMAL, GL_COLOR_MATERIAL, GL_DEPTH_TEST, GL_LIGHTING, GL_LIGHT0, GL_LIGHT3},
         {GL_LIGHT1, GL_LIGHT2},
         0.75f,
         10.0f},
        {"SetMaterialAndLighting2",
         [](const CBuildDrawGL& r) { r.SetMaterialAndLighting2(); },
         {GL_AUTO_NORMAL, GL_COLOR_MATERIAL, GL_DEPTH_TEST, GL_LIGHTING, GL_LIGHT0, GL_LIGHT1},
         {GL_LIGHT2, GL_LIGHT3},
         1.0f,
         125.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting from everything disabled means an enabled switch must come from the call under
        // test, and a light in the off list cannot be left over from the case before.
        for (GLenum cap : {GL_AUTO_NORMAL, GL_COLOR_MATERIAL, GL_DEPTH_TEST, GL_LIGHTING, GL_LIGHT0,
                           GL_LIGHT1, GL_LIGHT2, GL_LIGHT3})
            glDisable(cap);
        // A new renderer per case keeps its own switches at their defaults, lighting included.
        CBuildDrawGL r;
        c.call(r);
        for (GLenum cap : c.on)
            EXPECT_EQ(glIsEnabled(cap), GL_TRUE) << cap;
        for (GLenum cap : c.off)
            EXPECT_EQ(glIsEnabled(cap), GL_FALSE) << cap;
        // Colour material must track the ambient and diffuse parts of front faces, so that glColor
        // sets the surface colour while specular and shininess stay with the material read below.
        GLint face = 0, mode = 0;
        glGetIntegerv(GL_COLOR_MATERIAL_FACE, &face);
        glGetIntegerv(GL_COLOR_MATERIAL_PARAMETER, &mode);
        EXPECT_EQ(face, GL_FRONT);
        EXPECT_EQ(mode, GL_AMBIENT_AND_DIFFUSE);
        std::array<float, 4> specular{};
        glGetMaterialfv(GL_FRONT, GL_SPECULAR, specular.data());
        ExpectRGB(specular, c.specular, c.specular, c.specular, "material specular");
        float shininess = 0;
        glGetMaterialfv(GL_FRONT, GL_SHININESS, &shininess);
        EXPECT_FLOAT_EQ(shininess, c.shininess);
        // LIGHT0 is shared: its specular part is switched off, its diffuse stays white.
        if (std::string(c.name) != "SetMaterialAndLighting2")
            ExpectRGB(LightParam(GL_LIGHT0, GL_SPECULAR), 0, 0, 0, "light 0 specular");
        // Holds for all five set-ups, unlike the specular check above, which leaves out
        // SetMaterialAndLighting2.
        ExpectRGB(LightParam(GL_LIGHT0, GL_DIFFUSE), 1, 1, 1, "light 0 diffuse");
    }
}

// glLight transforms a position by the modelview matrix at the moment of the call, so a set-up has
// to run after the view transform it belongs to. The test shows this by shifting the scene before
// placing lights.
TEST_F(LightingTest, LightsArePlacedInTheCurrentTransform) {
    CBuildDrawGL r;
    // The shift stays in force for the whole test, so every x expected below contains it: light 1
    // given at x = -100 reads back as -95, and light 3 given at 100 reads back as 105.
    glTranslated(5.0, 0.0, 0.0);
    r.SetLightingLocal();
    const auto p1 = LightParam(GL_LIGHT1, GL_POSITION);
    const auto p2 = LightParam(GL_LIGHT2, GL_POSITION);
    ExpectRGB(p1, -95.0f, 0.0f, 0.0f, "light 1 position");
    ExpectRGB(p2, 5.0f, 0.0f, 10.0f, "light 2 position");
    // With w = 1 the translation acts on the light; with w = 0 it would be a direction and the
    // shift would have no effect.
    EXPECT_FLOAT_EQ(p2[3], 1.0f); // positional
    ExpectRGB(LightParam(GL_LIGHT2, GL_AMBIENT), 0.05f, 0.05f, 0.05f, "light 2 ambient");
    ExpectRGB(LightParam(GL_LIGHT1, GL_AMBIENT), 0.075f, 0.075f, 0.075f, "light 1 ambient");
    r.SetLightingLocal2();
    ExpectRGB(LightParam(GL_LIGHT3, GL_AMBIENT), 0.5f, 0.5f, 0.65f, "light 3 ambient");
    ExpectRGB(LightParam(GL_LIGHT3, GL_POSITION), 105.0f, 100.0f, 100.0f, "light 3 position");
    r.SetMaterialAndLighting();
    ExpectRGB(LightParam(GL_LIGHT0, GL_POSITION), 5.0f, 1000.0f, 1000.0f, "light 0 position");
    r.SetMaterialAndLightingFra();
    // The same light read -95 after SetLightingLocal, so where light 1 stands depends on which
    // set-up ran last.
    ExpectRGB(LightParam(GL_LIGHT1, GL_POSITION), -105.0f, 0.0f, 0.0f, "light 1 position (frame)");
}

// With the renderer's lighting switch off, a set-up must still turn GL_LIGHTING off, but must not
// enable the other switches or write the material.
TEST_F(LightingTest, LightingSwitchOffOnlyDisablesLighting) {
    CBuildDrawGL r;
    r.StateUnit().SetLighting(false);
    // The lambdas hold the renderer by reference, so all five run on the one object whose switch
    // was turned off above.
    const std::vector<std::function<void()>> setUps = {
        [&] { r.SetMaterialAndLightingFra(); }, [&] { r.SetMaterialAndLighting(); },
        [&] { r.SetMaterialAndLighting2(); },   [&] { r.SetLightingLocal(); },
        [&] { r.SetLightingLocal2(); },
    };
    for (const auto& setUp : setUps) {
        // Enabled anew for each set-up; otherwise GL_FALSE could be left from the previous one and
        // would prove nothing.
        glEnable(GL_LIGHTING);
        setUp();
        EXPECT_EQ(glIsEnabled(GL_LIGHTING), GL_FALSE);
        for (GLenum cap : {GL_COLOR_MATERIAL, GL_LIGHT1, GL_LIGHT2, GL_LIGHT3, GL_DEPTH_TEST, GL_AUTO_NORMAL})
            EXPECT_EQ(glIsEnabled(cap), GL_FALSE) << cap;
        std::array<float, 4> specular{};
        glGetMaterialfv(GL_FRONT, GL_SPECULAR, specular.data());
        // Black is OpenGL's initial specular colour, and the set-ups write 0.75 or 1.0 when
        // lighting is on, so black shows that none of them reached the material.
        ExpectRGB(specular, 0, 0, 0, "material untouched");
    }
}

TEST_F(LightingTest, InitLighting) {
    CBuildDrawGL r;
    r.InitLighting();
    GLint func = 0;
    glGetIntegerv(GL_DEPTH_FUNC, &func);
    // With GL_LEQUAL a later fragment at exactly the same depth passes and replaces the earlier
    // one; with GL_LESS it would be dropped.
    EXPECT_EQ(func, GL_LEQUAL);
    EXPECT_EQ(glIsEnabled(GL_LIGHTING), GL_TRUE);
    EXPECT_EQ(glIsEnabled(GL_LIGHT0), GL_TRUE);
    ExpectRGB(LightParam(GL_LIGHT0, GL_POSITION), 0.0f, 3.0f, 2.0f, "light 0 position");
    std::array<float, 4> amb{}, clear{};
    glGetFloatv(GL_LIGHT_MODEL_AMBIENT, amb.data());
    ExpectRGB(amb, 0.4f, 0.4f, 0.4f, "model ambient");
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear.data());
    ExpectRGB(clear, 0.0f, 0.1f, 0.1f, "clear colour");
}

// ---- bitmaps ----

struct BmpSpec {
    // Signed, so that a case can ask for the zero and negative sizes the decoder has to refuse.
    std::int32_t width = 2, height = 2;
    // Pixel bytes get their pattern at 24 bits; at other depths they stay zero.
    std::uint16_t bits = 24;
    std::uint32_t compression = 0;
    // When false, the data starts directly with the 40-byte info header, as in a bitmap without
    // the 14-byte file header.
    bool fileHeader = true;
    // Must not exceed the size of the whole bitmap, because it is subtracted from an unsigned
    // size.
    std::size_t cutPixels = 0; // bytes of pixel data left off the end
};

// Stores x with its lowest byte first, as the bitmap format requires: 0x12345678 becomes 78 56 34
// 12. The four bytes from at must already exist in v.
void Put32(std::vector<std::uint8_t>& v, std::size_t at, std::uint32_t x) {
    for (int i = 0; i < 4; ++i)
        v[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(x >> (8 * i));
}

// A bitmap whose pixel (x, y) (y from the bottom row) is blue x*40, green y*40, red 200.
std::vector<std::uint8_t> MakeBmp(const BmpSpec& s) {
    // Rows are padded to whole groups of 32 bits: a width of 3 at 24 bits is 72 bits, (72 + 31) /
    // 32 = 3 groups, so 12 bytes.
    const std::size_t row = ((static_cast<std::size_t>(s.width) * s.bits + 31) / 32) * 4;
    // A height of zero or less gets no rows at all; casting a negative height straight to an
    // unsigned size would ask for an enormous buffer.
    const std::size_t rows = s.height > 0 ? static_cast<std::size_t>(s.height) : 0;
    const std::size_t head = s.fileHeader ? 14 : 0;
    // The zero fill also supplies the header fields not written below, among them the palette
    // count and the high bytes of the 16-bit fields.
    std::vector<std::uint8_t> v(head + 40 + row * rows, 0);
    if (s.fileHeader) {
        v[0] = 'B';
        v[1] = 'M';
        Put32(v, 2, static_cast<std::uint32_t>(v.size()));
        // Offset of the pixel data from the start of the file: 14 + 40 = 54.
        Put32(v, 10, 54);
    }
    Put32(v, head + 0, 40);
    Put32(v, head + 4, static_cast<std::uint32_t>(s.width));
    Put32(v, head + 8, static_cast<std::uint32_t>(s.height));
    v[head + 12] = 1;
    // One byte is enough for the depths used here, since the high byte of the field is already
    // zero.
    v[head + 14] = static_cast<std::uint8_t>(s.bits);
    Put32(v, head + 16, s.compression);
    if (s.bits == 24 && s.width > 0) {
        for (std::size_t y = 0; y < rows; ++y)
            for (std::size_t x = 0; x < static_cast<std::size_t>(s.width); ++x) {
                // The first row in memory is the bottom row of the picture, as usual for a
                // positive height.
                std::uint8_t* p = v.data() + head + 40 + y * row + x * 3;
                // Bytes lie in the order blue, green, red. The products wrap past 255: column 7
                // gives 280, stored as 24, so exact colours should be expected from small
                // pictures.
                p[0] = static_cast<std::uint8_t>(x * 40);
                p[1] = static_cast<std::uint8_t>(y * 40);
                p[2] = 200;
            }
    }
    // Cut after the headers are written, so they still promise the full size; that mismatch is
    // what the truncation cases need.
    v.resize(v.size() - s.cutPixels);
    return v;
}

// Decodes the same picture with and without the file header, so the decoder has to find the info
// header in both positions.
TEST(BitmapImage, DecodesPaddedRowsBottomUpToRGBA) {
    for (bool fileHeader : {true, false}) {
        BmpSpec s;
        s.width = 3; // 9 bytes a row, padded to 12
        s.height = 2;
        s.fileHeader = fileHeader;
        const auto bytes = MakeBmp(s);
        CTextureImage img;
        ASSERT_TRUE(LoadBitmapImageFromMemory(bytes.data(), bytes.size(), img)) << fileHeader;
        EXPECT_EQ(img.Width, 3);
        EXPECT_EQ(img.Height, 2);
        ASSERT_EQ(img.Pixels.size(), 3U * 2U * 4U);
        // Row 1 (second from the bottom), pixel 2.
        const std::uint8_t* p = img.Pixels.data() + (1 * 3 + 2) * 4;
        // The source bytes are 80, 40, 200 in blue, green, red order; the decoder reverses them
        // and adds an opaque alpha. Green 40 also shows that the picture's rows stay bottom up.
        EXPECT_EQ(p[0], 200); // red
        EXPECT_EQ(p[1], 40);  // green = row * 40
        EXPECT_EQ(p[2], 80);  // blue = column * 40
        EXPECT_EQ(p[3], 255);
    }
}

TEST(BitmapImage, RejectsBadHeadersAndTruncatedDataWithoutTouchingTheImage) {
    struct Case {
        const char* what;
        BmpSpec variant;
    };
    // Starts from the valid 2 x 2 default and applies the case's change, so a refusal comes from
    // that change and not from some other field.
    auto variant = [](auto change) {
        BmpSpec s;
        change(s);
        return s;
    };
    const Case cases[] = {
        {"height 0", variant([](BmpSpec& s) { s.height = 0; })},
        {"negative height (top-down)", variant([](BmpSpec& s) { s.height = -2; })},
        {"width 0", variant([](BmpSpec& s) { s.width = 0; })},
        {"compressed", variant([](BmpSpec& s) { s.compression = 1; })},
        {"16 bits per pixel", variant([](BmpSpec& s) { s.bits = 16; })},
        {"pixel data one byte short", variant([](BmpSpec& s) { s.cutPixels = 1; })},
        {"128 x 128 header over 2 rows of data", variant([](BmpSpec& s) {
             // A row is 128 * 3 = 384 bytes without padding; cutting 126 of the 128 rows leaves
             // 768 bytes, exactly two rows.
             s.width = 128;
             s.height = 128;
             s.cutPixels = 126 * 384;
         })},
        {"huge header over a few bytes", variant([](BmpSpec& s) {
             // This spec is not passed to MakeBmp, which would try to allocate that size; the loop
             // recognises the case by its text and patches a small bitmap instead.
             s.width = 0x7FFFFFFF;
             s.height = 0x7FFFFFFF;
             s.bits = 32;
             s.cutPixels = 0;
         })},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> bytes;
        // The text must match the table entry exactly, or the huge spec would go to MakeBmp.
        if (std::string(c.what) == "huge header over a few bytes") {
            BmpSpec small;
            bytes = MakeBmp(small);
            // The 14 skips the file header. At 32 bits per pixel the promised data comes to nearly
            // 2^64 bytes, so a size worked out in narrower arithmetic would wrap and might seem to
            // fit.
            Put32(bytes, 14 + 4, 0x7FFFFFFF);
            Put32(bytes, 14 + 8, 0x7FFFFFFF);
            bytes[14 + 14] = 32;
        } else {
            bytes = MakeBmp(c.variant);
        }
        CTextureImage img;
        // A recognisable 1 x 1 image, so that a decoder that clears or resizes its output before
        // refusing the data is caught by the checks below.
        img.Pixels = {1, 2, 3, 4};
        img.Width = img.Height = 1;
        EXPECT_FALSE(LoadBitmapImageFromMemory(bytes.data(), bytes.size(), img)) << c.what;
        EXPECT_EQ(img.Pixels.size(), 4U) << c.what;
        EXPECT_EQ(img.Width, 1) << c.what;
    }
    CTextureImage img;
    // Long enough for the signature but shorter than either header.
    const std::uint8_t few[10] = {'B', 'M'};
    EXPECT_FALSE(LoadBitmapImageFromMemory(few, sizeof few, img));
    EXPECT_FALSE(LoadBitmapImageFromMemory(nullptr, 0, img));
}

// Builds the header by hand, without a file header, because MakeBmp writes no palette.
TEST(BitmapImage, PaletteBitmaps) {
    // 8-bit, 2 x 1, palette of two entries: index 1 then index 0.
    std::vector<std::uint8_t> v(40 + 2 * 4 + 4, 0);
    Put32(v, 0, 40);
    Put32(v, 4, 2);
    Put32(v, 8, 1);
    v[12] = 1;
    v[14] = 8;
    // Number of palette entries in use; with two entries of 4 bytes the pixels begin at 40 + 8 =
    // 48. The row's two index bytes are padded to 4.
    Put32(v, 32, 2);
    const std::uint8_t palette[8] = {10, 20, 30, 0, 40, 50, 60, 0}; // B G R x
    std::copy(palette, palette + 8, v.begin() + 40);
    v[48] = 1;
    v[49] = 0;
    CTextureImage img;
    ASSERT_TRUE(LoadBitmapImageFromMemory(v.data(), v.size(), img));
    // Pixel 0 uses entry 1, so its red is 60 and its blue 40; pixel 1 uses entry 0 and gives 30
    // and 10.
    EXPECT_EQ(img.Pixels[0], 60);
    EXPECT_EQ(img.Pixels[2], 40);
    EXPECT_EQ(img.Pixels[4], 30);
    EXPECT_EQ(img.Pixels[6], 10);
    // A palette that the header promises but the data does not hold.
    Put32(v, 32, 200);
    // 200 entries would need 800 bytes, while the whole buffer has 52.
    EXPECT_FALSE(LoadBitmapImageFromMemory(v.data(), v.size(), img));
}

TEST(BitmapImage, TheFourWallTexturesAreCompiledIn) {
    CBuildDrawGL r;
    EXPECT_TRUE(r.LoadTextureImages());
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(r.TextureImage(i).Width, 128) << i;
        EXPECT_EQ(r.TextureImage(i).Height, 128) << i;
    }
    // Loading the images also sets these flags; the brick flag decides whether DrawQuadreImage
    // tints its quad.
    EXPECT_TRUE(r.StateUnit().BrickDIBLoaded());
    EXPECT_TRUE(r.StateUnit().BetonDIBLoaded());
    // Slot 5 can be addressed but is not filled by the load.
    EXPECT_TRUE(r.TextureImage(5).IsEmpty());
    // Red brick is redder than the light concrete, the grey brick is not red.
    auto meanRed = [&](int i) {
        // Average of red minus the mean of green and blue: near 0 for grey, clearly positive for
        // red brick. The image must not be empty, as the sum is divided by its pixel count.
        double sum = 0;
        const auto& px = r.TextureImage(i).Pixels;
        for (std::size_t k = 0; k < px.size(); k += 4)
            sum += px[k] - (px[k + 1] + px[k + 2]) / 2.0;
        return sum / (px.size() / 4.0);
    };
    EXPECT_GT(meanRed(1), 30.0);
    EXPECT_LT(std::abs(meanRed(3)), 15.0);
    CTextureImage none;
    // An unknown image number must fail and leave the target empty.
    EXPECT_FALSE(LoadBitmapImage(999, none));
    EXPECT_TRUE(none.IsEmpty());
}

// ---- textures in GL ----

using TextureTest = CGLFixture;

// Decodes a 2 x 2 bitmap and overwrites its colours, leaving alpha at 255. It returns nothing
// because ASSERT_TRUE needs a void function; a failed assertion leaves this helper but not the
// calling test.
void FillImage(CTextureImage& img, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    BmpSpec s;
    const auto bytes = MakeBmp(s);
    ASSERT_TRUE(LoadBitmapImageFromMemory(bytes.data(), bytes.size(), img));
    for (std::size_t k = 0; k < img.Pixels.size(); k += 4) {
        img.Pixels[k] = r;
        img.Pixels[k + 1] = g;
        img.Pixels[k + 2] = b;
    }
}

TEST_F(TextureTest, BindSetsUpTheTextureOnceAndRebindsIt) {
    CBuildDrawGL r;
    // An empty image must be refused without switching texturing on, or later faces would be drawn
    // with whatever texture is bound.
    EXPECT_FALSE(r.BindTextureImage(2)); // empty
    EXPECT_EQ(glIsEnabled(GL_TEXTURE_2D), GL_FALSE);
    FillImage(r.TextureImage(2), 10, 20, 30);
    FillImage(r.TextureImage(1), 200, 20, 30);
    ASSERT_TRUE(r.BindTextureImage(2));
    const unsigned concrete = r.CurrentTexture();
    EXPECT_EQ(glIsEnabled(GL_TEXTURE_2D), GL_TRUE);
    GLint v = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &v);
    EXPECT_EQ(static_cast<unsigned>(v), concrete);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &v);
    EXPECT_EQ(v, GL_REPEAT);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &v);
    EXPECT_EQ(v, GL_REPEAT);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &v);
    EXPECT_EQ(v, GL_LINEAR);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &v);
    // This filter reads mipmap levels, so the upload has to supply all of them; OpenGL treats a
    // texture with missing levels as incomplete and draws as if texturing were off.
    EXPECT_EQ(v, GL_LINEAR_MIPMAP_NEAREST);
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &v);
    EXPECT_EQ(v, GL_MODULATE);
    // The unpack alignment is context state, not part of the texture, so it still applies to later
    // uploads by other code.
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &v);
    EXPECT_EQ(v, 1);
    // Room for exactly the 2 x 2 RGBA texels of FillImage; glGetTexImage writes the whole level,
    // so a larger test image needs a larger array.
    std::uint8_t texel[2 * 2 * 4] = {};
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texel);
    EXPECT_EQ(texel[0], 10);

    ASSERT_TRUE(r.BindTextureImage(1));
    const unsigned brick = r.CurrentTexture();
    EXPECT_NE(brick, concrete);
    // Going back to image 2 must give the same object name, which shows that switching between
    // materials keeps both textures alive.
    ASSERT_TRUE(r.BindTextureImage(2)); // no new upload: the same object again
    EXPECT_EQ(r.CurrentTexture(), concrete);
    EXPECT_EQ(glIsTexture(brick), GL_TRUE);

    // New pixels make a new texture at the next bind.
    FillImage(r.TextureImage(2), 90, 20, 30);
    ASSERT_TRUE(r.BindTextureImage(2));
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texel);
    EXPECT_EQ(texel[0], 90);

    // A new context (InitDisplayLists) forgets the objects.
    const unsigned before = r.CurrentTexture();
    r.InitDisplayLists();
    // The context has not changed in this test, so the old name being no texture means it was
    // really deleted, not just dropped by the renderer.
    EXPECT_EQ(glIsTexture(before), GL_FALSE);
    ASSERT_TRUE(r.BindTextureImage(2));
    EXPECT_EQ(glIsTexture(r.CurrentTexture()), GL_TRUE);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// Number 5 has a slot of its own and fails because it is empty; 0 and 7 fall back to image 4.
// TextureImage uses the same fallback for 0, as the address check shows.
TEST_F(TextureTest, NumbersOutsideTheSetPickImageFour) {
    CBuildDrawGL r;
    FillImage(r.TextureImage(4), 1, 2, 3);
    EXPECT_TRUE(r.BindTextureImage(0));
    EXPECT_TRUE(r.BindTextureImage(7));
    EXPECT_TRUE(r.BindTextureImage(4));
    EXPECT_FALSE(r.BindTextureImage(3));
    EXPECT_FALSE(r.BindTextureImage(5)); // never filled
    EXPECT_EQ(&r.TextureImage(0), &r.TextureImage(4));
}

TEST_F(TextureTest, SelectionByMaterial) {
    CBuildDrawGL r;
    // Preset to true, so that the false values below must have been written by the call.
    bool concrete = true, masonry = true;
    // Nothing loaded: the selection answers, but nothing is textured.
    EXPECT_TRUE(r.SelectTextureImage(1, concrete, masonry));
    EXPECT_FALSE(concrete);
    EXPECT_FALSE(masonry);
    // Without an image the repeat length is 0.25; the same material gives 0.64 once its image is
    // filled.
    EXPECT_DOUBLE_EQ(r.TexRepeatAlong(), 0.25);

    FillImage(r.TextureImage(1), 200, 50, 50);
    FillImage(r.TextureImage(2), 200, 200, 200);
    EXPECT_TRUE(r.SelectTextureImage(1, concrete, masonry));
    EXPECT_TRUE(concrete);
    EXPECT_FALSE(masonry);
    EXPECT_DOUBLE_EQ(r.TexRepeatAlong(), 0.64);
    EXPECT_DOUBLE_EQ(r.TexRepeatAcross(), 0.64);
    EXPECT_TRUE(r.SelectTextureImage(6, concrete, masonry));
    EXPECT_FALSE(concrete);
    EXPECT_TRUE(masonry);
    EXPECT_DOUBLE_EQ(r.TexRepeatAlong(), 0.5);
    EXPECT_DOUBLE_EQ(r.TexRepeatAcross(), 0.52);
    // Material 3 is neither concrete nor masonry: the answer is false and the flags are cleared,
    // so a caller must look at the result before using the repeat lengths.
    EXPECT_FALSE(r.SelectTextureImage(3, concrete, masonry));
    EXPECT_FALSE(masonry);
    EXPECT_DOUBLE_EQ(r.TexRepeatAlong(), 0.5); // the last selection's lengths stay

    // Textures switched off: true for both materials, flags false, no texture touched.
    glDisable(GL_TEXTURE_2D);
    r.StateUnit().SetTextureWalls(false);
    // Saved to show that selecting with textures off changes neither the current texture nor,
    // below, the repeat length of 0.5; material 1 would otherwise have set 0.64.
    const unsigned current = r.CurrentTexture();
    for (unsigned m : {1u, 6u}) {
        EXPECT_TRUE(r.SelectTextureImage(m, concrete, masonry)) << m;
        EXPECT_FALSE(concrete);
        EXPECT_FALSE(masonry);
    }
    EXPECT_EQ(glIsEnabled(GL_TEXTURE_2D), GL_FALSE);
    EXPECT_EQ(r.CurrentTexture(), current);
    EXPECT_DOUBLE_EQ(r.TexRepeatAlong(), 0.5);
}

// Texture coordinates and colours of the quads, read back in feedback mode.
struct TexVertex {
    // Position, texture coordinates and colour of one recorded vertex.
    double x, y, z, s, t, r, g, b;
};
// Repeated vertices, as they arise when faces are split into triangles, are merged if position and
// s, t agree. Colour is not compared. Two vertices at one point with different s or t both stay,
// which the count of 8 in the wall test relies on. The first occurrence is kept, in drawing order.
std::vector<TexVertex> TexVertices(const std::function<void()>& draw) {
    std::vector<TexVertex> out;
    for (const auto& v : rtest::AllVertices(RecordFeedback(draw))) {
        bool seen = false;
        for (const auto& o : out)
            seen = seen || (std::fabs(o.x - v.x) < 1e-3 && std::fabs(o.y - v.y) < 1e-3 &&
                            std::fabs(o.z - v.z) < 1e-2 && std::fabs(o.s - v.s) < 1e-6 &&
                            std::fabs(o.t - v.t) < 1e-6);
        if (!seen)
            out.push_back({v.x, v.y, v.z, v.s, v.t, v.r, v.g, v.b});
    }
    return out;
}
// Returns the first vertex at the point, whatever its s and t, or null. The pointer goes into vs,
// so the list must outlive it. Depth gets a wider tolerance than x and y.
const TexVertex* At(const std::vector<TexVertex>& vs, double x, double y, double z) {
    for (const auto& v : vs)
        if (std::fabs(v.x - x) < 1e-3 && std::fabs(v.y - y) < 1e-3 && std::fabs(v.z - z) < 1e-2)
            return &v;
    return nullptr;
}

TEST_F(TextureTest, QuadTextureCoordinatesFollowTheRepeatLengths) {
    CBuildDrawGL r;
    // With 50 along and 26 across, the wall face of 200 x 52 gets s = 200 / 50 = 4 and t = 52 / 26
    // = 2; the flat face gets 100 / 50 = 2 and 39 / 26 = 1.5.
    r.SetTexRepeat(50.0, 26.0);
    glColor3d(0.5, 0.5, 0.5);
    struct Case {
        const char* what;
        CGLPoly3D quad;
        // Expected at q2, the corner opposite q0, where both coordinates reach their full value.
        double s, t;
    };
    const Case cases[] = {
        // q0 bottom left, q1 top left, q2 top right, q3 bottom right of a wall face.
        {"wall face",
         {CGLPoint3D(20, 100, 0), CGLPoint3D(20, 100, 52), CGLPoint3D(220, 100, 52), CGLPoint3D(220, 100, 0)},
         4.0,
         2.0},
        // Zero height: t from the horizontal distance of q0 and q1.
        {"flat face",
         {CGLPoint3D(20, 100, 5), CGLPoint3D(20, 139, 5), CGLPoint3D(120, 139, 5), CGLPoint3D(120, 100, 5)},
         2.0,
         1.5},
        // Zero width: the width counts as 0.1.
        {"zero width",
         {CGLPoint3D(20, 100, 5), CGLPoint3D(20, 126, 5), CGLPoint3D(120, 126, 5), CGLPoint3D(20, 100, 5)},
         0.1 / 50.0,
         1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto vs = TexVertices([&] { r.DrawQuadreImage(c.quad); });
        const TexVertex* q0 = At(vs, c.quad[0].x, c.quad[0].y, c.quad[0].z);
        const TexVertex* q1 = At(vs, c.quad[1].x, c.quad[1].y, c.quad[1].z);
        const TexVertex* q2 = At(vs, c.quad[2].x, c.quad[2].y, c.quad[2].z);
        const TexVertex* q3 = At(vs, c.quad[3].x, c.quad[3].y, c.quad[3].z);
        ASSERT_TRUE(q0 && q1 && q2 && q3);
        if (std::string(c.what) == "zero width")
            continue; // q0 and q3 coincide; checked through s below
        EXPECT_NEAR(q0->s, 0.0, 1e-6);
        EXPECT_NEAR(q0->t, 0.0, 1e-6);
        EXPECT_NEAR(q1->s, 0.0, 1e-6);
        EXPECT_NEAR(q1->t, c.t, 1e-5);
        EXPECT_NEAR(q2->s, c.s, 1e-5);
        EXPECT_NEAR(q2->t, c.t, 1e-5);
        EXPECT_NEAR(q3->s, c.s, 1e-5);
        EXPECT_NEAR(q3->t, 0.0, 1e-6);
    }
    // The width is measured from q0 to q3, which coincide here although q1 and q2 lie 100 apart,
    // so the largest s is 0.1 / 50 = 0.002. The tolerance is tighter to suit so small a value.
    const auto vs = TexVertices([&] { r.DrawQuadreImage(cases[2].quad); });
    double smax = 0;
    for (const auto& v : vs)
        smax = std::max(smax, v.s);
    EXPECT_NEAR(smax, 0.1 / 50.0, 1e-7);

    // Without the masonry images the quad is tinted blue; with them, no colour is set.
    auto colourOf = [&](bool brickLoaded) {
        r.StateUnit().SetBrickDIBLoaded(brickLoaded);
        // Set again before each drawing, because the tint from an untextured quad stays the
        // current colour and would carry over into the next one.
        glColor3d(0.5, 0.5, 0.5);
        return TexVertices([&] { r.DrawQuadreImage(cases[0].quad); }).at(0);
    };
    const TexVertex off = colourOf(false);
    EXPECT_NEAR(off.r, 0.3, 1e-6);
    EXPECT_NEAR(off.b, 1.0, 1e-6);
    const TexVertex on = colourOf(true);
    EXPECT_NEAR(on.r, 0.5, 1e-6);
    EXPECT_NEAR(on.b, 0.5, 1e-6);

    // A repeat length of 0 counts as 1.
    r.SetTexRepeat(0.0, 0.0);
    const auto unit = TexVertices([&] { r.DrawQuadreImage(cases[0].quad); });
    const TexVertex* q2 = At(unit, 220, 100, 52);
    ASSERT_NE(q2, nullptr);
    // 200 and 52 are the lengths of the quad themselves, divided by 1.
    EXPECT_NEAR(q2->s, 200.0, 1e-3);
    EXPECT_NEAR(q2->t, 52.0, 1e-3);
}

TEST_F(TextureTest, WallAndBeamQuadOrder) {
    CBuildDrawGL r;
    r.SetTexRepeat(1.0, 1.0);
    const CGLPoly3D lower{CGLPoint3D(20, 100, 0), CGLPoint3D(120, 100, 0), CGLPoint3D(220, 100, 0)};
    const CGLPoly3D upper{CGLPoint3D(20, 100, 30), CGLPoint3D(120, 100, 30), CGLPoint3D(220, 100, 30)};
    // Walls: (lower i, upper i, upper i+1, lower i+1): t at the upper points.
    auto vs = TexVertices([&] { EXPECT_TRUE(r.MakeTextur(lower, upper)); });
    const TexVertex* up1 = At(vs, 20, 100, 30);
    ASSERT_NE(up1, nullptr);
    EXPECT_NEAR(up1->t, 30.0, 1e-3);
    EXPECT_NEAR(up1->s, 0.0, 1e-6);
    // The first quad ends at x = 120 with s = 100 and the second starts there again at s = 0, so
    // the two points of the shared edge are recorded twice: 8 vertices instead of 6.
    EXPECT_EQ(vs.size(), 8U); // two quads, their shared edge with other coordinates
    // Beams: (a i, a i+1, b i+1, b i) with a and b the end cross-sections.
    const CGLPoly3D a{CGLPoint3D(20, 100, 0), CGLPoint3D(20, 100, 30)};
    // Here i runs around the cross-section, so t follows the section's edge and s the length of
    // the beam, 220 - 20 = 200.
    const CGLPoly3D b{CGLPoint3D(220, 100, 0), CGLPoint3D(220, 100, 30)};
    vs = TexVertices([&] { EXPECT_TRUE(r.MakeTexturBeam(a, b)); });
    const TexVertex* b1 = At(vs, 220, 100, 30);
    ASSERT_NE(b1, nullptr);
    EXPECT_NEAR(b1->s, 200.0, 1e-3); // q2 = b[1]
    EXPECT_NEAR(b1->t, 30.0, 1e-3);
    EXPECT_FALSE(r.MakeTextur(CGLPoly3D(), upper));
    EXPECT_FALSE(r.MakeTexturBeam(a, CGLPoly3D()));
    // A single lower point forms no edge to the next one, so nothing is drawn; the return value is
    // not looked at here.
    EXPECT_TRUE(RecordFeedback([&] { r.MakeTextur(CGLPoly3D{CGLPoint3D()}, upper); }).empty());
}

// The whole path in one go: load the compiled-in images, select by material, draw, and read the
// colours from the picture.
TEST_F(TextureTest, TexturedQuadShowsTheImage) {
    CBuildDrawGL r;
    ASSERT_TRUE(r.LoadTextureImages());
    bool concrete = false, masonry = false;
    ASSERT_TRUE(r.SelectTextureImage(6, concrete, masonry));
    ASSERT_TRUE(masonry);
    // Overrides the lengths set by the selection, so it has to come after SelectTextureImage.
    r.SetTexRepeat(236.0, 236.0); // one repeat over the quad: texel = pixel
    glColor3d(1.0, 1.0, 1.0);     // modulated by white
    r.DrawQuadreImage(CGLPoly3D{CGLPoint3D(10, 10, 0), CGLPoint3D(10, 246, 0), CGLPoint3D(246, 246, 0),
                                CGLPoint3D(246, 10, 0)});
    glDisable(GL_TEXTURE_2D);
    // The flat quad's t runs along y (q0 -> q1): brick is red-dominated on average.
    long red = 0, green = 0;
    // Samples 31 x 31 pixels and stays 10 pixels inside the quad, away from its edges. The step of
    // 7 spreads the samples over bricks and joints.
    for (int y = 20; y < 236; y += 7)
        for (int x = 20; x < 236; x += 7) {
            const std::uint32_t p = Pixel(x, y);
            red += Red(p);
            green += Green(p);
        }
    // Red must exceed green by more than a quarter in total, which a plain white or grey quad
    // would not reach.
    EXPECT_GT(red, green + green / 4);
}

} // namespace
