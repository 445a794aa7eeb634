#pragma once
// CWorkspaceTreeModel: the content and the rules of the workspace tree
// without any widget, so that tests drive it without a display and the Qt
// pane (app/WorkspaceBar.h) only shows it.
//
// One root per storey (highest storey index first), under it one group per
// element kind that has elements in the storey (walls, columns, beams,
// parapets, joints), under each group its elements by ascending number.
// Each item has a check box of three states. Element boxes follow the user;
// group and storey boxes are set here from their elements after every
// change, by the rules below, and never by a generic tri-state logic: a
// storey whose groups are all unchecked shows "partly checked", and a click
// on a partly checked box unchecks it.
//
// Every change of an element box hides or shows the element in the model's
// hide lists; the redraw callback given to FillTree then runs.
//
// The hide lists pack the storey into 8 bits (model/ElementKey.h). A storey
// outside -50..205 (also the 1911 of a storey name without a storey record)
// and an element number above 65535 cannot be hidden without hitting
// another element's entry: such items are listed with their box disabled,
// they stay checked, and clicks and tag setters leave them alone.
#include "base/WinTypes.h"
#include "model/GLDrawData.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

// The check box of an item; the values are the state-image indices.
enum class ETreeCheck : unsigned char {
    None = 0, // no box
    Unchecked = 1,
    Checked = 2,
    Partial = 3,
};

// Kinds of the tree items (bits 16..23 of the item data).
namespace TreeKind {
constexpr BYTE kStorey = 0;
constexpr BYTE kWallGroup = 1;
constexpr BYTE kWallMat1 = 2;
constexpr BYTE kWall = 3;
constexpr BYTE kColumnGroup = 4;
constexpr BYTE kColumnMat1 = 5;
constexpr BYTE kColumnMat6 = 6;
constexpr BYTE kColumnMat3 = 7;
constexpr BYTE kColumn = 8;
constexpr BYTE kBeamGroup = 9;
constexpr BYTE kBeam = 10;
constexpr BYTE kJointGroup = 11;
constexpr BYTE kJoint = 12;
constexpr BYTE kParapetGroup = 13;
constexpr BYTE kParapet = 14;
constexpr BYTE kParapetMat6 = 15;
} // namespace TreeKind

// The element groups in the tree's order under a storey.
enum class ETreeGroup : int { Walls = 0, Columns, Beams, Parapets, Joints };
constexpr int kTreeGroupCount = 5;

// Number of item images (icons 347_0 .. 347_6 in resources/icons).
constexpr int kTreeImageCount = 7;

struct CWorkspaceTreeItem {
    int Parent = -1; // index of the parent item; -1 for a storey
    std::vector<int> Children;
    int Storey = 0;    // storey number as the model has it
    BYTE Kind = 0;     // TreeKind
    DWORD Number = 0;  // element number; 0 for storeys and groups
    std::string Label; // Windows-1252
    int Image = 0;     // 0 .. kTreeImageCount - 1
    ETreeCheck Check = ETreeCheck::Checked;
    bool Enabled = true; // false: the item's key would alias another's

    // The 32-bit item data: storey + 50, kind, number (only unambiguous for
    // enabled items).
    DWORD Data() const;
    bool IsStorey() const { return Kind == TreeKind::kStorey; }
    bool IsGroup() const;
    bool IsElement() const { return !IsStorey() && !IsGroup(); }
    ETreeGroup Group() const; // for groups and elements
};

class CWorkspaceTreeModel {
public:
    using RedrawFunction = std::function<void()>;

    // Sets the check boxes of one element kind (or of the groups, for the
    // roots) in one storey or in all storeys, and updates the model. False
    // when the tree has no item of that kind.
    class CSetTags_Floor {
    public:
        virtual ~CSetTags_Floor() = default;
        virtual bool operator()(CWorkspaceTreeModel& tree, int storey, bool checked,
                                bool allStoreys) const = 0;
    };
    class CSetTags_FloorRoots;
    class CSetTags_FloorPiers;
    class CSetTags_FloorColumns;
    class CSetTags_FloorBeams;
    class CSetTags_FloorJoints;
    class CSetTags_FloorParapets;

    // Builds the tree from the model (not owned; it must outlive the tree or
    // the next FillTree/ClearTree). redraw runs after the model's hide lists
    // changed through the tree. Returns 0. Every item starts checked: the
    // model is expected to show everything.
    int FillTree(CGLDrawDataEx* model, RedrawFunction redraw);
    // No items, no model.
    void ClearTree();

    bool HasModel() const { return m_model != nullptr; }
    const std::vector<CWorkspaceTreeItem>& Items() const { return m_items; }
    const CWorkspaceTreeItem& Item(int index) const { return m_items[static_cast<std::size_t>(index)]; }
    int ItemCount() const { return static_cast<int>(m_items.size()); }
    // Storey items in the order shown (highest storey index first).
    const std::vector<int>& Roots() const { return m_roots; }
    // The item with that storey, kind and number; -1 when none.
    int FindItem(int storey, BYTE kind, DWORD number = 0) const;
    // The element item of that group, storey and number; -1 when none.
    int FindElement(ETreeGroup group, int storey, DWORD number) const;
    // The group item of that kind in the storey; -1 when none.
    int FindGroup(ETreeGroup group, int storey) const;

    ETreeCheck CheckState(int item) const;
    int Selected() const { return m_selected; }
    void Select(int item);

    // A click on the item's check box, as the tree control reports it: the
    // box moves on (unchecked -> checked, checked or partly checked ->
    // unchecked) and OnItemCheck applies the change. Disabled items and
    // indices out of range change nothing. Returns OnItemCheck's result, 0
    // when nothing happened.
    int ClickCheckBox(int item);
    // The space bar: a click on the selected item's box.
    int PressSpace() { return ClickCheckBox(m_selected); }

