#pragma once
// The model computes its projection centres with CGeoTools. This narrow
// seam passes only points across, so the model's code does not have to see
// the geometry kernel's own projection-centre record next to the model's.
#include "geometry/GLPoint3D.h"
#include "geometry/GLPoly3D.h"

// The four crossings of the outline in the order smallest x, largest x,
// smallest y, largest y (CGeoTools::CalculateCentersOfProjections). False
// when they cannot be computed; the points are then unspecified.
bool CalculateProjectionPoints(const CGLPoly3D& outline, CGLPoint3D (&points)[4]);
