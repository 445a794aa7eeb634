/*
 * Sets a column's cross type in both places that hold it and resets whole records.
 */
#include "model/GLColumnData.h"

CGLColumnData::CGLColumnData(int storey, DWORD number) : m_nFloor(storey), m_dwNumber(number) {}

void CGLColumnData::SetCrossTyp(int crossTyp) {
    m_nCrossTyp = crossTyp;
    m_CrossGeo.SetType(static_cast<short>(crossTyp));
}

void CGLColumnData::Clear() {
    *this = CGLColumnData(0, 0);
}
