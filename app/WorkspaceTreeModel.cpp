/*
 * Turns a building model's element records into a flat vector of tree items and keeps the element
 * boxes, the group and storey boxes and the model's hide lists in step. FillTree builds storeys,
 * groups and elements in one pass and files item indices by kind; the setters and state queries
 * work through those index lists. Items are appended only while the tree is built, so an index
 * holds until the next FillTree or ClearTree. A click moves one box, then OnItemCheck carries the
 * change down to the elements or up to the group and storey, updates the hide lists and redraws
 * last.
 */
#include "app/WorkspaceTreeModel.h"

#include "base/StringTable.h"
#include "model/ElementKey.h"

#include <algorithm>
#include <cstdio>

namespace {

// One element record as the tree needs it, whatever its class.
struct CElementRecord {
    int Storey = 0;
    DWORD Number = 0;
    int MatTyp = 0;
    DWORD Ctrl = 0;
};

// Copies the records of all storeys into one common shape, so that grouping, labels and looks need
// no code per class. AddGroup picks out the storey.
std::vector<CElementRecord> Records(const CGLDrawDataEx& model, ETreeGroup group) {
    std::vector<CElementRecord> out;
    switch (group) {
    case ETreeGroup::Walls:
        for (const CGLPierData& r : model.PierData())
            out.push_back({r.GetFloorNumber(), r.GetPierNumber(), r.GetMatTyp(), r.Ctrl()});
        break;
    case ETreeGroup::Columns:
        for (const CGLColumnData& r : model.ColumnData())
            out.push_back({r.GetFloorNumber(), r.GetColumnNumber(), r.GetMatTyp(), r.Ctrl()});
        break;
    case ETreeGroup::Beams:
        // Control bits stay 0 for beams: LookOf marks them as never non-load-bearing, so
        // ElementLabel does not test the bits.
        for (const CGLBeamData& r : model.BeamData())
            out.push_back({r.GetFloorNumber(), r.GetBeamNumber(), r.GetMatTyp(), 0});
        break;
    case ETreeGroup::Parapets:
        for (const CGLParapetData& r : model.VecParapetData())
            out.push_back({r.GetFloorNumber(), r.GetParapetNumber(), r.GetMatTyp(), r.Ctrl()});
        break;
    case ETreeGroup::Joints:
        // Material stays 0 for joints, since LookOf gives them one kind and one image whatever the
        // record says.
        for (const CGLJointData& r : model.JointData())
            out.push_back({r.FloorNum(), r.Num(), 0, r.Ctrl()});
        break;
    }
    return out;
}

// The kinds cannot be computed from the group's position: joints have lower kind values than
// parapets but come after them in ETreeGroup.
constexpr BYTE GroupKind(ETreeGroup group) {
    switch (group) {
    case ETreeGroup::Walls:
        return TreeKind::kWallGroup;
    case ETreeGroup::Columns:
        return TreeKind::kColumnGroup;
    case ETreeGroup::Beams:
        return TreeKind::kBeamGroup;
    case ETreeGroup::Parapets:
        return TreeKind::kParapetGroup;
    case ETreeGroup::Joints:
        return TreeKind::kJointGroup;
    }
    return TreeKind::kWallGroup;
}

// Kind and image of an element item from its record.
struct CElementLook {
    BYTE Kind;
    // Index into the tree's images, 0 to 6.
    int Image;
    char Letter;
    // Whether ElementLabel looks at the control bits at all.
    bool MayBeNonLoadBearing;
};

// The material decides kind and image. A column of material 6 gets kColumnMat6 and image 2; one of
// material 4 has no case of its own and gets kColumn and image 4.
CElementLook LookOf(ETreeGroup group, const CElementRecord& r) {
    switch (group) {
    case ETreeGroup::Walls:
        return r.MatTyp == 1 ? CElementLook{TreeKind::kWallMat1, 1, 'W', true}
                             : CElementLook{TreeKind::kWall, 2, 'W', true};
    case ETreeGroup::Columns:
        switch (r.MatTyp) {
        case 1:
            return {TreeKind::kColumnMat1, 1, 'S', true};
        case 6:
            return {TreeKind::kColumnMat6, 2, 'S', true};
        case 3:
            return {TreeKind::kColumnMat3, 3, 'S', true};
        default:
            return {TreeKind::kColumn, 4, 'S', true};
        }
    case ETreeGroup::Beams:
        return {TreeKind::kBeam, 5, 'U', false};
    case ETreeGroup::Parapets:
        // Material 1 changes only the image of a parapet. Its kind stays kParapet, so the kind
        // alone does not tell it from the other materials.
        return r.MatTyp == 6 ? CElementLook{TreeKind::kParapetMat6, 2, 'B', true}
                             : CElementLook{TreeKind::kParapet, r.MatTyp == 1 ? 1 : 0, 'B', true};
    case ETreeGroup::Joints:
        return {TreeKind::kJoint, 6, 'G', false};
    }
    return {TreeKind::kWall, 2, 'W', true};
}

std::string ElementLabel(const CElementLook& look, const CElementRecord& r) {
    // "W%-3d": the number left-aligned in three places.
    char buf[32];
    // Number 7 of a wall gives "W7" and two spaces; 1234 is wider than the field and is printed in
    // full. A DWORD has at most ten digits, so 32 bytes are enough.
    std::snprintf(buf, sizeof buf, "%c%-3lu", look.Letter, static_cast<unsigned long>(r.Number));
    std::string label = buf;
    // The wall class's bit is tested for columns and parapets too.
    if (look.MayBeNonLoadBearing && (r.Ctrl & CGLPierData::kCtrlNonLoadBearing) != 0) {
        label += " (" + LoadStringResource(166) + ")";
    }
    return label;
}

// Counts of checked and unchecked boxes, turned into a state.
ETreeCheck FromCounts(int checked, int unchecked) {
    // The empty case must come first, otherwise zero unchecked boxes would count as Checked. Three
    // checked and one unchecked fall through to Partial.
    if (checked == 0 && unchecked == 0)
        return ETreeCheck::None;
    if (unchecked == 0)
        return ETreeCheck::Checked;
    if (checked == 0)
        return ETreeCheck::Unchecked;
    return ETreeCheck::Partial;
}

} // namespace

