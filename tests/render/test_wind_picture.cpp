// Pictures of a sample building with its wind pressure gradation and wind
// stripes, for a person to look at: build/wind_office_lc<N>.png (wind towards
// +x and towards +y), drawn by DrawBuilding with a fixed camera on the windward
// side above that takes in the draw border. The checks: where a block and a
// stripe stand, the picture changes when the wind switches are turned on, and
// the block is blue.

#include "BuildingTestSupport.h"

#include "render/OutlineFont.h"
#include "samples/SampleBuildings.h"

#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#ifndef KORVANE_BINARY_DIR
#define KORVANE_BINARY_DIR "."
#endif

namespace {

TEST(WindPicture, OfficeWithGradationAndStripes) {
    CGLDrawDataEx model;
    ASSERT_TRUE(BuildSample("office", model));
    struct Case {
        long lc;
        bool xWind; // wind towards +x (minimum-x side) or towards +y (minimum-y side)
    };
    for (const Case c : {Case{1, true}, Case{2, false}}) {
        SCOPED_TRACE(c.lc);
        btest::CBuildingScene scene(960, 720);
        ASSERT_TRUE(scene.Ok());
        COutlineFont font;
        ASSERT_TRUE(font.Create(0.0));
        CBuildDrawGL& r = scene.r;
        r.SetFontListBase(font.ListBase());
        scene.SetModel(&model);
        CGLRect3D box;
        ASSERT_TRUE(r.SystemSize(box));
        // What the view does when it measures the scene and sets up the start view.
        const double d = std::sqrt((box.xmax - box.xmin) * (box.xmax - box.xmin) +
                                   (box.ymax - box.ymin) * (box.ymax - box.ymin) +
                                   (box.zmax - box.zmin) * (box.zmax - box.zmin));
        CHorLoadsAssist& a = r.HorLoadsAssist();
        a.SetLoadArrowExtension(d);
        a.SetWindPressureExtension(d);
        a.SetStartFactorInscribing(d);
        r.TappingLoadMinMax();
        a.SetLoadCase(c.lc);
        r.StateUnit().SetHorLoads(false); // this picture is about the wind

        // A fixed camera on the windward side above, taking in the scene
        // widened by the draw border and the margin, as the view's fitting does.
        a.PresetDrawBorder();
        scene.Draw();
        const CGLRect3D& b = a.DrawBorder();
        const double margin = a.LongestWindArrow();
        const double x0 = std::min(box.xmin, b.xmin - margin), x1 = std::max(box.xmax, b.xmax + margin);
        const double y0 = std::min(box.ymin, b.ymin - margin), y1 = std::max(box.ymax, b.ymax + margin);
        const double z0 = box.zmin, z1 = std::max(box.zmax, b.zmax);
        const double cx = (x0 + x1) / 2, cy = (y0 + y1) / 2, cz = (z0 + z1) / 2;
        const double dv = std::sqrt((x1 - x0) * (x1 - x0) + (y1 - y0) * (y1 - y0) + (z1 - z0) * (z1 - z0));
        const double ex = c.xWind ? -1.3 : -0.6, ey = c.xWind ? -0.6 : -1.3;
        auto draw = [&] {
            glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            glEnable(GL_DEPTH_TEST);
            glMatrixMode(GL_PROJECTION);
            glLoadIdentity();
            gluPerspective(30.0, 960.0 / 720.0, dv * 0.05, dv * 10);
            glMatrixMode(GL_MODELVIEW);
            glLoadIdentity();
            gluLookAt(cx + 1.1 * ex * dv, cy + 1.1 * ey * dv, cz + 0.8 * dv, cx, cy, cz, 0, 0, 1);
            // As a frame with loads leaves it: the load painter empties the
            // border, so the wind widens it to the box plus the shortest load arrow.
            a.PresetDrawBorder();
            r.DrawBuilding();
            glFinish();
        };

        // A point on the outer face of the lowest block and one on a stripe of storey 1.
        const double depth =
            a.CalcScale_WindPressure(model.VecWindPressure()[c.lc - 1].VecWindPressureLevel()[0].Pressure());
        const double okd1 = model.GetOKD(1);
        const double m = a.ShortestArrow();
        const double bx = c.xWind ? box.xmin - m - depth : (box.xmin + box.xmax) / 2 + 3.0;
        const double by = c.xWind ? (box.ymin + box.ymax) / 2 + 2.0 : box.ymin - m - depth;
        const double sx = c.xWind ? box.xmin - 0.005 : (box.xmin + box.xmax) / 2 - 3.0;
        const double sy = c.xWind ? (box.ymin + box.ymax) / 2 - 2.0 : box.ymin - 0.005;

        r.StateUnit().SetActiv_WindPressure(false);
        r.StateUnit().SetActiv_WindStripe(false);
        draw();
        const std::uint32_t blockOff = scene.At(bx, by, 2.0);
        const std::uint32_t stripeOff = scene.At(sx, sy, okd1 + 0.3);

        r.StateUnit().SetActiv_WindPressure(true);
        r.StateUnit().SetActiv_WindStripe(true);
        draw();
        const std::uint32_t blockOn = scene.At(bx, by, 2.0);
        const std::uint32_t stripeOn = scene.At(sx, sy, okd1 + 0.3);

        EXPECT_NE(blockOn, blockOff);
        EXPECT_NE(stripeOn, stripeOff);
        EXPECT_GT(btest::B(blockOn), btest::R(blockOn) + 20) << std::hex << blockOn << " is blue";
        EXPECT_GT(btest::B(stripeOn), btest::R(stripeOn)) << std::hex << stripeOn << " is blue";

        const std::string path =
            std::string(KORVANE_BINARY_DIR) + "/wind_office_lc" + std::to_string(c.lc) + ".png";
        EXPECT_TRUE(scene.Ctx().SavePng(path)) << path;
        std::printf("picture: %s\n", path.c_str());
    }
}

// Without horizontal loads the draw border is the scene box, so the lowest
// block stands against the wall on the windward side and the block above it
// sits on its top face. Which of two faces in one plane shows must not be
// left to the rounding of the depth buffer: the same frame with another far
// plane (other depth values, the same pixels) gives the same wind blocks.
TEST(WindPicture, BlocksAgainstTheBuildingDoNotDependOnDepthRounding) {
    CGLDrawDataEx model;
    ASSERT_TRUE(BuildSample("office", model));
    model.VecHorLoadData().clear();
    ASSERT_FALSE(model.VecWindPressure().empty());
    const long lc = static_cast<long>(model.VecWindPressure().front().NumLC());
    constexpr int kW = 800, kH = 600;
    btest::CBuildingScene scene(kW, kH);
    ASSERT_TRUE(scene.Ok());
    CBuildDrawGL& r = scene.r;
    scene.SetModel(&model);
    CGLRect3D box;
    ASSERT_TRUE(r.SystemSize(box));
    const double d = std::sqrt((box.xmax - box.xmin) * (box.xmax - box.xmin) +
                               (box.ymax - box.ymin) * (box.ymax - box.ymin) +
                               (box.zmax - box.zmin) * (box.zmax - box.zmin));
    CHorLoadsAssist& a = r.HorLoadsAssist();
    a.SetLoadArrowExtension(d);
    a.SetWindPressureExtension(d);
    a.SetStartFactorInscribing(d);
    r.SpotElevation().SetExtent(box);
    r.TappingLoadMinMax();
    a.SetLoadCase(lc);
    r.StateUnit().SetActiv_WindStripe(false);

    const double cx = (box.xmin + box.xmax) / 2, cy = (box.ymin + box.ymax) / 2,
                 cz = (box.zmin + box.zmax) / 2;
    // The view's near plane and about its distance; from the windward side
    // above, so the wall behind the blocks is seen at a slant.
    auto frame = [&](bool wind, double farPlane) {
        r.StateUnit().SetActiv_WindPressure(wind);
        glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        gluPerspective(45.0, static_cast<double>(kW) / kH, 0.1, farPlane);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        gluLookAt(cx - 0.55 * d, cy - 0.9 * d, cz + 0.45 * d, cx, cy, cz, 0, 0, 1);
        a.PresetDrawBorder(box); // as the view presets it
        r.DrawBuilding();
        glFinish();
        return scene.Ctx().ReadPixels();
    };
    auto unlike = [](const std::vector<std::uint8_t>& p, const std::vector<std::uint8_t>& q, std::size_t i) {
        int m = 0;
        for (std::size_t c = 0; c < 3; ++c)
            m = std::max(m, std::abs(int(p[i + c]) - int(q[i + c])));
        return m > 16;
    };
    const std::vector<std::uint8_t> without = frame(false, 100.0 * d);
    const std::vector<std::uint8_t> base = frame(true, 100.0 * d);
    const std::vector<std::uint8_t> other = frame(true, 7.0 * d);
    ASSERT_EQ(base.size(), other.size());
    ASSERT_EQ(base.size(), without.size());
    // Only where the wind shows: the building's own lines on its faces are
    // not this painter's business.
    long shown = 0;
    long differ = 0;
    for (std::size_t i = 0; i + 3 < base.size(); i += 4) {
        if (!unlike(base, without, i))
            continue;
        ++shown;
        differ += unlike(base, other, i);
    }
    ASSERT_GT(shown, kW * kH / 50) << "the blocks are not in the picture";
    EXPECT_LE(differ, shown / 200) << differ << " of " << shown << " pixels of the wind differ";
}

} // namespace
