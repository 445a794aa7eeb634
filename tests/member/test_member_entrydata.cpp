/*
 * Checks how CEntryData finds beams, nodes, sections, materials and supports, and how a list of
 * active beams hides some of them. The getters take positions in the vectors, while the records
 * refer to one another by number, so the fixtures keep the two apart where it matters. The filter
 * runs in steps: hand over a list with SetActiveBeams, build the bits with SetBeamsVisibility and
 * SetNodeVisibility, then ask through getters such as GetBeamLineFra. The data set keeps hold of
 * the caller's list, which must therefore outlive its use.
 */
#include <gtest/gtest.h>

#include "member/EntryData.h"

namespace {

CSingleBeam Beam(WORD num, WORD a, WORD e, WORD crossA = 1, WORD crossE = 1) {
    CSingleBeam b;
    b.SetNum(num);
    b.SetNodeStart(a);
    b.SetNodeEnd(e);
    b.SetCrossStart(crossA);
    b.SetCrossEnd(crossE);
    return b;
}

CGLCrossGeo Cross(WORD num, short type, double p0) {
    CGLCrossGeo g;
    g.SetNumber(num);
    g.SetType(type);
    g.SetP(0, p0);
    return g;
}

// Three beams 5, 6, 7 in a row over nodes 1..4, with a node index by number.
class EntryDataFilter : public ::testing::Test {
protected:
    // Node n lies at x = n, so a coordinate in a result tells which node was found.
    void SetUp() override {
        for (short n = 1; n <= 4; ++n)
            data.VecNodes().emplace_back(n, n * 1.0, 0.0, 0.0);
        data.VecBeams() = {Beam(5, 1, 2), Beam(6, 2, 3), Beam(7, 3, 4)};
        // The slot is the node number and the value its position in VecNodes: node 3 is at
        // position 2. Slot 0 holds -1 because no node has number 0.
        data.VecNodeIndex() = {-1, 0, 1, 2, 3};
    }
    CEntryData data;
    // Beam numbers, not positions. The list is a fixture member so that it stays alive while data
    // refers to it.
    std::vector<DWORD> active{5, 7};
};

} // namespace

TEST(EntryData, NewAndClearedDataShowEverythingAndHoldNothing) {
    CEntryData data;
    EXPECT_TRUE(data.AllVisible());
    EXPECT_FALSE(data.Invert());
    EXPECT_EQ(data.ActiveBeams(), nullptr);
    EXPECT_FALSE(data.IsValid());

    std::vector<DWORD> active{1};
    data.VecNodes().emplace_back(1, 0, 0, 0);
    data.VecBeams().push_back(Beam(1, 1, 1));
    data.VecCrossGeo().push_back(Cross(1, 2, 0.3));
    data.VecCrossI().emplace_back();
    data.VecSupports().emplace_back();
    data.VecMaterials().emplace_back();
    data.VecAsL().emplace_back();
    data.VecAsB().emplace_back();
    data.VecNodeIndex() = {-1, 0};
    data.SetActiveBeams(&active);
    data.SetInvert(true);
    EXPECT_TRUE(data.IsValid());
    // The filter must really be built here, otherwise the checks after clear() would only see
    // default values.
    EXPECT_TRUE(data.SetBeamsVisibility());
    EXPECT_FALSE(data.AllVisible());

    data.clear();
    EXPECT_TRUE(data.VecNodes().empty());
    EXPECT_TRUE(data.VecBeams().empty());
    EXPECT_TRUE(data.VecCrossGeo().empty());
    EXPECT_TRUE(data.VecMaterials().empty());
    EXPECT_TRUE(data.VecAsL().empty());
    EXPECT_TRUE(data.VecAsB().empty());
    EXPECT_TRUE(data.VecNodeIndex().empty());
    EXPECT_TRUE(data.VecBeamVisible().empty());
    // A reused data set must not keep the section values and supports of the
    // member before.
    EXPECT_TRUE(data.VecCrossI().empty());
    EXPECT_TRUE(data.VecSupports().empty());
    EXPECT_EQ(data.ActiveBeams(), nullptr);
    EXPECT_FALSE(data.Invert());
    EXPECT_TRUE(data.AllVisible());
    // The list held beam 1, so zero shows that the bounds were reset and not left over.
    EXPECT_EQ(data.MinActiveBeam(), 0u);
    EXPECT_EQ(data.MaxActiveBeam(), 0u);
}

TEST(EntryData, IsValidNeedsCrossSectionBeamAndNode) {
    CEntryData data;
    data.VecNodes().emplace_back(1, 0, 0, 0);
    data.VecBeams().push_back(Beam(1, 1, 1));
    EXPECT_FALSE(data.IsValid());
    data.VecCrossGeo().push_back(Cross(1, 2, 0.3));
    EXPECT_TRUE(data.IsValid());
    data.VecNodes().clear();
    EXPECT_FALSE(data.IsValid());
}

