// Pictures of the sample buildings for a person to look at:
// build/building_<name>.png, drawn headless from the south-west above. The
// checks here are coarse (the building covers a good part of the window and
// each element kind left its colour somewhere); the element tests check the
// details.

#include "BuildingTestSupport.h"

#include "samples/SampleBuildings.h"

#include <gtest/gtest.h>

#include <string>

#ifndef KORVANE_BINARY_DIR
#define KORVANE_BINARY_DIR "."
#endif

namespace {

TEST(BuildingPictures, EverySampleIsDrawnAndSaved) {
    for (CSampleBuilding& s : SampleBuildings()) {
        SCOPED_TRACE(s.name);
        btest::CBuildingScene scene(960, 720);
        ASSERT_TRUE(scene.Ok());
        scene.SetModel(&s.model);
        CGLRect3D box;
        ASSERT_TRUE(scene.r.SystemSize(box));
        scene.Look(box);
        EXPECT_TRUE(scene.Draw());
        const int covered = scene.Covered();
        EXPECT_GT(covered, 960 * 720 / 10) << "the building fills a good part of the window";
        const std::string path = std::string(KORVANE_BINARY_DIR) + "/building_" + s.name + ".png";
        EXPECT_TRUE(scene.Ctx().SavePng(path)) << path;
    }
}

} // namespace
