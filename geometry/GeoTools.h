#pragma once
// CGeoTools: stateless geometric operations on the kernel's types. All work
// in the xy plane except where stated; an outline runs from its first to its
// last point and, for area and centroid, closes back to the first point.
// Unusable input gives false, 0 or 0.0 and leaves the output unchanged unless
// an operation says otherwise. The operations are static, so they may be
// called on any instance or on the class.
#include "geometry/GLLine3D.h"
#include "geometry/GLPoly3D.h"
#include "geometry/GLRect3D.h"
#include "geometry/ProjectionCenters.h"

// A circle of the xy plane (only the centre's x and y are used).
class CGLCircle {
public:
    CGLCircle() = default;
    CGLCircle(const CGLPoint3D& center, double radius) : m_Center(center), m_Radius(radius) {}

    const CGLPoint3D& Center() const { return m_Center; }
    void SetCenter(const CGLPoint3D& center) { m_Center = center; }
    double Radius() const { return m_Radius; }
    void SetRadius(double radius) { m_Radius = radius; }

private:
    CGLPoint3D m_Center;
    double m_Radius = 0.0;
};

class CGeoTools {
public:
    CGeoTools() = default;
    CGeoTools(const CGeoTools&) = default;
    CGeoTools& operator=(const CGeoTools&) = default; // holds nothing

    // Signed area (positive for a clockwise outline with y up) and centroid
    // (z = 0). Fewer than 3 points: 0.0, centre unchanged. Area within 1e-6
    // of zero: returns the raw doubled sum, centre (0, 0, 0).
    static double CenterOfMass(const CGLPoly3D& outline, CGLPoint3D& centre);
    // Bounding box over x, y and z; false (box unchanged) for an empty polygon.
    static bool PolySize(const CGLPoly3D& poly, CGLRect3D& box);
    // The xy box of inner inside the xy box of outer, edges included.
    static bool IsWithin(const CGLPoly3D& outer, const CGLPoly3D& inner);
    // Subtracts origin from every point; false for an empty polygon.
    static bool KoordToNewSystem(CGLPoly3D& poly, const CGLPoint3D& origin);
    // Multiplies every coordinate; returns the number of points.
    static int ScaleKoord(double factor, CGLPoly3D& poly);
    // Reverses the point order; returns the number of points.
    static int ReversePoly(CGLPoly3D& poly);
    // Drops each point that lies within 0.1 in x, y and z of the last kept
    // point (the last point is not compared with the first). False with
    // fewer than 2 points.
    static bool FilterEQPoints(CGLPoly3D& poly);
    // |dx|, |dy| and |dz| all below 0.1.
    static bool EQPoints(const CGLPoint3D& a, const CGLPoint3D& b);
    // Turns a segment to run towards +x (or +y when parallel to y); true
    // when it swapped the points.
    static bool ReverseLineByX(CGLLine3D& line);
    // Point strictly inside the box spanned by box->p1 and box->p2 (more than
    // 1e-6 from each face); y and z must run the same way from p1 to p2.
    static bool GInBetween(CGLLine3D* box, CGLPoint3D* point);
    // Copies source coordinates into target as flags say: 1/2/4 send x to
    // target x/y/z, 8/16/32 send y, 64/128/256 send z (first set flag of
    // each group counts). Target may be the source itself.
    static void PointKoord_FromPoint(unsigned short flags, CGLPoint3D& target, const CGLPoint3D& source);
    // Quadrant 1..4 of point around centre (dx > 0 and dy > 0 gives 1, a
    // zero difference counts as negative).
    static short WhereDoesThePointLie(const CGLPoint3D& point, const CGLPoint3D& centre);
    // Counter-clockwise angle from +x of a point on the circle, in [0, 2*pi).
    static double AngleByPointInCircle(const CGLPoint3D& point, const CGLCircle& circle);
    // Inclination of a segment in a vertical plane parallel to xz.
    static double LineAngle_XZPlane(const CGLLine3D& line);
    static double dAngleGradToRadiant(double degrees);
    // Rounds a single-precision input value to about eight significant digits
    // below 1 and six or seven above (half away from zero).
    static double Convert(float f);
    // Moves every edge parallel by distance (outwards for either orientation
    // of a closed outline, to the left for a single segment) and rebuilds the
    // corners. False (polygon unchanged) when nothing can be built.
    static bool OffsetBorderParallel(CGLPoly3D& poly, double distance);
    // The four crossings of the outline with the horizontal and the vertical
    // line through the centre of its box. False, out unchanged, when the
    // outline is empty or either line crosses no examined edge.
    static bool CalculateCentersOfProjections(const CGLPoly3D& outline, CProjectionCenters& out);
};