    // The handler of a check change with the item's new state already set:
    // groups, storey and model follow. -1 for storeys and wall, column, beam
    // and joint groups, else 0.
    int OnItemCheck(int item);

    // Check state of every wall (column, beam, joint, parapet) of every
    // storey; with checked, every one of them is shown first. False when no
    // group of that kind exists. The redraw is the caller's.
    bool SetAllPiersTag(bool checked);
    bool SetAllColumnsTag(bool checked);
    bool SetAllBeamsTag(bool checked);
    bool SetAllJointsTag(bool checked);
    bool SetAllParapetsTag(bool checked);

    // Every element box := whether the model shows the element (its hide
    // list), then the group and storey boxes from them; a storey whose slab
    // is hidden and none of whose elements is shown stays unchecked, as a
    // click on it leaves it. The redraw is the caller's.
    void SyncChecksFromModel();

    // Every box as it is now, and back: RestoreChecks gives each item its
    // saved box and each element the matching place in the model's hide
    // lists (for a switch that changes the boxes for a while, such as the
    // centres model). False, and nothing changed, when the tree was built
    // anew since. The redraw is the caller's.
    std::vector<ETreeCheck> SaveChecks() const;
    bool RestoreChecks(const std::vector<ETreeCheck>& checks);

    // The state of the group's box in the storey, from its elements: None
    // without elements, Checked or Unchecked when all agree, else Partial.
    ETreeCheck GroupState(ETreeGroup group, int storey) const;
    // The storey's box from its group states, groups without elements left
    // out: Checked when all remaining are checked (or none remain), else
    // Partial. override, if given, stands for that group's state.
    ETreeCheck CombinedState(int storey, const ETreeGroup* overrideGroup = nullptr,
                             ETreeCheck overrideState = ETreeCheck::None) const;

    // How often the redraw ran since FillTree (for tests and the pane).
    int RedrawCount() const { return m_redraws; }

private:
    void AddGroup(int storeyItem, int storey, ETreeGroup group);
    int AddItem(int parent, int storey, BYTE kind, DWORD number, std::string label, int image, bool enabled);
    void SetCheck(int item, ETreeCheck state);
    void SetStoreyChecks(int storey, ETreeCheck state);
    bool SetAllTag(ETreeGroup group, bool checked);
    // Shows every element of the group in the storey (or in all) in the model.
    bool ShowAllInModel(ETreeGroup group, int storey, bool all);
    bool SetElementVisible(ETreeGroup group, int storey, DWORD number, bool visible);
    bool IsHiddenInModel(const CWorkspaceTreeItem& element) const;
    bool SetGroupTags(ETreeGroup group, int storey, bool checked, bool allStoreys);
    void Redraw();

    CGLDrawDataEx* m_model = nullptr;
    RedrawFunction m_redraw;
    std::vector<CWorkspaceTreeItem> m_items;
    std::vector<int> m_roots;
    // Element items by group, in insertion order.
    std::array<std::vector<int>, kTreeGroupCount> m_elements;
    std::array<std::vector<int>, kTreeGroupCount> m_groups;
    int m_selected = -1;
    int m_redraws = 0;
};

// The label of a group item (Windows-1252), from the string table.
std::string TreeGroupLabel(ETreeGroup group);

// The tag setters of one kind. The roots set the group boxes of the storey;
// the element kinds first show every element of the kind in the storey (not
// for all storeys), then give each element box of the storey (or of every
// storey) the state, hiding the element when it is unchecked.
class CWorkspaceTreeModel::CSetTags_FloorRoots : public CWorkspaceTreeModel::CSetTags_Floor {
public:
    bool operator()(CWorkspaceTreeModel& tree, int storey, bool checked, bool allStoreys) const override;
};
class CWorkspaceTreeModel::CSetTags_FloorPiers : public CWorkspaceTreeModel::CSetTags_Floor {
public:
    bool operator()(CWorkspaceTreeModel& tree, int storey, bool checked, bool allStoreys) const override {
        return tree.SetGroupTags(ETreeGroup::Walls, storey, checked, allStoreys);
    }
};
class CWorkspaceTreeModel::CSetTags_FloorColumns : public CWorkspaceTreeModel::CSetTags_Floor {
public:
    bool operator()(CWorkspaceTreeModel& tree, int storey, bool checked, bool allStoreys) const override {
        return tree.SetGroupTags(ETreeGroup::Columns, storey, checked, allStoreys);
    }
};
class CWorkspaceTreeModel::CSetTags_FloorBeams : public CWorkspaceTreeModel::CSetTags_Floor {
public:
    bool operator()(CWorkspaceTreeModel& tree, int storey, bool checked, bool allStoreys) const override {
        return tree.SetGroupTags(ETreeGroup::Beams, storey, checked, allStoreys);
    }
};
class CWorkspaceTreeModel::CSetTags_FloorJoints : public CWorkspaceTreeModel::CSetTags_Floor {
public:
    bool operator()(CWorkspaceTreeModel& tree, int storey, bool checked, bool allStoreys) const override {
        return tree.SetGroupTags(ETreeGroup::Joints, storey, checked, allStoreys);
    }
};
class CWorkspaceTreeModel::CSetTags_FloorParapets : public CWorkspaceTreeModel::CSetTags_Floor {
public:
    bool operator()(CWorkspaceTreeModel& tree, int storey, bool checked, bool allStoreys) const override {
        return tree.SetGroupTags(ETreeGroup::Parapets, storey, checked, allStoreys);
    }
};
