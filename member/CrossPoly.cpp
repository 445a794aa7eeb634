/*
 * Looks up outlines by number; the result points into the caller's list.
 */
#include "member/CrossPoly.h"

const CGLPoly3D* FindCrossPoly(const CCrossPolyList& list, LONG number) {
    for (const CCrossPolyData& c : list) {
        if (c.Num == number)
            return &c.Poly;
    }
    return nullptr;
}
