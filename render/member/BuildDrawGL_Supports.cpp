// Support symbols of member views and buildings.
//
// A support is drawn direction by direction (x, y, z). In each direction it
// shows, on the side given by the direction code and pointing away from the
// node:
//   - a translational spring (Fx, Fy, Fz > 0): a helix tube between two rods
//     with hinge spheres and a small anchor box;
//   - a rotational spring (Phix, Phiy, Phiz > 0): a flat spiral round the
//     direction's axis with an arm to an anchor box;
//   - otherwise, for a fixed translation (-1), a rod ending at the node on a
//     disk (rotation free) or a plate (rotation fixed); for a fixed rotation
//     alone, a rod interrupted by a gap on a plate.
// Every symbol is built in a local frame whose -z axis points from the node
// to the side of the symbol.
//
// Measures of base size v: k = 3.125 v / 0.3325, rod radius rr = 0.0075 k,
// plate p = 0.1 k * 1.35, rod length L = (0.075 k + rr + 0.15 k + 0.1 k) *
// 0.65 - rr; springs of size S = 3.125 v use k' = S / 0.3575, a coil radius of
// 0.08 k', 3.5 turns rising 0.75 coil radii each, the spiral 2.5 turns.

#include "render/BuildDrawGL.h"
#include "render/FreeOutlines.h"

#include "member/EntryData.h"
#include "member/ProfilGeo.h"
#include "model/GLCrossGeo.h"
#include "model/GLSupport.h"
#include "render/Quadrics.h"
#include "render/RenderGeom.h"

#include <GL/gl.h>
#include <GL/gle.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace korvane_render;

