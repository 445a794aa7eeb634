// Display lists of the building painter; see BuildingListCache.h.

#include "render/building/BuildingListCache.h"

#include "render/BuildDrawGL.h"

#include "model/FieldWalk.h"
#include "model/GLDrawData.h"

#include <GL/gl.h>

#include <cstring>
#include <type_traits>

namespace {

// A simple 64-bit mix; only used to notice that the model changed.
class CHasher {
public:
    // Each word is mixed into the state left by the earlier ones, so the order of the values
    // counts as well as the values themselves.
    void Word(std::uint64_t v) {
        m_h ^= v + 0x9E3779B97F4A7C15ULL + (m_h << 6) + (m_h >> 2);
        m_h *= 0xFF51AFD7ED558CCDULL;
        m_h ^= m_h >> 33;
    }
    void Int(long long v) { Word(static_cast<std::uint64_t>(v)); }
    // Hashes the bit pattern, not the numeric value: 0.0 and -0.0 count as different, while a NaN
    // with unchanged bits counts as unchanged.
    void Real(double d) {
        std::uint64_t v = 0;
        std::memcpy(&v, &d, sizeof v);
        Word(v);
    }
    void Point(const GL_POINT3D& p) {
        Real(p.x);
        Real(p.y);
        Real(p.z);
    }
    void Poly(const CGLPoly3D& poly) {
        // The count goes in first so that a point moving from the end of one polygon to the start
        // of the next changes the hash.
        Int(poly.size());
        for (const CGLPoint3D& p : poly)
            Point(p);
    }
    std::uint64_t Value() const { return m_h; }

private:
    std::uint64_t m_h = 0x84222325CBF29CE4ULL;
};

// Adds every field of a record, through the record's walk: also those the
// model file does not keep, since a host's model shows them all the same.
class CHashFields {
public:
    explicit CHashFields(CHasher& h) : m_h(h) {}

    // Both callbacks of the field walk ignore the field name and hash the value alone, so renaming
    // a field leaves the hash as it was.
    template <class T> void operator()(const char*, const T& v) { Add(v); }
    template <class T> void Unstored(const char*, const T& v) { Add(v); }

    // The type picks the branch at compile time. Lists add their length and then each entry
    // through Add again, so {1,2},{3} differs from {1},{2,3}. Whatever matches no branch is taken
    // as a record and walked field by field, which brings nested records back here.
    template <class T> void Add(const T& v) {
        using namespace fieldwalk;
        if constexpr (kScalar<T> && std::is_integral_v<T>) {
            m_h.Int(static_cast<long long>(v));
        } else if constexpr (kScalar<T>) {
            m_h.Real(v);
        } else if constexpr (kPoint<T>) {
            m_h.Point(v);
        } else if constexpr (kPoly<T>) {
            m_h.Poly(v);
        } else if constexpr (kString<T> || kNumberList<T> || kList<T>) {
            m_h.Int(static_cast<long long>(v.size()));
            for (const auto& e : v)
                Add(e);
        } else {
            VisitFields(v, *this);
        }
    }

private:
    CHasher& m_h;
};

// Runs of consecutive elements with the same storey.
template <class List, class StoreyOf>
void AddRuns(const List& list, StoreyOf storeyOf, std::vector<std::pair<std::size_t, std::size_t>>& runs) {
    runs.clear();
    std::size_t start = 0;
    // Runs one step past the last element to close the final run; the size test stands first so
    // that list[i] is not read there. Storeys 1,1,2,1 give [0,2), [2,3) and [3,4): a storey that
    // comes back later gets a run of its own. An empty list gives no runs.
    for (std::size_t i = 1; i <= list.size(); ++i) {
        if (i == list.size() || storeyOf(list[i]) != storeyOf(list[start])) {
            runs.emplace_back(start, i);
            start = i;
        }
    }
}

} // namespace

