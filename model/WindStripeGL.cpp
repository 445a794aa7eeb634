/*
 * Compares, resets and rescales wind stripe records; the tolerance that decides equality also
 * serves as the smallest scale factor.
 */
#include "model/WindStripeGL.h"

#include <cmath>

namespace {
constexpr double kFloatEps = 1.1920928955078125e-7;
// The difference must lie strictly below the tolerance. A NaN on either side gives false, so a
// stripe holding one is unequal even to itself.
bool Near(double a, double b) {
    return std::fabs(a - b) < kFloatEps;
}
} // namespace

CWindStripeGL::CWindStripeGL(int floorNum, DWORD numLC) : m_numLC(numLC), m_floorNum(floorNum) {}

CWindStripeGL& CWindStripeGL::assign(const CWindStripeGL& other) {
    *this = other;
    return *this;
}

bool CWindStripeGL::operator==(const CWindStripeGL& other) const {
    return m_ctrl == other.m_ctrl && m_numLC == other.m_numLC && m_floorNum == other.m_floorNum &&
           m_ctrlPos == other.m_ctrlPos && Near(m_htot, other.m_htot) && Near(m_height, other.m_height) &&
           Near(m_coordBegin, other.m_coordBegin) && Near(m_coordEnd, other.m_coordEnd) &&
           Near(m_pressure, other.m_pressure) && Near(m_w, other.m_w) && Near(m_coordW, other.m_coordW);
}

void CWindStripeGL::clear() {
    *this = CWindStripeGL();
}

void CWindStripeGL::scale(double f) {
    // std::max with NaN as first argument would keep NaN; a NaN factor is treated like 0.
    const double s = (f > kFloatEps) ? f : kFloatEps;
    m_htot *= s;
    m_height *= s;
    m_coordBegin *= s;
    m_coordEnd *= s;
    m_w *= s;
    m_coordW *= s;
    // With f = 2, an area of 3 m by 4 m at 1 kN/m² becomes 6 m by 8 m at 0.25 kN/m²; the force
    // stays 12 kN.
    m_pressure /= s * s;
}
