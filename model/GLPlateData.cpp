/*
 * Builds a slab record without outlines; Clear() reuses this constructor.
 */
#include "model/GLPlateData.h"

CGLPlateData::CGLPlateData(int storey) : m_nFloor(storey) {}