namespace {

// The support codes are doubles from the file or the host: truncated toward
// zero as before, but a value beyond int's range saturates and NaN counts as
// 0 (free), instead of a conversion whose result is undefined.
int TruncatedToInt(double v) {
    if (std::isnan(v))
        return 0;
    if (v >= 2147483647.0)
        return 2147483647;
    if (v <= -2147483648.0)
        return -2147483647 - 1;
    return static_cast<int>(v);
}

constexpr double kTinySize = 1.1754943508222875e-38;
// Base size of the symbols from the renderer's support size.
constexpr double kSymbolFactor = 0.7 * 1.35 * 0.7;

// How finely the curved parts are divided. At full division (the member
// views, and building symbols large on the screen) GLE draws the coils with
// 16 sides and 16 pieces a turn, spheres have 12 slices and stacks, rods 24
// or 12 slices. A building's symbols are mostly a few pixels large, their
// tubes thinner than a pixel; divided as finely, they cost more than the
// whole building. So below full division the coils are drawn here with
// 'turnPieces' pieces a turn and a few sides (see
// CBuildDrawGL::SupportSymbolSides), and the spheres and rods coarser.
struct Detail {
    bool full;
    int turnPieces;
    int tubeSides;
    int sphereSlices;
    int rodSlices;
    int armSlices;
};
constexpr int kFullSides = 16;
// The coil of a symbol is divided into at most this many pieces a turn
// below full division.
constexpr int kCoarsePieces[] = {4, 6, 8, 12, 16};

Detail DetailOf(int turnPieces) {
    if (turnPieces > kCoarsePieces[4] || turnPieces <= 0)
        return Detail{true, kFullSides, kFullSides, 12, 24, 12};
    const int round = turnPieces <= 8 ? 4 : 6;
    return Detail{false, turnPieces, turnPieces <= 12 ? 4 : 6, round, round, round};
}

struct Measures {
    double k, rr, p, L;
    explicit Measures(double v)
        : k(v * 3.125 / 0.3325), rr(0.0075 * k), p(0.1 * k * 1.35),
          L((0.075 * k + rr + 0.15 * k + 0.1 * k) * 0.65 - rr) {}
};

// Turns local -z towards the side of a direction code: -1 -x, 1 +x, 2 +y,
// -2 -y; 3 (and anything else) leaves it pointing down.
void TurnTowards(int direction) {
    switch (direction) {
    case -1:
        glRotated(90.0, 0.0, 1.0, 0.0);
        break;
    case 1:
        glRotated(-90.0, 0.0, 1.0, 0.0);
        break;
    case 2:
        glRotated(90.0, 1.0, 0.0, 0.0);
        break;
    case -2:
        glRotated(-90.0, 1.0, 0.0, 0.0);
        break;
    default:
        break;
    }
}

// Open GLU cylinder of the radius along local z from z0 down to z0 - length.
void RodDown(const Detail& d, double z0, double length, double radius) {
    GLUquadric* q = SharedQuadric();
    if (q == nullptr || length <= 0.0)
        return;
    glPushMatrix();
    glTranslated(0.0, 0.0, z0 - length);
    gluCylinder(q, radius, radius, length, d.rodSlices, 1);
    glPopMatrix();
}

// Rod from the local point (x0, 0, z) to (x1, 0, z), along local x.
void RodAlongX(const Detail& d, double x0, double x1, double z, double radius) {
    GLUquadric* q = SharedQuadric();
    if (q == nullptr || x1 == x0)
        return;
    glPushMatrix();
    glTranslated(x0, 0.0, z);
    glRotated(x1 > x0 ? 90.0 : -90.0, 0.0, 1.0, 0.0);
    gluCylinder(q, radius, radius, std::fabs(x1 - x0), d.armSlices, 1);
    glPopMatrix();
}

void Sphere(const Detail& d, double x, double z, double radius) {
    GLUquadric* q = SharedQuadric();
    if (q == nullptr)
        return;
    glPushMatrix();
    glTranslated(x, 0.0, z);
    gluSphere(q, radius, d.sphereSlices, std::max(3, d.sphereSlices));
    glPopMatrix();
}

// Box p x p x h whose top face is at local z0, centred on the axis.
void PlateBelow(double z0, double p, double h) {
    glPushMatrix();
    glTranslated(0.0, 0.0, z0 - h);
    DrawBox(p, p, h);
    glPopMatrix();
}

// GLE keeps its join style and side count in a context of its own, which
// must be set before the first extrusion (gleHelicoid crashes otherwise).
// Set every time: it is cheap, and nothing else may have left it as wanted.
void PrepareGle(int sides) {
    gleSetJoinStyle(TUBE_JN_ROUND | TUBE_JN_CAP | TUBE_NORM_PATH_EDGE);
    gleSetNumSides(sides);
}

// The tube of HelixTube below full division: rings of d.tubeSides points
// round the path, d.turnPieces pieces a turn, capped at both ends, the path
// and its direction as GLE's (from +x, counter-clockwise about +z).
void CoarseHelixTube(const Detail& d, double tubeRadius, double startRadius, double radiusPerTurn,
                     double startZ, double risePerTurn, double turns) {
    constexpr double kTwoPi = 6.283185307179586;
    const int pieces = std::max(2, static_cast<int>(std::ceil(turns * d.turnPieces)));
    const int sides = std::max(3, d.tubeSides);
    struct Ring {
        double c[3];
        double n[3];
        double b[3];
        double t[3];
    };
    std::vector<Ring> rings(static_cast<std::size_t>(pieces) + 1);
    auto at = [&](double turn, double out[3]) {
        const double r = startRadius + radiusPerTurn * turn;
        out[0] = r * std::cos(kTwoPi * turn);
        out[1] = r * std::sin(kTwoPi * turn);
        out[2] = startZ + risePerTurn * turn;
    };
    auto unit = [](double v[3]) {
        const double l = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
        if (l > 0.0)
            for (int i = 0; i < 3; ++i)
                v[i] /= l;
    };
    for (int i = 0; i <= pieces; ++i) {
        Ring& g = rings[static_cast<std::size_t>(i)];
        const double turn = turns * i / pieces;
        at(turn, g.c);
        double a[3], b[3];
        at(turn - 1e-4, a);
        at(turn + 1e-4, b);
        for (int k = 0; k < 3; ++k)
            g.t[k] = b[k] - a[k];
        unit(g.t);
        // Across the path: +z made square to the tangent, then the third axis.
        const double up = g.t[2];
        g.n[0] = -up * g.t[0];
        g.n[1] = -up * g.t[1];
        g.n[2] = 1.0 - up * g.t[2];
        unit(g.n);
        g.b[0] = g.t[1] * g.n[2] - g.t[2] * g.n[1];
        g.b[1] = g.t[2] * g.n[0] - g.t[0] * g.n[2];
        g.b[2] = g.t[0] * g.n[1] - g.t[1] * g.n[0];
    }
    auto point = [&](const Ring& g, int k, bool normal) {
        const double phi = kTwoPi * k / sides;
        const double cs = std::cos(phi), sn = std::sin(phi);
        const double o[3] = {cs * g.n[0] + sn * g.b[0], cs * g.n[1] + sn * g.b[1], cs * g.n[2] + sn * g.b[2]};
        if (normal)
            glNormal3dv(o);
        glVertex3d(g.c[0] + tubeRadius * o[0], g.c[1] + tubeRadius * o[1], g.c[2] + tubeRadius * o[2]);
    };
    for (int i = 0; i < pieces; ++i) {
        glBegin(GL_QUAD_STRIP);
        for (int k = 0; k <= sides; ++k) {
            point(rings[static_cast<std::size_t>(i) + 1], k, true);
            point(rings[static_cast<std::size_t>(i)], k, true);
        }
        glEnd();
    }
    for (const int end : {0, pieces}) {
        const Ring& g = rings[static_cast<std::size_t>(end)];
        const double s = end == 0 ? -1.0 : 1.0;
        glNormal3d(s * g.t[0], s * g.t[1], s * g.t[2]);
        glBegin(GL_POLYGON);
        for (int k = 0; k < sides; ++k)
            point(g, end == 0 ? sides - k : k, false);
        glEnd();
    }
}

// Helix (or, with rise 0, flat spiral) tube round local z.
void HelixTube(const Detail& d, double tubeRadius, double startRadius, double radiusPerTurn, double startZ,
               double risePerTurn, double turns) {
    if (!d.full) {
        CoarseHelixTube(d, tubeRadius, startRadius, radiusPerTurn, startZ, risePerTurn, turns);
        return;
    }
    PrepareGle(d.tubeSides);
    gleHelicoid(tubeRadius, startRadius, radiusPerTurn, startZ, risePerTurn, nullptr, nullptr, 0.0,
                360.0 * turns);
}

// Where the springs of one direction sit along local -z, in units of k'
// (k' = S / 0.3575): the rotational spring's spiral a little beyond the node
// (clear of the member's section); a translational spring's coil starts after
// a rod, further out when a spiral shares that rod.
constexpr double kSpiralLevel = 0.1;
constexpr double kCoilStart = 0.075;
constexpr double kCoilStartBelowSpiral = 0.16;

// The translational spring of size S at the origin of the local frame; its
// coil starts at 'top' below the node.
void DrawTranslationalSpring(const Detail& d, double size, double top) {
    const double k = size / 0.3325;  // same rods as the rigid symbols
    const double kk = size / 0.3575; // k' of the coil
    const double rr = 0.0075 * k;
    const double coil = 0.08 * kk;
    const double rise = 0.75 * coil;
    const double turns = 3.5;
    const double height = rise * turns;
    const double bottom = 0.05 * kk; // rod from the coil to the anchor
    const double hinge = 1.6 * rr;
    const double anchor = 0.1 * kk * 1.35 * 0.6;

    Sphere(d, 0.0, 0.0, hinge);
    RodDown(d, 0.0, top, rr);
    // The coil starts at angle 0 (+x) and ends half a turn later (-x).
    RodAlongX(d, 0.0, coil, -top, rr);
    HelixTube(d, rr, coil, 0.0, -top, -rise, turns);
    const double zEnd = -top - height;
    RodAlongX(d, -coil, 0.0, zEnd, rr);
    RodDown(d, zEnd, bottom, rr);
    Sphere(d, 0.0, zEnd - bottom, hinge);
    PlateBelow(zEnd - bottom - hinge, anchor, rr);
}

// The rotational spring of size S at the origin of the local frame: a flat
// spiral round the axis, its outer end held by an arm that runs sideways to
// an anchor box, so it stays clear of a translational spring's coil.
void DrawRotationalSpring(const Detail& d, double size, bool withRod) {
    const double k = size / 0.3325;
    const double kk = size / 0.3575;
    const double rr = 0.0075 * k;
    const double level = -kSpiralLevel * kk;
    const double inner = 2.0 * rr;
    const double outer = 0.06 * kk;
    const double turns = 2.5;
    const double arm = 0.1 * kk;
    const double p = 0.1 * kk * 1.35 * 0.6;

    if (withRod)
        RodDown(d, 0.0, -level, rr);
    Sphere(d, 0.0, level, inner);
    HelixTube(d, 0.7 * rr, inner, (outer - inner) / turns, level, 0.0, turns);
    // 2.5 turns from +x end on -x.
    RodAlongX(d, -outer, -outer - arm, level, rr);
    glPushMatrix();
    glTranslated(-outer - arm - rr, 0.0, level - p / 2.0);
    DrawBox(2.0 * rr, p, p);
    glPopMatrix();
}

bool DrawSupportSymbol(const CGLSupport& support, double v, bool flag, const Detail& d) {
    if (!(v > kTinySize))
        return false;
    const Measures m(v);
    const CGLPoint3D& at = support.Pt1();
    const double t[3] = {support.Fx(), support.Fy(), support.Fz()};
    const double r[3] = {support.Phix(), support.Phiy(), support.Phiz()};
    const int direction[3] = {-1, flag ? -2 : 2, 3};
    for (int i = 0; i < 3; ++i) {
        bool spring = false;
        if (t[i] > 0.0 || r[i] > 0.0) {
            glPushMatrix();
            glTranslated(at.x, at.y, at.z);
            TurnTowards(direction[i]);
            if (t[i] > 0.0) {
                const double kk = 3.125 * v / 0.3575;
                DrawTranslationalSpring(d, 3.125 * v, (r[i] > 0.0 ? kCoilStartBelowSpiral : kCoilStart) * kk);
                spring = true;
            }
            if (r[i] > 0.0) {
                DrawRotationalSpring(d, 3.125 * v, !spring);
                spring = true;
            }
            glPopMatrix();
        }
        if (spring)
            continue;
        const int ti = TruncatedToInt(t[i]);
        const int ri = TruncatedToInt(r[i]);
        glPushMatrix();
        glTranslated(at.x, at.y, at.z);
        TurnTowards(direction[i]);
        if (ti != 0) {
            RodDown(d, 0.0, m.L, m.rr);
            if (ri == 0) {
                const double h = ti == -1 ? 1.25 * m.rr : m.rr;
                glPushMatrix();
                glTranslated(0.0, 0.0, -m.L - h);
                DrawSolidCylinder(m.p / 2.0, h, true);
                glPopMatrix();
            } else if (ri == -1) {
                PlateBelow(-m.L, m.p, m.rr);
            }
        } else if (ri == -1) {
            // Rotation fixed only: the rod is broken, so it passes no force.
            const double gap = 0.2 * m.L;
            const double piece = (m.L - gap) / 2.0;
            RodDown(d, 0.0, piece, m.rr);
            RodDown(d, -piece - gap, piece, m.rr);
            PlateBelow(-m.L, m.p, m.rr);
        }
        glPopMatrix();
    }
    return true;
}

} // namespace

