#pragma once
// Helpers of the building painter tests.
//
// CBuildingScene: an OSMesa context of w x h pixels with a renderer that has
// its display lists and texture images, a current entry of the given program
// type, and a fixed camera: a perspective view from the south-west above
// (Look), or an orthographic view along one axis (LookOrtho) framing a box.
// Draw() clears to white, loads the camera and calls DrawBuilding.
// At(x, y, z) gives the pixel (0xRRGGBBAA) where a model point lands.

#include "headless/OsMesaContext.h"

#include "geometry/GLRect3D.h"
#include "entry/DIDidiVOEntry.h"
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

namespace btest {

// A small hand-made model: storeys 1 (slab top 3.0) and 2 (slab top 6.0),
// each 3.0 high with a 0.2 slab, valid; element makers append records.
class CTinyModel {
public:
    CTinyModel() {
        m.SetFloorLower(1);
        m.SetFloorUpper(2);
        for (int s = 1; s <= 2; ++s) {
            CGLFloorParam fp;
            fp.FloorNum = s;
            fp.OKD = 3.0 * s;
            fp.Height = 3.0;
            fp.PltThick = 0.2;
            m.FloorParam().push_back(fp);
        }
        m.SetValid(true);
    }
    static double Okd(int storey) { return 3.0 * storey; }
    static CGLPoly3D Rect(double x0, double y0, double x1, double y1, double z) {
        return CGLPoly3D{CGLPoint3D(x0, y0, z), CGLPoint3D(x1, y0, z), CGLPoint3D(x1, y1, z),
                         CGLPoint3D(x0, y1, z), CGLPoint3D(x0, y0, z)};
    }
    void Wall(int storey, DWORD number, double x0, double y0, double x1, double y1, int material,
              DWORD ctrl) {
        CGLPierData w(storey, number);
        w.SetMatTyp(material);
        w.SetCtrl(ctrl);
        w.AppendPoly(Rect(x0, y0, x1, y1, Okd(storey)));
        m.PierData().push_back(w);
    }
    void RoundColumn(int storey, DWORD number, double x, double y, double radius, int material,
                     DWORD ctrl = 1, int type = 12, double inner = 0.0) {
        CGLColumnData c(storey, number);
        c.SetMatTyp(material);
        c.SetCtrl(ctrl);
        c.SetCrossTyp(type);
        c.SetRadius(radius);
        c.SetRadiusInn(inner);
        c.SetCenterPnt(CGLPoint3D(x, y, Okd(storey)));
        m.ColumnData().push_back(c);
    }
    void RectColumn(int storey, DWORD number, double x, double y, double b0, double d0, int material,
                    DWORD ctrl = 1) {
        CGLColumnData c(storey, number);
        c.SetMatTyp(material);
        c.SetCtrl(ctrl);
        CGLCrossGeo g;
        g.SetP(0, d0);
        g.SetP(1, b0);
        c.SetCrossGeo(g);
        c.SetCrossTyp(50);
        c.SetCenterPnt(CGLPoint3D(x, y, Okd(storey)));
        m.ColumnData().push_back(c);
    }
    // Section below the axis (downstand) or above it (upstand), centred on
    // the axis by the painter; distance as the samples use it.
    void Beam(int storey, DWORD number, double x0, double x1, double y, double width, double depth,
              bool upstand, int material = 1) {
        CGLBeamData b(storey, number, upstand ? 51 : 50);
        b.SetMatTyp(material);
        b.SetBeamAxisPoly(CGLPoly3D{CGLPoint3D(x0, y, Okd(storey)), CGLPoint3D(x1, y, Okd(storey))});
        b.SetBeamCrossPoly(Rect(-width / 2, -depth / 2, width / 2, depth / 2, 0.0));
        b.SetDistAxisOKD(-depth / 2);
        m.BeamData().push_back(b);
    }
    void Parapet(int storey, DWORD number, double x0, double x1, double y, double width, double height,
                 int material, DWORD ctrl = 0) {
        CGLParapetData p(storey, number, 50);
        p.SetMatTyp(material);
        p.SetCtrl(ctrl);
        p.SetParapetAxisPoly(CGLPoly3D{CGLPoint3D(x0, y, Okd(storey) + height / 2),
                                       CGLPoint3D(x1, y, Okd(storey) + height / 2)});
        p.SetParapetCrossPoly(Rect(-width / 2, -height / 2, width / 2, height / 2, 0.0));
        m.VecParapetData().push_back(p);
    }
    void Joint(int storey, DWORD number, DWORD type, double x0, double y0, double x1, double y1,
               double radius) {
        CGLJointData j(storey, number, static_cast<CGLJointData::EJointType>(type));
        j.SetCtrl(type);
        j.SetRadius(radius);
        j.SetAxis(CGLPoly3D{CGLPoint3D(x0, y0, Okd(storey) - 0.1), CGLPoint3D(x1, y1, Okd(storey) - 0.1)});
        m.JointData().push_back(j);
    }
    void Slab(int storey, const CGLPoly3D& outline, const std::vector<CGLPoly3D>& openings = {}) {
        CGLPlateData p(storey);
        p.SetMatTyp(1);
        p.SetOuterPoly(outline);
        for (const CGLPoly3D& o : openings)
            p.Append_InnerPolys(o);
        m.PlateData().push_back(p);
    }

    CGLDrawDataEx m;
};

// Box of the tiny model's ground: x, y in 0..10, z 0..6.5.
inline CGLRect3D TinyBox() {
    CGLRect3D b;
    b.xmin = 0;
    b.xmax = 10;
    b.ymin = 0;
    b.ymax = 10;
    b.zmin = 0;
    b.zmax = 6.5;
    return b;
}

} // namespace btest