TEST(EntryData, BeamLineTakesFirstNodeOfANumberAndFailsOnMissingNodes) {
    CEntryData data;
    data.VecNodes().emplace_back(3, 1, 2, 3);
    // Same number as the node before; the coordinates 9, 9, 9 would give away a lookup that takes
    // the last match.
    data.VecNodes().emplace_back(3, 9, 9, 9);
    data.VecNodes().emplace_back(4, 4, 5, 6);
    data.VecBeams() = {Beam(1, 3, 4), Beam(2, 3, 8)};

    CGLLine3D line;
    // No node index is filled in this test: GetBeamLine finds its nodes by the numbers in VecNodes
    // alone, unlike GetBeamLineFra.
    ASSERT_TRUE(data.GetBeamLine(0, line));
    EXPECT_EQ(CGLPoint3D(line.p1), CGLPoint3D(1, 2, 3));
    EXPECT_EQ(CGLPoint3D(line.p2), CGLPoint3D(4, 5, 6));

    // Beam 2 has a valid start node 3 and only its end is missing, so a half-written line would
    // show up in the comparison.
    const CGLLine3D before = line;
    EXPECT_FALSE(data.GetBeamLine(1, line)); // node 8 is missing
    EXPECT_FALSE(data.GetBeamLine(2, line)); // no third beam
    EXPECT_EQ(line, before);
}

TEST(EntryData, NodeNumbersAbove32767MatchBetweenBeamsAndNodes) {
    CEntryData data;
    // The node takes its number as a short, where 40000 becomes -25536, while the beam holds a
    // WORD. Both must be brought to the same 16-bit type before comparing; promoted to int they
    // would differ.
    data.VecNodes().emplace_back(static_cast<short>(40000), 1, 0, 0);
    data.VecNodes().emplace_back(1, 0, 0, 0);
    data.VecBeams() = {Beam(1, 1, 40000)};
    CGLLine3D line;
    ASSERT_TRUE(data.GetBeamLine(0, line));
    EXPECT_DOUBLE_EQ(line.p2.x, 1.0);
}

TEST(EntryData, PhiAndCrossGeoOfABeam) {
    CEntryData data;
    CSingleBeam b = Beam(1, 1, 2, 10, 20);
    b.SetPhi(30.0);
    data.VecBeams().push_back(b);
    // Section 20 stands before section 10, so taking records by position would fail, and the
    // second record 10 must lose to the first.
    data.VecCrossGeo() = {Cross(20, 22, 0.2), Cross(10, 2, 0.4), Cross(10, 3, 0.9)};

    double phi = 0.0;
    EXPECT_TRUE(data.GetBeamPhi(0, phi));
    EXPECT_DOUBLE_EQ(phi, 30.0);
    EXPECT_FALSE(data.GetBeamPhi(1, phi));
    EXPECT_FALSE(data.GetBeamPhi(-1, phi));

    CGLCrossGeo geo;
    ASSERT_TRUE(data.GetCrossGeo(0, eBeamStart, geo));
    EXPECT_EQ(geo.Type(), 2);                 // first record with number 10
    ASSERT_TRUE(data.GetCrossGeo(0, 7, geo)); // any side but 0 is the end
    EXPECT_EQ(geo.Type(), 22);
    EXPECT_FALSE(data.GetCrossGeo(1, eBeamStart, geo));
    // Together with the next line this leaves only the first record 10, so the beam exists but its
    // end section 20 does not.
    data.VecCrossGeo().pop_back();
    data.VecCrossGeo().erase(data.VecCrossGeo().begin());
    EXPECT_FALSE(data.GetCrossGeo(0, eBeamEnd, geo));
    EXPECT_EQ(geo.Type(), 22); // unchanged
}

// The kind is reached in two steps: the section values name a material number, and the material
// record of that number holds the kind.
TEST(EntryData, MaterialKindThroughSectionValues) {
    CEntryData data;
    short kind = -1;
    EXPECT_FALSE(data.GetFirstMatArt(kind));

    CGLCrossI c1;
    c1.SetNum(1);
    c1.SetMatNum(7);
    CGLCrossI c2;
    c2.SetNum(2);
    c2.SetMatNum(8);
    data.VecCrossI() = {c1, c2};
    CMaterialData m8;
    m8.SetNumber(8);
    m8.SetKind(2);
    data.VecMaterials() = {m8};

    // The lookup stops at the first section record. It does not go on to section 2, although that
    // one's material 8 exists.
    EXPECT_FALSE(data.GetFirstMatArt(kind)); // material 7 is missing
    EXPECT_EQ(kind, -1);
    // The argument is a section number; as a position, 2 would lie beyond the two records.
    EXPECT_TRUE(data.GetCrossMatArt(2, kind));
    EXPECT_EQ(kind, 2);
    EXPECT_FALSE(data.GetCrossMatArt(3, kind));

    CMaterialData m7;
    m7.SetNumber(7);
    m7.SetKind(1);
    // Material 7 is added behind material 8, yet its kind is the answer: the order of VecCrossI
    // decides, not that of VecMaterials.
    data.VecMaterials().push_back(m7);
    EXPECT_TRUE(data.GetFirstMatArt(kind));
    EXPECT_EQ(kind, 1);
}

