// Hide lists, lookups and deletes, moving non-load-bearing elements back,
// and the undersides of slabs and openings.
#include <gtest/gtest.h>

#include <limits>

#include "model/Model.h"

namespace {

// Opens the protected lookups and edits to the tests.
class CTestModel : public CGLDrawDataEx {
public:
    using CGLDrawDataEx::DeleteColumnData;
    using CGLDrawDataEx::DeleteParapetData;
    using CGLDrawDataEx::DeletePierData;
    using CGLDrawDataEx::FindColumnData;
    using CGLDrawDataEx::FindParapetData;
    using CGLDrawDataEx::FindPierData;
    using CGLDrawDataEx::MoveBackNonLoadBearingColumns;
    using CGLDrawDataEx::MoveBackNonLoadBearingParapets;
};

// The largest size_t, expected from AdjustPolyToThickBottomEdge when no region applies; 0 cannot
// serve because it is a valid region index.
constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();

// Closed rectangle of five points whose last repeats the first, unlike the open squares of other
// tests. Index 2 is the corner opposite the start.
CGLPoly3D Rect(double x0, double y0, double x1, double y1, double z) {
    return CGLPoly3D{{x0, y0, z}, {x1, y0, z}, {x1, y1, z}, {x0, y1, z}, {x0, y0, z}};
}

// The setter returns true only when the list changes: hiding twice or showing twice gives false
// and adds no second entry. Storey -1 is stored as -1 + 50 = 49 = 0x31, followed by type 2 and
// number 7, which makes 0x31020007.
TEST(ModelVisibility, HideAndShowOnePier) {
    CGLDrawDataEx m;
    EXPECT_TRUE(m.SetVisibilityPier(-1, 7, false));
    ASSERT_EQ(m.VecHidePier().size(), 1u);
    EXPECT_EQ(m.VecHidePier()[0], 0x31020007u);
    EXPECT_EQ(m.FindHideElement_Pier(-1, 7), 0);
    EXPECT_FALSE(m.SetVisibilityPier(-1, 7, false));
    EXPECT_EQ(m.VecHidePier().size(), 1u);
    EXPECT_TRUE(m.SetVisibilityPier(-1, 7, true));
    EXPECT_TRUE(m.VecHidePier().empty());
    EXPECT_FALSE(m.SetVisibilityPier(-1, 7, true));
    EXPECT_EQ(m.FindHideElement_Pier(-1, 7), -1);
}

// Hidden storeys use the same key with type 5 and number 0: storey 2 becomes 52 = 0x34, so
// 0x34050000. The lookup returns a list position, which is why storey 2 is found at 1 behind
// storey 0.
TEST(ModelVisibility, HideStorey) {
    CGLDrawDataEx m;
    EXPECT_EQ(m.FindHideElement_Floor(2), -1);
    m.SetVisibilityFloor(0, false);
    EXPECT_TRUE(m.SetVisibilityFloor(2, false));
    EXPECT_EQ(m.VecHideFloor().back(), 0x34050000u);
    EXPECT_EQ(m.FindHideElement_Floor(2), 1);
    EXPECT_FALSE(m.SetVisibilityFloor(2, false));
    EXPECT_TRUE(m.SetVisibilityFloor(2, true));
    EXPECT_EQ(m.FindHideElement_Floor(2), -1);
    EXPECT_EQ(m.FindHideElement_Floor(0), 0);
}

// Each element list with its type code, its edit and its lookup.
struct ListCase {
    // Member pointers let one test body run over every element list, so a list wired to the wrong
    // type code or to another list's lookup fails under its own name.
    const char* name;
    BYTE type;
    bool (CGLDrawDataEx::*set)(int, DWORD, bool);
    int (CGLDrawDataEx::*find)(int, DWORD) const;
    bool (CGLDrawDataEx::*showInFloor)(int);
    bool (CGLDrawDataEx::*showAll)();
    std::vector<DWORD>& (CGLDrawDataEx::*list)();
};

// The type is the second-highest byte of each key. Code 5 is absent because it belongs to the
// storey list, whose setter takes no number and so does not fit this table.
const ListCase kLists[] = {
    {"pier", 2, &CGLDrawDataEx::SetVisibilityPier, &CGLDrawDataEx::FindHideElement_Pier,
     &CGLDrawDataEx::SetVisibileAllPiersInFloor, &CGLDrawDataEx::SetVisibileAllPiers,
     &CGLDrawDataEx::VecHidePier},
    {"column", 3, &CGLDrawDataEx::SetVisibilityColumn, &CGLDrawDataEx::FindHideElement_Col,
     &CGLDrawDataEx::SetVisibileAllColumnsInFloor, &CGLDrawDataEx::SetVisibileAllColumns,
     &CGLDrawDataEx::VecHideCol},
    {"beam", 4, &CGLDrawDataEx::SetVisibilityBeam, &CGLDrawDataEx::FindHideElement_Beam,
     &CGLDrawDataEx::SetVisibileAllBeamsInFloor, &CGLDrawDataEx::SetVisibileAllBeams,
     &CGLDrawDataEx::VecHideBeam},
    {"joint", 6, &CGLDrawDataEx::SetVisibilityJoint, &CGLDrawDataEx::FindHideElement_Joint,
     &CGLDrawDataEx::SetVisibileAllJointsInFloor, &CGLDrawDataEx::SetVisibileAllJoints,
     &CGLDrawDataEx::VecHideJoint},
    {"parapet", 9, &CGLDrawDataEx::SetVisibilityParapet, &CGLDrawDataEx::FindHideElement_Parapet,
     &CGLDrawDataEx::SetVisibileAllParapetsInFloor, &CGLDrawDataEx::SetVisibileAllParapets,
     &CGLDrawDataEx::VecHideParapet},
};

TEST(ModelVisibility, EveryElementListEncodesAndEdits) {
    for (const ListCase& c : kLists) {
        SCOPED_TRACE(c.name);
        CGLDrawDataEx m;
        // A reference into the model, so it follows each edit made below.
        auto& list = (m.*c.list)();
        EXPECT_TRUE((m.*c.set)(1, 10, false));
        EXPECT_TRUE((m.*c.set)(2, 11, false));
        EXPECT_TRUE((m.*c.set)(1, 12, false));
        EXPECT_TRUE((m.*c.set)(-50, 0, false));
        EXPECT_TRUE((m.*c.set)(205, 65535, false));
        ASSERT_EQ(list.size(), 5u);
        // Storey 1 gives 1 + 50 = 51 in the top byte.
        EXPECT_EQ(list[0], (51u << 24) | (DWORD(c.type) << 16) | 10u);
        // Storey -50 and number 0 both pack to zero, which leaves just the type code in the key.
        EXPECT_EQ(list[3], DWORD(c.type) << 16);
        // Storey 205 fills the top byte with 255, and 65535 fills the low 16 bits.
        EXPECT_EQ(list[4], (255u << 24) | (DWORD(c.type) << 16) | 0xFFFFu);
        EXPECT_EQ((m.*c.find)(1, 12), 2);
        EXPECT_EQ((m.*c.find)(205, 65535), 4);
        // Storey 2 and number 10 both occur in the list, but in different entries, so nothing may
        // match.
        EXPECT_EQ((m.*c.find)(2, 10), -1);

        // Showing all of storey 1 keeps the others in their order.
        EXPECT_TRUE((m.*c.showInFloor)(1));
        ASSERT_EQ(list.size(), 3u);
        EXPECT_EQ(ElementKey::Number(list[0]), 11u);
        EXPECT_EQ(ElementKey::Storey(list[1]), -50);
        EXPECT_EQ(ElementKey::Storey(list[2]), 205);
        // Nothing of storey 1 is left to show, so the list does not change and the result is
        // false.
        EXPECT_FALSE((m.*c.showInFloor)(1));

        EXPECT_TRUE((m.*c.showAll)());
        EXPECT_TRUE(list.empty());
        EXPECT_FALSE((m.*c.showAll)());
    }
}

// An entry that does not fit the 32-bit layout would alias another element
// (storey 206 packs like -50, number 65537 like 1): such edits are refused.
TEST(ModelVisibility, OutOfLayoutEditsAreRefused) {
    struct Bad {
        int storey;
        DWORD number;
    };
    // Each pair breaks the storey range -50 to 205 or the number limit of 65535. Without the
    // refusal, 206/1 would pack to the same key as storey -50, number 1, and 65536 would become
    // number 0.
    const Bad bad[] = {{206, 1}, {-51, 1}, {0, 65536}, {0, 65537}, {1000, 0}, {0, 0xFFFFFFFF}};
    for (const ListCase& c : kLists) {
        SCOPED_TRACE(c.name);
        CGLDrawDataEx m;
        // This is the entry that 206/1 would hit if it wrapped: showing 206/1 would then remove
        // it, and looking it up would return 0.
        ASSERT_TRUE((m.*c.set)(-50, 1, false));
        // A copy by value, so it keeps the state before the edits.
        const std::vector<DWORD> before = (m.*c.list)();
        for (const Bad& b : bad) {
            SCOPED_TRACE(testing::Message() << b.storey << "/" << b.number);
            EXPECT_FALSE((m.*c.set)(b.storey, b.number, false));
            // Showing is refused as well as hiding, since it could remove another element's entry.
            EXPECT_FALSE((m.*c.set)(b.storey, b.number, true));
            EXPECT_EQ((m.*c.find)(b.storey, b.number), -1);
            EXPECT_EQ((m.*c.list)(), before);
        }
    }
    // The storey list has the same limits: one step outside on either side is refused, while both
    // end values are accepted.
    CGLDrawDataEx m;
    EXPECT_FALSE(m.SetVisibilityFloor(206, false));
    EXPECT_FALSE(m.SetVisibilityFloor(-51, false));
    EXPECT_TRUE(m.VecHideFloor().empty());
    EXPECT_TRUE(m.SetVisibilityFloor(-50, false));
    EXPECT_TRUE(m.SetVisibilityFloor(205, false));
    EXPECT_EQ(m.FindHideElement_Floor(205), 1);
}

TEST(ModelVisibility, ListsMatchOnStoreyAndNumberOnly) {
    CGLDrawDataEx m;
    // An entry carrying another type code (say, written by a host) still
    // matches by storey and number.
    m.VecHideCol().push_back(0x33020005);
    // The entry reads as storey 0x33 - 50 = 1 and number 5, but carries type 2 in the column list,
    // where 3 is usual. The lookup ignores the type byte.
    EXPECT_EQ(m.FindHideElement_Col(1, 5), 0);
    // False, because the foreign entry already counts as hiding this column; adding a second key
    // would leave two entries for one element.
    EXPECT_FALSE(m.SetVisibilityColumn(1, 5, false));
    // Storey entries match whatever their number part holds.
    m.VecHideFloor().push_back(0x33050009);
    // The number part is 9 here, where entries made by the setter hold 0.
    EXPECT_EQ(m.FindHideElement_Floor(1), 0);
}

// Piers are found by storey and number together, columns and parapets by number alone. A delete
// removes just the first match and closes the gap, so list positions found earlier are no longer
// valid after it.
TEST(ModelVisibility, FindAndDeleteByNumber) {
    CTestModel m;
    m.PierData() = {CGLPierData(0, 1), CGLPierData(1, 1), CGLPierData(1, 2), CGLPierData(1, 1)};
    EXPECT_EQ(m.FindPierData(1, 1), 1);
    EXPECT_EQ(m.FindPierData(2, 0), -1);
    EXPECT_TRUE(m.DeletePierData(1, 1));
    // The second record of storey 1, number 1 is still there and has moved from position 3 to 2.
    ASSERT_EQ(m.SizePierData(), 3);
    EXPECT_EQ(m.GetPierData(0).GetFloorNumber(), 0);
    EXPECT_EQ(m.GetPierData(1).GetPierNumber(), 2u);
    EXPECT_EQ(m.GetPierData(2).GetPierNumber(), 1u);
    EXPECT_FALSE(m.DeletePierData(2, 0));
    EXPECT_EQ(m.SizePierData(), 3);

    m.ColumnData() = {CGLColumnData(0, 3), CGLColumnData(0, 4), CGLColumnData(1, 3)};
    EXPECT_EQ(m.FindColumnData(3), 0);
    EXPECT_EQ(m.FindColumnData(5), -1);
    EXPECT_TRUE(m.DeleteColumnData(3));
    EXPECT_EQ(m.GetColumnData(0).GetColumnNumber(), 4u);
    // With the storey 0 column gone, the same number now finds the one on storey 1.
    EXPECT_EQ(m.FindColumnData(3), 1);
    EXPECT_FALSE(m.DeleteColumnData(5));

    m.VecParapetData() = {CGLParapetData(0, 8), CGLParapetData(0, 9)};
    EXPECT_EQ(m.FindParapetData(9), 1);
    EXPECT_TRUE(m.DeleteParapetData(8));
    EXPECT_EQ(m.FindParapetData(9), 0);
    EXPECT_FALSE(m.DeleteParapetData(8));
}

// Builds columns on storey 0 from pairs of number and control word. Value 2 in the control word
// marks a column as non-load-bearing, so 2 and 3 are flagged while 0 and 1 are not.
std::vector<CGLColumnData> Columns(std::initializer_list<std::pair<DWORD, DWORD>> numberAndCtrl) {
    std::vector<CGLColumnData> out;
    for (const auto& [number, ctrl] : numberAndCtrl) {
        CGLColumnData c(0, number);
        c.SetCtrl(ctrl);
        out.push_back(c);
    }
    return out;
}

// Column numbers in list order, which is how the tests see the effect of a move.
std::vector<DWORD> Numbers(const CGLDrawDataEx& m) {
    std::vector<DWORD> out;
    for (const auto& c : m.ColumnData()) {
        out.push_back(c.GetColumnNumber());
    }
    return out;
}

// Flagged columns go to the end, and both groups keep their own order: 5, 1, 4, 2 with 5 and 4
// flagged becomes 1, 2, 5, 4. The result does not say whether anything moved: a list of three with
// none flagged gives true unchanged, while all flagged, a single column or an empty list gives
// false.
TEST(ModelVisibility, MoveBackNonLoadBearingColumns) {
    struct Case {
        const char* name;
        std::vector<CGLColumnData> columns;
        bool result;
        std::vector<DWORD> order;
    };
    const Case cases[] = {
        {"one flagged", Columns({{1, 0}, {2, 2}, {3, 0}}), true, {1, 3, 2}},
        {"all flagged", Columns({{1, 2}, {2, 2}, {3, 3}}), false, {1, 2, 3}},
        {"none flagged", Columns({{1, 0}, {2, 1}, {3, 0}}), true, {1, 2, 3}},
        {"single column", Columns({{1, 0}}), false, {1}},
        {"empty", {}, false, {}},
        {"order kept", Columns({{5, 2}, {1, 0}, {4, 2}, {2, 0}}), true, {1, 2, 5, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTestModel m;
        m.ColumnData() = c.columns;
        EXPECT_EQ(m.MoveBackNonLoadBearingColumns(), c.result);
        EXPECT_EQ(Numbers(m), c.order);
    }
}

// Column numbers may repeat across storeys; moving back must move the
// flagged record itself and lose nothing.
TEST(ModelVisibility, MoveBackWithRepeatedNumbersLosesNothing) {
    CTestModel m;
    // Both columns have number 1, so a move that searched by number would pick up a instead of b.
    // The radius of 0.2 identifies b afterwards.
    CGLColumnData a(0, 1), b(1, 1);
    b.SetCtrl(2);
    b.SetRadius(0.2);
    m.ColumnData() = {a, b, CGLColumnData(1, 2)};
    EXPECT_TRUE(m.MoveBackNonLoadBearingColumns());
    ASSERT_EQ(m.SizeColumnData(), 3);
    EXPECT_EQ(m.GetColumnData(0).GetFloorNumber(), 0);
    EXPECT_EQ(m.GetColumnData(0).Ctrl(), 0u);
    EXPECT_EQ(m.GetColumnData(1).GetColumnNumber(), 2u);
    EXPECT_EQ(m.GetColumnData(2).GetFloorNumber(), 1);
    EXPECT_EQ(m.GetColumnData(2).GetRadius(), 0.2);
}

// The result is true when one of the two moves succeeds. Here the parapets are reordered, while
// the columns, all flagged, give false and stay as they are.
TEST(ModelVisibility, MoveBackObjectsDoesParapetsThenColumns) {
    CGLDrawDataEx m;
    CGLParapetData p1(0, 1), p2(0, 2);
    p1.SetCtrl(2);
    m.VecParapetData() = {p1, p2};
    m.ColumnData() = Columns({{1, 2}, {2, 2}});
    EXPECT_TRUE(m.MoveBackNonLoadBearingObjects());
    EXPECT_EQ(m.VecParapetData()[0].GetParapetNumber(), 2u);
    EXPECT_EQ(m.VecParapetData()[1].GetParapetNumber(), 1u);
    EXPECT_EQ(Numbers(m), (std::vector<DWORD>{1, 2}));

    // No parapets and a single column: neither move has anything to do, so the combined result is
    // false.
    CGLDrawDataEx nothing;
    nothing.ColumnData() = Columns({{1, 0}});
    EXPECT_FALSE(nothing.MoveBackNonLoadBearingObjects());
}

// These lookups return the position of the first record on the storey, or 0xFFFFFFFF when there is
// none. Storey 2 has slabs at positions 1 and 2, so 1 is returned.
TEST(ModelVisibility, StoreyLookupsOfSlabsAndThickness) {
    CGLDrawDataEx m;
    EXPECT_EQ(m.ChkPlatekDataInFloor(0), 0xFFFFFFFFu);
    EXPECT_EQ(m.ChkThickDataInFloor(0), 0xFFFFFFFFu);
    m.PlateData() = {CGLPlateData(-1), CGLPlateData(2), CGLPlateData(2)};
    m.VecThickData() = {CGLThickData(2), CGLThickData(3)};
    EXPECT_EQ(m.ChkPlatekDataInFloor(2), 1u);
    EXPECT_EQ(m.ChkPlatekDataInFloor(-1), 0u);
    EXPECT_EQ(m.ChkPlatekDataInFloor(3), 0xFFFFFFFFu);
    EXPECT_EQ(m.ChkThickDataInFloor(3), 1u);
    // The argument is a position in the list, not a storey: position 1 holds the record of storey
    // 3.
    EXPECT_EQ(m.FloorThickData(1).GetFloorNumber(), 3);
}

// The distance is subtracted from z, so a positive value lowers the polygon: 3 - 0.25 = 2.75.
// Earlier points in the output are replaced, not added to.
TEST(ModelVisibility, MovePolyZ) {
    const CGLDrawDataEx m;
    const CGLPoly3D in{{1, 2, 3}, {4, 5, 6}};
    CGLPoly3D out{{9, 9, 9}};
    EXPECT_TRUE(m.MovePolyZ(0.25, in, out));
    ASSERT_EQ(out.size(), 2);
    EXPECT_EQ(out[0], CGLPoint3D(1, 2, 2.75));
    EXPECT_EQ(out[1], CGLPoint3D(4, 5, 5.75));

    // Empty input is reported as false and must not wipe the output polygon.
    CGLPoly3D untouched{{9, 9, 9}};
    EXPECT_FALSE(m.MovePolyZ(0.25, CGLPoly3D(), untouched));
    ASSERT_EQ(untouched.size(), 1);
    EXPECT_EQ(untouched[0], CGLPoint3D(9, 9, 9));

    // Input and output may be the same polygon, so the output must not be emptied before the input
    // has been read. A distance of -1 raises z from 1 to 2.
    CGLPoly3D same{{0, 0, 1}};
    EXPECT_TRUE(m.MovePolyZ(-1.0, same, same));
    EXPECT_EQ(same[0], CGLPoint3D(0, 0, 2));
}

// Storey 1 at level 6.0 with a 0.2 slab; one opening.
CGLDrawDataEx SlabModel() {
    // The fourth storey value is the slab thickness. Storey 0 has a record but no slab, which a
    // later test depends on.
    CGLDrawDataEx m;
    m.SetFloorLower(0);
    m.SetFloorUpper(1);
    m.FloorParam() = {{0, 3.0, 3.0, 0.25}, {1, 6.0, 3.0, 0.2}};
    CGLPlateData slab(1);
    slab.SetOuterPoly(Rect(0, 0, 10, 8, 6.0));
    slab.Append_InnerPolys(Rect(2, 2, 3, 3, 6.0));
    slab.Append_InnerPolys(Rect(6, 2, 7, 3, 6.0));
    m.PlateData().push_back(slab);
    return m;
}

// Gives the outline at slab level and the same outline lowered by the thickness of the slab's
// storey: 6.0 - 0.2 = 5.8. The first argument is the slab's position in the list, not its storey.
TEST(ModelVisibility, OuterOrInnerPolys) {
    const CGLDrawDataEx m = SlabModel();
    CGLPoly3D top, bottom;
    ASSERT_TRUE(m.OuterOrInnerPolys(0, ePolyOuter, top, bottom, 0));
    ASSERT_EQ(top.size(), 5);
    ASSERT_EQ(bottom.size(), 5);
    EXPECT_EQ(top[2], CGLPoint3D(10, 8, 6.0));
    EXPECT_EQ(bottom[2], CGLPoint3D(10, 8, 5.8));

    // For openings the last argument selects which one; index 1 is the opening that starts at x =
    // 6.
    ASSERT_TRUE(m.OuterOrInnerPolys(0, ePolyInner, top, bottom, 1));
    EXPECT_EQ(top[0], CGLPoint3D(6, 2, 6.0));
    EXPECT_EQ(bottom[0], CGLPoint3D(6, 2, 5.8));

    // The opening index equal to the number of openings is one too far.
    EXPECT_FALSE(m.OuterOrInnerPolys(0, ePolyInner, top, bottom, 2));

    // Any other type lowers the outline the caller passed in.
    CGLPoly3D mine{{1, 1, 1}};
    // 7 is neither of the two named types, so the first polygon serves as input and is left
    // unchanged; its underside is 1 - 0.2 = 0.8.
    ASSERT_TRUE(m.OuterOrInnerPolys(0, static_cast<EPolyTyp>(7), mine, bottom, 0));
    EXPECT_EQ(mine[0], CGLPoint3D(1, 1, 1));
    EXPECT_EQ(bottom[0], CGLPoint3D(1, 1, 0.8));

    // A new model has no slab at position 0, so the call fails.
    EXPECT_FALSE(CGLDrawDataEx().OuterOrInnerPolys(0, ePolyOuter, top, bottom, 0));

    // A slab on a storey without a record has no thickness.
    CGLDrawDataEx orphan = SlabModel();
    // Storey 5 has no record. The call still succeeds, with a thickness of 0, so both outlines
    // coincide.
    orphan.PlateData()[0].SetFloorNumber(5);
    ASSERT_TRUE(orphan.OuterOrInnerPolys(0, ePolyOuter, top, bottom, 0));
    EXPECT_EQ(bottom[0], top[0]);
}

// Region with just the fields that decide whether an opening is adjusted; the list is taken by
// value and moved in.
CGLThickRegion Region(double thick, DWORD ctrl, std::vector<DWORD> openings) {
    CGLThickRegion r;
    r.SetThick(thick);
    r.SetCtrl(ctrl);
    r.VecOpenings() = std::move(openings);
    return r;
}

TEST(ModelVisibility, AdjustOpeningToThickRegion) {
    struct Case {
        const char* name;
        std::vector<CGLThickRegion> regions;
        std::size_t opening;
        std::size_t result;
        double z; // of the first point afterwards (starts at 5.8)
    };
    // In the second case region 0 has no control word, region 1 is as thick as the slab and region
    // 2 lists another opening, so region 3 is used and region 4 is never chosen: 5.8 - (0.35 -
    // 0.2) = 5.65. A difference of 0.9e-6 counts as equal, 2e-6 does not. Opening 2 is refused
    // although the region lists it, because the slab has only openings 0 and 1.
    const Case cases[] = {
        {"thicker region lists opening", {Region(0.5, 1, {1})}, 1, 0, 5.5},
        {"first fitting region wins",
         {Region(0.5, 0, {1}), Region(0.2, 1, {1}), Region(0.4, 1, {0}), Region(0.35, 1, {1}),
          Region(0.6, 1, {1})},
         1,
         3,
         5.65},
        {"thinner region raises", {Region(0.1, 1, {0})}, 0, 0, 5.9},
        {"difference at tolerance", {Region(0.2 + 0.9e-6, 1, {0})}, 0, kNone, 5.8},
        {"difference beyond tolerance", {Region(0.2 + 2e-6, 1, {0})}, 0, 0, 5.8 - 2e-6},
        {"region without control word", {Region(0.5, 0, {0})}, 0, kNone, 5.8},
        {"opening not listed", {Region(0.5, 1, {1})}, 0, kNone, 5.8},
        {"opening beyond slab", {Region(0.5, 1, {2})}, 2, kNone, 5.8},
        {"record without regions", {}, 0, kNone, 5.8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CGLDrawDataEx m = SlabModel();
        CGLThickData thick(1);
        // Puts the regions straight into the stored list, so their order in the case is the index
        // returned.
        thick.VecThickGerions() = c.regions;
        m.VecThickData().push_back(thick);
        CGLPoly3D outline = Rect(0, 0, 1, 1, 5.8);
        EXPECT_EQ(m.AdjustPolyToThickBottomEdge(outline, 1, c.opening), c.result);
        // The first and fourth points are both checked, so an adjustment that stops after one
        // point fails.
        EXPECT_NEAR(outline[0].z, c.z, 1e-12);
        EXPECT_NEAR(outline[3].z, c.z, 1e-12);
    }
}

// The slab and the thickness record must both belong to the storey asked for. Each call lacks one
// of them, returns no region, and has to leave the outline at 5.8.
TEST(ModelVisibility, AdjustOpeningNeedsSlabAndThicknessOfStorey) {
    CGLDrawDataEx m = SlabModel();
    CGLPoly3D outline = Rect(0, 0, 1, 1, 5.8);
    EXPECT_EQ(m.AdjustPolyToThickBottomEdge(outline, 1, 0), kNone); // no thickness record
    CGLThickData thick(0);
    thick.AppendThickRegion(Region(0.5, 1, {0}));
    m.VecThickData().push_back(thick);
    EXPECT_EQ(m.AdjustPolyToThickBottomEdge(outline, 1, 0), kNone); // record of another storey
    EXPECT_EQ(m.AdjustPolyToThickBottomEdge(outline, 0, 0), kNone); // no slab on storey 0
    EXPECT_EQ(outline[0].z, 5.8);
}

} // namespace
