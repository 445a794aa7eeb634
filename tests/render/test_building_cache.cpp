// The display-list cache of the building painter: the same pixels as a
// direct frame, lists rebuilt exactly when something they depend on changes.

#include "BuildingTestSupport.h"

#include "samples/SampleBuildings.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using btest::CBuildingScene;
using btest::CTinyModel;
using btest::kWhite;

namespace {

std::vector<std::uint8_t> Frame(CBuildingScene& scene) {
    scene.Draw();
    return scene.Ctx().ReadPixels();
}

int DifferentPixels(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    if (a.size() != b.size())
        return -1;
    int n = 0;
    for (std::size_t i = 0; i + 3 < a.size(); i += 4)
        n += a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2] || a[i + 3] != b[i + 3];
    return n;
}

// Whole pictures of the samples, with textures, transparent marked walls,
// lit columns, a selected column and joints.
TEST(BuildingCache, CachedFramesGiveTheDirectPixels) {
    for (CSampleBuilding& s : SampleBuildings()) {
        SCOPED_TRACE(s.name);
        CBuildingScene scene(480, 360);
        ASSERT_TRUE(scene.Ok());
        scene.SetModel(&s.model);
        scene.r.StateUnit().SetSelect(true);
        scene.r.AppendFTISelect((51U << 24) | (3U << 16) | 1U);
        CGLRect3D box;
        ASSERT_TRUE(scene.r.SystemSize(box));
        scene.Look(box);

        scene.r.SetBuildingListCache(false);
        const auto direct = Frame(scene);
        EXPECT_EQ(scene.r.BuildingCacheBuilds(), 0U);
        scene.r.SetBuildingListCache(true);
        const auto compiled = Frame(scene); // lists compiled while drawing
        const auto replayed = Frame(scene); // lists called
        EXPECT_EQ(scene.r.BuildingCacheBuilds(), 1U);
        EXPECT_EQ(DifferentPixels(direct, compiled), 0);
        EXPECT_EQ(DifferentPixels(direct, replayed), 0);
        // Not a blank picture compared with a blank one.
        EXPECT_GT(scene.Covered(), 480 * 360 / 10);
    }
}

// The cache lights a run of column solids once; marked, outline-based and
// hollow columns between them must still see the lighting of a direct frame,
// with lighting on and off.
TEST(BuildingCache, ColumnRunsGiveTheDirectPixels) {
    for (const bool lighting : {true, false}) {
        SCOPED_TRACE(lighting ? "lighting on" : "lighting off");
        CBuildingScene scene(320, 240);
        ASSERT_TRUE(scene.Ok());
        CTinyModel t;
        t.RoundColumn(1, 1, 1.5, 2, 0.4, 1);
        t.RectColumn(1, 2, 3.5, 2, 0.5, 0.3, 1);
        t.m.ColumnData().back().SetPhi(0.5);
        t.RoundColumn(1, 3, 5.5, 2, 0.4, 1, 3); // marked
        t.RectColumn(1, 4, 7.5, 2, 0.5, 0.3, 1);
        t.RoundColumn(1, 5, 1.5, 6, 0.5, 1, 1, 55, 0.3); // hollow
        t.RectColumn(1, 6, 3.5, 6, 0.5, 0.5, 6, 2);      // marked
        t.RoundColumn(1, 7, 5.5, 6, 0.4, 9, 0);          // not bracing: darkened
        CGLColumnData outline(1, 8);
        outline.SetMatTyp(1);
        outline.SetCtrl(1);
        outline.SetCrossTyp(1);
        outline.SetCenterPnt(CGLPoint3D(7.5, 6, CTinyModel::Okd(1)));
        outline.AppendPoly(CTinyModel::Rect(-0.3, -0.2, 0.3, 0.2, 0.0));
        t.m.ColumnData().push_back(outline);
        t.RoundColumn(1, 9, 8.5, 8, 0.3, 1);
        t.RoundColumn(2, 10, 5, 5, 0.4, 1); // the next storey: a group of its own
        scene.SetModel(&t.m);
        scene.r.StateUnit().SetLighting(lighting);
        CGLRect3D box = btest::TinyBox();
        scene.Look(box);

        scene.r.SetBuildingListCache(false);
        const auto direct = Frame(scene);
        scene.r.SetBuildingListCache(true);
        const auto compiled = Frame(scene);
        const auto replayed = Frame(scene);
        EXPECT_EQ(DifferentPixels(direct, compiled), 0);
        EXPECT_EQ(DifferentPixels(direct, replayed), 0);
        EXPECT_GT(scene.Covered(), 320 * 240 / 50);
        // Lighting is off again after the building, as in the direct frame.
        EXPECT_EQ(glIsEnabled(GL_LIGHTING), GL_FALSE);
    }
}

