// Mantles, marked two-pass forms, solids on an axis and the exported painters.

#include "render/BuildDrawGL.h"

#include "render/Quadrics.h"
#include "render/RenderGeom.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>

using namespace korvane_render;

namespace {

// A material code that works as a switch: DrawBuildingBeamStrip then takes both colour and alpha
// from m_MarkColor. Being above 9, it also leaves the strip ungraded.
constexpr unsigned kMarkMaterial = 777;

// Spacing of the colour shifts along a mantle. 12 points give step 2 and 47 give 9, so both get
// six shifts, while below 10 points every pair shifts. The result is never 0, which keeps i % step
// valid.
int MantleStep(int n) {
    return n >= 10 ? n / 5 : 1;
}

} // namespace

CColorGL CBuildDrawGL::BeamStartColor(unsigned material) {
    switch (material) {
    case 1:
        return CColorGL(201.0 / 255.0, 206.0 / 255.0, 222.0 / 255.0);
    case 2:
        return CColorGL(0.5, 0.5, 0.925);
    case 3:
        return CColorGL(1.0, 1.0, 0.75);
    case 4:
        return CColorGL(0.75, 0.5, 0.75);
    case 5:
        return CColorGL(0.95, 0.95, 0.95);
    case 6:
        return CColorGL(1.0, 0.6, 0.6);
    case 9:
        return CColorGL(0.75, 0.95, 0.75);
    default: // 0, 7, 8 and unknown codes
        return CColorGL(0.85, 0.85, 0.85);
    }
}

// Darkens the colour in place by dividing its channels, so repeated calls compound. Blue is
// divided most and red least, which makes the tone warmer as it darkens. Only material 1 uses f,
// and unlisted codes leave the colour as it is.
void CBuildDrawGL::ShiftColor(CColorGL& color, unsigned material, double f) {
    double r = Cr(color), g = Cg(color), b = Cb(color);
    switch (material) {
    case 0:
    case 4:
    case 5:
        r /= 1.115;
        g /= 1.13;
        b /= 1.145;
        break;
    case 1:
        // With f = 0.5 red is divided by 1.0575, so 0.788 becomes 0.745; with f = 0 nothing
        // changes.
        r /= 1.0 + 0.115 * f;
        g /= 1.0 + 0.12 * f;
        b /= 1.0 + 0.125 * f;
        break;
    case 2:
    case 3:
    case 6:
    case 9:
        r /= 1.1105;
        g /= 1.111;
        b /= 1.1115;
        break;
    default:
        return;
    }
    color = CColorGL(r, g, b);
}

void CBuildDrawGL::DrawBuildingBeamStrip(const CGLPoly3D& lower, const CGLPoly3D& upper, unsigned material,
                                         double alpha) const {
    // The shorter outline sets the count, so unequal ones are not read past their end.
    const int n = std::min(lower.size(), upper.size());
    if (n < 1)
        return;
    CColorGL color;
    if (material == kMarkMaterial) {
        color = m_MarkColor;
        alpha = m_MarkColor.Alpha();
    } else {
        color = BeamStartColor(material);
    }
    // Only codes with a darkening rule grade the colour (7, 8 and others stay flat).
    const bool graded = material <= 9 && material != 7 && material != 8;
    const int step = MantleStep(n);
    glBegin(GL_QUAD_STRIP);
    for (int i = n - 1; i >= 0; --i) {
        Color4(color, alpha);
        Vertex(lower[i]);
        // The shift falls between the two vertices of a pair: the lower one keeps the old shade,
        // the upper one gets the darker, and the next pair starts from that darker shade.
        if (graded && i % step == 0) {
            ShiftColor(color, material, static_cast<double>(i) / n);
            Color4(color, alpha);
        }
        Vertex(upper[i]);
    }
    glEnd();
}

void CBuildDrawGL::DrawBuildingBeam(const CGLPoly3D& lower, const CGLPoly3D& upper, unsigned material,
                                    double alpha) const {
    DrawBuildingBeamStrip(lower, upper, material, alpha);
}

// Blended two-pass drawing: inner (back) faces first, then outer ones, so the
// far side of a transparent element shows through its near side.
template <class Draw> bool CBuildDrawGL::DrawMarkedTwoPass(Draw draw) const {
    // draw runs twice, so it must leave the matrix as it found it; the column painters do so with
    // their own push and pop.
    CCapabilitySave colorMaterial(GL_COLOR_MATERIAL);
    CCapabilitySave blend(GL_BLEND);
    CCapabilitySave cull(GL_CULL_FACE);
    // Lit faces ignore glColor unless colour material is on, and the column painters switch
    // lighting on inside draw.
    glEnable(GL_COLOR_MATERIAL);
    glEnable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glCullFace(GL_FRONT);
    draw();
    glCullFace(GL_BACK);
    draw();
    return true;
}

