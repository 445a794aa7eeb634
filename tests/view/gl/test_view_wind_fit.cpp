// The camera fitting makes room for the wind gradation: the start view of a
// load case with wind pressure is the isometry, and the blocks the wind
// painter draws on the windward side lie inside the picture.
#include "entry/DIDidiVOEntry.h"
#include "model/GLDrawData.h"
#include "render/HorLoadsAssist.h"
#include "samples/SampleBuildings.h"
#include "view/GrfView.h"
#include "headless/HeadlessWindowServices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

struct CPixelBox {
    int x0 = 1 << 30;
    int y0 = 1 << 30;
    int x1 = -1;
    int y1 = -1;
    long count = 0;
    double sumX = 0.0;
    double sumY = 0.0;
};

// Where the scene point appears, as DrawSystem places it: projection x live
// matrix x scene angles (x, then z, then y) x minus the scene centre.
void ToPixel(const CGrfView& v, double x, double y, double z, double& px, double& py) {
    CViewMatrix m = v.ProjectionMatrix();
    m.Multiply(v.ViewMatrix());
    m.Rotate(v.SceneAngleX(), 1, 0, 0);
    m.Rotate(v.SceneAngleZ(), 0, 0, 1);
    m.Rotate(v.SceneAngleY(), 0, 1, 0);
    m.Translate(-v.SceneCenter().x, -v.SceneCenter().y, -v.SceneCenter().z);
    double e[4];
    m.Transform(x, y, z, e);
    px = (e[0] / e[3] + 1.0) * 0.5 * v.ClientWidth();
    py = v.ClientHeight() - (e[1] / e[3] + 1.0) * 0.5 * v.ClientHeight();
}

// The wind's direction code (1 +x, -1 -x, 2 +y, -2 -y) of the load case.
int WindDirection(const CGLDrawDataEx& model, long lc) {
    for (const CWindPressureGL& w : model.VecWindPressure()) {
        if (static_cast<long>(w.NumLC()) == lc) {
            return CHorLoadsAssist::ConvertCtrl_Wind(static_cast<long>(w.Ctrl()));
        }
    }
    return 0;
}

struct WindCase {
    const char* sample;
    long lc;
    int w;
    int h;
};

void PrintTo(const WindCase& c, std::ostream* os) {
    *os << c.sample << " lc " << c.lc << " " << c.w << "x" << c.h;
}

class WindFitTest : public ::testing::TestWithParam<WindCase> {};

TEST_P(WindFitTest, WindBlocksStandOnTheWindwardSideInsideThePicture) {
    const WindCase& c = GetParam();
    CGLDrawDataEx model;
    ASSERT_TRUE(BuildSample(c.sample, model));
    model.SetDataProjectionCenters();
    const int dir = WindDirection(model, c.lc);
    ASSERT_NE(dir, 0) << "no wind pressure in this load case";

    CDIDidiVOEntry entry(static_cast<EProg>(model.PrgKey()));
    entry.SetBuildDataPtr(&model);
    CCurrentEntryScope scope(&entry);
    CHeadlessWindowServices window(c.w, c.h);
    CGrfView view(&window);
    view.OnInitialUpdate();
    view.SetBuildData(&model);
    view.Renderer().HorLoadsAssist().SetLoadCase(c.lc);
    // Only the gradation is looked at: stripes and their projection lines off.
    view.State().SetActiv_WindStripe(false);
    ASSERT_TRUE(window.RenderFrame(view));

    // Wind pressure shown: the first paint chose the isometric start view.
    ASSERT_TRUE(view.IsActiv_WindPressure());
    EXPECT_TRUE(view.State().StartView());
    EXPECT_DOUBLE_EQ(view.SceneAngleX(), -70.0);
    EXPECT_DOUBLE_EQ(view.SceneAngleZ(), 25.0);
    const std::vector<std::uint8_t> withWind = window.ReadPixels();

    // The same camera without the gradation: what differs are the blocks.
    const CGLRect3D border = view.Renderer().HorLoadsAssist().DrawBorder();
    view.State().SetActiv_WindPressure(false);
    ASSERT_TRUE(window.RenderFrame(view));
    const std::vector<std::uint8_t> without = window.ReadPixels();
    ASSERT_EQ(withWind.size(), without.size());

    CPixelBox diff;
    for (int y = 0; y < c.h; ++y) {
        for (int x = 0; x < c.w; ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * c.w + x) * 4;
            int d = 0;
            for (int k = 0; k < 3; ++k) {
                d = std::max(d, std::abs(int{withWind[i + k]} - int{without[i + k]}));
            }
            if (d > 24) {
                diff.x0 = std::min(diff.x0, x);
                diff.x1 = std::max(diff.x1, x);
                diff.y0 = std::min(diff.y0, y);
                diff.y1 = std::max(diff.y1, y);
                diff.sumX += x;
                diff.sumY += y;
                ++diff.count;
            }
        }
    }
    ASSERT_GT(diff.count, c.w * c.h / 400) << "no wind blocks drawn";
    // Inside the fitted frame: the blocks keep off the picture's edges.
    EXPECT_GE(diff.x0, 2);
    EXPECT_GE(diff.y0, 2);
    EXPECT_LE(diff.x1, c.w - 3);
    EXPECT_LE(diff.y1, c.h - 3);

    // On the windward side: seen from the building's centre, the blocks lie
    // towards the projected windward face.
    const CGLRect3D& s = view.SceneExtent();
    const double cx = (s.xmin + s.xmax) / 2, cy = (s.ymin + s.ymax) / 2, cz = (s.zmin + s.zmax) / 2;
    double fx = cx, fy = cy;
    switch (dir) {
    case 1:
        fx = border.xmin;
        break;
    case -1:
        fx = border.xmax;
        break;
    case 2:
        fy = border.ymin;
        break;
    default:
        fy = border.ymax;
        break;
    }
    double pcx = 0, pcy = 0, pfx = 0, pfy = 0;
    ToPixel(view, cx, cy, cz, pcx, pcy);
    ToPixel(view, fx, fy, cz, pfx, pfy);
    const double mx = diff.sumX / diff.count, my = diff.sumY / diff.count;
    EXPECT_GT((mx - pcx) * (pfx - pcx) + (my - pcy) * (pfy - pcy), 0.0)
        << "blocks centred at " << mx << "," << my << ", building " << pcx << "," << pcy << ", windward face "
        << pfx << "," << pfy;
    view.ReleaseGLResources();
}

// Load cases 1 to 4 of the samples carry wind towards +x, +y, -x and -y.
INSTANTIATE_TEST_SUITE_P(Samples, WindFitTest,
                         ::testing::Values(WindCase{"office", 1, 320, 240}, WindCase{"office", 2, 320, 240},
                                           WindCase{"office", 3, 320, 240}, WindCase{"office", 4, 320, 240},
                                           WindCase{"office", 1, 800, 600},
                                           WindCase{"residential", 1, 320, 240},
                                           WindCase{"residential", 2, 320, 240},
                                           WindCase{"residential", 3, 200, 400},
                                           WindCase{"residential", 4, 400, 200},
                                           WindCase{"school", 1, 320, 240}, WindCase{"school", 2, 320, 240},
                                           WindCase{"school", 3, 320, 240}, WindCase{"school", 4, 320, 240}),
                         [](const auto& info) {
                             return std::string(info.param.sample) + "_lc" + std::to_string(info.param.lc) +
                                    "_" + std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
                         });

} // namespace
