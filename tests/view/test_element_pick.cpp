// The element picker on rays given directly (no view, no GL): which element
// a ray meets first under the painters' rules (materials drawn, marking,
// individual visibility, slab faces and thickness regions), where it meets
// it, and a model with a non-finite coordinate; then the status line of each
// kind.
#include "base/Text1252.h"
#include "model/ElementKey.h"
#include "model/GLDrawData.h"
#include "render/BuildDrawGL.h"
#include "tests/view/PickTestModel.h"
#include "view/ElementInfo.h"
#include "view/ElementPicker.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

namespace {

using ElementKey::Pack;
namespace K = ElementKey;

// One row of the pick table. The setup function runs after the standard row is built and bound to
// the renderer, so it can change both the element records and the painter's switches before the
// ray is cast.
struct CPickCase {
    const char* name;
    std::function<void(CGLDrawDataEx&, CBuildDrawGL&)> setup;
    CGLPoint3D origin;
    CGLPoint3D direction;
    DWORD key;     // 0: nothing
    // With the default of -1 the hit point is not compared and only the key counts. Rows that
    // expect nothing therefore end after the key.
    int axis = -1; // coordinate of the hit point checked (0 x, 1 y, 2 z)
    double at = 0.0;
};

// The direction is the whole segment and not a unit vector, so its length limits the reach. From z
// = 10, the slab top at 3.0 is met at t = 7 / 20 = 0.35.
const CGLPoint3D kDown(0, 0, -20);  // from z = 10 to z = -10
// For the wall front at y = 1.0 the ray gives -10 + 20 t = 1, so t = 0.55.
const CGLPoint3D kAlongY(0, 20, 0); // from y = -10 to y = 10

void Nothing(CGLDrawDataEx&, CBuildDrawGL&) {}

// Each row casts one ray at a fresh copy of the same model. Many rows repeat a ray with one switch
// or record changed, so the difference between two rows shows the effect of that change.
TEST(ElementPicker, FirstElementOnTheRay) {
    const CPickCase cases[] = {
        {"slab top from above", Nothing, {2, 1.1, 10}, kDown, Pack(1, K::kKindSlab, 1), 2, 3.0},
        {"no slabs: the wall's top",
         [](CGLDrawDataEx&, CBuildDrawGL& r) { r.StateUnit().SetPlt(false); },
         {2, 1.1, 10},
         kDown,
         Pack(1, K::kKindPier, 1),
         2,
         2.75},
        {"unfilled slab: its faces are not drawn",
         [](CGLDrawDataEx&, CBuildDrawGL& r) { r.StateUnit().SetPltFill(false); },
         {6, 2, 10},
         kDown,
         Pack(1, K::kKindColumn, 2),
         2,
         2.75},
        {"through the opening onto the foundation",
         Nothing,
         {10.5, 3, 10},
         kDown,
         Pack(0, K::kKindFoundation, 1),
         2,
         0.0},
        {"no foundation: nothing below the opening",
         [](CGLDrawDataEx&, CBuildDrawGL& r) { r.StateUnit().SetBasement(false); },
         {10.5, 3, 10},
         kDown,
         0},
        {"wall front", Nothing, {2, -10, 1.4}, kAlongY, Pack(1, K::kKindPier, 1), 1, 1.0},
        {"round column front", Nothing, {6, -10, 1.4}, kAlongY, Pack(1, K::kKindColumn, 2), 1, 1.75},
        {"downstand beam under the slab",
         Nothing,
         {10, -10, 2.5},
         kAlongY,
         Pack(1, K::kKindBeam, 3),
         1,
         1.85},
        {"joint tube", Nothing, {14.5, -10, 1.5}, kAlongY, Pack(1, K::kKindJoint, 4), 1, 0.3},
        {"parapet on the slab", Nothing, {18, -10, 3.5}, kAlongY, Pack(1, K::kKindParapet, 5), 1, 0.1},
        {"beside everything", Nothing, {23.5, -10, 1.4}, kAlongY, 0},
        {"a beam of masonry is never drawn",
         [](CGLDrawDataEx& m, CBuildDrawGL&) { m.BeamData()[0].SetMatTyp(6); },
         {10, -10, 2.5},
         kAlongY,
         0},
        {"a wall of material 2 only shows marked",
         [](CGLDrawDataEx& m, CBuildDrawGL&) { m.PierData()[0].SetMatTyp(2); },
         {2, -10, 1.4},
         kAlongY,
         0},
        {"a marked wall of material 2",
         [](CGLDrawDataEx& m, CBuildDrawGL& r) {
             // The row before sets this material alone and expects no hit. The control value and
             // the two marking switches together make the same ray meet the wall again.
             m.PierData()[0].SetMatTyp(2);
             m.PierData()[0].SetCtrl(3);
             r.StateUnit().SetMarking(true);
             r.StateUnit().SetMarkingWalls(true);
         },
         {2, -10, 1.4},
         kAlongY,
         Pack(1, K::kKindPier, 1)},
        {"walls off, individual visibility on",
         [](CGLDrawDataEx&, CBuildDrawGL& r) {
             // Individual visibility overrides the walls switch here: the wall is still met
             // although walls are off. The parapet row below makes the same change with the beams
             // switch and expects nothing.
             r.StateUnit().SetWalls(false);
             r.SetIndividualVisibility(true);
         },
         {2, -10, 1.4},
         kAlongY,
         Pack(1, K::kKindPier, 1)},
        {"parapets go with the beams switch only",
         [](CGLDrawDataEx&, CBuildDrawGL& r) {
             // Individual visibility does not bring the parapet back, unlike the wall above, so a
             // change to one of the two rules must not be copied to the other.
             r.StateUnit().SetBeams(false);
             r.SetIndividualVisibility(true);
         },
         {18, -10, 3.5},
         kAlongY,
         0},
        {"a hidden joint",
         [](CGLDrawDataEx& m, CBuildDrawGL&) { m.SetVisibilityJoint(1, 4, false); },
         {14.5, -10, 1.5},
         kAlongY,
         0},
        {"from below: the foundation's top (it has no bottom face)",
         [](CGLDrawDataEx& m, CBuildDrawGL&) {
             // The region covers x 4 to 5 and y 0.5 to 3.5, so the upward ray at (4.5, 2) passes
             // through it. The foundation still wins: its top at z = 0 comes at t = 0.5, the
             // region's underside at 2.4 only at t = 0.62.
             CGLThickData thick(1);
             CGLThickRegion region;
             region.SetThick(0.6);
             region.Poly() = picktest::Rect(4, 0.5, 5, 3.5, 3.0);
             thick.AppendThickRegion(region);
             m.VecThickData().push_back(thick);
         },
         {4.5, 2, -10},
         CGLPoint3D(0, 0, 20),
         Pack(0, K::kKindFoundation, 1),
         2,
         0.0},
        {"the region's underside from below the foundation's level",
         [](CGLDrawDataEx& m, CBuildDrawGL& r) {
             // The same region as above, with the foundation switched off so that the ray gets as
             // far as the slab. The underside lies at 3.0 - 0.6 = 2.4, and the hit carries the
             // slab's key, as a region has none of its own here.
             CGLThickData thick(1);
             CGLThickRegion region;
             region.SetThick(0.6);
             region.Poly() = picktest::Rect(4, 0.5, 5, 3.5, 3.0);
             thick.AppendThickRegion(region);
             m.VecThickData().push_back(thick);
             r.StateUnit().SetBasement(false);
         },
         {4.5, 2, -10},
         CGLPoint3D(0, 0, 20),
         Pack(1, K::kKindSlab, 1),
         2,
         2.4},
        {"regions not shown: a hole in the slab",
         [](CGLDrawDataEx& m, CBuildDrawGL& r) {
             // The slab's own faces leave out the area of a region, whether or not the region is
             // shown. With regions and foundation off, the ray at (4.5, 2) therefore meets nothing
             // at all, not even the slab's top.
             CGLThickData thick(1);
             CGLThickRegion region;
             region.SetThick(0.6);
             region.Poly() = picktest::Rect(4, 0.5, 5, 3.5, 3.0);
             thick.AppendThickRegion(region);
             m.VecThickData().push_back(thick);
             r.StateUnit().SetBasement(false);
             r.StateUnit().SetPltThick(false);
         },
         {4.5, 2, -10},
         CGLPoint3D(0, 0, 20),
         0},
        {"a wall with a non-finite point is left out, its neighbour is not",
         [](CGLDrawDataEx& m, CBuildDrawGL&) {
             // The extra wall stands at y = 0.5 to 0.7, before the wall at y = 1.0, and the ray at
             // x = 2 runs through its middle. Had it been kept, it would be met first with key
             // number 7. One bad coordinate drops the whole element, but not the rest of the
             // model.
             CGLPierData bad(1, 7);
             bad.SetMatTyp(1);
             CGLPoly3D poly = picktest::Rect(1, 0.5, 3, 0.7, 3.0);
             poly[2].x = std::numeric_limits<double>::quiet_NaN();
             bad.AppendPoly(poly);
             m.PierData().push_back(bad);
         },
         {2, -10, 1.4},
         kAlongY,
         Pack(1, K::kKindPier, 1),
         1,
         1.0},
    };
    for (const CPickCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Model, renderer and picker are made anew for each row, because the setups change records
        // and switches and would otherwise leak into the next row.
        CGLDrawDataEx model;
        picktest::BuildRow(model);
        CBuildDrawGL renderer;
        renderer.SetBuildData(&model);
        c.setup(model, renderer);
        CElementPicker picker;
        CElementHit hit;
        const bool picked = picker.Pick(renderer, c.origin, c.direction, hit);
        // A miss is mapped to key 0, so one comparison covers both kinds of row, and the hit is
        // not read when the pick failed.
        EXPECT_EQ(picked ? hit.Key : 0u, c.key);
        if (picked && c.axis >= 0) {
            const double v = c.axis == 0 ? hit.Point.x : (c.axis == 1 ? hit.Point.y : hit.Point.z);
            EXPECT_NEAR(v, c.at, 1e-6);
        }
    }
}

// Covers the cases in which a pick must fail although the ray is aimed at the slab: no model
// bound, a segment that is too short, and a model marked invalid.
TEST(ElementPicker, NothingWithoutAValidModelOrBeyondTheSegment) {
    CGLDrawDataEx model;
    picktest::BuildRow(model);
    CBuildDrawGL renderer;
    CElementPicker picker;
    CElementHit hit;
    EXPECT_FALSE(picker.Pick(renderer, {2, 1.1, 10}, kDown, hit));
    renderer.SetBuildData(&model);
    // The ray ends before the slab (t runs from 0 to 1 only).
    EXPECT_FALSE(picker.Pick(renderer, {2, 1.1, 10}, CGLPoint3D(0, 0, -6.9), hit));
    // The slab top is at z = 3.0. The segment above ends at 10 - 6.9 = 3.1, just short of it, and
    // this one at 10 - 7.1 = 2.9, just past it.
    EXPECT_TRUE(picker.Pick(renderer, {2, 1.1, 10}, CGLPoint3D(0, 0, -7.1), hit));
    // Only the valid flag changes. The geometry that was met a line earlier is still there, so a
    // picker that kept using what it had built would fail here.
    model.SetValid(false);
    EXPECT_FALSE(picker.Pick(renderer, {2, 1.1, 10}, kDown, hit));
    // Four picks were made, two of them with a valid model. A count of 1 means those two shared
    // one build and the other two added none.
    EXPECT_EQ(picker.Builds(), 1u);
}

// The status line of every kind, as a user reads it.
TEST(ElementInfo, StatusLinePerKind) {
    CGLDrawDataEx model;
    picktest::BuildRow(model);
    // A second slab and a further foundation are appended behind those of the row, so that
    // numbering by position can be seen: slab index 1 reads "Decke 2", foundation index 0 reads
    // "Fundament 1".
    CGLPlateData second(1);
    second.SetOuterPoly(picktest::Rect(30, 0, 34, 4, 3.0));
    model.PlateData().push_back(second);
    model.BasementData().VecPolys().push_back(picktest::Rect(30, 0, 34, 4, 0.0));
    model.BeamData()[0].SetCrossTyp(51);
    const struct {
        BYTE kind;
        std::size_t index;
        const char* text;  // UTF-8 here; the line is Windows-1252
        const char* label; // the tree's label
    } cases[] = {
        {K::kKindPier, 0, "EG: Wandpfeiler W1, Stahlbeton, Länge 2.00 m, Dicke 0.25 m", "W1"},
        {K::kKindPier, 1, "EG: Wandpfeiler W6 (nicht tragend), Mauerwerk, Länge 1.50 m, Dicke 0.30 m",
         "W6 (nicht tragend)"},
        {K::kKindColumn, 0, "EG: Stütze S2, Stahlbeton, Durchmesser 0.50 m", "S2"},
        {K::kKindBeam, 0, "EG: Überzug U3, Stahlbeton, Querschnitt 0.30 × 0.50 m, Länge 4.00 m", "U3"},
        {K::kKindJoint, 0, "EG: Plattengelenk G4, Länge 2.00 m", "G4"},
        {K::kKindParapet, 0, "EG: Brüstung B5, Mauerwerk, Querschnitt 0.20 × 1.00 m, Länge 3.00 m", "B5"},
        {K::kKindSlab, 1, "EG: Decke 2, Dicke 0.25 m", "Decke 2"},
        {K::kKindFoundation, 0, "Fundament 1, Stahlbeton, Höhe 0.80 m", "Fundament 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The hit is filled by hand with kind and index only. The texts must come from the model
        // record these two name, without a pick and without a hit point.
        CElementHit hit;
        hit.Kind = c.kind;
        hit.Index = c.index;
        EXPECT_EQ(Cp1252ToUtf8(DescribeElement(model, hit)), c.text);
        EXPECT_EQ(Cp1252ToUtf8(ElementLabel(model, hit)), c.label);
    }
    // A record that is not there says nothing; a storey without a name is
    // named by its number.
    CElementHit gone;
    gone.Kind = K::kKindColumn;
    gone.Index = 5;
    EXPECT_EQ(DescribeElement(model, gone), "");
    // The lines above began with "EG". Once the list of names is empty, the same storey 1 falls
    // back to its number.
    model.FloorNames().clear();
    EXPECT_EQ(StoreyName(model, 1), "Geschoss 1");
}

} // namespace