// Hashes the content the painters draw from, the extended data only if present. The hide lists
// come last and can be left out by the caller. A missing model gives 0.
std::uint64_t CBuildingListCache::ModelHash(const CBuildDrawGL& r, bool withHideLists) {
    const CGLDrawData* m = r.m_pData;
    if (m == nullptr)
        return 0;
    CHasher h;
    CHashFields f(h);
    f.Add(m->IsValid());
    f.Add(m->PrgKey());
    f.Add(m->FloorParam());
    f.Add(m->PierData());
    f.Add(m->ColumnData());
    f.Add(m->BeamData());
    f.Add(m->JointData());
    f.Add(m->PlateData());
    const CGLDrawDataEx* x = r.m_pDataEx;
    if (x == nullptr)
        return h.Value();
    f.Add(x->BasementData());
    f.Add(x->VecThickData());
    f.Add(x->VecParapetData());
    f.Add(x->DoFreeWallsExist());
    f.Add(x->DoFreeColumnsExist());
    f.Add(x->VecFreeWalls());
    f.Add(x->VecFreeColumns());
    if (!withHideLists)
        return h.Value();
    f.Add(x->VecHideFloor());
    f.Add(x->VecHidePier());
    f.Add(x->VecHideCol());
    f.Add(x->VecHideBeam());
    f.Add(x->VecHideParapet());
    f.Add(x->VecHideJoint());
    return h.Value();
}

// The element and hide revisions are left out on purpose: they only tell Prepare whether the
// content must be hashed again. A revision that moved while the content stayed the same must not
// cost a rebuild.
bool CBuildingListCache::Signature::operator==(const Signature& o) const {
    return model == o.model && content == o.content && flags == o.flags && selection == o.selection &&
           std::memcmp(mark, o.mark, sizeof mark) == 0 && std::memcmp(select, o.select, sizeof select) == 0 &&
           texGeneration == o.texGeneration &&
           std::memcmp(texRevision, o.texRevision, sizeof texRevision) == 0;
}

// Collects what the recorded lists depend on besides the content hash. A painter that starts to
// read another switch, colour or image needs it added here, or its old list keeps being played
// after a change.
CBuildingListCache::Signature CBuildingListCache::Take(const CBuildDrawGL& r) {
    Signature s;
    s.model = r.m_pData;
    if (r.m_pData != nullptr)
        s.elementRevision = r.m_pData->ElementRevision();
    if (r.m_pDataEx != nullptr)
        s.hideRevision = r.m_pDataEx->HideRevision();
    // The content hash is left to Prepare, which computes it only when needed.
    // The switches the element painters read (the overlays are drawn
    // directly, the view's own switches draw nothing here).
    const CStateUnit& st = r.m_State;
    // The position in the array is the bit number: PltFill, at index 1, contributes the value 2.
    // The shifted one is 64 bits wide, which leaves room for up to 64 switches.
    const bool flags[] = {st.Plt(),
                          st.PltFill(),
                          st.PltThick(),
                          st.Walls(),
                          st.Columns(),
                          st.Beams(),
                          st.Joints(),
                          st.Basement(),
                          st.Marking(),
                          st.MarkingWalls(),
                          st.MarkingColumns(),
                          st.MarkingParapets(),
                          st.Select(),
                          st.Lighting(),
                          st.TextureWalls(),
                          st.BrickDIBLoaded(),
                          st.HorStiffness(),
                          r.m_IndividualVisibility};
    for (std::size_t i = 0; i < sizeof flags / sizeof flags[0]; ++i)
        if (flags[i])
            s.flags |= std::uint64_t{1} << i;
    s.selection = r.m_FTISelect;
    s.mark[0] = r.m_MarkColor.r;
    s.mark[1] = r.m_MarkColor.g;
    s.mark[2] = r.m_MarkColor.b;
    s.mark[3] = r.m_MarkColor.Alpha();
    s.select[0] = r.m_SelectColor.r;
    s.select[1] = r.m_SelectColor.g;
    s.select[2] = r.m_SelectColor.b;
    s.texGeneration = r.m_TexGeneration;
    // An empty image gets a marker in place of its revision, so that loading or dropping an image
    // changes the signature too.
    for (std::size_t i = 0; i < 5; ++i)
        s.texRevision[i] = r.m_Images[i].IsEmpty() ? 0xFFFFFFFFU : r.m_Images[i].Revision;
    return s;
}

