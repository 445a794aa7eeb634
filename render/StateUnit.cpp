/*
 * Fills the switches from the defaults in the flag list, converts three of them to and from a bit
 * mask, and compares whole records bytewise.
 */
#include "render/StateUnit.h"

#include <cstring>

void CStateUnit::preset() {
#define KORVANE_SU_PRESET(name, def) m_##name = def;
    KORVANE_STATEUNIT_FLAGS(KORVANE_SU_PRESET)
#undef KORVANE_SU_PRESET
}

void CStateUnit::SettingMarking(unsigned long mask) {
    m_MarkingWalls = (mask & 1UL) != 0;
    m_MarkingColumns = (mask & 2UL) != 0;
    m_MarkingParapets = (mask & 4UL) != 0;
}

unsigned long CStateUnit::GetMarkingCtrl() const {
    unsigned long mask = 0;
    if (m_MarkingWalls)
        mask |= 1UL;
    if (m_MarkingColumns)
        mask |= 2UL;
    if (m_MarkingParapets)
        mask |= 4UL;
    return mask;
}

bool CStateUnit::operator==(const CStateUnit& other) const {
    // Valid only while the record has no padding, which the header's size check enforces.
    return std::memcmp(this, &other, sizeof(CStateUnit)) == 0;
}