std::string TreeGroupLabel(ETreeGroup group) {
    switch (group) {
    case ETreeGroup::Walls:
        return LoadStringResource(130);
    case ETreeGroup::Columns:
        return LoadStringResource(131);
    case ETreeGroup::Beams:
        return LoadStringResource(157) + "/" + LoadStringResource(158);
    case ETreeGroup::Parapets:
        return LoadStringResource(59398);
    case ETreeGroup::Joints:
        return LoadStringResource(59394);
    }
    return {};
}

// ---- items ----

DWORD CWorkspaceTreeItem::Data() const {
    // Storey 2, kind 3 and number 7 give 0x34030007: 52 in the top byte, then the kind, then the
    // number in the low 16 bits.
    return ElementKey::Pack(Storey, Kind, Number);
}

bool CWorkspaceTreeItem::IsGroup() const {
    return Kind == TreeKind::kWallGroup || Kind == TreeKind::kColumnGroup || Kind == TreeKind::kBeamGroup ||
           Kind == TreeKind::kJointGroup || Kind == TreeKind::kParapetGroup;
}

// Relies on the TreeKind values: each group's kinds are contiguous and the tests run upwards. Kind
// 6 is above kWall (3) and not above kColumn (8), so it is a column. A new kind must be numbered
// inside its group's range. A storey's kind 0 would come out as Walls, so callers rule out storeys
// first.
ETreeGroup CWorkspaceTreeItem::Group() const {
    if (Kind <= TreeKind::kWall)
        return ETreeGroup::Walls;
    if (Kind <= TreeKind::kColumn)
        return ETreeGroup::Columns;
    if (Kind <= TreeKind::kBeam)
        return ETreeGroup::Beams;
    if (Kind <= TreeKind::kJoint)
        return ETreeGroup::Joints;
    return ETreeGroup::Parapets;
}

// ---- building ----