// Without deletion the names are merely dropped, for use when their context is gone. Clearing
// m_Have makes the next Prepare build anew, whatever the signature says. Deleting needs the
// context of the lists to be current.
void CBuildingListCache::Forget(bool deleteLists) {
    if (deleteLists && m_Base != 0 && m_Count > 0)
        glDeleteLists(m_Base, m_Count);
    m_Base = 0;
    m_Count = 0;
    m_Before.clear();
    m_After.clear();
    m_Have = false;
    m_Compiling = false;
}

// Fills the two group lists in drawing order, one group per storey run. It appends, so Forget must
// have emptied them, and it reads the model without a test, so one must be set.
void CBuildingListCache::Plan(const CBuildDrawGL& r) {
    const CStateUnit& st = r.m_State;
    const CGLDrawData& m = *r.m_pData;
    std::vector<std::pair<std::size_t, std::size_t>> runs;
    // Works on the runs of the latest AddRuns call, which clears the earlier ones.
    auto add = [&](std::vector<Group>& to, EPainter p) {
        for (const auto& run : runs)
            to.push_back(Group{p, run.first, run.second});
    };
    if (r.GroupOn(st.Beams())) {
        AddRuns(
            m.BeamData(), [](const CGLBeamData& b) { return b.GetFloorNumber(); }, runs);
        add(m_Before, EPainter::Beams);
    }
    if (st.Plt()) {
        AddRuns(
            m.PlateData(), [](const CGLPlateData& p) { return p.GetFloorNumber(); }, runs);
        add(m_Before, EPainter::Plate);
    }
    // DrawBasement takes no range and draws the whole foundation, hence a single group with a
    // dummy range.
    if (st.Basement() && r.m_pDataEx != nullptr && !r.m_pDataEx->BasementData().VecPolys().empty())
        m_Before.push_back(Group{EPainter::Basement, 0, 0});
    if (r.GroupOn(st.Columns())) {
        AddRuns(
            m.ColumnData(), [](const CGLColumnData& c) { return c.GetFloorNumber(); }, runs);
        add(m_Before, EPainter::Columns);
    }
    if (r.GroupOn(st.Walls())) {
        AddRuns(
            m.PierData(), [](const CGLPierData& w) { return w.GetFloorNumber(); }, runs);
        add(m_Before, EPainter::Piers);
        // The direct frame draws the marked walls after all walls; so do the
        // lists, one group per run again.
        bool anyMarked = false;
        for (const CGLPierData& w : m.PierData())
            anyMarked = anyMarked || (w.Ctrl() & 2U) != 0;
        // Reuses the wall runs, and comes after all wall groups have been added. With marking off,
        // DrawMarkedPiers returns at once and the group stays empty.
        if (anyMarked)
            add(m_Before, EPainter::MarkedPiers);
    }
    if (st.Beams() && r.m_pDataEx != nullptr) {
        AddRuns(
            r.m_pDataEx->VecParapetData(), [](const CGLParapetData& p) { return p.GetFloorNumber(); }, runs);
        add(m_Before, EPainter::Parapets);
    }
    if (r.GroupOn(st.Joints())) {
        AddRuns(
            m.JointData(), [](const CGLJointData& j) { return j.FloorNum(); }, runs);
        // Joints go into the second set, which Play draws in its own call after the overlays.
        add(m_After, EPainter::Joints);
    }
}