double CBuildDrawGL::SupportSymbolReach(double size) {
    const double v = size * kSymbolFactor;
    if (!(v > kTinySize))
        return 0.0;
    const Measures m(v);
    // Rigid rod on a disk or plate.
    double reach = std::max(m.L + 2.25 * m.rr, m.p / 2.0);
    // Springs of size S = 3.125 v: the coil below the spiral, hinges and the
    // anchor plate along the direction; the spiral's arm and anchor box across.
    const double S = 3.125 * v;
    const double k = S / 0.3325;
    const double kk = S / 0.3575;
    const double rr = 0.0075 * k;
    const double coilRun = kCoilStartBelowSpiral * kk + 0.75 * 0.08 * kk * 3.5 + 0.05 * kk + 3.2 * rr + rr;
    const double spiralRun = kSpiralLevel * kk + 0.1 * kk * 1.35 * 0.6;
    const double across = 0.06 * kk + 0.1 * kk + 3.0 * rr;
    return std::max({reach, coilRun, spiralRun, across});
}

bool CBuildDrawGL::DrawSupport3(const CGLSupport& support, double size, bool flag) const {
    if (!(size > kTinySize))
        return false;
    return DrawSupportSymbol(support, size, flag, DetailOf(0));
}

namespace {

// The symbols are small, thin and face every way: lit by the view's lights
// alone, most of their faces get only the ambient part and come out near
// black. A brighter ambient for the symbols keeps their grey; the light
// model's ambient is put back at the end.
class CSymbolAmbient {
public:
    CSymbolAmbient() {
        glGetFloatv(GL_LIGHT_MODEL_AMBIENT, m_previous);
        const GLfloat ambient[4] = {0.6f, 0.6f, 0.6f, 1.0f};
        glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
    }
    ~CSymbolAmbient() { glLightModelfv(GL_LIGHT_MODEL_AMBIENT, m_previous); }
    CSymbolAmbient(const CSymbolAmbient&) = delete;
    CSymbolAmbient& operator=(const CSymbolAmbient&) = delete;

private:
    GLfloat m_previous[4] = {0.2f, 0.2f, 0.2f, 1.0f};
};

// The supports of member data; onlyShown leaves out those whose node is
// missing or hidden by the filter.
bool DrawMemberSupports(const CEntryData& data, double supportSize, bool lighting, bool onlyShown) {
    const std::vector<CGLSupport>& supports = data.VecSupports();
    if (supports.empty())
        return false;
    const double size = supportSize * kSymbolFactor;
    glColor3d(0.65, 0.65, 0.7);
    // The Lighting switch decides, as for every other lit solid.
    if (lighting)
        glEnable(GL_LIGHTING);
    const CSymbolAmbient ambient;
    for (std::size_t i = 0; i < supports.size(); ++i)
        if (!onlyShown || data.IsSupportVisible(static_cast<int>(i)))
            DrawSupportSymbol(supports[i], size, false, DetailOf(0));
    return true;
}

} // namespace

