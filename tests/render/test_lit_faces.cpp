// Textured faces are lit: two faces of a wall corner differ in brightness,
// in the cached frame as in the direct one.
#include "BuildingTestSupport.h"

#include <gtest/gtest.h>

using btest::CBuildingScene;
using btest::CTinyModel;

namespace {

// Mean brightness of a 7 x 7 patch around the window point of a model point.
int PatchBrightness(CBuildingScene& scene, double x, double y, double z) {
    int wx = 0, wy = 0;
    if (!scene.Project(x, y, z, wx, wy))
        return -1;
    long sum = 0;
    for (int dy = -3; dy <= 3; ++dy)
        for (int dx = -3; dx <= 3; ++dx) {
            const std::uint32_t p = scene.Ctx().PixelAt(wx + dx, wy + dy);
            sum += (btest::R(p) + btest::G(p) + btest::B(p)) / 3;
        }
    return static_cast<int>(sum / 49);
}

TEST(LitFaces, TwoWallFacesOfACornerDifferInBrightness) {
    for (const bool cached : {false, true}) {
        SCOPED_TRACE(cached ? "cached frame" : "direct frame");
        CBuildingScene scene(480, 360);
        ASSERT_TRUE(scene.Ok());
        CTinyModel t;
        // A square block of concrete wall, seen from the south-west above:
        // its south face (normal -y) and west face (normal -x) meet at the
        // corner (2, 2).
        t.Wall(1, 1, 2, 2, 6, 6, 1, 1);
        scene.SetModel(&t.m);
        scene.r.SetBuildingListCache(cached);
        scene.Look(btest::TinyBox());
        ASSERT_TRUE(scene.Draw());
        const int south = PatchBrightness(scene, 4.0, 2.0, 1.5);
        const int west = PatchBrightness(scene, 2.0, 4.0, 1.5);
        ASSERT_GT(south, 0);
        ASSERT_GT(west, 0);
        EXPECT_GT(std::abs(south - west), 12) << "south " << south << ", west " << west;
        // Lit, but not darkened to a shadow.
        EXPECT_GT(std::min(south, west), 110);
    }
}

} // namespace
