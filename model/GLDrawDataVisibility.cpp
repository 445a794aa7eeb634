// Hide lists, element lookups and deletes, moving non-load-bearing elements
// back, and the undersides of slab outlines.
#include <algorithm>
#include <cmath>
#include <limits>

#include "geometry/TrafoGL.h"
#include "model/ElementKey.h"
#include "model/GLDrawData.h"

namespace {

// The largest std::size_t value, so it cannot collide with a real region index.
constexpr std::size_t kNoRegion = std::numeric_limits<std::size_t>::max();
// Thicknesses that differ by no more than this count as equal: 0.2000005 against 0.2 means no step
// in the underside.
constexpr double kThickEps = 1e-6;

// The type code takes no part in the match, so the search relies on each list holding one kind of
// element.
int FindEntry(const std::vector<DWORD>& list, int storey, DWORD number) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (ElementKey::Matches(list[i], storey, number)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Compares the storey alone, whatever element number the entry carries.
int FindStoreyEntry(const std::vector<DWORD>& list, int storey) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (ElementKey::MatchesStorey(list[i], storey)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Shared by the storey and the element lists: `found` is the index of the
// first matching entry (or -1).
bool ApplyVisibility(std::vector<DWORD>& list, int found, int storey, BYTE type, DWORD number, bool visible) {
    // A found entry means "hidden now". With found = 2, a show request erases entry 2 and returns
    // true, while a hide request returns false and leaves the list alone.
    if (found >= 0) {
        if (!visible) {
            return false; // already hidden
        }
        // Only the first match goes. The lists are also handed out for writing, and a duplicate
        // entry put in that way would keep the element hidden until shown again.
        list.erase(list.begin() + found);
        return true;
    }
    if (visible) {
        return false; // already shown
    }
    DWORD entry = 0;
    if (!ElementKey::PackChecked(storey, type, number, entry)) {
        return false; // would alias another element's entry
    }
    list.push_back(entry);
    return true;
}

// The search runs before ApplyVisibility edits the list, so the index it passes on is still valid
// there.
bool SetElementVisibility(std::vector<DWORD>& list, int storey, BYTE type, DWORD number, bool visible) {
    return ApplyVisibility(list, FindEntry(list, storey, number), storey, type, number, visible);
}

// The kept entries close up in their old order. Of five entries with two on the storey, newEnd
// lands at index 3 and three remain.
bool ShowAllInFloor(std::vector<DWORD>& list, int storey) {
    const auto newEnd = std::remove_if(list.begin(), list.end(),
                                       [storey](DWORD e) { return ElementKey::MatchesStorey(e, storey); });
    // Must be read before the erase, which invalidates newEnd.
    const bool removed = newEnd != list.end();
    list.erase(newEnd, list.end());
    return removed;
}

bool ShowAll(std::vector<DWORD>& list) {
    // Taken before clear(), after which the list would always look empty.
    const bool had = !list.empty();
    list.clear();
    return had;
}

// Non-load-bearing elements to the end, in their former relative order.
// The flagged records themselves are moved, so an element whose number
// repeats elsewhere in the list (on another storey, say) is never mistaken
// for one of them.
template <class Record> bool MoveBackNonLoadBearing(std::vector<Record>& list, DWORD flag) {
    if (list.size() < 2) {
        return false;
    }
    const auto flagged = static_cast<std::size_t>(
        std::count_if(list.begin(), list.end(), [flag](const Record& r) { return (r.Ctrl() & flag) != 0; }));
    // With every record flagged there is nothing to move them behind.
    if (flagged == list.size()) {
        return false;
    }
    // The stable form is needed to keep both groups in order: A, B*, C, D* with * flagged becomes
    // A, C, B*, D*. The true that follows says that this step ran, not that a record changed
    // place; a list without flagged records gets it too.
    std::stable_partition(list.begin(), list.end(),
                          [flag](const Record& r) { return (r.Ctrl() & flag) == 0; });
    return true;
}

} // namespace

// Storey entries carry element number 0 and are looked up by storey only. HideChanged moves the
// hide revision on only when the list really changed, so a refused or needless request leaves the
// stamp as it was.
bool CGLDrawDataEx::SetVisibilityFloor(int storey, bool visible) {
    return HideChanged(ApplyVisibility(m_vecHideFloor, FindStoreyEntry(m_vecHideFloor, storey), storey,
                                       ElementKey::kHideFloor, 0, visible));
}

// Works on the member itself, as the setters below do: going through VecHidePier() would move the
// hide revision on even when nothing changes.
bool CGLDrawDataEx::SetVisibilityPier(int storey, DWORD number, bool visible) {
    return HideChanged(SetElementVisibility(m_vecHidePier, storey, ElementKey::kHidePier, number, visible));
}

bool CGLDrawDataEx::SetVisibilityColumn(int storey, DWORD number, bool visible) {
    return HideChanged(SetElementVisibility(m_vecHideCol, storey, ElementKey::kHideColumn, number, visible));
}

bool CGLDrawDataEx::SetVisibilityBeam(int storey, DWORD number, bool visible) {
    return HideChanged(SetElementVisibility(m_vecHideBeam, storey, ElementKey::kHideBeam, number, visible));
}

bool CGLDrawDataEx::SetVisibilityParapet(int storey, DWORD number, bool visible) {
    return HideChanged(
        SetElementVisibility(m_vecHideParapet, storey, ElementKey::kHideParapet, number, visible));
}

bool CGLDrawDataEx::SetVisibilityJoint(int storey, DWORD number, bool visible) {
    return HideChanged(SetElementVisibility(m_vecHideJoint, storey, ElementKey::kHideJoint, number, visible));
}

bool CGLDrawDataEx::SetVisibileAllPiersInFloor(int storey) {
    return HideChanged(ShowAllInFloor(m_vecHidePier, storey));
}
bool CGLDrawDataEx::SetVisibileAllColumnsInFloor(int storey) {
    return HideChanged(ShowAllInFloor(m_vecHideCol, storey));
}
bool CGLDrawDataEx::SetVisibileAllBeamsInFloor(int storey) {
    return HideChanged(ShowAllInFloor(m_vecHideBeam, storey));
}
bool CGLDrawDataEx::SetVisibileAllParapetsInFloor(int storey) {
    return HideChanged(ShowAllInFloor(m_vecHideParapet, storey));
}
bool CGLDrawDataEx::SetVisibileAllJointsInFloor(int storey) {
    return HideChanged(ShowAllInFloor(m_vecHideJoint, storey));
}

bool CGLDrawDataEx::SetVisibileAllPiers() {
    return HideChanged(ShowAll(m_vecHidePier));
}
bool CGLDrawDataEx::SetVisibileAllColumns() {
    return HideChanged(ShowAll(m_vecHideCol));
}
bool CGLDrawDataEx::SetVisibileAllBeams() {
    return HideChanged(ShowAll(m_vecHideBeam));
}
bool CGLDrawDataEx::SetVisibileAllParapets() {
    return HideChanged(ShowAll(m_vecHideParapet));
}
bool CGLDrawDataEx::SetVisibileAllJoints() {
    return HideChanged(ShowAll(m_vecHideJoint));
}

// The index this and the finders below return holds only until the list is next edited.
int CGLDrawDataEx::FindHideElement_Floor(int storey) const {
    return FindStoreyEntry(m_vecHideFloor, storey);
}
int CGLDrawDataEx::FindHideElement_Pier(int storey, DWORD number) const {
    return FindEntry(m_vecHidePier, storey, number);
}
int CGLDrawDataEx::FindHideElement_Col(int storey, DWORD number) const {
    return FindEntry(m_vecHideCol, storey, number);
}
int CGLDrawDataEx::FindHideElement_Beam(int storey, DWORD number) const {
    return FindEntry(m_vecHideBeam, storey, number);
}
int CGLDrawDataEx::FindHideElement_Parapet(int storey, DWORD number) const {
    return FindEntry(m_vecHideParapet, storey, number);
}
int CGLDrawDataEx::FindHideElement_Joint(int storey, DWORD number) const {
    return FindEntry(m_vecHideJoint, storey, number);
}

// Piers need both number and storey to match. In this const method PierData() is the read-only
// overload, so searching does not move the element revision.
int CGLDrawDataEx::FindPierData(DWORD number, int storey) const {
    const auto& piers = PierData();
    for (std::size_t i = 0; i < piers.size(); ++i) {
        if (piers[i].GetPierNumber() == number && piers[i].GetFloorNumber() == storey) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Matches the number alone; if it occurs on several storeys, the first record in the list wins.
int CGLDrawDataEx::FindColumnData(DWORD number) const {
    const auto& columns = ColumnData();
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (columns[i].GetColumnNumber() == number) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int CGLDrawDataEx::FindParapetData(DWORD number) const {
    for (std::size_t i = 0; i < m_vecParapetData.size(); ++i) {
        if (m_vecParapetData[i].GetParapetNumber() == number) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool CGLDrawDataEx::DeletePierData(DWORD number, int storey) {
    // Searching first means a miss returns before the writing accessor below can move the element
    // revision.
    const int i = FindPierData(number, storey);
    if (i < 0) {
        return false;
    }
    // Both calls give the same vector, so the iterator fits the erase; each call also moves the
    // element revision on, which is why no Touch() is needed.
    PierData().erase(PierData().begin() + i);
    return true;
}

bool CGLDrawDataEx::DeleteColumnData(DWORD number) {
    const int i = FindColumnData(number);
    if (i < 0) {
        return false;
    }
    ColumnData().erase(ColumnData().begin() + i);
    return true;
}

bool CGLDrawDataEx::DeleteParapetData(DWORD number) {
    const int i = FindParapetData(number);
    if (i < 0) {
        return false;
    }
    m_vecParapetData.erase(m_vecParapetData.begin() + i);
    // The erase above used the member directly, so the change has to be stamped by hand.
    Touch();
    return true;
}

bool CGLDrawDataEx::MoveBackNonLoadBearingParapets() {
    // The list is passed as a member, without a stamping accessor. The stamp therefore moves even
    // when the reorder reports false.
    Touch();
    return MoveBackNonLoadBearing(m_vecParapetData, CGLParapetData::kCtrlNonLoadBearing);
}

bool CGLDrawDataEx::MoveBackNonLoadBearingColumns() {
    // The non-const ColumnData() does the stamping here.
    return MoveBackNonLoadBearing(ColumnData(), CGLColumnData::kCtrlNonLoadBearing);
}

bool CGLDrawDataEx::MoveBackNonLoadBearingObjects() {
    // Both results are stored before they are combined; joining the calls themselves with || would
    // skip the columns whenever the parapets report true.
    const bool parapets = MoveBackNonLoadBearingParapets();
    const bool columns = MoveBackNonLoadBearingColumns();
    return parapets || columns;
}

DWORD CGLDrawDataEx::ChkThickDataInFloor(int storey) const {
    for (std::size_t i = 0; i < m_vecThickData.size(); ++i) {
        if (m_vecThickData[i].GetFloorNumber() == storey) {
            return static_cast<DWORD>(i);
        }
    }
    return kNotFound;
}

// Where a storey has several slabs, only the first in the list is ever reported.
DWORD CGLDrawDataEx::ChkPlatekDataInFloor(int storey) const {
    const auto& plates = PlateData();
    for (std::size_t i = 0; i < plates.size(); ++i) {
        if (plates[i].GetFloorNumber() == storey) {
            return static_cast<DWORD>(i);
        }
    }
    return kNotFound;
}

bool CGLDrawDataEx::MovePolyZ(double dz, const CGLPoly3D& in, CGLPoly3D& out) const {
    if (in.size() < 1) {
        return false;
    }
    CTrafoGL trafo;
    trafo.Reset();
    // The sign turns "lower by dz" into a shift: dz = 0.1 takes z = 3.0 to 2.9.
    trafo.Translate(0.0, 0.0, -dz);
    out = trafo.TransformPoly(in);
    return true;
}

std::size_t CGLDrawDataEx::AdjustPolyToThickBottomEdge(CGLPoly3D& outline, int storey,
                                                       std::size_t opening) const {
    const DWORD plateIdx = ChkPlatekDataInFloor(storey);
    if (plateIdx == kNotFound) {
        return kNoRegion;
    }
    // The opening is an index into the inner outlines of the storey's first slab; an index beyond
    // them ends the search before any region is looked at.
    if (opening >= static_cast<std::size_t>(GetPlateData(static_cast<int>(plateIdx)).Size_InnerPolys())) {
        return kNoRegion;
    }
    const DWORD thickIdx = ChkThickDataInFloor(storey);
    if (thickIdx == kNotFound) {
        return kNoRegion;
    }
    const CGLThickData& thick = m_vecThickData[thickIdx];
    // This is 0.0 for a storey without a record, in which case a region's full thickness counts as
    // the difference.
    const double pltThick = GetPltThick(storey);
    for (std::size_t r = 0; r < thick.SizeRegions(); ++r) {
        const CGLThickRegion& region = thick.ThickPoly(r);
        // Regions with a zero control word take no part.
        if (region.Ctrl() == 0) {
            continue;
        }
        const auto& openings = region.VecOpenings();
        // The stored number is widened to std::size_t rather than the index narrowed, so a large
        // index cannot match by losing its upper bits.
        const bool lists = std::any_of(openings.begin(), openings.end(),
                                       [opening](DWORD o) { return static_cast<std::size_t>(o) == opening; });
        if (!lists || std::fabs(region.Thick() - pltThick) <= kThickEps) {
            continue;
        }
        CGLPoly3D lowered;
        // Moves by the difference only, so the outline must already lie at the slab's normal
        // underside. With the slab top at 3.00, slab thickness 0.20 and region thickness 0.30, the
        // outline goes from 2.80 to 2.70.
        MovePolyZ(region.Thick() - pltThick, outline, lowered);
        // MovePolyZ leaves lowered unfilled for an empty outline; the region's index is returned
        // all the same.
        if (outline.size() > 0) {
            outline = lowered;
        }
        // The first region that qualifies decides; later ones listing the same opening are not
        // looked at.
        return r;
    }
    return kNoRegion;
}