bool CBuildDrawGL::DrawSupport(const CEntryData& data) const {
    return DrawMemberSupports(data, m_SupportSize, m_State.Lighting(), true);
}

bool CBuildDrawGL::DrawSupportStd(const CEntryData& data) const {
    return DrawMemberSupports(data, m_SupportSize, m_State.Lighting(), false);
}

namespace {

// Screen pixels per model unit at a point, for the current modelview,
// projection and viewport (0 where the point lies behind the eye).
class CPixelScale {
public:
    CPixelScale() {
        glGetDoublev(GL_MODELVIEW_MATRIX, m_mv);
        glGetDoublev(GL_PROJECTION_MATRIX, m_p);
        GLint vp[4] = {0, 0, 0, 0};
        glGetIntegerv(GL_VIEWPORT, vp);
        m_halfW = vp[2] / 2.0;
        m_halfH = vp[3] / 2.0;
        // The modelview's own scale (the view zooms by scaling).
        m_scale = std::cbrt(std::fabs(m_mv[0] * (m_mv[5] * m_mv[10] - m_mv[6] * m_mv[9]) -
                                      m_mv[4] * (m_mv[1] * m_mv[10] - m_mv[2] * m_mv[9]) +
                                      m_mv[8] * (m_mv[1] * m_mv[6] - m_mv[2] * m_mv[5])));
    }
    double At(const CGLPoint3D& p) const {
        const double e[3] = {m_mv[0] * p.x + m_mv[4] * p.y + m_mv[8] * p.z + m_mv[12],
                             m_mv[1] * p.x + m_mv[5] * p.y + m_mv[9] * p.z + m_mv[13],
                             m_mv[2] * p.x + m_mv[6] * p.y + m_mv[10] * p.z + m_mv[14]};
        const double w = m_p[3] * e[0] + m_p[7] * e[1] + m_p[11] * e[2] + m_p[15];
        if (!(w > 0.0))
            return 0.0;
        return m_scale * std::max(std::fabs(m_p[0]) * m_halfW, std::fabs(m_p[5]) * m_halfH) / w;
    }

private:
    double m_mv[16] = {};
    double m_p[16] = {};
    double m_halfW = 0.0;
    double m_halfH = 0.0;
    double m_scale = 1.0;
};

} // namespace

