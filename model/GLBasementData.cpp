/*
 * Resets a foundation record in place, member by member.
 */
#include "model/GLBasementData.h"

void CGLBasementData::Clear() {
    m_dwCtrl = 0;
    m_nMatTyp = 0;
    m_dOKF = 0.0;
    m_vecPolys.clear();
    m_vecObjDependency.clear();
    m_vecIdxInn.clear();
}
