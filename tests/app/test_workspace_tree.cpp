// The workspace tree's rules without a display: which items a model gives,
// how clicks and the space bar move the boxes of elements, groups and
// storeys, and what the model's hide lists become.
#include "app/WorkspaceTreeModel.h"
#include "base/Text1252.h"
#include "model/ElementKey.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using C = ETreeCheck;

// Fills a CWorkspaceTreeModel from small models built by hand and checks that item boxes, the
// model's hide lists and the redraw callback agree. FillTree comes first, since it ties the tree
// to a model and its callback. A click or the space bar then moves a box, carries the change down
// to the children and up to group and storey, and writes the hide lists. SyncChecksFromModel goes
// the other way and sets the boxes from the lists. Items are addressed by index, so the helpers
// look them up by storey, group and number.
void AddStorey(CGLDrawDataEx& m, int number, const std::string& name) {
    CGLFloorParam p;
    p.FloorNum = number;
    m.FloorParam().push_back(p);
    m.FloorNames().push_back(name);
}

// With the defaults a wall gets the kind kWallMat1 and no "nicht tragend" in its label.
CGLPierData Wall(int storey, DWORD number, int mat = 1, DWORD ctrl = 1) {
    CGLPierData w(storey, number);
    w.SetMatTyp(mat);
    w.SetCtrl(ctrl);
    return w;
}

// Storey 0 "EG": walls 3, 1, 2 (in that record order), column 5, beam 7,
// joint 4, parapet 9. Storey 1 "1.OG": three walls. Storey 2 "DG": nothing.
CGLDrawDataEx SmallModel() {
    CGLDrawDataEx m;
    AddStorey(m, 0, "EG");
    AddStorey(m, 1, "1.OG");
    AddStorey(m, 2, "DG");
    for (DWORD n : {3u, 1u, 2u})
        m.PierData().push_back(Wall(0, n));
    for (DWORD n : {1u, 2u, 3u})
        m.PierData().push_back(Wall(1, n));
    CGLColumnData c(0, 5);
    c.SetMatTyp(1);
    m.ColumnData().push_back(c);
    m.BeamData().push_back(CGLBeamData(0, 7));
    m.JointData().push_back(CGLJointData(0, 4, CGLJointData::eJointType1));
    m.VecParapetData().push_back(CGLParapetData(0, 9));
    m.SetValid(true);
    return m;
}

// The callback captures this object, so a CTree must not be copied or moved: the copy's tree would
// still count in the first object. The model is held by pointer and has to outlive the tree.
struct CTree {
    explicit CTree(CGLDrawDataEx& m) {
        tree.FillTree(&m, [this] { ++redraws; });
    }
    int Storey(int s) const { return tree.FindItem(s, TreeKind::kStorey); }
    int Wall(int s, DWORD n) const { return tree.FindElement(ETreeGroup::Walls, s, n); }
    int Group(ETreeGroup g, int s) const { return tree.FindGroup(g, s); }
    C State(int item) const { return tree.CheckState(item); }
    CWorkspaceTreeModel tree;
    // Number of times the tree asked for a redraw.
    int redraws = 0;
};

// Labels are stored in code page 1252 and converted here, so that they compare equal to the UTF-8
// literals with umlauts.
std::vector<std::string> Labels(const CWorkspaceTreeModel& tree, const std::vector<int>& items) {
    std::vector<std::string> out;
    for (int i : items)
        out.push_back(Cp1252ToUtf8(tree.Item(i).Label));
    return out;
}

} // namespace