TEST_F(EntryDataFilter, ActiveBeamsShowTheirBitsAndInvertShowsTheRest) {
    data.SetActiveBeams(&active);
    ASSERT_TRUE(data.SetBeamsVisibility());
    EXPECT_FALSE(data.AllVisible());
    EXPECT_EQ(data.MinActiveBeam(), 5u);
    EXPECT_EQ(data.MaxActiveBeam(), 7u);
    EXPECT_EQ(data.VecBeamVisible(), (std::vector<bool>{true, false, true}));

    CGLLine3D line;
    EXPECT_TRUE(data.GetBeamLineFra(0, line));
    EXPECT_FALSE(data.GetBeamLineFra(1, line));
    EXPECT_TRUE(data.GetBeamLineFra(2, line));

    // Inversion is applied when a beam is asked for, so the bits need no rebuild after this call.
    data.SetInvert(true);
    EXPECT_FALSE(data.GetBeamLineFra(0, line));
    EXPECT_TRUE(data.GetBeamLineFra(1, line));
    EXPECT_FALSE(data.GetBeamLineFra(2, line));
}

TEST_F(EntryDataFilter, RebuildingTheFilterFollowsAChangedList) {
    data.SetActiveBeams(&active);
    ASSERT_TRUE(data.SetBeamsVisibility());
    // The list changes in place without a new SetActiveBeams. Three bits for a list of one beam
    // also show that there is one bit per entry of VecBeams, not one per number between the lowest
    // and highest active beam.
    active = {6};
    ASSERT_TRUE(data.SetBeamsVisibility());
    EXPECT_EQ(data.VecBeamVisible(), (std::vector<bool>{false, true, false}));
}

TEST_F(EntryDataFilter, MissingOrEmptyListLeavesEverythingVisible) {
    EXPECT_FALSE(data.SetBeamsVisibility());
    EXPECT_FALSE(data.SetNodeVisibility());
    std::vector<DWORD> none;
    // An empty list counts as no filter, not as a filter that hides everything.
    data.SetActiveBeams(&none);
    EXPECT_FALSE(data.SetBeamsVisibility());
    EXPECT_TRUE(data.AllVisible());
    CGLLine3D line;
    EXPECT_TRUE(data.GetBeamLineFra(1, line));
}

TEST_F(EntryDataFilter, NodesAndSupportsFollowTheActiveBeams) {
    active = {5}; // nodes 1 and 2 only
    data.SetActiveBeams(&active);
    ASSERT_TRUE(data.SetBeamsVisibility());
    ASSERT_TRUE(data.SetNodeVisibility());
    EXPECT_EQ(data.VecNodeVisible(), (std::vector<bool>{true, true, false, false}));

    CGLPoint3D p;
    // Positions again: 1 is the second node, at x = 2; position 2 is hidden and 4 is past the end.
    EXPECT_TRUE(data.GetNode(1, p));
    EXPECT_DOUBLE_EQ(p.x, 2.0);
    EXPECT_FALSE(data.GetNode(2, p));
    EXPECT_FALSE(data.GetNode(4, p));

    CGLSupport s1;
    s1.SetNum(1);
    CGLSupport s4;
    s4.SetNum(4);
    CGLSupport s9; // outside the node index
    s9.SetNum(9);
    data.VecSupports() = {s1, s4, s9};
    // A support is matched through its node number: node 1 is shown and node 4 hidden. Number 9
    // has no slot in the index and position 3 has no support, and both count as not visible.
    EXPECT_TRUE(data.IsSupportVisible(0));
    EXPECT_FALSE(data.IsSupportVisible(1));
    EXPECT_FALSE(data.IsSupportVisible(2));
    EXPECT_FALSE(data.IsSupportVisible(3));
}

TEST_F(EntryDataFilter, FrameLineNeedsNodesInsideTheNodeIndex) {
    // No active list is set, so a refusal below comes from the index and not from the filter. Beam
    // 6 needs node 3, which has no slot here.
    data.VecNodeIndex() = {-1, 0, 1}; // nodes 3 and 4 are not indexed
    CGLLine3D line;
    ASSERT_TRUE(data.GetBeamLineFra(0, line));
    EXPECT_DOUBLE_EQ(line.p1.x, 1.0);
    EXPECT_DOUBLE_EQ(line.p2.x, 2.0);
    EXPECT_FALSE(data.GetBeamLineFra(1, line));
    data.VecNodeIndex() = {-1, 0, 7}; // index beyond the node count
    EXPECT_FALSE(data.GetBeamLineFra(0, line));
    EXPECT_FALSE(data.GetBeamLineFra(3, line));
}
