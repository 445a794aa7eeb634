/*
 * Builds a wall record and empties one member by member.
 */
#include "model/GLPierData.h"

CGLPierData::CGLPierData(int storey, DWORD number) : m_nFloor(storey), m_dwNumber(number) {}

void CGLPierData::Clear() {
    m_vecPolys.clear();
    m_dwNumber = 0;
    m_dwCtrl = kCtrlDefault;
}
