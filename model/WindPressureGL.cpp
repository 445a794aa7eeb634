/*
 * Implements the wind pressure records of a load case and their comparison. Heights and pressures
 * are compared with a tolerance, ids and control words exactly, and levels pairwise in list order,
 * so the same levels in another order compare as different.
 */
#include "model/WindPressureGL.h"

#include <cmath>

namespace {
// A difference of exactly kWindCompareEps no longer counts as near, and NaN is near nothing.
// Nearness does not carry over from a to b to c, so it cannot serve as a sorting or hashing key.
bool Near(double a, double b) {
    return std::fabs(a - b) < kWindCompareEps;
}
} // namespace

CWindPressureLevelGL::CWindPressureLevelGL(DWORD id, double height, double pressure)
    : m_id(id), m_height(height), m_pressure(pressure) {}

CWindPressureLevelGL& CWindPressureLevelGL::assign(const CWindPressureLevelGL& other) {
    *this = other;
    return *this;
}

bool CWindPressureLevelGL::operator==(const CWindPressureLevelGL& other) const {
    return m_id == other.m_id && Near(m_height, other.m_height) && Near(m_pressure, other.m_pressure);
}

void CWindPressureLevelGL::preset() {
    *this = CWindPressureLevelGL();
}

CWindPressureGL::CWindPressureGL(DWORD numLC) : m_numLC(numLC) {}

CWindPressureGL::CWindPressureGL(DWORD ctrl, DWORD numLC, const std::vector<CWindPressureLevelGL>& levels)
    : m_ctrl(ctrl), m_numLC(numLC), m_levels(levels) {}

CWindPressureGL& CWindPressureGL::assign(const CWindPressureGL& other) {
    *this = other;
    return *this;
}

bool CWindPressureGL::operator==(const CWindPressureGL& other) const {
    // Besides saving time, this makes a record that holds a NaN equal to itself.
    if (this == &other) {
        return true;
    }
    // std::vector's == uses the levels' own tolerant comparison and checks the sizes first.
    return m_ctrl == other.m_ctrl && m_numLC == other.m_numLC && m_levels == other.m_levels &&
           m_refLine == other.m_refLine && Near(m_hp, other.m_hp) && Near(m_z, other.m_z);
}

void CWindPressureGL::preset() {
    *this = CWindPressureGL();
}