TEST(WorkspaceTree, StoreysFromTheTopGroupsInTheirOrderElementsByNumber) {
    CGLDrawDataEx m = SmallModel();
    CTree t(m);
    const CWorkspaceTreeModel& tree = t.tree;
    EXPECT_EQ(Labels(tree, tree.Roots()), (std::vector<std::string>{"DG", "1.OG", "EG"}));
    // Filling the tree selects the topmost storey.
    EXPECT_EQ(tree.Selected(), tree.Roots().front());
    const int eg = t.Storey(0);
    EXPECT_EQ(Labels(tree, tree.Item(eg).Children),
              (std::vector<std::string>{"Wandpfeiler", "Stützen", "Unterzüge/Überzüge", "Brüstungen",
                                        "Plattengelenke"}));
    const int walls = t.Group(ETreeGroup::Walls, 0);
    // The number fills three places from the left, hence two blanks after "W1" but one after
    // "W12".
    EXPECT_EQ(Labels(tree, tree.Item(walls).Children), (std::vector<std::string>{"W1  ", "W2  ", "W3  "}));
    // A storey without elements gets no groups and stays checked.
    EXPECT_TRUE(tree.Item(t.Storey(2)).Children.empty());
    EXPECT_EQ(t.State(t.Storey(2)), C::Checked);
    for (const CWorkspaceTreeItem& item : tree.Items())
        EXPECT_EQ(item.Check, C::Checked) << item.Label;
    // Item data: storey + 50, kind, number.
    EXPECT_EQ(tree.Item(t.Wall(1, 3)).Data(), (51u << 24) | (TreeKind::kWallMat1 << 16) | 3u);
    // A group carries number 0 in the low 16 bits. Storey 0 gives 0 + 50 = 50 in the top byte, and
    // the kind lies between them.
    EXPECT_EQ(tree.Item(walls).Data(), (50u << 24) | (TreeKind::kWallGroup << 16));
}

TEST(WorkspaceTree, KindImageAndLabelFollowMaterialAndControlWord) {
    struct Case {
        ETreeGroup group;
        int mat;
        DWORD ctrl;
        BYTE kind;
        int image;
        const char* label;
    };
    // In these rows the mark "(nicht tragend)" goes with the value 2 in the control word: 3 and 2
    // have it, 1 and 0 do not. A column material without its own kind, such as 9, falls back to
    // kColumn, while parapets keep kParapet except for material 6.
    const Case cases[] = {
        {ETreeGroup::Walls, 1, 1, TreeKind::kWallMat1, 1, "W12 "},
        {ETreeGroup::Walls, 6, 3, TreeKind::kWall, 2, "W12  (nicht tragend)"},
        {ETreeGroup::Columns, 1, 0, TreeKind::kColumnMat1, 1, "S12 "},
        {ETreeGroup::Columns, 6, 0, TreeKind::kColumnMat6, 2, "S12 "},
        {ETreeGroup::Columns, 3, 2, TreeKind::kColumnMat3, 3, "S12  (nicht tragend)"},
        {ETreeGroup::Columns, 9, 0, TreeKind::kColumn, 4, "S12 "},
        {ETreeGroup::Beams, 1, 0, TreeKind::kBeam, 5, "U12 "},
        {ETreeGroup::Joints, 0, 2, TreeKind::kJoint, 6, "G12 "}, // joints have no load-bearing mark
        {ETreeGroup::Parapets, 1, 0, TreeKind::kParapet, 1, "B12 "},
        {ETreeGroup::Parapets, 4, 2, TreeKind::kParapet, 0, "B12  (nicht tragend)"},
        {ETreeGroup::Parapets, 6, 0, TreeKind::kParapetMat6, 2, "B12 "},
    };
    for (const Case& c : cases) {
        // A fresh model for each row, so that storey 3 holds exactly one element, number 12.
        CGLDrawDataEx m;
        AddStorey(m, 3, "OG");
        switch (c.group) {
        case ETreeGroup::Walls:
            m.PierData().push_back(Wall(3, 12, c.mat, c.ctrl));
            break;
        case ETreeGroup::Columns: {
            CGLColumnData r(3, 12);
            r.SetMatTyp(c.mat);
            r.SetCtrl(c.ctrl);
            m.ColumnData().push_back(r);
            break;
        }
        case ETreeGroup::Beams: {
            CGLBeamData r(3, 12);
            r.SetMatTyp(c.mat);
            m.BeamData().push_back(r);
            break;
        }
        case ETreeGroup::Joints: {
            CGLJointData r(3, 12, CGLJointData::eJointType0);
            r.SetCtrl(c.ctrl);
            m.JointData().push_back(r);
            break;
        }
        case ETreeGroup::Parapets: {
            CGLParapetData r(3, 12);
            r.SetMatTyp(c.mat);
            r.SetCtrl(c.ctrl);
            m.VecParapetData().push_back(r);
            break;
        }
        }
        CTree t(m);
        const int item = t.tree.FindElement(c.group, 3, 12);
        // Stops here if the element is not found, because the negative result would be used as an
        // index below.
        ASSERT_GE(item, 0) << c.label;
        EXPECT_EQ(t.tree.Item(item).Kind, c.kind) << c.label;
        EXPECT_EQ(t.tree.Item(item).Image, c.image) << c.label;
        EXPECT_EQ(Cp1252ToUtf8(t.tree.Item(item).Label), c.label);
        // The parent is the group item, whose image stays 0 whatever material its elements have.
        EXPECT_EQ(t.tree.Item(t.tree.Item(item).Parent).Image, 0);
    }
}

