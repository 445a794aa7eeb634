/*
 * Builds, copies, compares and resets the record of one storey's centres. clear assigns a
 * default-constructed record, so a new field with an in-class initialiser is reset without a
 * change there, whereas operator== names its fields by hand and must be extended.
 */
#include "model/FMSCentres.h"

#include <cmath>

CFMSCentres::CFMSCentres(int floorNum) : m_floorNum(floorNum) {}

CFMSCentres::CFMSCentres(int floorNum, const CGLPoint3D& centreOfMass)
    : m_floorNum(floorNum), m_ptCenterM(centreOfMass) {}

CFMSCentres::CFMSCentres(int floorNum, const CGLPoint3D& centreOfMass, const CGLPoint3D& centreOfStiffness)
    : m_floorNum(floorNum), m_ptCenterM(centreOfMass), m_ptCenterS(centreOfStiffness) {}

CFMSCentres::CFMSCentres(int floorNum, const CGLPoint3D& centreOfMass, double floorMass)
    : m_floorNum(floorNum), m_ptCenterM(centreOfMass), m_floorMass(floorMass) {}

CFMSCentres::CFMSCentres(int floorNum, const CGLPoint3D& centreOfMass, const CGLPoint3D& centreOfStiffness,
                         double floorMass)
    : m_floorNum(floorNum), m_ptCenterM(centreOfMass), m_floorMass(floorMass),
      m_ptCenterS(centreOfStiffness) {}

CFMSCentres& CFMSCentres::assign(const CFMSCentres& other) {
    *this = other;
    return *this;
}

bool CFMSCentres::operator==(const CFMSCentres& other) const {
    // The tolerance is absolute, not relative: masses 10.0 and 10.0000005 count as equal, 10.0 and
    // 10.000002 do not. A NaN mass, stiffness or height makes a record unequal even to itself.
    constexpr double eps = 1e-6;
    return m_ctrl == other.m_ctrl && m_floorNum == other.m_floorNum &&
           m_ptCenterM.ChkEqu(other.m_ptCenterM) && m_ptCenterS.ChkEqu(other.m_ptCenterS) &&
           std::fabs(m_floorMass - other.m_floorMass) < eps &&
           std::fabs(m_floorStiffness - other.m_floorStiffness) < eps &&
           std::fabs(m_floorHeight - other.m_floorHeight) < eps && m_floorName == other.m_floorName;
}

void CFMSCentres::clear() {
    *this = CFMSCentres();
}
