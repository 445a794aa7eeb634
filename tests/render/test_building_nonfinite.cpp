// A host fills the model in memory and may hand over numbers that are not
// finite. The painters and the scene extent must not crash on them, and the
// rest of the building is still drawn.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "BuildingTestSupport.h"
#include "samples/SampleBuildings.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Returns a copy, so each case can spoil its own model. ADD_FAILURE is used because the fatal
// ASSERT macros need a function returning void; the empty model only lets the test run on to its
// end.
CGLDrawDataEx Office() {
    for (CSampleBuilding& s : SampleBuildings()) {
        if (s.name == "office")
            return s.model;
    }
    ADD_FAILURE() << "no office sample";
    return CGLDrawDataEx();
}

bool Finite(const CGLRect3D& b) {
    for (double v : {b.xmin, b.xmax, b.ymin, b.ymax, b.zmin, b.zmax}) {
        if (!std::isfinite(v))
            return false;
    }
    return true;
}

// The cases index the sample directly, so the office must keep at least two slabs, two storeys, a
// wall, a column and a beam.
TEST(BuildingNonFinite, PaintersAndExtentSurviveAndDrawTheRest) {
    struct Case {
        const char* name;
        std::function<void(CGLDrawDataEx&)> poison;
    };
    const Case cases[] = {
        {"slab outline",
         [](CGLDrawDataEx& m) {
             CGLPoly3D p = m.PlateData()[1].OuterPoly();
             p[1].x = kNaN;
             m.PlateData()[1].SetOuterPoly(p);
         }},
        {"slab opening",
         [](CGLDrawDataEx& m) {
             // The outline is copied only to get a closed polygon for the opening; the slab's own
             // outline stays finite.
             CGLPoly3D p = m.PlateData()[1].OuterPoly();
             p[0].y = kInf;
             m.PlateData()[1].Append_InnerPolys(p);
         }},
        {"storey level", [](CGLDrawDataEx& m) { m.FloorParam()[1].OKD = kNaN; }},
        {"storey height", [](CGLDrawDataEx& m) { m.FloorParam()[1].Height = kInf; }},
        {"slab thickness", [](CGLDrawDataEx& m) { m.FloorParam()[1].PltThick = -kInf; }},
        {"thickness region",
         [](CGLDrawDataEx& m) {
             for (CGLThickData& t : m.VecThickData()) {
                 for (std::size_t i = 0; i < t.SizeRegions(); ++i) {
                     t.ThickPoly(i).SetThick(kNaN);
                     if (t.ThickPoly(i).Poly().size() > 0)
                         t.ThickPoly(i).Poly()[0].z = kNaN;
                 }
             }
         }},
        {"wall",
         [](CGLDrawDataEx& m) {
             // The spoiled wall is appended as an extra one, so the sample's own walls stay intact
             // and should still be drawn.
             CGLPierData w(m.PierData()[0]);
             CGLPoly3D p = w[0];
             p[0].x = kNaN;
             w.AppendPoly(p);
             m.PierData().push_back(w);
         }},
        {"column centre",
         [](CGLDrawDataEx& m) { m.ColumnData()[0].SetCenterPnt(CGLPoint3D(kNaN, 0, kInf)); }},
        {"beam axis",
         [](CGLDrawDataEx& m) {
             CGLPoly3D a = m.BeamData()[0].GetBeamAxisPoly();
             a[0].z = kNaN;
             m.BeamData()[0].SetBeamAxisPoly(a);
         }},
        {"foundation",
         [](CGLDrawDataEx& m) {
             for (CGLPoly3D& p : m.BasementData().VecPolys()) {
                 if (p.size() > 0)
                     p[0].x = kInf;
             }
             m.BasementData().SetHeight(kNaN);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CGLDrawDataEx clean = Office();
        // The copy is spoiled and the clean model stays as the reference for the pixel count. Both
        // are declared outside the inner loop, so they outlive the scene that gets their
        // addresses.
        CGLDrawDataEx model = clean;
        c.poison(model);
        // Each mode gets a new scene, so nothing built with the list cache off carries over to the
        // run with it on.
        for (bool cached : {false, true}) {
            btest::CBuildingScene scene(160, 120);
            ASSERT_TRUE(scene.Ok());
            scene.r.SetBuildingListCache(cached);
            scene.SetModel(&clean);
            CGLRect3D box;
            ASSERT_TRUE(scene.r.SystemSize(box));
            scene.Look(box);
            scene.Draw();
            const int cleanCovered = scene.Covered();

            // The camera is not set again, so both pictures share the view fitted to the clean box
            // and their pixel counts can be compared.
            scene.SetModel(&model);
            CGLRect3D poisonedBox;
            // The result is not checked: a refusal is acceptable as long as the box holds finite
            // numbers.
            scene.r.SystemSize(poisonedBox);
            EXPECT_TRUE(Finite(poisonedBox));
            scene.Draw();
            // Half leaves room for the spoiled element to vanish. With 6000 clean pixels, at least
            // 3001 must still be covered.
            EXPECT_GT(scene.Covered(), cleanCovered / 2) << "cached " << cached;
        }
    }
}

} // namespace