TEST(WorkspaceTree, UncheckingOneOfThreeWallsMakesGroupAndStoreyPartlyChecked) {
    CGLDrawDataEx m = SmallModel();
    CTree t(m);
    const int w2 = t.Wall(1, 2);
    // A click on a single element returns 0; compare -1 for a storey.
    EXPECT_EQ(t.tree.ClickCheckBox(w2), 0);
    EXPECT_EQ(t.State(w2), C::Unchecked);
    // Two of three walls are still on, so the group is partly checked and passes that on to its
    // storey.
    EXPECT_EQ(t.State(t.Group(ETreeGroup::Walls, 1)), C::Partial);
    EXPECT_EQ(t.State(t.Storey(1)), C::Partial);
    EXPECT_EQ(t.State(t.Storey(0)), C::Checked); // the other storey's wall 2 is untouched
    ASSERT_EQ(m.VecHidePier().size(), 1u);
    // The FindHideElement functions return an index, so zero or more means hidden and a negative
    // value means shown.
    EXPECT_GE(m.FindHideElement_Pier(1, 2), 0);
    EXPECT_EQ(t.tree.Selected(), w2);
    // One click gives one redraw, although three boxes changed.
    EXPECT_EQ(t.redraws, 1);

    // Checking it again: all checked, nothing hidden.
    t.tree.ClickCheckBox(w2);
    EXPECT_EQ(t.State(t.Group(ETreeGroup::Walls, 1)), C::Checked);
    EXPECT_EQ(t.State(t.Storey(1)), C::Checked);
    EXPECT_TRUE(m.VecHidePier().empty());
}

TEST(WorkspaceTree, StoreyClickHidesAllThenCheckingItAgainShowsAll) {
    CGLDrawDataEx m = SmallModel();
    CTree t(m);
    // Hiding wall 1 and beam 7 beforehand makes the storey partly checked and puts two entries in
    // the lists early.
    t.tree.ClickCheckBox(t.Wall(0, 1));
    t.tree.ClickCheckBox(t.tree.FindElement(ETreeGroup::Beams, 0, 7));
    const int eg = t.Storey(0);
    ASSERT_EQ(t.State(eg), C::Partial);

    // A partly checked storey goes to unchecked: every element of it off.
    EXPECT_EQ(t.tree.ClickCheckBox(eg), -1);
    EXPECT_EQ(t.State(eg), C::Unchecked);
    for (int g : t.tree.Item(eg).Children) {
        EXPECT_EQ(t.State(g), C::Unchecked) << t.tree.Item(g).Label;
        for (int e : t.tree.Item(g).Children)
            EXPECT_EQ(t.State(e), C::Unchecked) << t.tree.Item(e).Label;
    }
    // Three walls and one beam, although wall 1 and beam 7 were already listed: hiding the storey
    // adds no duplicates.
    EXPECT_EQ(m.VecHidePier().size(), 3u);
    EXPECT_EQ(m.VecHideCol().size(), 1u);
    EXPECT_EQ(m.VecHideBeam().size(), 1u);
    EXPECT_EQ(m.VecHideJoint().size(), 1u);
    EXPECT_EQ(m.VecHideParapet().size(), 1u);
    // The storey has an entry of its own, besides those of its elements.
    EXPECT_GE(m.FindHideElement_Floor(0), 0);
    EXPECT_LT(m.FindHideElement_Pier(1, 1), 0); // the storey above keeps its walls

    // Checked again: every group and element of it checked and shown.
    t.tree.ClickCheckBox(eg);
    EXPECT_EQ(t.State(eg), C::Checked);
    for (int g : t.tree.Item(eg).Children) {
        EXPECT_EQ(t.State(g), C::Checked);
        for (int e : t.tree.Item(g).Children)
            EXPECT_EQ(t.State(e), C::Checked);
    }
    // The lists end up empty, so the wall and the beam hidden one by one at the start are shown
    // too; the earlier choice is not remembered.
    EXPECT_TRUE(m.VecHidePier().empty());
    EXPECT_TRUE(m.VecHideCol().empty());
    EXPECT_TRUE(m.VecHideBeam().empty());
    EXPECT_TRUE(m.VecHideJoint().empty());
    EXPECT_TRUE(m.VecHideParapet().empty());
    EXPECT_TRUE(m.VecHideFloor().empty());
}