void CWorkspaceTreeModel::ClearTree() {
    m_items.clear();
    m_roots.clear();
    for (auto& list : m_elements)
        list.clear();
    for (auto& list : m_groups)
        list.clear();
    // Without a model the clicks, tag setters, SyncChecksFromModel and RestoreChecks return early,
    // so the cleared tree no longer reaches the old model.
    m_model = nullptr;
    m_redraw = nullptr;
    m_selected = -1;
    m_redraws = 0;
}

// The parent must have been added before its children. Links are indices because push_back may
// move the items and leave pointers dangling; the parent is therefore looked up by index after the
// push.
int CWorkspaceTreeModel::AddItem(int parent, int storey, BYTE kind, DWORD number, std::string label,
                                 int image, bool enabled) {
    CWorkspaceTreeItem item;
    item.Parent = parent;
    item.Storey = storey;
    item.Kind = kind;
    item.Number = number;
    item.Label = std::move(label);
    item.Image = image;
    item.Check = ETreeCheck::Checked;
    item.Enabled = enabled;
    // Taken before the push, the count is the position the new item will have.
    const int index = ItemCount();
    m_items.push_back(std::move(item));
    if (parent >= 0)
        m_items[static_cast<std::size_t>(parent)].Children.push_back(index);
    return index;
}

int CWorkspaceTreeModel::FillTree(CGLDrawDataEx* model, RedrawFunction redraw) {
    // Clearing first means that a null model leaves an empty tree and a second fill does not add
    // to the first.
    ClearTree();
    if (model == nullptr)
        return 0;
    m_model = model;
    m_redraw = std::move(redraw);

    const auto& names = model->FloorNames();
    // The test comes before the decrement, so the unsigned index never wraps inside the loop:
    // three storeys give 2, 1, 0, and an empty list gives no pass.
    for (std::size_t i = names.size(); i-- > 0;) {
        // The storey's number, not its index i, links roots, elements and hide lists.
        const int storey = model->FloorNum(i);
        const int root =
            AddItem(-1, storey, TreeKind::kStorey, 0, names[i], 0, ElementKey::StoreyFits(storey));
        m_roots.push_back(root);
        for (int g = 0; g < kTreeGroupCount; ++g) {
            AddGroup(root, storey, static_cast<ETreeGroup>(g));
        }
    }
    if (!m_roots.empty())
        m_selected = m_roots.front();
    // A storey without groups keeps the Checked box it got from AddItem.
    for (int root : m_roots) {
        if (!Item(root).Children.empty())
            SetCheck(root, CombinedState(Item(root).Storey));
    }
    return 0;
}

// Storeys are matched by number, so two roots with the same number each get their own copy of the
// group and its elements.
void CWorkspaceTreeModel::AddGroup(int storeyItem, int storey, ETreeGroup group) {
    const std::vector<CElementRecord> records = Records(*m_model, group);
    std::vector<DWORD> numbers;
    for (const CElementRecord& r : records) {
        if (r.Storey == storey)
            numbers.push_back(r.Number);
    }
    // No group item is made for a kind the storey lacks.
    if (numbers.empty())
        return;
    // Sorting gives the display order and is also needed by std::unique, which drops only adjacent
    // duplicates: 5, 2, 5 becomes 2, 5, 5 and then 2, 5.
    std::sort(numbers.begin(), numbers.end());
    // The hide lists know an element by storey and number: two records that
    // share both are one item.
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());

    const bool storeyFits = ElementKey::StoreyFits(storey);
    const int groupItem =
        AddItem(storeyItem, storey, GroupKind(group), 0, TreeGroupLabel(group), 0, storeyFits);
    m_groups[static_cast<std::size_t>(group)].push_back(groupItem);
    for (DWORD number : numbers) {
        // The search always succeeds, as the number came from these records. Where several share
        // storey and number, the first in the model's order decides look and label.
        const auto found = std::find_if(records.begin(), records.end(), [&](const CElementRecord& r) {
            return r.Storey == storey && r.Number == number;
        });
        const CElementLook look = LookOf(group, *found);
        // Both parts of the key must fit. Element 70000 in storey 2 is disabled while its group
        // stays enabled.
        const int item = AddItem(groupItem, storey, look.Kind, number, ElementLabel(look, *found), look.Image,
                                 storeyFits && ElementKey::NumberFits(number));
        m_elements[static_cast<std::size_t>(group)].push_back(item);
    }
}

