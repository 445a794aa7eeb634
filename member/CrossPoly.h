#pragma once
// Free cross-section outlines (CROSS_POLY lines of the exchange file): an
// outline in the section plane (z = 0) under the number that section records
// of the free-outline group refer to.
#include <vector>

#include "base/WinTypes.h"
#include "geometry/GLPoly3D.h"

struct CCrossPolyData {
    LONG Num = 0;
    CGLPoly3D Poly;
};

using CCrossPolyList = std::vector<CCrossPolyData>;

// The first outline with that number (a later one of the same number is never
// found), or null.
const CGLPoly3D* FindCrossPoly(const CCrossPolyList& list, LONG number);