TEST(WorkspaceTree, ClickingAPartlyCheckedGroupHidesAllItsElements) {
    CGLDrawDataEx m = SmallModel();
    CTree t(m);
    t.tree.ClickCheckBox(t.Wall(1, 3));
    const int walls = t.Group(ETreeGroup::Walls, 1);
    ASSERT_EQ(t.State(walls), C::Partial);
    // As with a storey, a partly checked box goes to unchecked first and needs a second click to
    // become checked.
    EXPECT_EQ(t.tree.ClickCheckBox(walls), -1);
    EXPECT_EQ(t.State(walls), C::Unchecked);
    for (DWORD n : {1u, 2u, 3u}) {
        EXPECT_EQ(t.State(t.Wall(1, n)), C::Unchecked);
        EXPECT_GE(m.FindHideElement_Pier(1, n), 0);
    }
    EXPECT_EQ(m.VecHidePier().size(), 3u); // wall 3 once, not twice
    // Walls are the storey's only group, and an unchecked group leaves the
    // storey partly checked, never unchecked.
    EXPECT_EQ(t.State(t.Storey(1)), C::Partial);
    // The floor list gets an entry only when the storey itself is unchecked, not when all its
    // elements are hidden.
    EXPECT_TRUE(m.VecHideFloor().empty());

    // Checking the group shows them again.
    t.tree.ClickCheckBox(walls);
    EXPECT_EQ(t.State(walls), C::Checked);
    EXPECT_EQ(t.State(t.Storey(1)), C::Checked);
    EXPECT_TRUE(m.VecHidePier().empty());
}

TEST(WorkspaceTree, ResultOfTheCheckHandlerByKind) {
    CGLDrawDataEx m = SmallModel();
    CTree t(m);
    struct Case {
        ETreeGroup group;
        int result;
    };
    // A click on a group returns -1, except for parapets, which return 0 like a single element.
    // Callers cannot take 0 as a sign that nothing changed.
    for (const Case c :
         {Case{ETreeGroup::Walls, -1}, Case{ETreeGroup::Columns, -1}, Case{ETreeGroup::Beams, -1},
          Case{ETreeGroup::Joints, -1}, Case{ETreeGroup::Parapets, 0}}) {
        const int group = t.Group(c.group, 0);
        ASSERT_GE(group, 0);
        EXPECT_EQ(t.tree.ClickCheckBox(group), c.result) << t.tree.Item(group).Label;
        // The group click has just unchecked this child, so this click checks it again. Each row
        // uses its own group and is not disturbed by the others.
        EXPECT_EQ(t.tree.ClickCheckBox(t.tree.Item(group).Children.front()), 0);
    }
}

