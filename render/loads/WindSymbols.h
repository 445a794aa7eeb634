#pragma once
// Free helpers of the wind painters (CBuildDrawGL::DrawWindPressure and
// DrawWindStripes, render/BuildDrawGL_Wind*.cpp).
//
// Direction codes as everywhere in the load drawing: 1 = wind towards +x,
// -1 towards -x, 2 towards +y, -2 towards -y; 0 (an unknown control value)
// is drawn like a y-wind wherever only x-wind is told apart from the rest.

#include "geometry/GLPoint3D.h"
#include "geometry/GLPoly3D.h"

// Wind along x (direction 1 or -1).
inline bool IsXWindDirection(int direction) {
    return direction == 1 || direction == -1;
}

// Places up to four copies of an arrow list (the flat wind arrow: 1 long in
// z = 0, tip at the origin, pointing towards -x) around a point of a block
// face, each turned to point in the wind direction and scaled by size. Mask
// bits: 1 upright on the minus side across the wind, 2 upright on the plus
// side, 4 flat on top, 8 flat at the bottom. The tips lie size/2 along the
// wind from the point (the block's inner face), the upright ones size/2
// across and up, the top one size above. List 0 draws nothing.
void DrawWindArrowSet(int direction, const CGLPoint3D& point, unsigned long mask, double size, unsigned list);

// Empties corners and appends the four corners of a stripe rectangle standing
// across the wind through the centre: (a - w/2, top), (a + w/2, top),
// (a + w/2, bottom), (a - w/2, bottom), a being the centre's across
// coordinate (y for x-wind, x otherwise) and top/bottom the centre's z
// +/- height/2. Returns the point count, 4.
int WindStripeCorners(int direction, const CGLPoint3D& centre, double width, double height,
                      CGLPoly3D& corners);
