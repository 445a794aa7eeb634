// The switches an animation changed; see AnimationSwitches.h.

#include "view/AnimationSwitches.h"

#include <cstring>

namespace {

// The switches' positions in the record (its order is fixed, see StateUnit.h).
enum ESwitchIndex : int {
#define KORVANE_AS_INDEX(name, def) kIndex##name,
    KORVANE_STATEUNIT_FLAGS(KORVANE_AS_INDEX)
#undef KORVANE_AS_INDEX
};

using Bytes = std::array<unsigned char, CStateUnit::kFlagCount>;

// Copies the first kFlagCount bytes of the record, so the switches must lie at its start, one byte
// each.
Bytes BytesOf(const CStateUnit& s) {
    Bytes b{};
    std::memcpy(b.data(), &s, b.size());
    return b;
}

} // namespace

void CAnimationSwitches::Step(const CStateUnit& was, const CStateUnit& now) {
    const Bytes a = BytesOf(was);
    const Bytes b = BytesOf(now);
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] == b[i] || i == kIndexPlayRotate || i == kIndexPlayFly)
            continue;
        // The first change alone fixes the value to restore: going from 0 to 1 to 2 keeps 0 in
        // m_Before and 2 in m_Given.
        if (!m_Recorded[i]) {
            m_Recorded[i] = true;
            m_Before[i] = a[i];
        }
        m_Given[i] = b[i];
    }
}

void CAnimationSwitches::PutBack(CStateUnit& s) {
    Bytes b = BytesOf(s);
    // A switch that no longer holds the last recorded value was changed in the meantime and keeps
    // its present one.
    for (std::size_t i = 0; i < b.size(); ++i)
        if (m_Recorded[i] && b[i] == m_Given[i])
            b[i] = m_Before[i];
    std::memcpy(static_cast<void*>(&s), b.data(), b.size());
    // Forgets the changes, so a second call alters nothing.
    m_Recorded.fill(false);
}

bool CAnimationSwitches::Empty() const {
    for (const bool r : m_Recorded)
        if (r)
            return false;
    return true;
}