TEST(WorkspaceTree, SpaceBarActsOnTheSelectedItem) {
    CGLDrawDataEx m = SmallModel();
    CTree t(m);
    const int column = t.tree.FindElement(ETreeGroup::Columns, 0, 5);
    // PressSpace takes no item, so the selection decides which box moves.
    t.tree.Select(column);
    t.tree.PressSpace();
    EXPECT_EQ(t.State(column), C::Unchecked);
    EXPECT_GE(m.FindHideElement_Col(0, 5), 0);
    // Column 5 is alone in its group, so the group is unchecked and not partly checked. The storey
    // still has other groups that are on and becomes partly checked.
    EXPECT_EQ(t.State(t.Group(ETreeGroup::Columns, 0)), C::Unchecked);
    EXPECT_EQ(t.State(t.Storey(0)), C::Partial);
    t.tree.PressSpace();
    EXPECT_EQ(t.State(column), C::Checked);
    EXPECT_TRUE(m.VecHideCol().empty());
}

TEST(WorkspaceTree, SetAllTagsSwitchEveryStorey) {
    CGLDrawDataEx m = SmallModel();
    CTree t(m);
    EXPECT_TRUE(t.tree.SetAllPiersTag(false));
    // Three walls on each of two storeys give six entries; the third storey has none.
    EXPECT_EQ(m.VecHidePier().size(), 6u);
    for (int s : {0, 1}) {
        EXPECT_EQ(t.State(t.Group(ETreeGroup::Walls, s)), C::Unchecked);
        EXPECT_EQ(t.State(t.Storey(s)), C::Partial);
    }
    // The tag of one group leaves the elements of the others alone.
    EXPECT_EQ(t.State(t.tree.FindElement(ETreeGroup::Beams, 0, 7)), C::Checked);
    EXPECT_TRUE(t.tree.SetAllPiersTag(true));
    EXPECT_TRUE(m.VecHidePier().empty());
    for (int s : {0, 1}) {
        EXPECT_EQ(t.State(t.Group(ETreeGroup::Walls, s)), C::Checked);
        EXPECT_EQ(t.State(t.Storey(s)), C::Checked);
    }
    EXPECT_TRUE(t.tree.SetAllBeamsTag(false));
    EXPECT_TRUE(t.tree.SetAllColumnsTag(false));
    EXPECT_TRUE(t.tree.SetAllJointsTag(false));
    EXPECT_TRUE(t.tree.SetAllParapetsTag(false));
    // One beam, one column, one joint and one parapet, all on storey 0.
    EXPECT_EQ(m.VecHideBeam().size() + m.VecHideCol().size() + m.VecHideJoint().size() +
                  m.VecHideParapet().size(),
              4u);
    EXPECT_EQ(t.State(t.Storey(1)), C::Checked); // its walls are still on

    // Without any beam: false, nothing changes.
    CGLDrawDataEx walls;
    AddStorey(walls, 0, "EG");
    walls.PierData().push_back(Wall(0, 1));
    CTree w(walls);
    // The result says whether there was an element of that sort to switch, so a model with only a
    // wall gives false for beams.
    EXPECT_FALSE(w.tree.SetAllBeamsTag(false));
    EXPECT_TRUE(walls.VecHideBeam().empty());
}

