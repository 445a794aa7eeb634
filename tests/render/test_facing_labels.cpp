// Labels face the viewer: drawn alone into an empty picture from the front,
// from behind, from the side, from above and at an angle, in perspective and
// in parallel projection, the letter "L" stands upright and unmirrored (its
// stem on the left, its foot at the bottom) and its rows measure at least the
// least height, or its scene size when that is larger.
#include "RenderTestSupport.h"

#include "render/OutlineFont.h"
#include "render/Primitives.h"

#include <GL/glu.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using rtest::kSize;

struct Ink {
    int rows = 0;
    int columns = 0;
    double cx = 0.0, cy = 0.0; // ink centroid relative to the box centre, in box halves
    int pixels = 0;
};

class FacingLabels : public rtest::CGLFixture {
protected:
    // The camera at eye looking at the origin; parallel: an orthographic box
    // of the given half height instead of a 30 degree perspective.
    void Look(double ex, double ey, double ez, bool parallel, double half) {
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        if (parallel)
            glOrtho(-half, half, -half, half, 0.1, 1000.0);
        else
            gluPerspective(30.0, 1.0, 0.1, 1000.0);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        // Straight down: y of the scene up the screen.
        const bool down = std::fabs(ex) < 1e-9 && std::fabs(ey) < 1e-9;
        gluLookAt(ex, ey, ez, 0, 0, 0, 0, down ? 1 : 0, down ? 0 : 1);
    }

    Ink Measure() {
        glFinish();
        int x0 = kSize, x1 = -1, y0 = kSize, y1 = -1;
        double sx = 0, sy = 0;
        Ink ink;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x)
                if (Red(Pixel(x, y)) < 128) {
                    x0 = std::min(x0, x);
                    x1 = std::max(x1, x);
                    y0 = std::min(y0, y);
                    y1 = std::max(y1, y);
                    sx += x;
                    sy += y;
                    ++ink.pixels;
                }
        if (ink.pixels == 0)
            return ink;
        ink.rows = y1 - y0 + 1;
        ink.columns = x1 - x0 + 1;
        ink.cx = (sx / ink.pixels - (x0 + x1) / 2.0) / (ink.columns / 2.0);
        ink.cy = (sy / ink.pixels - (y0 + y1) / 2.0) / (ink.rows / 2.0);
        return ink;
    }
};

TEST_F(FacingLabels, UprightUnmirroredAndAtLeastTheLeastHeightFromEverySide) {
    COutlineFont font;
    ASSERT_TRUE(font.Create(0.0)) << "no outline font";
    struct Case {
        const char* name;
        double ex, ey, ez;
        bool parallel;
        int direction;
    };
    // The label at the origin laid out along x (direction 1 and -1) or y (2).
    const Case cases[] = {
        {"front", 0, -60, 0, false, 1},    {"behind", 0, 60, 0, false, 1},   {"side", 60, 0, 0, false, 1},
        {"other side", -60, 0, 0, true, -1}, {"plan", 0, 0, 60, false, 1},   {"plan along y", 0, 0, 60, true, 2},
        {"iso", -35, -35, 35, false, 2},   {"below", 1e-3, 1e-3, -60, true, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const double minPixels : {12.0, 24.0}) {
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            Look(c.ex, c.ey, c.ez, c.parallel, 30.0);
            // 0.3 scene units: about 1.5 pixels at this distance.
            DrawText3D(c.direction, font.ListBase(), "L", CGLPoint3D(0, 0, 0), CColorGL(0, 0, 0), 0.0, 0.3,
                       minPixels);
            const Ink ink = Measure();
            ASSERT_GT(ink.pixels, 0) << minPixels;
            EXPECT_GE(ink.rows, minPixels) << minPixels;
            EXPECT_LE(ink.rows, minPixels + 3) << minPixels; // enlarged to the least height, not beyond
            EXPECT_LT(ink.cx, -0.1) << "stem on the left";
            EXPECT_LT(ink.cy, -0.1) << "foot at the bottom";
        }
    }
}

TEST_F(FacingLabels, LargerThanTheLeastHeightKeepsItsSceneSizeAndItsPoint) {
    COutlineFont font;
    ASSERT_TRUE(font.Create(0.0)) << "no outline font";
    // Window pixels are scene units (the fixture's projection): 100 units of
    // cell make capitals of 61.6 rows.
    const CGLPoint3D at(128, 60, 0);
    DrawText3D(-1, font.ListBase(), "L", at, CColorGL(0, 0, 0), 0.0, 100.0);
    const Ink ink = Measure();
    EXPECT_NEAR(ink.rows, 100.0 * korvane_render::kGlyphDigitHeight, 1.5);
    // The stem begins next to the point it hangs on, the baseline through it.
    bool stemAtPoint = false, belowBaseline = false;
    for (int x = 128; x < 145; ++x)
        stemAtPoint = stemAtPoint || Red(Pixel(x, 62)) < 128;
    for (int x = 100; x < 200; ++x)
        belowBaseline = belowBaseline || Red(Pixel(x, 57)) < 128;
    EXPECT_TRUE(stemAtPoint);
    EXPECT_FALSE(belowBaseline);
}

TEST_F(FacingLabels, NothingBehindTheEyeOrWithoutGlyphs) {
    COutlineFont font;
    ASSERT_TRUE(font.Create(0.0)) << "no outline font";
    Look(0, -60, 0, false, 30.0);
    // The camera stands at y = -60 looking along +y: y = -100 lies behind it.
    DrawText3D(1, font.ListBase(), "L", CGLPoint3D(0, -100, 0), CColorGL(0, 0, 0), 0.0, 0.3);
    korvane_render::DrawFacingText(0, "L", CGLPoint3D(0, 0, 0), CGLPoint3D(1, 0, 0), 0.3, CColorGL(0, 0, 0), 1.0,
                                   12.0);
    EXPECT_EQ(Measure().pixels, 0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

} // namespace