// Textured walls, beams and parapets of one group set their white once;
// untextured, marked and bracing-pass faces between them change the colour.
// Without the grey brick image every texture quad sets its own colour; that
// colour must come out the same whatever was drawn before the quad.
TEST(BuildingCache, TexturedRunsGiveTheDirectPixels) {
    struct Case {
        const char* name;
        bool textures;
        bool brickLoaded;
    } cases[] = {{"textures", true, true},
                 {"no textures", false, true},
                 {"textures without the grey brick image", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CBuildingScene scene(320, 240);
        ASSERT_TRUE(scene.Ok());
        CTinyModel t;
        t.Wall(1, 1, 1, 1, 4, 1.3, 1, 1);
        t.Wall(1, 2, 5, 1, 8, 1.3, 6, 1);
        t.Wall(1, 3, 1, 3, 4, 3.3, 2, 1); // untextured material between textured walls
        t.Wall(1, 4, 5, 3, 8, 3.3, 1, 0); // not bracing: the grey pass
        t.Wall(1, 5, 1, 5, 4, 5.3, 1, 2); // marked
        t.Wall(1, 6, 5, 5, 8, 5.3, 6, 1);
        t.Beam(1, 1, 1, 4, 7, 0.3, 0.5, false);
        t.Beam(1, 2, 5, 8, 7, 0.3, 0.5, true);
        t.Parapet(1, 1, 1, 4, 9, 0.2, 1.0, 1);
        t.Parapet(1, 2, 1, 4, 9.5, 0.2, 1.0, 6);
        t.Parapet(1, 3, 5, 8, 9, 0.2, 1.0, 6, 2); // marked, between two textured ones
        t.Parapet(1, 4, 5, 8, 9.6, 0.2, 1.4, 6);
        t.Wall(2, 7, 2, 2, 6, 2.3, 1, 1);
        scene.SetModel(&t.m);
        scene.r.StateUnit().SetTextureWalls(c.textures);
        scene.r.StateUnit().SetMarkingParapets(true);
        scene.r.StateUnit().SetBrickDIBLoaded(c.brickLoaded);
        scene.Look(btest::TinyBox());

        scene.r.SetBuildingListCache(false);
        const auto direct = Frame(scene);
        scene.r.SetBuildingListCache(true);
        const auto compiled = Frame(scene);
        const auto replayed = Frame(scene);
        EXPECT_EQ(DifferentPixels(direct, compiled), 0);
        EXPECT_EQ(DifferentPixels(direct, replayed), 0);
        EXPECT_GT(scene.Covered(), 320 * 240 / 50);
    }
}

TEST(BuildingCache, ListsAreRebuiltWhenWhatTheyShowChanges) {
    CBuildingScene scene(160, 120);
    ASSERT_TRUE(scene.Ok());
    CTinyModel t;
    t.Wall(1, 1, 1, 5, 4, 5.3, 1, 2);
    t.RoundColumn(1, 1, 7, 5, 0.4, 1);
    scene.SetModel(&t.m);
    scene.LookOrtho(btest::TinyBox(), 'y');
    scene.Draw();
    ASSERT_EQ(scene.r.BuildingCacheBuilds(), 1U);

    struct Case {
        const char* name;
        std::function<void()> change;
        bool rebuilds;
    } cases[] = {
        {"nothing", [] {}, false},
        {"a view switch the painters do not read", [&] { scene.r.StateUnit().SetTopView(true); }, false},
        {"an overlay switch", [&] { scene.r.StateUnit().SetMSCentres(true); }, false},
        {"walls switch", [&] { scene.r.StateUnit().SetWalls(false); }, true},
        {"walls switch back", [&] { scene.r.StateUnit().SetWalls(true); }, true},
        {"individual visibility", [&] { scene.r.SetIndividualVisibility(true); }, true},
        {"hide list", [&] { t.m.SetVisibilityColumn(1, 1, false); }, true},
        {"selection", [&] { scene.r.AppendFTISelect(123); }, true},
        {"mark colour", [&] { scene.r.SetMarkColor(0x00FF0000); }, true},
        {"mark transparency", [&] { scene.r.SetMarkTransparency(10); }, true},
        {"model edited in place", [&] { t.m.ColumnData()[0].SetRadius(0.5); }, true},
        {"free list", [&] { t.m.VecFreeWalls().push_back(1); }, true},
        {"new GL context", [&] { scene.r.InitDisplayLists(); }, true},
        {"another model", [&] { scene.SetModel(nullptr); }, false}, // nothing drawn at all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const unsigned before = scene.r.BuildingCacheBuilds();
        c.change();
        scene.Draw();
        scene.Draw();
        EXPECT_EQ(scene.r.BuildingCacheBuilds(), before + (c.rebuilds ? 1U : 0U));
    }
}

TEST(BuildingCache, AnEditShowsInTheNextCachedFrame) {
    CBuildingScene scene(160, 120);
    ASSERT_TRUE(scene.Ok());
    CTinyModel t;
    t.Wall(1, 1, 1, 5, 4, 5.3, 1, 1);
    scene.SetModel(&t.m);
    scene.LookOrtho(btest::TinyBox(), 'y');
    scene.Draw();
    EXPECT_NE(scene.At(2.5, 5, 1.5), kWhite);
    t.m.SetVisibilityPier(1, 1, false);
    scene.Draw();
    EXPECT_EQ(scene.At(2.5, 5, 1.5), kWhite);
    t.m.SetVisibilityPier(1, 1, true);
    scene.r.StateUnit().SetWalls(false);
    scene.Draw();
    EXPECT_EQ(scene.At(2.5, 5, 1.5), kWhite);
    scene.r.StateUnit().SetWalls(true);
    scene.Draw();
    EXPECT_NE(scene.At(2.5, 5, 1.5), kWhite);
}

} // namespace
