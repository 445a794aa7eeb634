// The display-list cache of the building painter: the same pixels as a
// direct frame, lists rebuilt exactly when something they depend on changes.

#include "BuildingTestSupport.h"

#include "model/ElementKey.h"
#include "model/GLSupport.h"
#include "render/building/BuildingListCache.h"
#include "samples/SampleBuildings.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using btest::CBuildingScene;
using btest::CTinyModel;
using btest::kWhite;

namespace {

// Draws the scene once and returns its whole picture as bytes. What the draw exercises depends on
// the caller: with the cache off it is a direct frame, the first one after switching it on
// compiles the lists, and a later one without a change replays them.
std::vector<std::uint8_t> Frame(CBuildingScene& scene) {
    scene.Draw();
    return scene.Ctx().ReadPixels();
}

// Counts pixels, not bytes: the four channel comparisons are joined by || before they are added,
// so a pixel that differs in red, green and alpha still adds 1.
int DifferentPixels(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    // Pictures of different size give -1, which fails an expectation of 0 instead of reading past
    // the shorter buffer.
    if (a.size() != b.size())
        return -1;
    int n = 0;
    // The bound i + 3 < size keeps all four channels of a step inside the buffer. Two empty
    // pictures give 0, as equal ones do, so the tests also check how much of the picture is
    // covered.
    for (std::size_t i = 0; i + 3 < a.size(); i += 4)
        n += a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2] || a[i + 3] != b[i + 3];
    return n;
}

