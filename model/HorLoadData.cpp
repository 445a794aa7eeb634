/*
 * Copies and partly resets a load; clear() names its members one by one, so a new member stays
 * untouched until added there.
 */
#include "model/HorLoadData.h"

CHorLoadData& CHorLoadData::assign(const CHorLoadData& other) {
    *this = other;
    return *this;
}

void CHorLoadData::clear() {
    m_ctrl = 0;
    m_num = 0;
    m_floorNum = 0;
    m_lcNum = 0;
    m_okd = 0.0;
    m_floorH = 0.0;
    m_hy = 0.0;
    m_x = 0.0;
    m_hx = 0.0;
    m_y = 0.0;
    m_floorName.clear();
    m_lcName.clear();
    m_slabPointX.clear();
    m_slabPointY.clear();
}