// To be called before Play. It settles whether the lists still hold, and if not, drops them, plans
// new groups and reserves names. Nothing is recorded yet: m_Compiling leaves that to the next Play
// calls.
void CBuildingListCache::Prepare(CBuildDrawGL& r) {
    Signature now = Take(r);
    // Same model and same revisions mean the stored hash can be taken over, which spares walking
    // the whole model each frame.
    if (m_Have && now.model == m_Sig.model && now.elementRevision == m_Sig.elementRevision &&
        now.hideRevision == m_Sig.hideRevision) {
        now.content = m_Sig.content;
    } else {
        now.content = ModelHash(r);
        ++m_Hashes;
    }
    // Reached with moved revisions when an edit left the content equal. Without storing the new
    // revisions, each later frame would hash the model again.
    if (m_Have && now == m_Sig) {
        // Unchanged after all: keep the lists, and the stamps that say so.
        m_Sig.elementRevision = now.elementRevision;
        m_Sig.hideRevision = now.hideRevision;
        return;
    }
    // Lists of an earlier context went with it; never delete names that may
    // belong to the new one.
    Forget(m_Sig.texGeneration == now.texGeneration);
    m_Sig = std::move(now);
    Plan(r);
    m_Count = static_cast<int>(m_Before.size() + m_After.size());
    // One call reserves consecutive names: with base 10, three groups before and one after get 10
    // to 13. A base of 0 means no names were given; each group then keeps list 0 and Play draws it
    // directly.
    m_Base = m_Count > 0 ? glGenLists(m_Count) : 0;
    unsigned next = m_Base;
    for (std::vector<Group>* groups : {&m_Before, &m_After})
        for (Group& g : *groups)
            g.list = m_Base != 0 ? next++ : 0;
    // Make the texture objects now, outside any list, so that the lists only
    // bind them instead of carrying the images.
    if (r.m_State.TextureWalls()) {
        for (int n = 1; n <= 4; ++n)
            if (!r.TextureImage(n).IsEmpty())
                r.BindTextureImage(n);
        glDisable(GL_TEXTURE_2D);
    }
    m_Have = true;
    m_Compiling = true;
    ++m_Builds;
}

bool CBuildingListCache::RunPainter(CBuildDrawGL& r, const Group& g) {
    // Tells the painters they run for a group, which DrawPiers uses to leave out repeated white
    // colour calls. The destructor clears the flag on each way out, so that direct drawing does
    // not inherit it.
    struct GroupScope {
        CBuildDrawGL& r;
        explicit GroupScope(CBuildDrawGL& renderer) : r(renderer) { r.m_bBuildingGroup = true; }
        ~GroupScope() { r.m_bBuildingGroup = false; }
        GroupScope(const GroupScope&) = delete;
        GroupScope& operator=(const GroupScope&) = delete;
    } scope(r);
    switch (g.painter) {
    case EPainter::Beams:
        return r.DrawBeams(g.begin, g.end);
    case EPainter::Plate:
        return r.DrawPlate(g.begin, g.end);
    case EPainter::Basement:
        return r.DrawBasement();
    case EPainter::Columns:
        return r.DrawColumns(g.begin, g.end);
    case EPainter::Piers:
        // Marked walls have groups of their own after all walls; passing true here would draw them
        // twice.
        return r.DrawPiers(g.begin, g.end, false);
    case EPainter::MarkedPiers:
        r.DrawMarkedPiers(g.begin, g.end);
        return false; // counted with the walls, as in the direct frame
    case EPainter::Parapets:
        return r.DrawParapets(g.begin, g.end);
    case EPainter::Joints:
        return r.DrawJoints(g.begin, g.end);
    }
    return false;
}

// Expects one call with true and then one with false after each Prepare. The painters run while
// recording or when there is no list, where RunPainter stands before the || so that an earlier
// success cannot skip it. Otherwise the stored list is called.
bool CBuildingListCache::Play(CBuildDrawGL& r, bool beforeOverlays) {
    std::vector<Group>& groups = beforeOverlays ? m_Before : m_After;
    bool drew = false;
    for (Group& g : groups) {
        if (g.list == 0) {
            // No list could be made: draw directly every frame.
            drew = RunPainter(r, g) || drew;
            continue;
        }
        if (m_Compiling) {
            // Records and draws at once, so the frame that rebuilds the lists shows the building
            // too.
            glNewList(g.list, GL_COMPILE_AND_EXECUTE);
            // Kept with the group because calling a list later gives no result to tell whether it
            // draws something.
            g.drew = RunPainter(r, g);
            glEndList();
        } else {
            glCallList(g.list);
        }
        drew = g.drew || drew;
    }
    // Recording ends only after the second set; cleared earlier, the joint lists would be called
    // without ever having been recorded.
    if (!beforeOverlays)
        m_Compiling = false;
    return drew;
}
