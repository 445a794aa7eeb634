// Loads, centres and spot elevations on the sample buildings, drawn through
// DrawBuilding: the arrows of each load case stand outside the building on
// the side their sign gives, the spot elevations take a side without arrows,
// and pictures for a person to look at are written to
// build/loads_office_lc<n>.png (south-west view) and build/centres_office.png and
// centres_office_plan.png (the centres view from the south-west and in plan).

#include "BuildingTestSupport.h"
#include "LoadPaintSupport.h"

#include "render/OutlineFont.h"
#include "samples/SampleBuildings.h"

#include <gtest/gtest.h>

#include <string>

#ifndef KORVANE_BINARY_DIR
#define KORVANE_BINARY_DIR "."
#endif

namespace {

constexpr int kW = 960, kH = 720;

double Diagonal(const CGLRect3D& b) {
    return std::sqrt((b.xmax - b.xmin) * (b.xmax - b.xmin) + (b.ymax - b.ymin) * (b.ymax - b.ymin) +
                     (b.zmax - b.zmin) * (b.zmax - b.zmin));
}

CGLRect3D Widened(const CGLRect3D& b, double by) {
    return CGLRect3D{b.xmin - by, b.xmax + by, b.ymin - by, b.ymax + by, b.zmin, b.zmax};
}

// Non-white pixels of the window over a model rectangle at height z (top view).
int InkOver(btest::CBuildingScene& scene, double x0, double x1, double y0, double y1, double z) {
    int ax = 0, ay = 0, bx = 0, by = 0;
    scene.Camera();
    scene.Project(x0, y0, z, ax, ay);
    scene.Project(x1, y1, z, bx, by);
    int n = 0;
    for (int y = std::max(0, std::min(ay, by)); y <= std::min(kH - 1, std::max(ay, by)); ++y)
        for (int x = std::max(0, std::min(ax, bx)); x <= std::min(kW - 1, std::max(ax, bx)); ++x)
            n += scene.Ctx().PixelAt(x, y) != btest::kWhite;
    return n;
}

// Render-control bits the loads of one load case ask for.
long ExpectedCtrl(const CGLDrawDataEx& m, DWORD lc) {
    long bits = 0;
    for (const CHorLoadData& h : m.VecHorLoadData()) {
        if (h.LCNum() != lc)
            continue;
        if (std::fabs(h.Hx()) > 1e-6)
            bits |= h.Hx() > 0 ? 1 : 2;
        if (std::fabs(h.Hy()) > 1e-6)
            bits |= h.Hy() > 0 ? 4 : 8;
    }
    return bits;
}

TEST(LoadsOnSamples, ArrowsAndSpotElevationsTakeTheirSidesInEveryLoadCase) {
    for (CSampleBuilding& s : SampleBuildings()) {
        SCOPED_TRACE(s.name);
        ASSERT_TRUE(s.model.SetDataProjectionCenters());
        btest::CBuildingScene scene(kW, kH);
        ASSERT_TRUE(scene.Ok());
        scene.SetModel(&s.model);
        CGLRect3D box;
        ASSERT_TRUE(scene.r.SystemSize(box));
        ltest::MeasureScene(scene.r, box);
        scene.r.SetEntryState();
        // The bands measure what the loads add; the support symbols at the
        // building's corners are not part of it.
        scene.r.StateUnit().SetSupport(false);
        ASSERT_TRUE(scene.r.StateUnit().HorLoads());
        const double d = Diagonal(box);
        scene.LookOrtho(Widened(box, 0.2 * d), 'z');
        const double z = box.zmax;
        const double in = 0.005 * d, out = 0.15 * d;
        // Bands outside the building: sides min x, max x, min y, max y.
        auto bands = [&] {
            return std::array<int, 4>{InkOver(scene, box.xmin - out, box.xmin - in, box.ymin, box.ymax, z),
                                      InkOver(scene, box.xmax + in, box.xmax + out, box.ymin, box.ymax, z),
                                      InkOver(scene, box.xmin, box.xmax, box.ymin - out, box.ymin - in, z),
                                      InkOver(scene, box.xmin, box.xmax, box.ymax + in, box.ymax + out, z)};
        };
        for (DWORD lc = 1; lc <= 4; ++lc) {
            SCOPED_TRACE(testing::Message() << "load case " << lc);
            const long expected = ExpectedCtrl(s.model, lc);
            ASSERT_NE(expected, 0);
            scene.r.HorLoadsAssist().SetLoadCase(static_cast<long>(lc));

            // The building alone, then with its loads: what the loads add.
            scene.r.StateUnit().SetSpotElevation(false);
            scene.r.StateUnit().SetHorLoads(false);
            EXPECT_TRUE(scene.Draw());
            const auto building = bands();
            scene.r.StateUnit().SetHorLoads(true);
            EXPECT_TRUE(scene.Draw());
            EXPECT_EQ(scene.r.HorLoadsAssist().RenderCtrl(), expected);
            const auto arrows = bands();
            // Bit 1 (towards +x) stands on the minimum-x side, bit 2 on the
            // maximum-x side, 4 on the minimum-y side, 8 on the maximum-y side.
            for (std::size_t side = 0; side < 4; ++side) {
                const int added = arrows[side] - building[side];
                EXPECT_EQ(added > 8, (expected & (1L << side)) != 0) << "side " << side << " ink " << added;
                EXPECT_GE(added, 0);
            }

            scene.r.StateUnit().SetSpotElevation(true);
            EXPECT_TRUE(scene.Draw());
            const auto both = bands();
            const long free = scene.r.HorLoadsAssist().FreeSite();
            const int spotSide = free == 2 ? 1 : free == 4 ? 2 : free == 8 ? 3 : 0;
            EXPECT_EQ(expected & (1L << spotSide), 0) << "marks on a side with arrows";
            EXPECT_GT(both[static_cast<std::size_t>(spotSide)],
                      arrows[static_cast<std::size_t>(spotSide)] + 50);
        }
    }
}

TEST(LoadsOnSamples, PicturesOfLoadsSpotElevationsAndCentres) {
    CGLDrawDataEx model;
    ASSERT_TRUE(BuildSample("office", model));
    ASSERT_TRUE(model.SetDataProjectionCenters());
    btest::CBuildingScene scene(kW, kH);
    ASSERT_TRUE(scene.Ok());
    COutlineFont font;
    ASSERT_TRUE(font.Create(0.0)) << "no outline font";
    scene.r.SetFontListBase(font.ListBase());
    scene.SetModel(&model);
    CGLRect3D box;
    ASSERT_TRUE(scene.r.SystemSize(box));
    ltest::MeasureScene(scene.r, box);
    scene.r.SetEntryState();

    for (long lc : {1L, 2L}) {
        scene.r.HorLoadsAssist().SetLoadCase(lc);
        // One frame to learn the draw border, then the camera on building and border.
        scene.Look(box);
        scene.Draw();
        const CGLRect3D& border = scene.r.HorLoadsAssist().DrawBorder();
        CGLRect3D all = box;
        all.xmin = std::min(all.xmin, border.xmin);
        all.xmax = std::max(all.xmax, border.xmax);
        all.ymin = std::min(all.ymin, border.ymin);
        all.ymax = std::max(all.ymax, border.ymax);
        scene.Look(all);
        EXPECT_TRUE(scene.Draw());
        EXPECT_NE(scene.r.HorLoadsAssist().RenderCtrl(), 0);
        const std::string path =
            std::string(KORVANE_BINARY_DIR) + "/loads_office_lc" + std::to_string(lc) + ".png";
        EXPECT_TRUE(scene.Ctx().SavePng(path)) << path;
        // A close look at the arrow side of the two upper storeys.
        const long ctrl = scene.r.HorLoadsAssist().RenderCtrl();
        CGLRect3D close = all;
        close.zmin = box.zmax - 7.0;
        if (ctrl & 1)
            close.xmax = box.xmin + 4.0;
        if (ctrl & 4)
            close.ymax = box.ymin + 4.0;
        scene.Look(close);
        EXPECT_TRUE(scene.Draw());
        EXPECT_TRUE(scene.Ctx().SavePng(std::string(KORVANE_BINARY_DIR) + "/loads_office_lc" +
                                        std::to_string(lc) + "_detail.png"));
    }

    // The centres view: reduced plan from above.
    scene.r.SaveMSCVisible();
    scene.r.StateUnit().SetMSCentres(true);
    const double d = Diagonal(box);
    scene.LookOrtho(Widened(box, 0.15 * d), 'z');
    scene.Draw();
    // A mass sphere shows at its centre.
    const CFMSCentres& top = model.VecFMSCentres().front();
    EXPECT_NE(scene.At(top.PtCenterM().x, top.PtCenterM().y, top.PtCenterM().z), btest::kWhite);
    EXPECT_TRUE(scene.Ctx().SavePng(std::string(KORVANE_BINARY_DIR) + "/centres_office_plan.png"));
    // From the south-west, where the upright labels can be read.
    scene.Look(box);
    EXPECT_TRUE(scene.Draw());
    EXPECT_TRUE(scene.Ctx().SavePng(std::string(KORVANE_BINARY_DIR) + "/centres_office.png"));
    scene.r.StateUnit().SetMSCentres(false);
    scene.r.RestoreMSCVisible();
    EXPECT_TRUE(scene.r.StateUnit().Walls());
}

} // namespace
