/*
 * Builds a joint whose type becomes its whole control word.
 */
#include "model/GLJointData.h"

CGLJointData::CGLJointData(int storey, DWORD number, EJointType type)
    : m_nFloor(storey), m_dwCtrl(static_cast<DWORD>(type)), m_dwNumber(number) {}
