#pragma once
// Small helpers shared by the building painter's source files. Not part of
// the public interface.

#include "base/WinTypes.h"
#include "geometry/GLPoly3D.h"
#include "model/GLBasementData.h"

#include <GL/gl.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace buildpaint {

// The polygon with every z lowered by dz.
inline CGLPoly3D Lowered(const CGLPoly3D& poly, double dz) {
    CGLPoly3D out = poly;
    for (CGLPoint3D& p : out)
        p.z -= dz;
    return out;
}

// Twice the signed xy area (positive counter-clockwise).
inline double SignedArea2(const CGLPoly3D& poly) {
    double a = 0.0;
    const int n = poly.size();
    for (int i = 0; i < n; ++i) {
        const CGLPoint3D& p = poly[i];
        const CGLPoint3D& q = poly[(i + 1) % n];
        a += p.x * q.y - q.x * p.y;
    }
    return a;
}

// The holes turned against the outer outline where they run the same way,
// so that the positive winding rule cuts them out whichever way the model
// stores its openings.
inline std::vector<CGLPoly3D> HolesAgainst(const CGLPoly3D& outer, const std::vector<CGLPoly3D>& holes) {
    const double outerArea = SignedArea2(outer);
    std::vector<CGLPoly3D> out = holes;
    for (CGLPoly3D& h : out)
        if (SignedArea2(h) * outerArea > 0.0)
            h.reverse();
    return out;
}

// The holes of foundation polygon i: the polygons its first dependency entry
// names, in its order, each once (an index outside the list is ignored). A
// list naming one again draws the same, but piles up coinciding outlines on
// which the tessellator's time grows without bound.
inline std::vector<CGLPoly3D> FoundationHoles(const CGLBasementData& base, std::size_t i) {
    const std::vector<CGLPoly3D>& polys = base.VecPolys();
    std::vector<CGLPoly3D> holes;
    for (const CObjectDependency& dep : base.VecObjDependency()) {
        if (dep.Id() != static_cast<std::int32_t>(i))
            continue;
        std::vector<bool> taken(polys.size(), false);
        for (const std::int32_t k : dep.VecDependency()) {
            const auto at = static_cast<std::size_t>(k);
            if (k >= 0 && at < polys.size() && !taken[at]) {
                taken[at] = true;
                holes.push_back(polys[at]);
            }
        }
        break; // the first entry of the polygon counts
    }
    return holes;
}

// The white that textured faces are drawn under. Issued before every face
// group in the direct frame; with 'elide' (a cached group whose texture
// quads set no colour of their own) only while the current colour may be
// another one: a colour call between primitives makes Mesa's list compiler
// close the vertex list, so every face group would become a draw of its own.
class CWhiteFaces {
public:
    explicit CWhiteFaces(bool elide) : m_elide(elide) {}
    void Set() {
        if (m_elide && m_white)
            return;
        glColor3d(1.0, 1.0, 1.0);
        m_white = true;
    }
    // Something else may have set the colour.
    void Lost() { m_white = false; }

private:
    bool m_elide;
    bool m_white = false;
};

// Textured faces lit like the lit solids, so that two faces of a corner
// differ in brightness: the texture is modulated by the lighting of the
// light that DrawBuilding places each frame (kTexturedFaceLight) alone,
// two-sided, so a face is lit on the side it is seen from whichever way its
// outline runs. Everything it changes comes back at the end of the scope.
class CLitTexturedFaces {
public:
    explicit CLitTexturedFaces(bool on) : m_on(on) {
        if (!m_on)
            return;
        glPushAttrib(GL_ENABLE_BIT | GL_LIGHTING_BIT);
        for (const GLenum light : {GL_LIGHT0, GL_LIGHT1, GL_LIGHT2, GL_LIGHT3})
            glDisable(light);
        glEnable(kTexturedFaceLight);
        glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_TRUE);
        glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
        glEnable(GL_COLOR_MATERIAL);
        glEnable(GL_LIGHTING);
    }
    ~CLitTexturedFaces() {
        if (m_on)
            glPopAttrib();
    }
    CLitTexturedFaces(const CLitTexturedFaces&) = delete;
    CLitTexturedFaces& operator=(const CLitTexturedFaces&) = delete;
    static constexpr GLenum kTexturedFaceLight = GL_LIGHT4;

private:
    bool m_on;
};

} // namespace buildpaint
