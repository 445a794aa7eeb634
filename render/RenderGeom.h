#pragma once
// Small inline bridges between the geometry value types and GL calls, shared
// by the renderer's source files. Not part of the public interface.

#include "geometry/ColorGL.h"
#include "geometry/GLLine3D.h"
#include "geometry/GLPoint3D.h"
#include "geometry/GLRect3D.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace korvane_render {

inline double Px(const GL_POINT3D& p) {
    return p.x;
}
inline double Py(const GL_POINT3D& p) {
    return p.y;
}
inline double Pz(const GL_POINT3D& p) {
    return p.z;
}

inline void Vertex(const GL_POINT3D& p) {
    glVertex3d(p.x, p.y, p.z);
}

inline const GL_POINT3D& LineStart(const GL_LINE3D& l) {
    return l.p1;
}
inline const GL_POINT3D& LineEnd(const GL_LINE3D& l) {
    return l.p2;
}

inline double Cr(const COLOR_GL& c) {
    return c.r;
}
inline double Cg(const COLOR_GL& c) {
    return c.g;
}
inline double Cb(const COLOR_GL& c) {
    return c.b;
}

inline void Color3(const CColorGL& c) {
    glColor3d(Cr(c), Cg(c), Cb(c));
}
inline void Color4(const CColorGL& c, double alpha) {
    glColor4d(Cr(c), Cg(c), Cb(c), alpha);
}

constexpr double kPi = 3.14159265359;
constexpr double kRadToDeg = 180.0 / kPi;

// An empty box: minima at the largest single-precision value, maxima at its
// negative, so that the first point extended by sets all six values.
inline void EmptyBox(CGLRect3D& box) {
    constexpr double kFltMax = 3.4028234663852886e38;
    box.xmin = box.ymin = box.zmin = kFltMax;
    box.xmax = box.ymax = box.zmax = -kFltMax;
}

// A point with a coordinate that is not finite is left out: one bad point of
// a host's model must not make the whole scene box unusable.
inline void ExtendBox(CGLRect3D& box, const GL_POINT3D& p) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
        return;
    box.xmin = std::min(box.xmin, p.x);
    box.xmax = std::max(box.xmax, p.x);
    box.ymin = std::min(box.ymin, p.y);
    box.ymax = std::max(box.ymax, p.y);
    box.zmin = std::min(box.zmin, p.z);
    box.zmax = std::max(box.zmax, p.z);
}

// Writes a text with the outline-font glyph lists (code c is list base + c);
// the list base of the caller is kept.
inline void CallGlyphLists(unsigned fontListBase, const std::string& text) {
    glPushAttrib(GL_LIST_BIT);
    glListBase(fontListBase);
    glCallLists(static_cast<GLsizei>(text.size()), GL_UNSIGNED_BYTE, text.data());
    glPopAttrib();
}

// A closed transparent solid drawn twice, front faces culled first so that
// its inner side shows through its outer one, then back faces; culling is
// switched off afterwards. The passes test depth but do not write it: a
// translucent solid hides nothing drawn after it (labels behind a pane stay
// readable through it); the depth mask is put back as it was.
template <class Draw> void DrawCullPasses(Draw draw) {
    GLboolean depthWrites = GL_TRUE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
    glDepthMask(GL_FALSE);
    glEnable(GL_CULL_FACE);
    for (const GLenum cull : {GLenum(GL_FRONT), GLenum(GL_BACK)}) {
        glCullFace(cull);
        draw();
    }
    glDisable(GL_CULL_FACE);
    glDepthMask(depthWrites);
}

// The same, blended with colour material, inside a matrix push. Blending is
// switched off afterwards; colour material stays on and the blend function set.
template <class Draw> void DrawBlendedCullPasses(Draw draw) {
    glPushMatrix();
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_COLOR_MATERIAL);
    glEnable(GL_BLEND);
    DrawCullPasses(draw);
    glDisable(GL_BLEND);
    glPopMatrix();
}

// Remembers whether a capability was on and puts it back on destruction.
class CCapabilitySave {
public:
    explicit CCapabilitySave(GLenum cap) : m_cap(cap), m_was(glIsEnabled(cap) == GL_TRUE) {}
    ~CCapabilitySave() {
        if (m_was)
            glEnable(m_cap);
        else
            glDisable(m_cap);
    }
    CCapabilitySave(const CCapabilitySave&) = delete;
    CCapabilitySave& operator=(const CCapabilitySave&) = delete;
    bool WasOn() const { return m_was; }

private:
    GLenum m_cap;
    bool m_was;
};

// True when every coordinate of the outline is a finite number. A host may
// hand over NaN or infinity; GLU's tessellator and the extent must never see
// them, so such an outline is left out.
inline bool AllFinite(const CGLPoly3D& poly) {
    for (int i = 0; i < poly.size(); ++i) {
        if (!std::isfinite(Px(poly[i])) || !std::isfinite(Py(poly[i])) || !std::isfinite(Pz(poly[i])))
            return false;
    }
    return true;
}

} // namespace korvane_render