bool CBuildDrawGL::DrawBuildingBeam_Marked(const CGLPoly3D& lower, const CGLPoly3D& upper) const {
    return DrawMarkedTwoPass(
        [&] { DrawBuildingBeamStrip(lower, upper, kMarkMaterial, m_MarkColor.Alpha()); });
}

// Bit 0 of flags selects one shaded strip, and bit 2 then suppresses its vertices, so 5 draws
// nothing. Without bit 0 the mantle is separate quads in whatever colour is current.
void CBuildDrawGL::DrawEnvelope(unsigned flags, const CGLPoly3D& a, const CGLPoly3D& b,
                                unsigned material) const {
    const int n = std::min(a.size(), b.size());
    CColorGL color;
    color.SetMatColor(material);
    if (flags & 1U) {
        glBegin(GL_QUAD_STRIP);
        if ((flags & 4U) == 0 && n >= 1) {
            const int step = MantleStep(n);
            for (int i = n - 1; i >= 0; --i) {
                Color3(color);
                Vertex(a[i]);
                if (i % step == 0)
                    ShiftColor(color, material, static_cast<double>(i) / n);
                Color3(color);
                Vertex(b[i]);
            }
        }
        glEnd();
        return;
    }
    // n points make n - 1 quads; the mantle closes only if the outlines repeat their first point
    // at the end.
    for (int i = 0; i + 1 < n; ++i) {
        glBegin(GL_QUADS);
        Vertex(a[i]);
        Vertex(a[i + 1]);
        Vertex(b[i + 1]);
        Vertex(b[i]);
        glEnd();
    }
}

void CBuildDrawGL::DrawBeamMantel(const CGLPoly3D& a, const CGLPoly3D& b, const CColorGL& color,
                                  double alpha) const {
    const int n = std::min(a.size(), b.size());
    double r = Cr(color), g = Cg(color), bl = Cb(color);
    for (int i = 0; i + 1 < n; ++i) {
        glBegin(GL_POLYGON);
        glNormal3d(0.0, 0.0, 0.1);
        glColor4d(r, g, bl, alpha);
        Vertex(a[i]);
        Vertex(b[i]);
        Vertex(b[i + 1]);
        Vertex(a[i + 1]);
        glEnd();
        // The divisors accumulate from quad to quad. With n = 5 they start 1, 1.07, 1.14, so the
        // first two quads look alike, the third is divided by 1.07 and the fourth by about 1.22.
        const double k = 1.0 + 0.35 * static_cast<double>(i) / n;
        r /= k;
        g /= k;
        bl /= k;
    }
}

// Moves the origin to the axis start, turns local +z onto the axis and returns its length. It
// changes the current matrix, so the caller must push before and pop after.
double CBuildDrawGL::OrientOnAxis(const CGLLine3D& axis, double phi) {
    const GL_POINT3D& s = LineStart(axis);
    const GL_POINT3D& e = LineEnd(axis);
    const double dx = Px(e) - Px(s), dy = Py(e) - Py(s), dz = Pz(e) - Pz(s);
    const double h = std::sqrt(dx * dx + dz * dz);
    const double len = std::sqrt(h * h + dy * dy);
    double tilt = 0.0, turn = 0.0;
    if (len > 1e-6) {
        // An axis along +y gives a tilt of -90 degrees, and rotating +z by that about x yields +y.
        tilt = std::atan2(-dy / len, h / len);
        // Without an extent in x or z the turn is undefined; it stays 0, which also avoids
        // dividing by zero.
        if (h > 1e-6)
            turn = std::atan2(dx / h, dz / h);
    }
    glTranslated(Px(s), Py(s), Pz(s));
    if (std::fabs(phi) > 1e-6)
        glRotated(phi * kRadToDeg, 0.0, 0.0, 1.0);
    // GL applies the last rotation first: tilt, then turn, then phi about z. An axis along +x has
    // tilt 0 and turn 90, which carries +z to +x.
    glRotated(turn * kRadToDeg, 0.0, 1.0, 0.0);
    glRotated(tilt * kRadToDeg, 1.0, 0.0, 0.0);
    return len;
}

// Shared body of the column painters. For a round section b is the radius, and d and phi have no
// effect.
void CBuildDrawGL::DrawColumnSolid(bool round, double b, double d, const CGLLine3D& axis,
                                   const CColorGLt& color, double phi) const {
    Color4(color, color.Alpha());
    glPushMatrix();
    const double len = OrientOnAxis(axis, round ? 0.0 : phi);
    CCapabilitySave lighting(GL_LIGHTING);
    glEnable(GL_LIGHTING);
    SetLightingLocal();
    if (round)
        DrawSolidCylinder(b, len, true);
    else
        DrawBox(b, d, len);
    glPopMatrix();
}

void CBuildDrawGL::DrawCircleColumn(double radius, const CGLLine3D& axis, DWORD /*key*/,
                                    const CColorGLt& color) const {
    DrawColumnSolid(true, radius, 0.0, axis, color, 0.0);
}