int CBuildDrawGL::SupportSymbolDivision(const std::vector<CGLSupport>& supports) const {
    const double v = m_SupportSize * kSymbolFactor;
    if (!(v > kTinySize) || supports.empty())
        return 0;
    const CPixelScale scale;
    double pixels = 0.0;
    for (const CGLSupport& s : supports) {
        pixels = std::max(pixels, scale.At(s.Pt1()));
        if (s.Ctrl() != 0)
            pixels = std::max(pixels, scale.At(s.Pt2()));
    }
    if (!std::isfinite(pixels))
        return 0;
    // The coil's radius on the screen; its circumference in pieces of about
    // three pixels (the tube itself is thinner than a tenth of the coil),
    // rounded up to one of a few divisions, so the list of the
    // symbols is made anew only when the view changes a lot.
    const double coil = 0.08 * 3.125 * v / 0.3575 * pixels;
    const double pieces = 2.0 * 3.14159 * coil / 3.0;
    for (const int p : kCoarsePieces)
        if (pieces <= p)
            return p;
    return 0;
}

bool CBuildDrawGL::DrawSupport(const std::vector<CGLSupport>& supports) const {
    if (supports.empty())
        return false;
    const double size = m_SupportSize * kSymbolFactor;
    const Detail detail = DetailOf(SupportSymbolDivision(supports));
    glColor3d(0.65, 0.65, 0.7);
    SetMaterialAndLightingFra();
    const CSymbolAmbient ambient;
    for (const CGLSupport& support : supports) {
        DrawSupportSymbol(support, size, true, detail);
        if (support.Ctrl() != 0) {
            CGLSupport other = support;
            other.SetPt1(support.Pt2());
            DrawSupportSymbol(other, size, true, detail);
        }
    }
    // Two-point supports: a flat bar joins the two symbols.
    const CProfilGeo profiles(CurrentFreeOutlines());
    for (const CGLSupport& support : supports) {
        if (support.Ctrl() == 0)
            continue;
        CGLCrossGeo bar;
        bar.SetType(50);
        bar.SetP(0, 1.75 * m_SupportSize);
        bar.SetP(1, 0.07 * m_SupportSize);
        CGLPoly3D a, b;
        if (profiles.GenerBeamCrossPolys(0, CGLLine3D(support.Pt1(), support.Pt2()), bar, bar, 0.0, a, b) !=
            0)
            DrawBeamMantel(a, b, CColorGL(1.35, 1.55, 2.05), 0.0);
    }
    return true;
}