// ---- lookups and states ----

int CWorkspaceTreeModel::FindItem(int storey, BYTE kind, DWORD number) const {
    for (int i = 0; i < ItemCount(); ++i) {
        const CWorkspaceTreeItem& item = Item(i);
        if (item.Storey == storey && item.Kind == kind && item.Number == number)
            return i;
    }
    return -1;
}

// Returns the first match in insertion order; where two storey records share a number, that is the
// item under the root shown first.
int CWorkspaceTreeModel::FindElement(ETreeGroup group, int storey, DWORD number) const {
    for (int i : m_elements[static_cast<std::size_t>(group)]) {
        if (Item(i).Storey == storey && Item(i).Number == number)
            return i;
    }
    return -1;
}

int CWorkspaceTreeModel::FindGroup(ETreeGroup group, int storey) const {
    for (int i : m_groups[static_cast<std::size_t>(group)]) {
        if (Item(i).Storey == storey)
            return i;
    }
    return -1;
}

ETreeCheck CWorkspaceTreeModel::CheckState(int item) const {
    if (item < 0 || item >= ItemCount())
        return ETreeCheck::None;
    return Item(item).Check;
}

void CWorkspaceTreeModel::Select(int item) {
    // -1 is accepted and means no selection; PressSpace then does nothing, because ClickCheckBox
    // rejects a negative index.
    if (item >= -1 && item < ItemCount())
        m_selected = item;
}

// Counts the element boxes and never reads the group's own box. Disabled elements count too and
// stay checked: with one of them and two unchecked elements the result is Partial, not Unchecked.
ETreeCheck CWorkspaceTreeModel::GroupState(ETreeGroup group, int storey) const {
    int checked = 0;
    int unchecked = 0;
    for (int i : m_elements[static_cast<std::size_t>(group)]) {
        const CWorkspaceTreeItem& item = Item(i);
        if (item.Storey != storey)
            continue;
        if (item.Check == ETreeCheck::Checked)
            ++checked;
        else if (item.Check == ETreeCheck::Unchecked)
            ++unchecked;
    }
    return FromCounts(checked, unchecked);
}

ETreeCheck CWorkspaceTreeModel::CombinedState(int storey, const ETreeGroup* overrideGroup,
                                              ETreeCheck overrideState) const {
    for (int g = 0; g < kTreeGroupCount; ++g) {
        const auto group = static_cast<ETreeGroup>(g);
        ETreeCheck state = GroupState(group, storey);
        if (state == ETreeCheck::None)
            continue; // no elements of this kind
        // The override applies only after the None test, so it cannot bring in a group that has no
        // elements in this storey.
        if (overrideGroup != nullptr && *overrideGroup == group)
            state = overrideState;
        // One group that is not fully checked settles the result. Walls Checked and beams
        // Unchecked give Partial, and so do groups that are all Unchecked.
        if (state != ETreeCheck::Checked)
            return ETreeCheck::Partial;
    }
    return ETreeCheck::Checked;
}

// Changes the box alone, neither the model nor the related boxes. The index must be valid, as it
// is not tested.
void CWorkspaceTreeModel::SetCheck(int item, ETreeCheck state) {
    m_items[static_cast<std::size_t>(item)].Check = state;
}

// Needs no test of Enabled: a root is enabled by its storey number alone, and the callers pass the
// storey of an enabled item.
void CWorkspaceTreeModel::SetStoreyChecks(int storey, ETreeCheck state) {
    // A model may give two storey records one number; both roots show it.
    for (int root : m_roots) {
        if (Item(root).Storey == storey)
            SetCheck(root, state);
    }
}

// ---- the model ----

