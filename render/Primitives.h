#pragma once
// Free drawing primitives (they need no renderer object) and the text helpers
// of the load labels. Every primitive expects the modelview matrix to be
// current and brackets its own matrix changes with push and pop.

#include "geometry/ColorGL.h"
#include "geometry/GLPoint3D.h"
#include "geometry/GLPoly3D.h"
#include "geometry/GLRect3D.h"
#include "render/FacingText.h"

#include <string>
#include <vector>

// Advance of the outline font's digits in the glyph lists' units (render/OutlineFont.h:
// Liberation Sans, Arial's metrics), used to lay out right-aligned text.
constexpr double kGlyphAdvance = 0.497559;

// Fills an outline with holes through the GLU tessellator (winding rule
// positive). The outer polygon repeats its first point at the end; holes
// whose xy box is not inside the outer one's, and holes whose index is in the
// skip list, are left out; with flatten, every hole point takes the z of the
// outer polygon's first point. The caller sets colour and normal. Leaves
// smooth shading on. False for an empty outer polygon or without a tessellator.
bool DrawTessPoly(const CGLPoly3D& outer, const std::vector<CGLPoly3D>& holes,
                  const std::vector<unsigned short>* skip = nullptr, bool flatten = false);

// Cylinder of the radius from z = 0 to z = height, 24 slices; capped: disks at
// both ends facing outwards.
void DrawSolidCylinder(double radius, double height, bool capped);

// Box x in [-b/2, b/2], y in [-d/2, d/2], z in [0, h], six faces with flat normals.
void DrawBox(double b, double d, double h);
// The faces of that box: the outward normal and the corners, counter-clockwise
// seen from outside, as indices into BoxCorners' eight points.
struct BoxFace {
    double nx, ny, nz;
    int v[4];
};
extern const BoxFace kBoxFaces[6];
// The eight corners of the box: the four of z = 0 (from -x -y counter-
// clockwise), then the four of z = h in the same order.
void BoxCorners(double b, double d, double h, double p[8][3]);

// Blue axis cross of length L with cones at the ends and, when the font list
// base is not 0, the labels "x", "y", "z" sized by the size factor.
void DrawAxisCross(double length, double sizeFactor, unsigned fontListBase);

// 3-D text of outline glyph lists at a position, moved by the direction code
// (1: right end at the position, 2: the same along y, -1: offset along x,
// others below 1: offset along y). Returns the anchor used (the start of the
// text as laid out in the scene); draws nothing and returns the position when
// the list base is 0 or the text empty. The text is drawn facing the viewer
// (render/FacingText.h), hanging on the end next to the position, with its
// digits at least minPixels high on the screen; grown, when given, receives
// the factor by which it was enlarged beyond size (0 when nothing was drawn).
CGLPoint3D DrawText3D(int direction, unsigned fontListBase, const std::string& text,
                      const CGLPoint3D& position, const CColorGL& color, double offset, double size,
                      double minPixels = korvane_render::kLabelMinPixels, double* grown = nullptr);

// |value| with two decimals in the current numeric locale, trailing zeros and
// then the decimal separator trimmed; with the unit, " kN/m\xB2" appended
// (Windows-1252 superscript two).
std::string FormatLoadValue(double value, bool withUnit);

// 25 points (x = u, y = v, z = 0) on the circle through the three points'
// (y, z) coordinates, from the first point's angle counter-clockwise to the
// third's. False (result empty) for collinear points.
bool ArcThroughThreePoints(const CGLPoint3D& p1, const CGLPoint3D& p2, const CGLPoint3D& p3,
                           CGLPoly3D& result);
