/*
 * Builds a storey's thickness record without regions; Clear() reuses this constructor.
 */
#include "model/GLThickData.h"

CGLThickData::CGLThickData(int storey) : m_nFloor(storey) {}