TEST(WorkspaceTree, StoreysBeyondTheKeyAreListedButCannotBeSwitched) {
    // Storey 206 packs like -50, and a storey name without a storey record
    // gets 1911; wall 65537 packs like wall 1.
    CGLDrawDataEx m;
    // The key holds storey + 50 in eight bits: -50 gives 0, and 206 gives 256, which also leaves
    // 0. Wall numbers have 16 bits, so 65537 = 65536 + 1 leaves 1.
    AddStorey(m, -50, "UG2");
    AddStorey(m, 206, "Turm");
    // Only the name is added, without a storey record, so the two lists differ in length by one.
    m.FloorNames().push_back("ohne Geschoss");
    m.PierData().push_back(Wall(-50, 1));
    m.PierData().push_back(Wall(-50, 65537));
    m.PierData().push_back(Wall(206, 1));
    m.PierData().push_back(Wall(1911, 1));
    CTree t(m);
    // Sorted by storey number from the top: 1911, 206, -50.
    EXPECT_EQ(Labels(t.tree, t.tree.Roots()), (std::vector<std::string>{"ohne Geschoss", "Turm", "UG2"}));
    for (int s : {206, 1911}) {
        for (int item : {t.Storey(s), t.Group(ETreeGroup::Walls, s), t.Wall(s, 1)}) {
            ASSERT_GE(item, 0) << s;
            EXPECT_FALSE(t.tree.Item(item).Enabled) << s;
            // A disabled item ignores the click: it returns 0, and the box stays checked.
            EXPECT_EQ(t.tree.ClickCheckBox(item), 0);
            EXPECT_EQ(t.State(item), C::Checked);
        }
    }
    const int big = t.Wall(-50, 65537);
    ASSERT_GE(big, 0);
    EXPECT_FALSE(t.tree.Item(big).Enabled);
    // Only the wall beyond the range is disabled; its neighbour with the same packed key can still
    // be switched.
    EXPECT_TRUE(t.tree.Item(t.Wall(-50, 1)).Enabled);
    EXPECT_TRUE(m.VecHidePier().empty());
    EXPECT_TRUE(m.VecHideFloor().empty());
    // None of the ignored clicks asked for a redraw.
    EXPECT_EQ(t.redraws, 0);

    // Switching every wall off touches only the wall whose key is its own.
    t.tree.SetAllPiersTag(false);
    // One entry from four walls: those on storeys 206 and 1911 and wall 65537 are passed over, as
    // their keys would hide the wrong element.
    ASSERT_EQ(m.VecHidePier().size(), 1u);
    EXPECT_EQ(m.VecHidePier()[0], ElementKey::Pack(-50, ElementKey::kHidePier, 1));
    EXPECT_EQ(t.State(t.Wall(206, 1)), C::Checked);
    EXPECT_EQ(t.State(big), C::Checked);
    EXPECT_EQ(t.State(t.Wall(-50, 1)), C::Unchecked);
    EXPECT_EQ(t.State(t.Group(ETreeGroup::Walls, 206)), C::Checked);

    // A click on the allowed storey leaves the one that shares its bits alone.
    t.tree.SetAllPiersTag(true);
    t.tree.ClickCheckBox(t.Storey(-50));
    // The single key stands for storey -50. Storey 206 would pack to the same value, yet its box
    // must stay checked.
    EXPECT_EQ(m.VecHideFloor(), (std::vector<DWORD>{ElementKey::Pack(-50, ElementKey::kHideFloor, 0)}));
    EXPECT_EQ(t.State(t.Storey(206)), C::Checked);
}

TEST(WorkspaceTree, RepeatedNumbersAreOneItemAndClicksWithoutModelDoNothing) {
    CGLDrawDataEx m;
    AddStorey(m, 0, "EG");
    m.PierData().push_back(Wall(0, 4, 1));
    m.PierData().push_back(Wall(0, 4, 6)); // the first record gives the look
    CTree t(m);
    const int walls = t.Group(ETreeGroup::Walls, 0);
    // Two records with the same storey and number share one key and therefore one box.
    ASSERT_EQ(t.tree.Item(walls).Children.size(), 1u);
    EXPECT_EQ(t.tree.Item(t.Wall(0, 4)).Kind, TreeKind::kWallMat1);

    // After clearing, index 0 no longer names an item, so clicks and the space bar return 0 and
    // the tags return false.
    t.tree.ClearTree();
    EXPECT_EQ(t.tree.ItemCount(), 0);
    EXPECT_EQ(t.tree.ClickCheckBox(0), 0);
    EXPECT_EQ(t.tree.PressSpace(), 0);
    EXPECT_FALSE(t.tree.SetAllPiersTag(false));
    // Clearing the tree also leaves the model's hide lists as they were.
    EXPECT_TRUE(m.VecHidePier().empty());
    // A null model with an empty callback is accepted and gives a tree without items.
    EXPECT_EQ(t.tree.FillTree(nullptr, {}), 0);
    EXPECT_EQ(t.tree.ItemCount(), 0);
}