bool CWorkspaceTreeModel::ShowAllInModel(ETreeGroup group, int storey, bool all) {
    CGLDrawDataEx& m = *m_model;
    switch (group) {
    case ETreeGroup::Walls:
        return all ? m.SetVisibileAllPiers() : m.SetVisibileAllPiersInFloor(storey);
    case ETreeGroup::Columns:
        return all ? m.SetVisibileAllColumns() : m.SetVisibileAllColumnsInFloor(storey);
    case ETreeGroup::Beams:
        return all ? m.SetVisibileAllBeams() : m.SetVisibileAllBeamsInFloor(storey);
    case ETreeGroup::Parapets:
        return all ? m.SetVisibileAllParapets() : m.SetVisibileAllParapetsInFloor(storey);
    case ETreeGroup::Joints:
        return all ? m.SetVisibileAllJoints() : m.SetVisibileAllJointsInFloor(storey);
    }
    return false;
}

// Callers must skip disabled items first, because their storey or number does not fit the hide
// lists' key. m_model must be set.
bool CWorkspaceTreeModel::SetElementVisible(ETreeGroup group, int storey, DWORD number, bool visible) {
    CGLDrawDataEx& m = *m_model;
    switch (group) {
    case ETreeGroup::Walls:
        return m.SetVisibilityPier(storey, number, visible);
    case ETreeGroup::Columns:
        return m.SetVisibilityColumn(storey, number, visible);
    case ETreeGroup::Beams:
        return m.SetVisibilityBeam(storey, number, visible);
    case ETreeGroup::Parapets:
        return m.SetVisibilityParapet(storey, number, visible);
    case ETreeGroup::Joints:
        return m.SetVisibilityJoint(storey, number, visible);
    }
    return false;
}

void CWorkspaceTreeModel::Redraw() {
    // The count rises even without a callback, and the callback already sees the new value.
    ++m_redraws;
    // Calling an empty std::function would throw.
    if (m_redraw)
        m_redraw();
}

// ---- tag setters ----

bool CWorkspaceTreeModel::SetGroupTags(ETreeGroup group, int storey, bool checked, bool allStoreys) {
    const auto& elements = m_elements[static_cast<std::size_t>(group)];
    // Looks at the whole tree, not at the one storey: a storey without such elements still gives
    // true when another storey has some.
    if (elements.empty() || m_model == nullptr)
        return false;
    // Showing the whole storey first means that the loop below only ever has to hide. For all
    // storeys, SetAllTag has already done this when the boxes are being checked.
    if (!allStoreys)
        ShowAllInModel(group, storey, false);
    const ETreeCheck state = checked ? ETreeCheck::Checked : ETreeCheck::Unchecked;
    for (int i : elements) {
        const CWorkspaceTreeItem& item = Item(i);
        if (!item.Enabled || (!allStoreys && item.Storey != storey))
            continue;
        SetCheck(i, state);
        if (!checked)
            SetElementVisible(group, item.Storey, item.Number, false);
    }
    return true;
}

// Sets the boxes of the group items, not those of the storey roots, and leaves the model alone;
// the setters of the element kinds do the hiding and showing.
bool CWorkspaceTreeModel::CSetTags_FloorRoots::operator()(CWorkspaceTreeModel& tree, int storey, bool checked,
                                                          bool allStoreys) const {
    const ETreeCheck state = checked ? ETreeCheck::Checked : ETreeCheck::Unchecked;
    bool any = false;
    for (const auto& groups : tree.m_groups) {
        for (int i : groups) {
            if (!tree.Item(i).Enabled || (!allStoreys && tree.Item(i).Storey != storey))
                continue;
            tree.SetCheck(i, state);
            any = true;
        }
    }
    return any;
}

bool CWorkspaceTreeModel::SetAllTag(ETreeGroup group, bool checked) {
    if (m_model == nullptr)
        return false;
    // Must be done here, since SetGroupTags does not show anything when it runs for all storeys.
    if (checked)
        ShowAllInModel(group, 0, true);
    // The element boxes must be set before the loop below, because CombinedState counts them.
    SetGroupTags(group, 0, checked, true);
    const ETreeCheck state = checked ? ETreeCheck::Checked : ETreeCheck::Unchecked;
    const auto& groups = m_groups[static_cast<std::size_t>(group)];
    for (int i : groups) {
        if (!Item(i).Enabled)
            continue;
        SetCheck(i, state);
        // Only storeys that have this group get a new box. Unchecking all beams while the walls
        // stay checked turns such a storey to Partial.
        SetStoreyChecks(Item(i).Storey, CombinedState(Item(i).Storey, &group, state));
    }
    return !groups.empty();
}

