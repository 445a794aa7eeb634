#pragma once
// Helpers of the building painter tests.
//
// CBuildingScene: an OSMesa context of w x h pixels with a renderer that has
// its display lists and texture images, a current entry of the given program
// type, and a fixed camera: a perspective view from the south-west above
// (Look), or an orthographic view along one axis (LookOrtho) framing a box.
// Draw() clears to white, loads the camera and calls DrawBuilding.
// At(x, y, z) gives the pixel (0xRRGGBBAA) where a model point lands.

#include "platform/osmesa/OsMesaContext.h"

#include "geometry/GLRect3D.h"
#include "host/entry/DIDidiVOEntry.h"
#include "model/GLDrawData.h"
#include "render/BuildDrawGL.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

namespace btest {

constexpr std::uint32_t kWhite = 0xFFFFFFFFu;

inline int R(std::uint32_t p) {
    return static_cast<int>((p >> 24) & 0xFF);
}
inline int G(std::uint32_t p) {
    return static_cast<int>((p >> 16) & 0xFF);
}
inline int B(std::uint32_t p) {
    return static_cast<int>((p >> 8) & 0xFF);
}

class CBuildingScene {
public:
    CBuildingScene(int w = 320, int h = 240, EProg prg = PRG_VENTRA)
        : m_w(w), m_h(h), m_entry(prg), m_scope(&m_entry) {
        m_ok = m_ctx.Create(w, h);
        if (m_ok) {
            r.InitDisplayLists();
            r.LoadTextureImages();
        }
    }
    bool Ok() const { return m_ok; }
    COsMesaContext& Ctx() { return m_ctx; }

    void SetModel(const CGLDrawData* model) { r.SetBuildData(model); }

    // Perspective from the south-west above, the whole box in view.
    void Look(const CGLRect3D& box) {
        const double cx = (box.xmin + box.xmax) / 2, cy = (box.ymin + box.ymax) / 2,
                     cz = (box.zmin + box.zmax) / 2;
        const double dx = box.xmax - box.xmin, dy = box.ymax - box.ymin, dz = box.zmax - box.zmin;
        const double d = std::sqrt(dx * dx + dy * dy + dz * dz);
        m_persp = true;
        m_near = d * 0.05;
        m_far = d * 10;
        m_eye[0] = cx - 0.75 * d;
        m_eye[1] = cy - 1.35 * d;
        m_eye[2] = cz + 0.8 * d;
        m_at[0] = cx;
        m_at[1] = cy;
        m_at[2] = cz;
    }
    // Orthographic view along -axis direction: 'z' from above (x right,
    // y up), 'y' from the south (x right, z up), 'x' from the east... (y
    // right, z up); the box fills the window with a margin.
    void LookOrtho(const CGLRect3D& box, char along) {
        m_persp = false;
        m_along = along;
        m_box = box;
    }

    void Camera() const {
        glViewport(0, 0, m_w, m_h);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        const double aspect = static_cast<double>(m_w) / m_h;
        if (m_persp) {
            gluPerspective(30.0, aspect, m_near, m_far);
            glMatrixMode(GL_MODELVIEW);
            glLoadIdentity();
            gluLookAt(m_eye[0], m_eye[1], m_eye[2], m_at[0], m_at[1], m_at[2], 0, 0, 1);
            return;
        }
        double u0, u1, v0, v1, w0, w1;
        if (m_along == 'z') {
            u0 = m_box.xmin, u1 = m_box.xmax, v0 = m_box.ymin, v1 = m_box.ymax, w0 = m_box.zmin,
            w1 = m_box.zmax;
        } else if (m_along == 'y') {
            u0 = m_box.xmin, u1 = m_box.xmax, v0 = m_box.zmin, v1 = m_box.zmax, w0 = m_box.ymin,
            w1 = m_box.ymax;
        } else {
            u0 = m_box.ymin, u1 = m_box.ymax, v0 = m_box.zmin, v1 = m_box.zmax, w0 = m_box.xmin,
            w1 = m_box.xmax;
        }
        const double mu = (u1 - u0) * 0.05 + 0.1, mv = (v1 - v0) * 0.05 + 0.1;
        double uc = (u0 + u1) / 2, vc = (v0 + v1) / 2;
        double hu = (u1 - u0) / 2 + mu, hv = (v1 - v0) / 2 + mv;
        if (hu / hv < aspect)
            hu = hv * aspect;
        else
            hv = hu / aspect;
        const double depth = (w1 - w0) + 100.0;
        glOrtho(uc - hu, uc + hu, vc - hv, vc + hv, -depth, depth);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        const double wc = (w0 + w1) / 2;
        if (m_along == 'z') {
            glTranslated(0, 0, -wc);
        } else if (m_along == 'y') {
            // Looking north: model x right, z up, y into the screen.
            glRotated(-90.0, 1, 0, 0);
            glTranslated(0, -wc, 0);
        } else {
            // Looking west: model y right... (x out of the screen)
            glRotated(-90.0, 1, 0, 0);
            glRotated(-90.0, 0, 0, 1);
            glTranslated(-wc, 0, 0);
        }
    }

    // One frame: clear to white, camera, DrawBuilding, finish.
    bool Draw() {
        glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
        Camera();
        const bool drew = r.DrawBuilding();
        glFinish();
        return drew;
    }

    // Window position of a model point (x from the left, y from the top).
    bool Project(double x, double y, double z, int& wx, int& wy) const {
        GLdouble mv[16], pr[16];
        GLint vp[4];
        glGetDoublev(GL_MODELVIEW_MATRIX, mv);
        glGetDoublev(GL_PROJECTION_MATRIX, pr);
        glGetIntegerv(GL_VIEWPORT, vp);
        GLdouble ox = 0, oy = 0, oz = 0;
        if (gluProject(x, y, z, mv, pr, vp, &ox, &oy, &oz) != GL_TRUE)
            return false;
        wx = static_cast<int>(std::floor(ox));
        wy = m_h - 1 - static_cast<int>(std::floor(oy));
        return wx >= 0 && wx < m_w && wy >= 0 && wy < m_h;
    }
    std::uint32_t At(double x, double y, double z) const {
        int wx = 0, wy = 0;
        if (!Project(x, y, z, wx, wy))
            return 0;
        return m_ctx.PixelAt(wx, wy);
    }
    // Count of pixels that are not white.
    int Covered() const {
        int n = 0;
        for (int y = 0; y < m_h; ++y)
            for (int x = 0; x < m_w; ++x)
                n += m_ctx.PixelAt(x, y) != kWhite;
        return n;
    }

    CBuildDrawGL r;

private:
    int m_w, m_h;
    COsMesaContext m_ctx;
    bool m_ok = false;
    CDIDidiVOEntry m_entry;
    CCurrentEntryScope m_scope;
    bool m_persp = true;
    double m_near = 1, m_far = 100;
    double m_eye[3] = {0, 0, 0};
    double m_at[3] = {0, 0, 0};
    char m_along = 'z';
    CGLRect3D m_box;
};

} // namespace btest
