/*
 * Builds and resets beam records; a new beam's material comes from the in-class initialiser.
 */
#include "model/GLBeamData.h"

CGLBeamData::CGLBeamData(int storey, DWORD number, unsigned short crossType)
    : m_nFloor(storey), m_dwNumber(number), m_nCrossTyp(crossType) {}

void CGLBeamData::Clear() {
    m_polyAxis.clear();
    m_polyCross.clear();
    m_nFloor = 0;
    m_dwNumber = 0;
    m_nCrossTyp = 0;
    m_dDistAxisOKD = 0.0;
}