bool CWorkspaceTreeModel::SetAllPiersTag(bool checked) {
    return SetAllTag(ETreeGroup::Walls, checked);
}
bool CWorkspaceTreeModel::SetAllColumnsTag(bool checked) {
    return SetAllTag(ETreeGroup::Columns, checked);
}
bool CWorkspaceTreeModel::SetAllBeamsTag(bool checked) {
    return SetAllTag(ETreeGroup::Beams, checked);
}
bool CWorkspaceTreeModel::SetAllJointsTag(bool checked) {
    return SetAllTag(ETreeGroup::Joints, checked);
}
bool CWorkspaceTreeModel::SetAllParapetsTag(bool checked) {
    return SetAllTag(ETreeGroup::Parapets, checked);
}

// ---- the boxes from the model ----

bool CWorkspaceTreeModel::IsHiddenInModel(const CWorkspaceTreeItem& item) const {
    // Expects an element item and a set model. A result of 0 is already a hit; only a negative one
    // means that the element is shown.
    const CGLDrawDataEx& m = *m_model;
    switch (item.Group()) {
    case ETreeGroup::Walls:
        return m.FindHideElement_Pier(item.Storey, item.Number) >= 0;
    case ETreeGroup::Columns:
        return m.FindHideElement_Col(item.Storey, item.Number) >= 0;
    case ETreeGroup::Beams:
        return m.FindHideElement_Beam(item.Storey, item.Number) >= 0;
    case ETreeGroup::Parapets:
        return m.FindHideElement_Parapet(item.Storey, item.Number) >= 0;
    case ETreeGroup::Joints:
        return m.FindHideElement_Joint(item.Storey, item.Number) >= 0;
    }
    return false;
}

void CWorkspaceTreeModel::SyncChecksFromModel() {
    if (m_model == nullptr)
        return;
    // The passes run from the bottom up: the group and storey boxes are computed from the element
    // boxes, so these must be right first.
    for (const auto& elements : m_elements) {
        for (int i : elements) {
            if (Item(i).Enabled)
                SetCheck(i, IsHiddenInModel(Item(i)) ? ETreeCheck::Unchecked : ETreeCheck::Checked);
        }
    }
    for (int g = 0; g < kTreeGroupCount; ++g) {
        for (int i : m_groups[static_cast<std::size_t>(g)]) {
            if (Item(i).Enabled)
                SetCheck(i, GroupState(static_cast<ETreeGroup>(g), Item(i).Storey));
        }
    }
    for (int root : m_roots) {
        const CWorkspaceTreeItem& item = Item(root);
        if (!item.Enabled)
            continue;
        bool anyShown = false;
        for (int g = 0; g < kTreeGroupCount; ++g) {
            const ETreeCheck state = GroupState(static_cast<ETreeGroup>(g), item.Storey);
            anyShown = anyShown || state == ETreeCheck::Checked || state == ETreeCheck::Partial;
        }
        // A hidden slab alone does not uncheck the storey: with one wall still shown,
        // CombinedState decides. With the slab shown and all elements hidden, the storey gets
        // Partial. A storey without elements follows its slab alone.
        if (m_model->FindHideElement_Floor(item.Storey) >= 0 && !anyShown)
            SetCheck(root, ETreeCheck::Unchecked);
        else if (!item.Children.empty())
            SetCheck(root, CombinedState(item.Storey));
        else
            SetCheck(root, ETreeCheck::Checked);
    }
}

// ---- saving the boxes ----

std::vector<ETreeCheck> CWorkspaceTreeModel::SaveChecks() const {
    // Each state's position is its item's index, so the result only fits the tree it was taken
    // from.
    std::vector<ETreeCheck> out;
    out.reserve(m_items.size());
    for (const CWorkspaceTreeItem& item : m_items)
        out.push_back(item.Check);
    return out;
}