TEST(WorkspaceTree, SavedBoxesComeBackWithTheHideLists) {
    CGLDrawDataEx m = SmallModel();
    CTree t(m);
    t.tree.ClickCheckBox(t.Wall(1, 2));
    t.tree.ClickCheckBox(t.tree.FindElement(ETreeGroup::Beams, 0, 7));
    // Boxes and lists are saved together while wall 2 and beam 7 are off, because both must match
    // again after the restore.
    const std::vector<ETreeCheck> saved = t.tree.SaveChecks();
    const std::vector<DWORD> walls = m.VecHidePier();
    const std::vector<DWORD> beams = m.VecHideBeam();

    // Everything off and on again, as a global switch would.
    t.tree.SetAllPiersTag(false);
    t.tree.SetAllBeamsTag(false);
    t.tree.SetAllPiersTag(true);
    t.tree.SetAllBeamsTag(true);
    // Makes sure that the restore starts from empty lists; otherwise leftover entries could pass
    // for restored ones.
    ASSERT_TRUE(m.VecHidePier().empty());

    // Restoring takes only the boxes as input but has to rebuild the hide lists from them as well.
    EXPECT_TRUE(t.tree.RestoreChecks(saved));
    EXPECT_EQ(t.tree.SaveChecks(), saved);
    EXPECT_EQ(m.VecHidePier(), walls);
    EXPECT_EQ(m.VecHideBeam(), beams);
    EXPECT_EQ(t.State(t.Storey(1)), C::Partial);

    // A tree built anew does not take the boxes of another one.
    t.tree.FillTree(&m, {});
    // A single saved box cannot fit a tree with more items, so the restore is refused.
    EXPECT_FALSE(t.tree.RestoreChecks({C::Unchecked}));
}

TEST(WorkspaceTree, BoxesTakenFromTheHideLists) {
    CGLDrawDataEx m = SmallModel();
    CTree t(m);
    // Hidden behind the tree's back, as a global switch does.
    m.SetVisibilityPier(1, 3, false);
    m.SetVisibilityBeam(0, 7, false);
    m.SetVisibilityFloor(2, false); // the storey without elements
    t.tree.SyncChecksFromModel();
    EXPECT_EQ(t.State(t.Wall(1, 3)), C::Unchecked);
    EXPECT_EQ(t.State(t.Group(ETreeGroup::Walls, 1)), C::Partial);
    EXPECT_EQ(t.State(t.Storey(1)), C::Partial);
    // Beam 7 is the only one in its group, so the group becomes unchecked, while one of three
    // hidden walls leaves its group partly checked.
    EXPECT_EQ(t.State(t.Group(ETreeGroup::Beams, 0)), C::Unchecked);
    EXPECT_EQ(t.State(t.Storey(0)), C::Partial);
    // With no children to derive it from, the box of this storey comes from its own entry in the
    // floor list.
    EXPECT_EQ(t.State(t.Storey(2)), C::Unchecked);
    // Taking over the boxes asks for no redraw, unlike a click.
    EXPECT_EQ(t.redraws, 0);

    // A storey switched off by its box stays off.
    t.tree.ClickCheckBox(t.Storey(1)); // partly checked -> unchecked
    // Syncing must not turn the storey back into partly checked, the state its group boxes alone
    // would give.
    t.tree.SyncChecksFromModel();
    EXPECT_EQ(t.State(t.Storey(1)), C::Unchecked);
    // Walls and beams are the only elements hidden so far, so showing these two sorts is enough
    // for both storeys to become fully checked.
    m.SetVisibileAllPiers();
    m.SetVisibileAllBeams();
    t.tree.SyncChecksFromModel();
    EXPECT_EQ(t.State(t.Storey(0)), C::Checked);
    EXPECT_EQ(t.State(t.Storey(1)), C::Checked); // its walls are shown again
}
