// The model object: defaults, Clear, storey lookups, copy and assignment.
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "model/Model.h"

namespace {

// Returns a closed outline at constant height z: four corners plus the first one repeated, five
// points in total. With x0 < x1 and y0 < y1 it runs counter-clockwise seen from above.
CGLPoly3D Rect(double x0, double y0, double x1, double y1, double z) {
    return CGLPoly3D{{x0, y0, z}, {x1, y0, z}, {x1, y1, z}, {x0, y1, z}, {x0, y0, z}};
}

// Storeys -1, 0, 1 with one of everything; enough to see that copy and
// Clear touch every field.
CGLDrawDataEx SmallModel() {
    CGLDrawDataEx m;
    // Differs from the default key 30745, so a test can tell a kept key from one that was reset.
    m.SetPrgKey(31000);
    m.SetFloorLower(-1);
    m.SetFloorUpper(1);
    // The values are storey number, OKD, height and slab thickness. The rows run from the lowest
    // storey upwards, so the position in the list is not the storey number: storey -1 sits at
    // position 0.
    m.FloorParam().push_back({-1, 0.0, 3.0, 0.30});
    m.FloorParam().push_back({0, 3.0, 3.0, 0.22});
    m.FloorParam().push_back({1, 6.0, 2.8, 0.20});
    CGLPierData wall(0, 1);
    wall.AppendPoly(Rect(0, 0, 5, 0.24, 3.0));
    m.PierData().push_back(wall);
    // Storey first, then element number: this is column 2 on storey 1, the same pair that the hide
    // call and the free list below refer to.
    m.ColumnData().emplace_back(1, 2);
    m.BeamData().emplace_back(1, 3, 0);
    m.JointData().emplace_back(1, 4, CGLJointData::eJointType1);
    CGLPlateData slab(0);
    slab.SetOuterPoly(Rect(0, 0, 10, 8, 3.0));
    m.PlateData().push_back(slab);
    m.BasementData().VecPolys().push_back(Rect(0, 0, 10, 8, -3.0));
    m.BasementData().SetHeight(0.6);
    m.VecThickData().emplace_back(0);
    m.VecSupports().emplace_back();
    // The two flags are stored apart from the lists of free elements, so Clear and copy have to
    // handle both.
    m.SetFreeColumnsExist(true);
    m.SetFreeWallsExist(true);
    m.VecFreeColumns().push_back(2);
    m.VecFreeWalls().push_back(1);
    m.VecParapetData().emplace_back(1, 5, 0);
    m.VecHorLoadData().emplace_back();
    m.VecFMSCentres().emplace_back(0);
    m.VisiState().Walls = true;
    m.VisiState().Activ_WindStripe = true;
    m.FloorNames() = {"KG", "EG", "1.OG"};
    // One hide call per kind of element, so that none of the six hide lists is empty when Clear
    // and copy are tested.
    m.SetVisibilityFloor(1, false);
    m.SetVisibilityPier(0, 1, false);
    m.SetVisibilityColumn(1, 2, false);
    m.SetVisibilityBeam(1, 3, false);
    m.SetVisibilityParapet(1, 5, false);
    m.SetVisibilityJoint(1, 4, false);
    m.SetPosName("Pos. 12");
    // The hex escape stops before "r", which is not a hex digit.
    m.SetProName("B\xFCrohaus");
    // The unsigned literal is the load case number; the stripe on the next line takes storey and
    // load case.
    m.VecWindPressure().emplace_back(1u);
    m.VecWindStripe().emplace_back(1, 1u);
    m.SetValid(true);
    return m;
}

// Leaves out the program key, the projection centres and the foundation height. Clear keeps these,
// so a test that cares about them has to check them itself.
void ExpectEmptyExceptKeyAndCentres(const CGLDrawDataEx& m) {
    EXPECT_FALSE(m.IsValid());
    EXPECT_EQ(m.FloorUpper(), 0);
    EXPECT_EQ(m.FloorLower(), 0);
    EXPECT_TRUE(m.FloorParam().empty());
    EXPECT_EQ(m.SizePierData(), 0);
    EXPECT_EQ(m.SizeColumnData(), 0);
    EXPECT_EQ(m.SizeBeamData(), 0);
    EXPECT_EQ(m.SizeJointData(), 0);
    EXPECT_EQ(m.SizePlateData(), 0);
    EXPECT_TRUE(m.BasementData().VecPolys().empty());
    EXPECT_TRUE(m.VecThickData().empty());
    EXPECT_TRUE(m.VecSupports().empty());
    EXPECT_FALSE(m.DoFreeColumnsExist());
    EXPECT_FALSE(m.DoFreeWallsExist());
    EXPECT_TRUE(m.VecFreeColumns().empty());
    EXPECT_TRUE(m.VecFreeWalls().empty());
    EXPECT_TRUE(m.VecParapetData().empty());
    EXPECT_TRUE(m.VecHorLoadData().empty());
    EXPECT_TRUE(m.VecFMSCentres().empty());
    // Compared with a default-constructed state rather than flag by flag, so the defaults are
    // defined in one place.
    EXPECT_EQ(m.VisiState(), CVisibilityState());
    EXPECT_TRUE(m.FloorNames().empty());
    EXPECT_TRUE(m.VecHideFloor().empty());
    EXPECT_TRUE(m.VecHidePier().empty());
    EXPECT_TRUE(m.VecHideCol().empty());
    EXPECT_TRUE(m.VecHideBeam().empty());
    EXPECT_TRUE(m.VecHideParapet().empty());
    EXPECT_TRUE(m.VecHideJoint().empty());
    EXPECT_TRUE(m.PosName().empty());
    EXPECT_TRUE(m.ProName().empty());
    EXPECT_TRUE(m.VecWindPressure().empty());
    EXPECT_TRUE(m.VecWindStripe().empty());
}

// Field-by-field comparison of two models (the model has no operator==).
void ExpectSameContent(const CGLDrawDataEx& a, const CGLDrawDataEx& b) {
    EXPECT_EQ(a.IsValid(), b.IsValid());
    EXPECT_EQ(a.PrgKey(), b.PrgKey());
    EXPECT_EQ(a.FloorLower(), b.FloorLower());
    EXPECT_EQ(a.FloorUpper(), b.FloorUpper());
    // The loop below indexes both lists with the size of a, so unequal sizes must stop here. A
    // failed ASSERT only leaves this helper; the calling test carries on.
    ASSERT_EQ(a.FloorParam().size(), b.FloorParam().size());
    for (std::size_t i = 0; i < a.FloorParam().size(); ++i) {
        EXPECT_EQ(a.FloorParam()[i].FloorNum, b.FloorParam()[i].FloorNum);
        EXPECT_EQ(a.FloorParam()[i].OKD, b.FloorParam()[i].OKD);
    }
    // Element lists are compared by their sizes only. That a copy really owns its elements is
    // checked in CopyIsDeepAndLeavesProjectionCentresOut.
    EXPECT_EQ(a.SizePierData(), b.SizePierData());
    EXPECT_EQ(a.SizeColumnData(), b.SizeColumnData());
    EXPECT_EQ(a.SizeBeamData(), b.SizeBeamData());
    EXPECT_EQ(a.SizeJointData(), b.SizeJointData());
    EXPECT_EQ(a.SizePlateData(), b.SizePlateData());
    EXPECT_EQ(a.BasementData().VecPolys().size(), b.BasementData().VecPolys().size());
    EXPECT_EQ(a.BasementData().Height(), b.BasementData().Height());
    EXPECT_EQ(a.VecThickData().size(), b.VecThickData().size());
    EXPECT_EQ(a.VecSupports().size(), b.VecSupports().size());
    EXPECT_EQ(a.DoFreeColumnsExist(), b.DoFreeColumnsExist());
    EXPECT_EQ(a.DoFreeWallsExist(), b.DoFreeWallsExist());
    EXPECT_EQ(a.VecFreeColumns(), b.VecFreeColumns());
    EXPECT_EQ(a.VecFreeWalls(), b.VecFreeWalls());
    EXPECT_EQ(a.VecParapetData().size(), b.VecParapetData().size());
    EXPECT_EQ(a.VecHorLoadData().size(), b.VecHorLoadData().size());
    // The vector comparison uses the element type's own operator==, so the 1e-6 tolerance of
    // CFMSCentres applies here, and likewise the single-precision tolerance for the wind lists at
    // the end.
    EXPECT_EQ(a.VecFMSCentres(), b.VecFMSCentres());
    EXPECT_EQ(a.VisiState(), b.VisiState());
    EXPECT_EQ(a.FloorNames(), b.FloorNames());
    EXPECT_EQ(a.VecHideFloor(), b.VecHideFloor());
    EXPECT_EQ(a.VecHidePier(), b.VecHidePier());
    EXPECT_EQ(a.VecHideCol(), b.VecHideCol());
    EXPECT_EQ(a.VecHideBeam(), b.VecHideBeam());
    EXPECT_EQ(a.VecHideParapet(), b.VecHideParapet());
    EXPECT_EQ(a.VecHideJoint(), b.VecHideJoint());
    EXPECT_EQ(a.PosName(), b.PosName());
    EXPECT_EQ(a.ProName(), b.ProName());
    EXPECT_EQ(a.VecWindPressure(), b.VecWindPressure());
    EXPECT_EQ(a.VecWindStripe(), b.VecWindStripe());
}

TEST(ModelDrawData, NewModelIsEmpty) {
    const CGLDrawDataEx m;
    EXPECT_EQ(m.PrgKey(), 30745u);
    ExpectEmptyExceptKeyAndCentres(m);
    EXPECT_TRUE(m.ProjectionCentersMgr().empty());
}

TEST(ModelDrawData, ClearKeepsProgramKeyAndProjectionCentres) {
    CGLDrawDataEx m = SmallModel();
    ASSERT_TRUE(m.SetDataProjectionCenters());
    // A copy by value, taken before Clear, so it cannot change along with the model.
    const auto centres = m.ProjectionCentersMgr().VecProjectionCenters();
    // Makes sure there is a record to keep; otherwise the last check would only compare two empty
    // lists.
    ASSERT_EQ(centres.size(), 1u);
    m.Clear();
    EXPECT_EQ(m.PrgKey(), 31000u);
    ExpectEmptyExceptKeyAndCentres(m);
    EXPECT_EQ(m.ProjectionCentersMgr().VecProjectionCenters(), centres);
}

// A call through a base reference runs the base version of Clear: the piers go, the parapets of
// the extended model stay. Code that holds only a base reference cannot fully reset the model this
// way.
TEST(ModelDrawData, BaseClearLeavesExtendedFields) {
    CGLDrawDataEx m = SmallModel();
    static_cast<CGLDrawData&>(m).Clear();
    EXPECT_EQ(m.SizePierData(), 0);
    EXPECT_EQ(m.VecParapetData().size(), 1u);
}

TEST(ModelDrawData, FoundationHeightSurvivesModelClear) {
    CGLDrawDataEx m = SmallModel();
    m.Clear();
    // Clear empties the foundation polygons but keeps this height, so the next model starts with
    // 0.6 unless it sets its own.
    EXPECT_EQ(m.BasementData().Height(), 0.6);
}

TEST(ModelDrawData, StoreyLookupsBySignedNumber) {
    const CGLDrawDataEx m = SmallModel();
    EXPECT_EQ(m.GetHeight(-1), 3.0);
    EXPECT_EQ(m.GetOKD(1), 6.0);
    EXPECT_EQ(m.GetPltThick(0), 0.22);
    // An unknown storey gives 0.0 rather than an error. Storey -1 has a genuine OKD of 0.0, so the
    // result alone does not tell a caller whether the storey exists.
    EXPECT_EQ(m.GetOKD(2), 0.0);
    EXPECT_EQ(m.GetHeight(-2), 0.0);
    EXPECT_EQ(m.GetPltThick(2), 0.0);
    // This lookup goes the other way, from list position to storey number: position 0 gives -1 and
    // position 2 gives 1. Position 3 is past the end and gives the fallback 1911, as does position
    // 0 in an empty model.
    EXPECT_EQ(m.FloorNum(0), -1);
    EXPECT_EQ(m.FloorNum(2), 1);
    EXPECT_EQ(m.FloorNum(3), 1911);
    EXPECT_EQ(CGLDrawDataEx().FloorNum(0), 1911);
}

// The three lookups must agree on the same row. Here they take 6.0, 3.0 and 0.2 from the first
// one; mixing rows would describe a storey that does not exist.
TEST(ModelDrawData, DuplicateStoreyNumbersFirstWins) {
    CGLDrawDataEx m;
    m.FloorParam().push_back({2, 6.0, 3.0, 0.2});
    m.FloorParam().push_back({2, 9.0, 4.0, 0.3});
    EXPECT_EQ(m.GetOKD(2), 6.0);
    EXPECT_EQ(m.GetHeight(2), 3.0);
    EXPECT_EQ(m.GetPltThick(2), 0.2);
}

// The free lists hold element numbers, not positions: column number 2 is the only entry, so asking
// for 1 gives false.
TEST(ModelDrawData, FreeListsByElementNumber) {
    const CGLDrawDataEx m = SmallModel();
    EXPECT_TRUE(m.ChkFreeColumn(2));
    EXPECT_FALSE(m.ChkFreeColumn(1));
    EXPECT_TRUE(m.ChkFreeWall(1));
    EXPECT_FALSE(m.ChkFreeWall(2));
}

TEST(ModelDrawData, CopyIsDeepAndLeavesProjectionCentresOut) {
    CGLDrawDataEx src = SmallModel();
    // Fills the source's centres first, so that an empty list in the copy shows they were left out
    // on purpose. A copy has to call SetDataProjectionCenters itself before it can use them.
    ASSERT_TRUE(src.SetDataProjectionCenters());
    const CGLDrawDataEx copy(src);
    ExpectSameContent(copy, src);
    EXPECT_TRUE(copy.ProjectionCentersMgr().empty());

    // Changes the source after copying; the copy must still have its one polygon and its old
    // storey name.
    src.PierData()[0].Clear();
    src.FloorNames()[0] = "UG";
    EXPECT_EQ(copy.GetPierData(0).PolysVectorSize(), 1u);
    EXPECT_EQ(copy.FloorNames()[0], "KG");
}

// The target keeps its own projection centres, which here belong to its former slab on storey 4.
// They do not match the newly assigned slabs until SetDataProjectionCenters runs again.
TEST(ModelDrawData, AssignmentReplacesEverythingButProjectionCentres) {
    const CGLDrawDataEx src = SmallModel();
    CGLDrawDataEx dst;
    // Leftovers of an earlier model must not survive the assignment.
    dst.FloorNames() = {"a", "b", "c", "d"};
    dst.SetVisibilityPier(3, 99, false);
    CGLPlateData slab(4);
    slab.SetOuterPoly(Rect(0, 0, 2, 2, 12.0));
    dst.PlateData().push_back(slab);
    ASSERT_TRUE(dst.SetDataProjectionCenters());
    const auto before = dst.ProjectionCentersMgr().VecProjectionCenters();

    dst = src;
    ExpectSameContent(dst, src);
    EXPECT_EQ(dst.ProjectionCentersMgr().VecProjectionCenters(), before);

    CGLDrawDataEx viaAssign;
    viaAssign.assign(src);
    ExpectSameContent(viaAssign, src);
}

// An assignment that cleared the target before copying would wipe out its own source here.
TEST(ModelDrawData, SelfAssignmentChangesNothing) {
    CGLDrawDataEx m = SmallModel();
    ASSERT_TRUE(m.SetDataProjectionCenters());
    // The copy does not carry projection centres, so these are saved separately on the next line.
    const CGLDrawDataEx before(m);
    const auto centres = m.ProjectionCentersMgr().VecProjectionCenters();
    // Assigning through a reference avoids the compiler warning that a plain m = m can cause.
    CGLDrawDataEx& alias = m;
    m = alias;
    ExpectSameContent(m, before);
    m.assign(alias);
    ExpectSameContent(m, before);
    EXPECT_EQ(m.ProjectionCentersMgr().VecProjectionCenters(), centres);
}

TEST(ModelDrawData, ProjectionCentresOnePerSlabWithOutline) {
    CGLDrawDataEx m;
    EXPECT_FALSE(m.SetDataProjectionCenters());
    // The middle slab gets no outline and must be skipped without leaving a gap, so the two
    // records belong to storeys 0 and 2.
    CGLPlateData a(0), empty(1), b(2);
    a.SetOuterPoly(Rect(0, 0, 10, 8, 3.0));
    b.SetOuterPoly(Rect(2, 2, 6, 4, 9.0));
    m.PlateData() = {a, empty, b};
    ASSERT_TRUE(m.SetDataProjectionCenters());
    const auto first = m.ProjectionCentersMgr().VecProjectionCenters();
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0].Ctrl(), 0u);
    EXPECT_EQ(first[0].FloorNum(), 0);
    EXPECT_EQ(first[1].FloorNum(), 2);
    // The crossings of the 10 x 8 outline through its centre (5, 4).
    EXPECT_NEAR(first[0].PtMinX().x, 0.0, 1e-9);
    EXPECT_NEAR(first[0].PtMinX().y, 4.0, 1e-9);
    EXPECT_NEAR(first[0].PtMaxX().x, 10.0, 1e-9);
    EXPECT_NEAR(first[0].PtMinY().x, 5.0, 1e-9);
    EXPECT_NEAR(first[0].PtMinY().y, 0.0, 1e-9);
    EXPECT_NEAR(first[0].PtMaxY().y, 8.0, 1e-9);
    // The second outline spans 2 to 6 in x and 2 to 4 in y, so its centre is (4, 3) and the
    // crossing with the largest x lies at x = 6.
    EXPECT_NEAR(first[1].PtMaxX().x, 6.0, 1e-9);
    // The list is rebuilt, not extended, on a second run.
    ASSERT_TRUE(m.SetDataProjectionCenters());
    EXPECT_EQ(m.ProjectionCentersMgr().VecProjectionCenters(), first);
    // Removing the slabs empties it.
    m.PlateData().clear();
    // Without a usable slab the call reports false but still empties the list, so centres of
    // removed slabs do not linger.
    EXPECT_FALSE(m.SetDataProjectionCenters());
    EXPECT_TRUE(m.ProjectionCentersMgr().empty());
}

} // namespace