bool CWorkspaceTreeModel::RestoreChecks(const std::vector<ETreeCheck>& checks) {
    // Tested before any box is touched, so a refused call leaves tree and model as they were.
    if (m_model == nullptr || checks.size() != m_items.size())
        return false;
    for (int i = 0; i < ItemCount(); ++i) {
        const CWorkspaceTreeItem& item = Item(i);
        if (!item.Enabled)
            continue;
        SetCheck(i, checks[static_cast<std::size_t>(i)]);
        // item refers to the live entry, so item.Check is the value just restored. Group and
        // storey boxes are taken as saved, not computed again.
        if (item.IsElement())
            SetElementVisible(item.Group(), item.Storey, item.Number, item.Check != ETreeCheck::Unchecked);
    }
    return true;
}

// ---- clicks ----

int CWorkspaceTreeModel::ClickCheckBox(int item) {
    // The range tests must precede Item, which does not check its index.
    if (m_model == nullptr || item < 0 || item >= ItemCount() || !Item(item).Enabled)
        return 0;
    // The control moves the box on; a checked box is cleared first, so it
    // goes to unchecked like a partly checked one.
    SetCheck(item, Item(item).Check == ETreeCheck::Unchecked ? ETreeCheck::Checked : ETreeCheck::Unchecked);
    return OnItemCheck(item);
}

int CWorkspaceTreeModel::OnItemCheck(int index) {
    if (m_model == nullptr || index < 0 || index >= ItemCount() || !Item(index).Enabled)
        return 0;
    // A copy, so that the clicked state stays fixed while the setters below rewrite the boxes.
    const CWorkspaceTreeItem item = Item(index);
    const int storey = item.Storey;
    const bool checked = item.Check == ETreeCheck::Checked;
    int result = 0;

    if (item.IsStorey()) {
        static const CSetTags_FloorRoots roots;
        static const CSetTags_FloorPiers piers;
        static const CSetTags_FloorColumns columns;
        static const CSetTags_FloorBeams beams;
        static const CSetTags_FloorJoints joints;
        static const CSetTags_FloorParapets parapets;
        // The group boxes are set first, then the elements of each kind, each setter limited to
        // this storey.
        for (const CSetTags_Floor* setter : std::initializer_list<const CSetTags_Floor*>{
                 &roots, &piers, &columns, &beams, &joints, &parapets}) {
            (*setter)(*this, storey, checked, false);
        }
        // The clicked state is set directly; CombinedState would turn an unchecked storey into
        // Partial.
        SetStoreyChecks(storey, item.Check);
        // The slab has its own entry in the hide lists, which the element setters do not touch.
        if (m_model->SetVisibilityFloor(storey, checked) && checked)
            m_model->SetVisibileAllPiersInFloor(storey);
        result = -1;
    } else if (item.IsGroup()) {
        const ETreeGroup group = item.Group();
        // The clicked group's own box is already set, so only its elements and the storey have to
        // follow.
        SetGroupTags(group, storey, checked, false);
        SetStoreyChecks(storey, CombinedState(storey, &group, item.Check));
        result = group == ETreeGroup::Parapets ? 0 : -1;
    } else {
        const ETreeGroup group = item.Group();
        // With walls 1 and 2 checked, a click on wall 2 leaves one checked and one unchecked: the
        // group and the storey become Partial, and only wall 2 is hidden.
        const ETreeCheck groupState = GroupState(group, storey);
        // The loop does not stop at the first match, as storeys sharing a number have one such
        // group each.
        for (int g : m_groups[static_cast<std::size_t>(group)]) {
            if (Item(g).Storey == storey)
                SetCheck(g, groupState);
        }
        SetStoreyChecks(storey, CombinedState(storey));
        SetElementVisible(group, storey, item.Number, checked);
    }
    m_selected = index;
    // Comes last, so that the callback sees the final boxes, selection and hide lists.
    Redraw();
    return result;
}
