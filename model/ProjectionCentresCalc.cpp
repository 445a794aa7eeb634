/*
 * Lets CGeoTools fill a local record and copies its four points out only on success.
 */
#include "model/ProjectionCentresCalc.h"

#include "geometry/GeoTools.h"

bool CalculateProjectionPoints(const CGLPoly3D& outline, CGLPoint3D (&points)[4]) {
    CProjectionCenters centres;
    if (!CGeoTools::CalculateCentersOfProjections(outline, centres)) {
        return false;
    }
    for (int i = 0; i < 4; ++i) {
        points[i] = centres.Point(i);
    }
    return true;
}
