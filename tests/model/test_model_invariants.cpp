// The invariant check that the sample builder and the file reader rely on.
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "model/Model.h"

namespace {

// Builds the sound model that each violation case then damages: bounds -1 to 1, a record for each
// storey, and one element of each checked kind on a storey inside the bounds. The cases reach for
// index 0 of every element list and for storey records up to index 2, so these entries must stay
// here.
CGLDrawDataEx ThreeStoreys() {
    CGLDrawDataEx m;
    m.SetFloorLower(-1);
    m.SetFloorUpper(1);
    for (int s = -1; s <= 1; ++s) {
        // Storey -1 sits at level 0 and storey 1 at 6, three metres a step.
        m.FloorParam().push_back({s, 3.0 * (s + 1), 3.0, 0.2});
    }
    m.PierData().emplace_back(-1, 1);
    m.ColumnData().emplace_back(1, 1);
    m.BeamData().emplace_back(0, 1, 0);
    m.JointData().emplace_back(0, 1, CGLJointData::eJointType1);
    m.PlateData().emplace_back(1);
    m.VecParapetData().emplace_back(1, 1, 0);
    m.VecThickData().emplace_back(0);
    return m;
}

TEST(ModelInvariants, WellFormedModelsPass) {
    std::string why = "unchanged";
    EXPECT_TRUE(CheckModelInvariants(ThreeStoreys(), &why));
    // A passing check must leave the caller's text alone, so callers cannot read an empty string
    // as the sign of success.
    EXPECT_EQ(why, "unchanged");
    // A new model: storeys 0..0 but no record for storey 0.
    EXPECT_FALSE(CheckModelInvariants(CGLDrawDataEx()));
    // Storey order in the list does not matter for lookups.
    CGLDrawDataEx shuffled = ThreeStoreys();
    // Puts storey 1 first and storey -1 last, with no other change.
    std::swap(shuffled.FloorParam()[0], shuffled.FloorParam()[2]);
    EXPECT_TRUE(CheckModelInvariants(shuffled));
}

TEST(ModelInvariants, EachViolationIsNamed) {
    struct Case {
        const char* name;
        // Works in place on a fresh copy and should break the rule named by the case.
        std::function<void(CGLDrawDataEx&)> damage;
        const char* text;
    };
    // The texts are fragments, found anywhere in the message. One edit may break two rules:
    // renumbering record 2 to storey 0 doubles storey 0 and also leaves storey 1 without a record,
    // and the double is what must be reported.
    const Case cases[] = {
        {"bounds reversed", [](CGLDrawDataEx& m) { m.SetFloorLower(2); }, "unterste Geschoss (2)"},
        {"storey missing", [](CGLDrawDataEx& m) { m.FloorParam().erase(m.FloorParam().begin() + 1); },
         "Geschoss 0 fehlt"},
        {"storey twice", [](CGLDrawDataEx& m) { m.FloorParam()[2].FloorNum = 0; }, "Geschoss 0 ist mehrfach"},
        {"storey beyond upper",
         [](CGLDrawDataEx& m) {
             m.FloorParam().push_back({2, 9, 3, 0.2});
         },
         "Geschoss 2 liegt au\xDF"
         "erhalb"},
        {"absurd bounds",
         [](CGLDrawDataEx& m) {
             // With the full int range as bounds, the lowest storey has to be reported as missing,
             // so the check has to stop at the first gap.
             m.SetFloorLower(std::numeric_limits<int>::min());
             m.SetFloorUpper(std::numeric_limits<int>::max());
         },
         "Geschoss -2147483648 fehlt"},
        {"upper raised without record", [](CGLDrawDataEx& m) { m.SetFloorUpper(2); }, "Geschoss 2 fehlt"},
        {"wall", [](CGLDrawDataEx& m) { m.PierData()[0].SetFloorNumber(-2); }, "Wand 1 liegt in Geschoss -2"},
        {"column", [](CGLDrawDataEx& m) { m.ColumnData()[0].SetFloorNumber(2); }, "St\xFCtze 1"},
        {"beam", [](CGLDrawDataEx& m) { m.BeamData()[0].SetFloorNumber(5); }, "Unterzug 1"},
        {"joint", [](CGLDrawDataEx& m) { m.JointData()[0].SetFloorNum(5); }, "Fuge 1"},
        {"slab", [](CGLDrawDataEx& m) { m.PlateData()[0].SetFloorNumber(5); }, "Decke Nr. 1"},
        {"parapet", [](CGLDrawDataEx& m) { m.VecParapetData()[0].SetFloorNumber(5); }, "Br\xFCstung 1"},
        {"thickness", [](CGLDrawDataEx& m) { m.VecThickData()[0].SetFloorNumber(-5); },
         "Dickenbereich Nr. 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CGLDrawDataEx m = ThreeStoreys();
        c.damage(m);
        std::string why;
        EXPECT_FALSE(CheckModelInvariants(m, &why));
        EXPECT_NE(why.find(c.text), std::string::npos) << why;
        // The verdict has to be the same when no string is passed.
        EXPECT_FALSE(CheckModelInvariants(m)); // no text wanted
    }
}

} // namespace
