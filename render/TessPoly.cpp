// Slab outlines with openings through the GLU tessellator.

#include "render/Primitives.h"

#include "render/RenderGeom.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <array>
#include <deque>

using namespace korvane_render;

namespace {

using Vec3 = std::array<GLdouble, 3>;

struct XYBox {
    double xmin, xmax, ymin, ymax;
};

bool BoxOf(const CGLPoly3D& poly, XYBox& box) {
    if (poly.size() < 1)
        return false;
    box = {Px(poly[0]), Px(poly[0]), Py(poly[0]), Py(poly[0])};
    for (int i = 1; i < poly.size(); ++i) {
        box.xmin = std::min(box.xmin, Px(poly[i]));
        box.xmax = std::max(box.xmax, Px(poly[i]));
        box.ymin = std::min(box.ymin, Py(poly[i]));
        box.ymax = std::max(box.ymax, Py(poly[i]));
    }
    return true;
}

// Vertex copies live here until the polygon is finished; a deque keeps the
// addresses handed to GLU stable while it grows.
struct TessData {
    std::deque<Vec3> vertices;
};

void GLAPIENTRY OnBegin(GLenum type) {
    glBegin(type);
}
void GLAPIENTRY OnVertex(void* data) {
    glVertex3dv(static_cast<const GLdouble*>(data));
}
void GLAPIENTRY OnEnd() {
    glEnd();
}

// Crossing or touching contours make GLU ask for a new vertex; without this
// callback it drops the polygon, so overlapping openings would lose the slab.
void GLAPIENTRY OnCombine(GLdouble coords[3], void* /*neighbours*/[4], GLfloat /*weights*/[4], void** out,
                          void* user) {
    auto* tess = static_cast<TessData*>(user);
    tess->vertices.push_back({coords[0], coords[1], coords[2]});
    *out = tess->vertices.back().data();
}

using TessCallback = void(GLAPIENTRY*)();

} // namespace

bool DrawTessPoly(const CGLPoly3D& outer, const std::vector<CGLPoly3D>& holes,
                  const std::vector<unsigned short>* skip, bool flatten) {
    XYBox outerBox{};
    if (!AllFinite(outer) || !BoxOf(outer, outerBox))
        return false;
    GLUtesselator* tess = gluNewTess();
    if (tess == nullptr)
        return false;
    TessData data;
    gluTessProperty(tess, GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_POSITIVE);
    glPushMatrix();
    gluTessCallback(tess, GLU_TESS_BEGIN, reinterpret_cast<TessCallback>(&OnBegin));
    gluTessCallback(tess, GLU_TESS_VERTEX, reinterpret_cast<TessCallback>(&OnVertex));
    gluTessCallback(tess, GLU_TESS_END, reinterpret_cast<TessCallback>(&OnEnd));
    gluTessCallback(tess, GLU_TESS_COMBINE_DATA, reinterpret_cast<TessCallback>(&OnCombine));
    glShadeModel(GL_SMOOTH);
    gluTessBeginPolygon(tess, &data);
    gluTessBeginContour(tess);
    // The outer outline repeats its first point at the end.
    for (int i = 0; i + 1 < outer.size(); ++i) {
        data.vertices.push_back({Px(outer[i]), Py(outer[i]), Pz(outer[i])});
        gluTessVertex(tess, data.vertices.back().data(), data.vertices.back().data());
    }
    const double flatZ = Pz(outer[0]);
    for (std::size_t h = 0; h < holes.size(); ++h) {
        const CGLPoly3D& hole = holes[h];
        XYBox box{};
        if (!AllFinite(hole) || !BoxOf(hole, box))
            continue;
        // An opening that reaches outside the slab's box is not drawn as a hole.
        if (box.xmin < outerBox.xmin || box.xmax > outerBox.xmax || box.ymin < outerBox.ymin ||
            box.ymax > outerBox.ymax)
            continue;
        if (skip != nullptr &&
            std::find(skip->begin(), skip->end(), static_cast<unsigned short>(h)) != skip->end())
            continue;
        gluNextContour(tess, GLU_INTERIOR);
        for (int i = 0; i < hole.size(); ++i) {
            data.vertices.push_back({Px(hole[i]), Py(hole[i]), flatten ? flatZ : Pz(hole[i])});
            gluTessVertex(tess, data.vertices.back().data(), data.vertices.back().data());
        }
    }
    gluTessEndContour(tess);
    gluTessEndPolygon(tess);
    glPopMatrix();
    gluDeleteTess(tess);
    return true;
}
