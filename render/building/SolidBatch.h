#pragma once
// Column solids in batches, and the slab faces that hide their end faces.
// Not part of the public interface.
//
// CSolidBatch collects the lit solids of the column painter (round and
// rectangular shafts) as triangles already placed in model coordinates, with
// their normals and colours, and draws them with one vertex array under one
// lighting set-up. The local set-up's extra lights (LIGHT1, LIGHT2) give
// ambient light only (no diffuse, no specular part), so where they stand
// changes no colour: placing them once per batch instead of in each column's
// transform draws the colours of the column-by-column frame. Compiled into a
// display list, a storey's columns become one vertex list without the matrix
// and light calls between them that split a list into many small draws.
//
// CSlabCover answers whether a column's end face lies inside a slab that is
// drawn filled (between its top and bottom face, inside its outline, clear of
// openings and thickness regions), where no view can see it.

#include "base/WinTypes.h"
#include "geometry/ColorGL.h"
#include "geometry/GLLine3D.h"

#include <GL/gl.h>

#include <functional>
#include <vector>

class CBuildDrawGL;
class CGLDrawData;
class CGLDrawDataEx;

namespace buildpaint {

// The segments of a round section whose radius covers radiusPixels on the
// screen: enough that the polygon's edge stays within half a pixel of the
// circle, between kMinRoundSegments and kRoundSegments. Below 12 the smooth
// shading across a segment, linear where the lighting is not, darkens thin
// columns visibly (by up to a seventh at 6 segments, a thirtieth at 12).
constexpr int kRoundSegments = 24;
constexpr int kMinRoundSegments = 12;
int RoundSegmentsFor(double radiusPixels);

// Pixels per model unit at model points under the current modelview,
// projection and viewport (read once at construction).
class CScreenScale {
public:
    CScreenScale();
    double PixelsPerUnit(double x, double y, double z) const;

private:
    double m_mv[16] = {};
    double m_pr[16] = {};
    double m_scale = 0.0; // half the viewport times the projection's largest xy factor
    double m_mvScale = 1.0;
};

class CSolidBatch {
public:
    explicit CSolidBatch(const CBuildDrawGL& r) : m_r(r) {}
    ~CSolidBatch() { Flush(); }
    CSolidBatch(const CSolidBatch&) = delete;
    CSolidBatch& operator=(const CSolidBatch&) = delete;

    // The element whose solids follow (its key); every primitive keeps it.
    void SetElement(DWORD key) { m_key = key; }
    // A cylinder of the radius along the axis (from its start point), with
    // 'segments' faces around, laid out as gluCylinder and gluDisk lay them
    // out; startCap / endCap: the end disks at the axis start and end.
    void AddCylinder(const CGLLine3D& axis, double radius, int segments, const CColorGLt& color,
                     bool startCap, bool endCap);
    // A box of b x d turned by phi about the axis (DrawBox on OrientOnAxis).
    void AddBox(const CGLLine3D& axis, double b, double d, double phi, const CColorGLt& color, bool startCap,
                bool endCap);
    // Draws what was collected and empties the batch; also when the batch
    // is full, and at its end. Lighting is enabled and set up once; the
    // solids follow colour by colour, each colour one colour call, its
    // strips, one run of quads and one of triangles (normals and vertices). Puts back
    // lighting's enable state and leaves the last solid's colour current,
    // as the solid-by-solid frame does.
    void Flush();

private:
    // Where an element's solids begin in a group's lists (in vertices and strips).
    struct Mark {
        DWORD key;
        std::size_t strip;
        std::size_t quad;
        std::size_t tri;
    };
    // The solids of one colour, in the order they came: the sides of round
    // shafts as quad strips (of stripLens vertices each), the faces of boxes
    // as quads, the end disks as triangles; normal and position, 6 floats a
    // vertex.
    struct Group {
        float color[4];
        std::vector<float> strips;
        std::vector<unsigned> stripLens;
        std::vector<float> quads;
        std::vector<float> tris;
        std::vector<Mark> marks;
    };
    // The transform OrientOnAxis sets up, as a 3 x 4 matrix; returns the length.
    static double Orient(const CGLLine3D& axis, double phi, double m[12]);
    Group& GroupOf(const CColorGLt& color);
    void Put(std::vector<float>& to, const double m[12], double x, double y, double z, double nx, double ny,
             double nz);

    const CBuildDrawGL& m_r;
    std::vector<Group> m_groups;
    std::size_t m_vertices = 0;
    DWORD m_key = 0;
    float m_last[4] = {0, 0, 0, 1};
    bool m_haveLast = false;
};

class CSlabCover {
public:
    // filled: the slabs' faces are drawn (slabs and their fill switched on);
    // hidden(storey): the storey is hidden, so its slabs are not drawn.
    // Only slabs with a face between zmin and zmax are kept.
    CSlabCover(const CGLDrawData& data, const CGLDrawDataEx* ex, bool filled,
               const std::function<bool(int)>& hidden, double zmin, double zmax);
    // True when the disk of the radius about (x, y) at height z lies within
    // some drawn slab: between its faces, inside its outline, outside its
    // openings and thickness regions.
    bool Hides(double x, double y, double z, double radius) const;

private:
    struct Slab {
        double top = 0.0, bottom = 0.0;
        double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
        std::vector<std::vector<double>> rings; // xy pairs; ring 0 the outline, then the holes
    };
    std::vector<Slab> m_slabs;
};

} // namespace buildpaint