// Whole pictures of the samples, with textures, transparent marked walls,
// lit columns, a selected column and joints.
TEST(BuildingCache, CachedFramesGiveTheDirectPixels) {
    for (CSampleBuilding& s : SampleBuildings()) {
        SCOPED_TRACE(s.name);
        // A scene of its own for each sample starts with a renderer that has built nothing, which
        // the exact counts 0 and 1 below rely on.
        CBuildingScene scene(480, 360);
        ASSERT_TRUE(scene.Ok());
        scene.SetModel(&s.model);
        scene.r.StateUnit().SetSelect(true);
        // The key packs 51 into the top byte, 3 into the next one and 1 into the low half,
        // 0x33030001. The selection is made before the first frame because all three pictures must
        // show it, and a later change would force another build.
        scene.r.AppendFTISelect((51U << 24) | (3U << 16) | 1U);
        CGLRect3D box;
        ASSERT_TRUE(scene.r.SystemSize(box));
        scene.Look(box);

        scene.r.SetBuildingListCache(false);
        const auto direct = Frame(scene);
        // A direct frame must not touch the cache. A count above 0 here would mean that the
        // reference picture itself came from lists, and the comparison would prove nothing.
        EXPECT_EQ(scene.r.BuildingCacheBuilds(), 0U);
        scene.r.SetBuildingListCache(true);
        const auto compiled = Frame(scene); // lists compiled while drawing
        const auto replayed = Frame(scene); // lists called
        // Two cached frames but one build: this is what shows that the second picture was really
        // replayed. Without it a cache that compiles on every frame would pass the pixel
        // comparisons too.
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
    // Both states run through the same columns, since a list that switches lighting for a run can
    // go wrong in either: a marked column could be left lit, or an unlit scene could be lit by the
    // replay.
    for (const bool lighting : {true, false}) {
        SCOPED_TRACE(lighting ? "lighting on" : "lighting off");
        CBuildingScene scene(320, 240);
        ASSERT_TRUE(scene.Ok());
        CTinyModel t;
        t.RoundColumn(1, 1, 1.5, 2, 0.4, 1);
        t.RectColumn(1, 2, 3.5, 2, 0.5, 0.3, 1);
        // Turns the column appended last, so this line has to stay directly behind the RectColumn
        // call it belongs to.
        t.m.ColumnData().back().SetPhi(0.5);
        t.RoundColumn(1, 3, 5.5, 2, 0.4, 1, 3); // marked
        t.RectColumn(1, 4, 7.5, 2, 0.5, 0.3, 1);
        t.RoundColumn(1, 5, 1.5, 6, 0.5, 1, 1, 55, 0.3); // hollow
        t.RectColumn(1, 6, 3.5, 6, 0.5, 0.5, 6, 2);      // marked
        t.RoundColumn(1, 7, 5.5, 6, 0.4, 9, 0);          // not bracing: darkened
        // This column is put together by hand because it carries an outline polygon. The polygon
        // runs from -0.3 to 0.3 and from -0.2 to 0.2 about the origin, while the place in the
        // building, (7.5, 6), is given by the centre point alone.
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
        // Set before the direct frame and left alone afterwards, so that the three pictures differ
        // in nothing but the way they are drawn.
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
        // More than 1536 of the 76800 pixels must be covered, so that equal pictures can't be
        // equal because they are blank.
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
    // The three rows vary just two switches over one and the same model, so a failure in a single
    // row points to the texture path or to the fallback colour path.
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
        // The order of the elements is part of the test. Faces that set their own colour stand
        // between textured ones, so a list that takes the white of the run for granted after them
        // would show the wrong colour on the next textured face.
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
        // The switches are set once per case, before the direct frame. The direct and the cached
        // pictures are then made from the same state, and the one switch moved between them is the
        // cache itself.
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

// One scene lives through the whole table, and each change stays in force for the rows after it.
// Their order therefore matters: walls go off before they come back, and the row that takes the
// model away has to be last, since nothing is drawn after it and no later row could see a rebuild.
TEST(BuildingCache, ListsAreRebuiltWhenWhatTheyShowChanges) {
    CBuildingScene scene(160, 120);
    ASSERT_TRUE(scene.Ok());
    CTinyModel t;
    t.Wall(1, 1, 1, 5, 4, 5.3, 1, 2);
    t.RoundColumn(1, 1, 7, 5, 0.4, 1);
    scene.SetModel(&t.m);
    scene.LookOrtho(btest::TinyBox(), 'y');
    scene.Draw();
    // The cache isn't switched on in this test, so the assertion also relies on a fresh scene
    // having it on. The count of 1 is the base the rows add to.
    ASSERT_EQ(scene.r.BuildingCacheBuilds(), 1U);

    // The changes are lambdas that hold the scene and the model by reference, so a row acts on the
    // live objects when it is called in the loop, not when the table is filled.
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
    // The column hidden by the "hide list" row is still hidden when "model edited in place"
    // changes its radius, and a rebuild is expected all the same: the cache goes by the content of
    // the model, not by what can be seen of it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Read before the change is applied, so that a build is counted to its own row. Two frames
        // follow: a changed row must add exactly 1, which also fails a cache that builds again on
        // the second, unchanged frame.
        const unsigned before = scene.r.BuildingCacheBuilds();
        c.change();
        scene.Draw();
        scene.Draw();
        EXPECT_EQ(scene.r.BuildingCacheBuilds(), before + (c.rebuilds ? 1U : 0U));
    }
}

// The model's change stamps: each kind of change the model counts (element
// lists through accessors and setters, hide lists through methods and
// accessors, the visibility snapshot) makes the next frame look again, and
// the lists are built anew exactly when the content differs. Frames without
// a change hash nothing.
TEST(BuildingCache, ModelChangesAreSeenThroughItsChangeStamps) {
    // Two counters separate the two stages of the check. A moved change stamp makes the next frame
    // hash the content once, and a hash that differs from the last one makes it build the lists. A
    // row can thus hash without building, but one that builds has hashed first.
    CBuildingScene scene(160, 120);
    ASSERT_TRUE(scene.Ok());
    CTinyModel t;
    t.Wall(1, 1, 1, 5, 4, 5.3, 1, 1);
    t.RoundColumn(1, 1, 7, 5, 0.4, 1);
    t.Beam(1, 1, 1, 8, 7, 0.3, 0.5, false);
    t.Parapet(1, 1, 1, 8, 9, 0.2, 1.0, 1);
    t.Joint(1, 1, 1, 1, 2, 8, 2, 0.05);
    t.Slab(1, CTinyModel::Rect(0, 0, 10, 10, CTinyModel::Okd(1)));
    // The model gets one element of each kind, down to the thickness region and the foundation,
    // because the rows below edit the entry at index 0 of these lists and would otherwise index an
    // empty one.
    CGLThickData thick(1);
    CGLThickRegion region;
    region.SetThick(0.4);
    region.Poly() = CTinyModel::Rect(2, 2, 4, 4, CTinyModel::Okd(1));
    thick.AppendThickRegion(region);
    t.m.VecThickData().push_back(thick);
    t.m.BasementData().VecPolys().push_back(CTinyModel::Rect(0, 0, 10, 10, 0.0));
    t.m.BasementData().SetHeight(0.5);
    scene.SetModel(&t.m);
    // Switched on before the first frame, so that the foundation is shown from the start and the
    // switch itself doesn't count as a change in one of the rows.
    scene.r.StateUnit().SetBasement(true);
    scene.LookOrtho(btest::TinyBox(), 'y');
    scene.Draw();
    ASSERT_EQ(scene.r.BuildingCacheBuilds(), 1U);

    // Through this const reference the compiler picks the const accessors. The same calls on t.m
    // would take the writing ones, which count as a possible change and would cost a hash, as the
    // row "a write access that changes nothing" shows.
    const CGLDrawDataEx& read = t.m;
    // Set by one row and used by the next. The pointer goes into the column list, so a row that
    // appends a column or assigns the model must not be put between the two, as it could leave the
    // pointer dangling.
    CGLColumnData* kept = nullptr;
    // Gives the values read in the const row a use. The wall list holds one entry, so the sum ends
    // above 0, which is checked after the loop.
    std::size_t sink = 0;
    // The pair of flags gives three outcomes: false, false for no change seen; true, false for a
    // look that finds equal content; true, true for new lists.
    struct Case {
        const char* name;
        std::function<void()> change;
        bool hashes;
        bool rebuilds;
    } cases[] = {
        {"nothing", [] {}, false, false},
        {"reading through the const model",
         [&] { sink += read.PierData().size() + read.VecHidePier().size() + read.VisiState().Walls; }, false,
         false},
        {"a write access that changes nothing", [&] { t.m.ColumnData(); }, true, false},
        {"the same visibility snapshot again", [&] { read.SetVisiState(read.VisiState()); }, false, false},
        {"the visibility snapshot",
         [&] {
             // The snapshot can be set through the const model and moves the stamp when it differs
             // from the stored one, hence the hash. It isn't part of the hashed content, hence no
             // build.
             CVisibilityState v;
             v.Walls = true;
             read.SetVisiState(v);
         },
         true, false},
        {"a storey's level", [&] { t.m.FloorParam()[0].OKD = 3.1; }, true, true},
        {"a wall outline", [&] { t.m.PierData()[0].VecPolys()[0][1].x = 4.5; }, true, true},
        {"a column", [&] { t.m.ColumnData()[0].SetRadius(0.5); }, true, true},
        {"a beam", [&] { t.m.BeamData()[0].SetDistAxisOKD(-0.2); }, true, true},
        {"a parapet", [&] { t.m.VecParapetData()[0].SetMatTyp(6); }, true, true},
        {"a joint", [&] { t.m.JointData()[0].SetRadius(0.08); }, true, true},
        {"a slab opening", [&] { t.m.PlateData()[0].Append_InnerPolys(CTinyModel::Rect(5, 5, 6, 6, 3)); },
         true, true},
        {"a thickness region", [&] { t.m.VecThickData()[0].VecThickGerions()[0].SetThick(0.5); }, true, true},
        {"the foundation", [&] { t.m.BasementData().SetHeight(0.6); }, true, true},
        {"an element appended", [&] { t.RoundColumn(1, 2, 8, 5, 0.3, 1); }, true, true},
        {"the free-wall flag", [&] { t.m.SetFreeWallsExist(true); }, true, true},
        {"a hide list, by its method", [&] { t.m.SetVisibilityColumn(1, 1, false); }, true, true},
        {"a hide edit that is refused (already hidden)", [&] { t.m.SetVisibilityColumn(1, 1, false); }, false,
         false},
        {"a hide list, by its accessor", [&] { t.m.VecHideBeam().push_back(ElementKey::Pack(1, 4, 1)); },
         true, true},
        {"all hide lists emptied", [&] { t.m.SetVisibileAllColumns(); }, true, true},
        {"a storey hidden", [&] { t.m.SetVisibilityFloor(1, false); }, true, true},
        {"a pointer kept from before", [&] { kept = &t.m.ColumnData()[0]; }, true, false},
        {"written through it later, then announced",
         [&] {
             // A write through a kept pointer passes no accessor, so the model can't notice it.
             // NoteChanged moves the stamp in its place; without that call the next frame would go
             // on showing the radius 0.5 instead of 0.7.
             kept->SetRadius(0.7);
             t.m.NoteChanged();
         },
         true, true},
        {"the model assigned from another",
         [&] {
             // The edit is made on the copy, so the assignment is the one step that can tell the
             // cache about it. The first column goes from radius 0.7 to 0.3 with it, which makes
             // the content differ and forces a build.
             CGLDrawDataEx other = t.m;
             other.ColumnData()[0].SetRadius(0.3);
             t.m = other;
         },
         true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const unsigned builds = scene.r.BuildingCacheBuilds();
        // Both counters are taken before the change, so that work done in the row is charged to it
        // and not to the one before.
        const unsigned hashes = scene.r.BuildingContentHashes();
        c.change();
        scene.Draw();
        // The second frame follows without a change and must add to neither counter. It is what
        // checks that unchanged frames do no hashing.
        scene.Draw();
        EXPECT_EQ(scene.r.BuildingContentHashes(), hashes + (c.hashes ? 1U : 0U));
        EXPECT_EQ(scene.r.BuildingCacheBuilds(), builds + (c.rebuilds ? 1U : 0U));
    }
    EXPECT_GT(sink, 0U);
}

// Looks at one point of the wall: x = 2.5 lies midway between its ends 1 and 4, and y = 5 is on
// its outline. The first check finds it coloured, so a white pixel later means that the wall has
// gone from the list.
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
    // The wall is made visible again in the same step that switches all walls off. The white pixel
    // that follows is then due to the switch and no longer to the hide list.
    t.m.SetVisibilityPier(1, 1, true);
    scene.r.StateUnit().SetWalls(false);
    scene.Draw();
    EXPECT_EQ(scene.At(2.5, 5, 1.5), kWhite);
    scene.r.StateUnit().SetWalls(true);
    scene.Draw();
    EXPECT_NE(scene.At(2.5, 5, 1.5), kWhite);
}

} // namespace

namespace {

// Four corners at one height, counter-clockwise from (x, y) for a positive side a. The first
// corner isn't repeated at the end: Square(2, 2, 3, 1) gives (2,2), (3,2), (3,3), (2,3), each at z
// = 3.
CGLPoly3D Square(double x, double y, double z, double a) {
    return CGLPoly3D{{x, y, z}, {x + a, y, z}, {x + a, y + a, z}, {x, y + a, z}};
}

// One record of each kind the cached painters draw, every field set to
// something other than its default, so that each case below changes it.
CGLDrawDataEx EveryRecordOnce() {
    // These values are the base that the table of cases is written against. When one is changed
    // here, the row for that field must still set something else, or its edit would leave the
    // model as it was.
    CGLDrawDataEx m;
    m.SetValid(true);
    m.SetFloorLower(1);
    m.SetFloorUpper(1);
    m.FloorParam().push_back(CGLFloorParam{1, 3.0, 2.8, 0.2});
    CGLPierData w(1, 11);
    w.SetMatTyp(1);
    w.SetCtrl(1);
    w.AppendPoly(Square(0, 0, 3, 1));
    // push_back stores a copy, so every field has to be set before it. The same holds for the
    // other records below; a setter called afterwards would change the local object and not the
    // model.
    m.PierData().push_back(w);
    CGLColumnData c(1, 12);
    c.SetCrossTyp(50);
    c.SetMatTyp(1);
    c.SetRadius(0.3);
    c.SetRadiusInn(0.1);
    c.SetPhi(0.2);
    c.SetCenterPnt(CGLPoint3D(2, 2, 3));
    c.SetCtrl(1);
    // The section is changed in a local copy and reaches the column through SetCrossGeo further
    // down. Fields set after that call would be lost.
    CGLCrossGeo geo = c.GetCrossGeo();
    geo.SetP(0, 0.4);
    geo.SetP(11, 0.05);
    geo.SetAngle(10);
    geo.SetNumber(3);
    geo.SetName("HEB 200");
    geo.SetVariant(1);
    geo.SetFlag(1);
    c.SetCrossGeo(geo);
    c.AppendPoly(Square(1.8, 1.8, 3, 0.4));
    m.ColumnData().push_back(c);
    CGLBeamData b(1, 13, 2);
    b.SetMatTyp(1);
    b.SetBeamAxisPoly(CGLPoly3D{{0, 0, 3}, {4, 0, 3}});
    b.SetBeamCrossPoly(Square(0, 0, 0, 0.3));
    b.SetCenterOfMass(CGLPoint3D(2, 0, 2.8));
    b.SetDistAxisOKD(0.1);
    m.BeamData().push_back(b);
    CGLJointData j(1, 14, CGLJointData::eJointType1);
    j.SetStiffness1(1.5);
    j.SetStiffness2(2.5);
    j.SetPropReserved(3.5);
    j.SetAxis(CGLPoly3D{{0, 1, 3}, {4, 1, 3}});
    j.SetDistAxisOKD(0.05);
    j.SetRadius(0.02);
    m.JointData().push_back(j);
    CGLPlateData s(1);
    s.SetMatTyp(1);
    s.SetOuterPoly(Square(0, 0, 3, 4));
    s.Append_InnerPolys(Square(1, 1, 3, 0.5));
    m.PlateData().push_back(s);
    // Unlike the records around it, the foundation is a single object of the model, so it is
    // filled in place through a reference and needs no push_back.
    CGLBasementData& base = m.BasementData();
    base.SetCtrl(1);
    base.SetMatTyp(1);
    base.VecPolys().push_back(Square(0, 0, 0, 4));
    // The second polygon is needed by the row "foundation polygon", which moves a point of the one
    // at index 1.
    base.VecPolys().push_back(Square(1, 1, 0, 1));
    CObjectDependency dep(0);
    dep.SetCtrl(1);
    dep.VecDependency().push_back(1);
    base.VecObjDependency().push_back(dep);
    base.VecIdxInn().push_back(1);
    base.SetHeight(1.0);
    base.SetOKF(0.0);
    CGLThickData t(1);
    t.SetCtrl(1);
    CGLThickRegion region;
    region.SetNumber(1);
    region.SetThick(0.3);
    region.Poly() = Square(0.5, 0.5, 3, 1);
    region.SetMatTyp(1);
    region.SetCtrl(1);
    region.VecOpenings().push_back(0);
    t.AppendThickRegion(region);
    m.VecThickData().push_back(t);
    CGLParapetData p(1, 15, 2);
    p.SetMatTyp(1);
    p.SetParapetAxisPoly(CGLPoly3D{{0, 4, 3}, {4, 4, 3}});
    p.SetParapetCrossPoly(Square(0, 0, 0, 0.2));
    p.SetCenterOfMass(CGLPoint3D(2, 4, 3.5));
    p.SetDistAxisOKD(0.5);
    p.SetCtrl(2);
    m.VecParapetData().push_back(p);
    return m;
}

// Hashes a model without drawing it: a new renderer is given the model and handed to the hash
// function. The renderer keeps no settings from one call to the next, so two results can differ
// through the model alone. The model must outlive the call, as it is passed on by address.
std::uint64_t ContentHash(const CGLDrawDataEx& m) {
    CBuildDrawGL r;
    r.SetBuildData(&m);
    return CBuildingListCache::ModelHash(r);
}

// A field missing from the content hash would leave a stale picture after an
// edit: every field of every record kind the cached painters draw, the ones
// the model file does not keep included, must change it.
TEST(BuildingCache, EveryFieldOfEveryDrawnRecordChangesTheContentHash) {
    // Each row changes one field of a copy and expects another hash than the base has, so a
    // failure names the field that the hash leaves out. A field added to one of these records is
    // covered once it has a value in EveryRecordOnce and a row here.
    const CGLDrawDataEx base = EveryRecordOnce();
    const std::uint64_t h0 = ContentHash(base);
    // The content counts, not where the model lives.
    EXPECT_EQ(ContentHash(CGLDrawDataEx(base)), h0);

    using M = CGLDrawDataEx;
    // Reads the section of the first column, lets the caller change one value and writes it back
    // whole, so that a row needs to name just the field it is about.
    auto geo = [](M& m, auto change) {
        CGLCrossGeo g = m.ColumnData()[0].GetCrossGeo();
        change(g);
        m.ColumnData()[0].SetCrossGeo(g);
    };
    // Takes the polygon by value and returns the shifted copy, leaving the model alone until the
    // row stores it. One coordinate of one point moves by 0.01, so a hash that looked at the
    // number of points alone would fail.
    auto moved = [](CGLPoly3D poly) {
        poly.VecPoly()[0].x += 0.01;
        return poly;
    };
    struct Case {
        const char* name;
        std::function<void(M&)> change;
    } cases[] = {
        {"valid flag", [](M& m) { m.SetValid(false); }},
        {"program key", [](M& m) { m.SetPrgKey(1); }},
        {"storey number", [](M& m) { m.FloorParam()[0].FloorNum = 2; }},
        {"storey OKD", [](M& m) { m.FloorParam()[0].OKD = 3.1; }},
        {"storey height", [](M& m) { m.FloorParam()[0].Height = 2.9; }},
        {"storey slab thickness", [](M& m) { m.FloorParam()[0].PltThick = 0.25; }},
        {"wall storey", [](M& m) { m.PierData()[0].SetFloorNumber(2); }},
        {"wall number", [](M& m) { m.PierData()[0].SetPierNumber(99); }},
        {"wall material", [](M& m) { m.PierData()[0].SetMatTyp(6); }},
        {"wall control word", [](M& m) { m.PierData()[0].SetCtrl(3); }},
        {"wall outline added", [](M& m) { m.PierData()[0].AppendPoly(Square(2, 2, 3, 1)); }},
        {"column storey", [](M& m) { m.ColumnData()[0].SetFloorNumber(2); }},
        {"column number", [](M& m) { m.ColumnData()[0].SetColumnNumber(99); }},
        {"column cross type", [](M& m) { m.ColumnData()[0].SetCrossTyp(1); }},
        {"column material", [](M& m) { m.ColumnData()[0].SetMatTyp(6); }},
        {"column radius", [](M& m) { m.ColumnData()[0].SetRadius(0.35); }},
        {"column inner radius", [](M& m) { m.ColumnData()[0].SetRadiusInn(0.15); }},
        {"column phi", [](M& m) { m.ColumnData()[0].SetPhi(0.3); }},
        {"column centre", [](M& m) { m.ColumnData()[0].SetCenterPnt(CGLPoint3D(2, 2.01, 3)); }},
        {"column control word", [](M& m) { m.ColumnData()[0].SetCtrl(3); }},
        {"column outline added", [](M& m) { m.ColumnData()[0].AppendPoly(Square(2, 2, 3, 0.2)); }},
        {"column section P0", [&](M& m) { geo(m, [](CGLCrossGeo& g) { g.SetP(0, 0.45); }); }},
        {"column section P11 (not in the file)",
         [&](M& m) { geo(m, [](CGLCrossGeo& g) { g.SetP(11, 0.06); }); }},
        {"column section angle", [&](M& m) { geo(m, [](CGLCrossGeo& g) { g.SetAngle(20); }); }},
        {"column section number", [&](M& m) { geo(m, [](CGLCrossGeo& g) { g.SetNumber(4); }); }},
        {"column section name", [&](M& m) { geo(m, [](CGLCrossGeo& g) { g.SetName("HEB 220"); }); }},
        {"column section type", [&](M& m) { geo(m, [](CGLCrossGeo& g) { g.SetType(51); }); }},
        {"column section variant", [&](M& m) { geo(m, [](CGLCrossGeo& g) { g.SetVariant(2); }); }},
        {"column section flag", [&](M& m) { geo(m, [](CGLCrossGeo& g) { g.SetFlag(0); }); }},
        {"beam storey", [](M& m) { m.BeamData()[0].SetFloorNumber(2); }},
        {"beam number", [](M& m) { m.BeamData()[0].SetBeamNumber(99); }},
        {"beam cross type", [](M& m) { m.BeamData()[0].SetCrossTyp(3); }},
        {"beam material", [](M& m) { m.BeamData()[0].SetMatTyp(6); }},
        {"beam axis",
         [&](M& m) { m.BeamData()[0].SetBeamAxisPoly(moved(m.BeamData()[0].GetBeamAxisPoly())); }},
        {"beam section",
         [&](M& m) { m.BeamData()[0].SetBeamCrossPoly(moved(m.BeamData()[0].GetBeamCrossPoly())); }},
        {"beam centre of mass", [](M& m) { m.BeamData()[0].SetCenterOfMass(CGLPoint3D(2, 0, 2.7)); }},
        {"beam axis distance", [](M& m) { m.BeamData()[0].SetDistAxisOKD(0.2); }},
        {"joint storey", [](M& m) { m.JointData()[0].SetFloorNum(2); }},
        {"joint type", [](M& m) { m.JointData()[0].SetCtrl(CGLJointData::eJointType2); }},
        {"joint number", [](M& m) { m.JointData()[0].SetNum(99); }},
        {"joint stiffness 1", [](M& m) { m.JointData()[0].SetStiffness1(1.6); }},
        {"joint stiffness 2", [](M& m) { m.JointData()[0].SetStiffness2(2.6); }},
        {"joint reserve", [](M& m) { m.JointData()[0].SetPropReserved(3.6); }},
        {"joint axis", [&](M& m) { m.JointData()[0].SetAxis(moved(m.JointData()[0].Axis())); }},
        {"joint axis distance", [](M& m) { m.JointData()[0].SetDistAxisOKD(0.06); }},
        {"joint radius", [](M& m) { m.JointData()[0].SetRadius(0.03); }},
        {"slab storey", [](M& m) { m.PlateData()[0].SetFloorNumber(2); }},
        {"slab material", [](M& m) { m.PlateData()[0].SetMatTyp(6); }},
        {"slab outline", [&](M& m) { m.PlateData()[0].SetOuterPoly(moved(m.PlateData()[0].OuterPoly())); }},
        {"slab opening added", [](M& m) { m.PlateData()[0].Append_InnerPolys(Square(2.5, 2.5, 3, 0.5)); }},
        {"foundation control word", [](M& m) { m.BasementData().SetSizeLowerPolys(2); }},
        {"foundation material", [](M& m) { m.BasementData().SetMatTyp(4); }},
        {"foundation height", [](M& m) { m.BasementData().SetHeight(1.2); }},
        {"foundation top level", [](M& m) { m.BasementData().SetOKF(0.1); }},
        {"foundation polygon", [](M& m) { m.BasementData().VecPolys()[1].VecPoly()[0].y += 0.01; }},
        {"foundation dependency id", [](M& m) { m.BasementData().VecObjDependency()[0].SetId(1); }},
        {"foundation dependency control word",
         [](M& m) { m.BasementData().VecObjDependency()[0].SetCtrl(2); }},
        {"foundation dependency entry",
         [](M& m) { m.BasementData().VecObjDependency()[0].VecDependency()[0] = 0; }},
        {"foundation inner index", [](M& m) { m.BasementData().VecIdxInn()[0] = 0; }},
        {"thickness storey", [](M& m) { m.VecThickData()[0].SetFloorNumber(2); }},
        {"thickness control word", [](M& m) { m.VecThickData()[0].SetCtrl(2); }},
        {"region number", [](M& m) { m.VecThickData()[0].ThickPoly(0).SetNumber(2); }},
        {"region thickness", [](M& m) { m.VecThickData()[0].ThickPoly(0).SetThick(0.35); }},
        {"region outline", [](M& m) { m.VecThickData()[0].ThickPoly(0).Poly().VecPoly()[0].x += 0.01; }},
        {"region material", [](M& m) { m.VecThickData()[0].ThickPoly(0).SetMatTyp(6); }},
        {"region control word", [](M& m) { m.VecThickData()[0].ThickPoly(0).SetCtrl(0); }},
        {"region opening", [](M& m) { m.VecThickData()[0].ThickPoly(0).VecOpenings()[0] = 1; }},
        {"region added", [](M& m) { m.VecThickData()[0].AppendThickRegion(CGLThickRegion()); }},
        {"parapet storey", [](M& m) { m.VecParapetData()[0].SetFloorNumber(2); }},
        {"parapet number", [](M& m) { m.VecParapetData()[0].SetParapetNumber(99); }},
        {"parapet cross type", [](M& m) { m.VecParapetData()[0].SetCrossTyp(3); }},
        {"parapet material", [](M& m) { m.VecParapetData()[0].SetMatTyp(6); }},
        {"parapet axis",
         [&](M& m) {
             m.VecParapetData()[0].SetParapetAxisPoly(moved(m.VecParapetData()[0].GetParapetAxisPoly()));
         }},
        {"parapet section",
         [&](M& m) {
             m.VecParapetData()[0].SetParapetCrossPoly(moved(m.VecParapetData()[0].GetParapetCrossPoly()));
         }},
        {"parapet centre of mass",
         [](M& m) { m.VecParapetData()[0].SetCenterOfMass(CGLPoint3D(2, 4, 3.6)); }},
        {"parapet axis distance", [](M& m) { m.VecParapetData()[0].SetDistAxisOKD(0.6); }},
        {"parapet control word", [](M& m) { m.VecParapetData()[0].SetCtrl(0); }},
        {"free-walls flag", [](M& m) { m.SetFreeWallsExist(true); }},
        {"free-columns flag", [](M& m) { m.SetFreeColumnsExist(true); }},
        {"free wall", [](M& m) { m.VecFreeWalls().push_back(11); }},
        {"free column", [](M& m) { m.VecFreeColumns().push_back(12); }},
        {"hidden storey", [](M& m) { m.VecHideFloor().push_back(1); }},
        {"hidden wall", [](M& m) { m.VecHidePier().push_back(1); }},
        {"hidden column", [](M& m) { m.VecHideCol().push_back(1); }},
        {"hidden beam", [](M& m) { m.VecHideBeam().push_back(1); }},
        {"hidden parapet", [](M& m) { m.VecHideParapet().push_back(1); }},
        {"hidden joint", [](M& m) { m.VecHideJoint().push_back(1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every row starts from a fresh copy of the base, unlike the tables above, where changes
        // add up. Rows can be added or moved here without an effect on the others.
        M changed = base;
        c.change(changed);
        EXPECT_NE(ContentHash(changed), h0);
    }
}

} // namespace

namespace {

// One spring support, springs in all three directions and a second point
// with the flat bar between the two symbols, at the middle of the tiny box.
void AddSprings(CTinyModel& t) {
    // The two points lie at x = 4 and x = 6, even about the centre (5, 5, 1) of SupportBox, so the
    // two symbols and the bar between them are in the middle of the picture.
    CGLSupport s;
    s.SetPt1(CGLPoint3D(4.0, 5.0, 1.0));
    s.SetPt2(CGLPoint3D(6.0, 5.0, 1.0));
    s.SetCtrl(1);
    s.SetFx(1.0e5);
    s.SetFy(1.0e5);
    s.SetFz(5.0e5);
    s.SetPhiz(1.0e4);
    t.m.VecSupports().push_back(s);
}

// The box is 4 x 2 x 2 and is used to aim the camera at the supports.
CGLRect3D SupportBox() {
    CGLRect3D box;
    box.xmin = 3.0, box.xmax = 7.0, box.ymin = 4.0, box.ymax = 6.0, box.zmin = 0.0, box.zmax = 2.0;
    return box;
}

// Coverage of a picture of w x h in blocks of f x f pixels: how many pixels
// of each block are covered.
std::vector<int> BlockCover(const COsMesaContext& ctx, int w, int h, int f) {
    // One counter per block, row by row. With f = 1 a block is a single pixel and holds 0 or 1;
    // with f = 4 it holds 0 to 16. A remainder of w or h that doesn't fill a block is left out.
    std::vector<int> cover(static_cast<std::size_t>(w / f) * (h / f));
    for (int by = 0; by < h / f; ++by)
        for (int bx = 0; bx < w / f; ++bx)
            for (int y = 0; y < f; ++y)
                for (int x = 0; x < f; ++x)
                    cover[static_cast<std::size_t>(by) * (w / f) + bx] +=
                        ctx.PixelAt(bx * f + x, by * f + y) != kWhite;
    return cover;
}

// Share of the blocks of 'of' (at least 'least' pixels covered) that have a
// block of 'in' with coverage within one block.
double NearShare(const std::vector<int>& of, int least, const std::vector<int>& in, int w, int h) {
    // The measure works in one direction: it tells how much of 'of' is found in 'in', not the
    // reverse. A picture that lacks half of the symbols can still score 1 against the complete
    // one, so callers that want equal shapes ask both ways.
    int n = 0, near = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (of[static_cast<std::size_t>(y) * w + x] < least)
                continue;
            ++n;
            bool found = false;
            for (int dy = -1; dy <= 1 && !found; ++dy)
                for (int dx = -1; dx <= 1 && !found; ++dx) {
                    const int u = x + dx, v = y + dy;
                    // The range tests stand first, so that && stops before 'in' is indexed outside
                    // the picture. At x = 0 the step dx = -1 gives u = -1, which is turned down
                    // here.
                    found = u >= 0 && v >= 0 && u < w && v < h && in[static_cast<std::size_t>(v) * w + u] > 0;
                }
            near += found;
        }
    // With no block above the threshold the share is 0 and not 1, so an empty picture fails the
    // expectations and there is no division by zero.
    return n == 0 ? 0.0 : static_cast<double>(near) / n;
}

} // namespace

// Support symbols small on the screen are divided coarser than large ones;
// they must stay where the fully divided symbols are: the small picture is
// compared with one four times as large (at full division), block by block.
TEST(BuildingCache, CoarselyDividedSupportSymbolsKeepTheirShape) {
    CTinyModel t;
    AddSprings(t);
    // The small picture has 200 x 150 pixels and the large one 800 x 600. Cut into blocks of 4 x
    // 4, the large one gives 200 x 150 counters too, so both can be compared entry by entry.
    constexpr int kW = 200, kH = 150, kF = 4;
    std::vector<int> cover[2];
    int divisions[2] = {-1, -1};
    for (const int f : {1, kF}) {
        CBuildingScene scene(kW * f, kH * f);
        ASSERT_TRUE(scene.Ok());
        scene.SetModel(&t.m);
        scene.r.StateUnit().SetSupport(true);
        scene.r.SetSupportSize(0.35);
        scene.LookOrtho(SupportBox(), 'y');
        scene.Draw();
        // The camera is set again before the division is asked for, because the answer depends on
        // how large the symbols are on the screen: here the same supports give different results
        // at the two picture sizes.
        scene.Camera();
        divisions[f == 1 ? 0 : 1] = scene.r.SupportSymbolDivision(t.m.VecSupports());
        cover[f == 1 ? 0 : 1] = BlockCover(scene.Ctx(), kW * f, kH * f, f);
    }
    // The small picture is coarse, the large one at full division.
    EXPECT_GT(divisions[0], 0);
    // A division of 0 stands for the full one, and larger values are coarser.
    EXPECT_EQ(divisions[1], 0);
    int covered = 0;
    for (const int c : cover[1])
        covered += c > kF * kF / 2;
    // Asks for more than 200 blocks that are over half covered, at least 9 of 16 pixels. With
    // fewer, a handful of blocks would decide the shares below.
    ASSERT_GT(covered, 200);
    // Every pixel of the small symbols lies on or next to the large ones, and
    // every solid block of the large ones has small symbols on or next to it.
    EXPECT_GT(NearShare(cover[0], 1, cover[1], kW, kH), 0.97);
    // The reverse direction finds parts that are missing from the coarse symbols. Its threshold 4
    // * 4 / 2 + 1 = 9 picks the same blocks as the count above, so edge blocks with a few covered
    // pixels don't have to be met.
    EXPECT_GT(NearShare(cover[1], kF * kF / 2 + 1, cover[0], kW, kH), 0.9);
}

// Full division is kept for a few symbols large on the screen; a foundation
// on hundreds of springs, as large, is drawn coarser.
TEST(BuildingCache, ManyLargeSpringSymbolsAreNotFullyDivided) {
    for (const int count : {3, 200}) {
        SCOPED_TRACE(count);
        CTinyModel t;
        for (int i = 0; i < count; ++i) {
            CGLSupport s;
            // Spreads the points over x = 4 to 6 whatever their number is: three stand at 4, 4.67
            // and 5.33, two hundred are 0.01 apart and end at 5.99. 2.0 * i is worked out first,
            // which keeps the division from being one of integers.
            s.SetPt1(CGLPoint3D(4.0 + 2.0 * i / count, 5.0, 1.0));
            // All six springs are set, so every support has the full symbol and the two rounds
            // differ in the number of supports alone.
            s.SetFx(1.0), s.SetFy(1.0), s.SetFz(1.0), s.SetPhix(1.0), s.SetPhiy(1.0), s.SetPhiz(1.0);
            t.m.VecSupports().push_back(s);
        }
        CBuildingScene scene(800, 600);
        ASSERT_TRUE(scene.Ok());
        scene.SetModel(&t.m);
        scene.r.StateUnit().SetSupport(true);
        scene.r.SetSupportSize(0.35);
        scene.LookOrtho(SupportBox(), 'y');
        scene.Draw();
        scene.Camera();
        // Symbol size, camera and picture size are the same in both rounds, so the step from 0 to
        // 16 can't come from the size on the screen.
        const int division = scene.r.SupportSymbolDivision(t.m.VecSupports());
        if (count < 10)
            EXPECT_EQ(division, 0);
        else
            EXPECT_EQ(division, 16);
        EXPECT_GT(scene.Covered(), 800 * 600 / 200);
    }
}

// The symbols' own list gives the direct pixels, coarse and fully divided,
// and is made anew exactly when what it shows changes.
TEST(BuildingCache, SupportListGivesTheDirectPixelsAndFollowsItsKey) {
    for (const double size : {0.35, 2.0}) {
        SCOPED_TRACE(size);
        CBuildingScene scene(320, 240);
        ASSERT_TRUE(scene.Ok());
        CTinyModel t;
        t.Wall(1, 1, 1, 7, 8, 7.3, 1, 1);
        AddSprings(t);
        // Kinds of symbol that share drawings: one more like the first, a
        // rigid one and one with a rotational spring only.
        CGLSupport same = t.m.VecSupports()[0];
        // A copy of the first support with its springs kept: it has another place and control word
        // but the same kind of symbol, so a drawing shared between the two must still come out at
        // each one's own position.
        same.SetCtrl(0);
        same.SetPt1(CGLPoint3D(3.5, 5.0, 1.5));
        CGLSupport rigid;
        rigid.SetPt1(CGLPoint3D(5.0, 4.5, 1.5));
        // Negative values make the directions rigid, where the supports above have positive
        // stiffnesses.
        rigid.SetFx(-1.0), rigid.SetFy(-1.0), rigid.SetFz(-1.0), rigid.SetPhix(-1.0);
        CGLSupport turning;
        turning.SetPt1(CGLPoint3D(6.5, 5.5, 0.5));
        turning.SetPhiy(2.0e3);
        for (const CGLSupport& s : {same, rigid, turning})
            t.m.VecSupports().push_back(s);
        scene.SetModel(&t.m);
        scene.r.StateUnit().SetSupport(true);
        scene.r.SetSupportSize(size);
        scene.LookOrtho(SupportBox(), 'y');
        scene.r.SetBuildingListCache(false);
        const auto direct = Frame(scene);
        scene.r.SetBuildingListCache(true);
        const auto compiled = Frame(scene);
        const auto replayed = Frame(scene);
        EXPECT_EQ(DifferentPixels(direct, compiled), 0);
        EXPECT_EQ(DifferentPixels(direct, replayed), 0);
        EXPECT_GT(scene.Covered(), 320 * 240 / 100);
    }

    // The second half starts with a new scene, so that the count of support lists begins at 0 and
    // the first frame must bring it to 1.
    CBuildingScene scene(160, 120);
    ASSERT_TRUE(scene.Ok());
    CTinyModel t;
    AddSprings(t);
    scene.SetModel(&t.m);
    scene.r.StateUnit().SetSupport(true);
    scene.r.SetSupportSize(0.35);
    scene.LookOrtho(SupportBox(), 'y');
    scene.Draw();
    ASSERT_EQ(scene.r.SupportListBuilds(), 1U);
    // Here too the changes add up from row to row. The rows expected to build nothing show what
    // the key leaves out: a building switch, which does renew the building's own lists, and a
    // support's name, even though it is edited through the same accessor as the spring.
    struct Case {
        const char* name;
        std::function<void()> change;
        bool rebuilds;
    } cases[] = {
        {"nothing", [] {}, false},
        {"a building switch", [&] { scene.r.StateUnit().SetWalls(false); }, false},
        {"support size", [&] { scene.r.SetSupportSize(0.36); }, true},
        {"a spring edited in place", [&] { t.m.VecSupports()[0].SetPhiz(0.0); }, true},
        {"a support's name", [&] { t.m.VecSupports()[0].SetName("A1"); }, false},
        {"lighting", [&] { scene.r.StateUnit().SetLighting(false); }, true},
        {"new GL context", [&] { scene.r.InitDisplayLists(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const unsigned before = scene.r.SupportListBuilds();
        c.change();
        scene.Draw();
        scene.Draw();
        // Two frames per row again, so a list made anew on both of them would count 2 and fail.
        EXPECT_EQ(scene.r.SupportListBuilds(), before + (c.rebuilds ? 1U : 0U));
    }
}
