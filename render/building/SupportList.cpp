// The display list of the building's support symbols; see SupportList.h.

#include "render/building/SupportList.h"

#include "render/BuildDrawGL.h"

#include "model/FieldWalk.h"
#include "model/GLDrawData.h"
#include "model/GLSupport.h"

#include <GL/gl.h>

#include <cstring>
#include <utility>

namespace {

// Every number of a support record, in the walk's order (the name, which
// draws nothing, is left out).
class CCollectFields {
public:
    explicit CCollectFields(std::vector<double>& to) : m_to(to) {}
    template <class T> void operator()(const char*, const T& v) { Add(v); }
    template <class T> void Unstored(const char*, const T& v) { Add(v); }

private:
    template <class T> void Add(const T& v) {
        using namespace fieldwalk;
        if constexpr (kScalar<T>) {
            m_to.push_back(static_cast<double>(v));
        } else if constexpr (kPoint<T>) {
            m_to.push_back(v.x);
            m_to.push_back(v.y);
            m_to.push_back(v.z);
        }
    }
    std::vector<double>& m_to;
};

} // namespace

bool CSupportList::Key::SameSettings(const Key& o) const {
    return std::memcmp(&size, &o.size, sizeof size) == 0 && division == o.division &&
           lighting == o.lighting && generation == o.generation;
}

namespace {

// Bitwise, so that a non-finite field does not force a new list every frame.
bool SameFields(const std::vector<double>& a, const std::vector<double>& b) {
    return a.size() == b.size() &&
           (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0);
}

} // namespace

void CSupportList::Collect(const std::vector<CGLSupport>& supports, std::vector<double>& fields) {
    fields.clear();
    fields.reserve(supports.size() * 18);
    CCollectFields collect(fields);
    for (const CGLSupport& s : supports)
        VisitFields(s, collect);
}

CSupportList::Key CSupportList::Take(const CBuildDrawGL& r, const std::vector<CGLSupport>& supports,
                                     unsigned generation) {
    Key k;
    k.size = r.SupportSize();
    k.division = r.SupportSymbolDivision(supports);
    k.lighting = r.StateUnit().Lighting();
    k.generation = generation;
    k.model = r.getBuildData();
    k.revision = r.getBuildData() != nullptr ? r.getBuildData()->ElementRevision() : 0;
    return k;
}

void CSupportList::Forget(bool deleteList) {
    if (deleteList && m_List != 0)
        glDeleteLists(m_List, 1);
    if (deleteList)
        for (const auto& kind : m_Kinds)
            glDeleteLists(kind.second, 1);
    m_Kinds.clear();
    m_List = 0;
    m_Have = false;
}

bool CSupportList::Draw(const CBuildDrawGL& r, const std::vector<CGLSupport>& supports,
                        unsigned contextGeneration) {
    Key now = Take(r, supports, contextGeneration);
    const bool stamped = m_Have && now.model == m_Key.model && now.revision == m_Key.revision;
    if (!stamped)
        Collect(supports, now.fields);
    if (m_Have && now.SameSettings(m_Key) && (stamped || SameFields(now.fields, m_Key.fields))) {
        m_Key.model = now.model;
        m_Key.revision = now.revision;
        if (m_List != 0)
            glCallList(m_List);
        else
            m_Drew = r.DrawSupport(supports, &m_Kinds); // no list could be made
        return m_Drew;
    }
    if (stamped)
        now.fields = std::move(m_Key.fields);
    // A list of an earlier context went with it; never delete a name that may
    // belong to the new one.
    Forget(m_Key.generation == now.generation);
    m_Key = std::move(now);
    m_Have = true;
    ++m_Builds;
    // The kinds' lists first: no list can be made while another compiles.
    r.MakeSupportSymbolLists(supports, m_Kinds);
    m_List = glGenLists(1);
    if (m_List == 0) {
        m_Drew = r.DrawSupport(supports, &m_Kinds);
        return m_Drew;
    }
    glNewList(m_List, GL_COMPILE_AND_EXECUTE);
    m_Drew = r.DrawSupport(supports, &m_Kinds);
    glEndList();
    return m_Drew;
}