namespace {

// The change stamps: which calls move which one. A stamp that stands still
// after a write would leave a stale picture; one that moves on a read would
// make every frame hash the model again.
TEST(ModelRevision, WritesMoveTheirStampAndReadsMoveNone) {
    // The two flags say which stamp has to move: "element" for the model content, "hide" for
    // visibility.
    struct Case {
        const char* name;
        std::function<void(CGLDrawDataEx&)> call;
        bool element;
        bool hide;
    } cases[] = {
        {"const reads",
         [](CGLDrawDataEx& m) {
             // The const reference selects the const accessors. On the non-const m the same names
             // hand out writable lists, and that alone moves a stamp, whether or not anything is
             // written.
             const CGLDrawDataEx& c = m;
             (void)c.PierData();
             (void)c.VecHidePier();
             (void)c.VisiState();
             (void)c.FindHideElement_Pier(1, 1);
             (void)c.GetOKD(1);
         },
         false, false},
        {"an element list handed out for writing", [](CGLDrawDataEx& m) { m.PierData(); }, true, false},
        {"a list of the extended model", [](CGLDrawDataEx& m) { m.VecParapetData(); }, true, false},
        {"the foundation", [](CGLDrawDataEx& m) { m.BasementData(); }, true, false},
        {"a setter", [](CGLDrawDataEx& m) { m.SetFloorUpper(3); }, true, false},
        {"the names", [](CGLDrawDataEx& m) { m.SetProName("P"); }, true, false},
        {"a hide edit", [](CGLDrawDataEx& m) { m.SetVisibilityPier(1, 7, false); }, false, true},
        {"a refused hide edit", [](CGLDrawDataEx& m) { m.SetVisibilityPier(1, 1, false); }, false, false},
        {"a hide list handed out for writing", [](CGLDrawDataEx& m) { m.VecHideCol(); }, false, true},
        {"the visibility snapshot through a const model",
         [](CGLDrawDataEx& m) {
             // SetVisiState can be called on a const model and still moves the hide stamp when the
             // state differs. Setting the current state again, as in the next case, moves nothing.
             CVisibilityState v;
             v.Beams = true;
             std::as_const(m).SetVisiState(v);
         },
         false, true},
        {"the same snapshot again",
         [](CGLDrawDataEx& m) { std::as_const(m).SetVisiState(std::as_const(m).VisiState()); }, false, false},
        {"NoteChanged", [](CGLDrawDataEx& m) { m.NoteChanged(); }, true, true},
        {"Clear", [](CGLDrawDataEx& m) { m.Clear(); }, true, true},
        {"assigned from a copy", [](CGLDrawDataEx& m) { m = CGLDrawDataEx(m); }, true, true},
        {"assigned to itself",
         [](CGLDrawDataEx& m) {
             // Self-assignment must leave both stamps alone, whereas assigning a separate copy
             // with the same content moves both.
             const CGLDrawDataEx& same = m;
             m = same;
         },
         false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CGLDrawDataEx m;
        // Pier 1 on storey 1 is hidden beforehand, so the "refused" case repeats an existing entry
        // while the case with pier 7 adds a new one. The stamps are read after this call, so it
        // does not count as a change.
        m.SetVisibilityPier(1, 1, false);
        const std::uint64_t e = std::as_const(m).ElementRevision();
        const std::uint64_t h = std::as_const(m).HideRevision();
        c.call(m);
        // Only the fact that a stamp moved is checked, not by how much, so one call may move it
        // several times.
        EXPECT_EQ(m.ElementRevision() != e, c.element);
        EXPECT_EQ(m.HideRevision() != h, c.hide);
    }
    // A copy never shares a stamp with its original, nor two new models.
    CGLDrawDataEx a;
    // Stamps are distinct across models, even for equal content, so a picture cached under one
    // model's stamp cannot be mistaken for that of another.
    const CGLDrawDataEx b(a);
    EXPECT_NE(a.ElementRevision(), b.ElementRevision());
    EXPECT_NE(a.HideRevision(), b.HideRevision());
    EXPECT_NE(CGLDrawDataEx().ElementRevision(), CGLDrawDataEx().ElementRevision());
}

} // namespace