void CBuildDrawGL::DrawRectColumnPhi(double b, double d, const CGLLine3D& axis, DWORD /*key*/,
                                     const CColorGLt& color, double phi) const {
    DrawColumnSolid(false, b, d, axis, color, phi);
}

void CBuildDrawGL::DrawRectColumn(double b, double d, const CGLLine3D& axis, DWORD key,
                                  const CColorGLt& color) const {
    DrawRectColumnPhi(b, d, axis, key, color, 0.0);
}

bool CBuildDrawGL::DrawCircleColumn_Marked(double radius, const CGLLine3D& axis, DWORD key) const {
    return DrawMarkedTwoPass([&] { DrawCircleColumn(radius, axis, key, m_MarkColor); });
}

bool CBuildDrawGL::DrawRectColumnPhi_Marked(double b, double d, const CGLLine3D& axis, DWORD key,
                                            double phi) const {
    return DrawMarkedTwoPass([&] { DrawRectColumnPhi(b, d, axis, key, m_MarkColor, phi); });
}

void CBuildDrawGL::DrawJoint(double radius, const CGLLine3D& axis, DWORD /*key*/, const COLOR_GL& color,
                             double alpha) const {
    glPushMatrix();
    const double len = OrientOnAxis(axis, 0.0);
    glColor4d(color.r, color.g, color.b, alpha);
    CCapabilitySave lighting(GL_LIGHTING);
    glEnable(GL_LIGHTING);
    SetLightingLocal();
    // gluCylinder draws no end caps, so the joint is an open tube. Without a quadric nothing is
    // drawn, but the matrix is still popped.
    if (GLUquadric* q = SharedQuadric())
        gluCylinder(q, radius, radius, len, 24, 1);
    glPopMatrix();
}

void CBuildDrawGL::DrawGLPoly(int mode, const CGLPoly3D& poly, const CGLPoint3D& /*point*/) const {
    // An empty polygon has no first point to close with.
    if (poly.size() < 1)
        return;
    GLenum prim = GL_LINE_LOOP;
    switch (mode) {
    case 1:
        prim = GL_POLYGON;
        break;
    case 2:
        prim = GL_QUADS;
        break;
    case 3:
        prim = GL_TRIANGLES;
        break;
    case 4:
        prim = GL_TRIANGLE_FAN;
        break;
    default:
        break;
    }
    glBegin(prim);
    for (int i = 0; i < poly.size(); ++i)
        Vertex(poly[i]);
    // The first point is sent again in every mode. With four points and GL_QUADS that makes five
    // vertices, and GL drops the incomplete fifth; a fan or loop only gains a degenerate piece.
    Vertex(poly[0]);
    glEnd();
}

void CBuildDrawGL::DrawPolyGL(const CColorGL& color, const CGLPoly3D& poly) const {
    Color3(color);
    glBegin(GL_LINE_STRIP);
    for (int i = 0; i < poly.size(); ++i)
        Vertex(poly[i]);
    glEnd();
}

// One flat colour per pier, the same as BeamStartColor gives except for code 1, which shares the
// pale green of code 9.
void CBuildDrawGL::DrawPierEnvelope(unsigned /*flags*/, const CGLPoly3D& a, const CGLPoly3D& b,
                                    unsigned material) const {
    switch (material) {
    case 1:
    case 9:
        glColor3d(0.75, 0.95, 0.75);
        break;
    case 2:
        glColor3d(0.5, 0.5, 0.925);
        break;
    case 3:
        glColor3d(1.0, 1.0, 0.75);
        break;
    case 4:
        glColor3d(0.75, 0.5, 0.75);
        break;
    case 5:
        glColor3d(0.95, 0.95, 0.95);
        break;
    case 6:
        glColor3d(1.0, 0.6, 0.6);
        break;
    default:
        glColor3d(0.85, 0.85, 0.85);
        break;
    }
    const int n = std::min(a.size(), b.size());
    glBegin(GL_QUAD_STRIP);
    for (int i = 0; i < n; ++i) {
        Vertex(a[i]);
        Vertex(b[i]);
    }
    glEnd();
}

void CBuildDrawGL::DrawPlain(unsigned /*flags*/, const CGLPoly3D& poly) const {
    glColor3d(0.5, 0.5, 0.5);
    glBegin(GL_QUADS);
    // Each group of four points is a quad, and an incomplete last group is skipped: 10 points give
    // two quads.
    for (int i = 0; i + 3 < poly.size(); i += 4) {
        Vertex(poly[i]);
        Vertex(poly[i + 1]);
        Vertex(poly[i + 2]);
        Vertex(poly[i + 3]);
    }
    glEnd();
}

void CBuildDrawGL::DrawKoordAxis(unsigned fontListBase, const CGLRect3D& box) const {
    // The cross scales with the longest side of the box: 10 by 6 by 3 gives 0.33.
    const double side = std::max({box.xmax - box.xmin, box.ymax - box.ymin, box.zmax - box.zmin});
    DrawAxisCross(0.033 * side, m_TextScale, fontListBase);
}
