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
void RodDown(double z0, double length, double radius) {
    GLUquadric* q = SharedQuadric();
    if (q == nullptr || length <= 0.0)
        return;
    glPushMatrix();
    glTranslated(0.0, 0.0, z0 - length);
    gluCylinder(q, radius, radius, length, 24, 1);
    glPopMatrix();
}

// Rod from the local point (x0, 0, z) to (x1, 0, z), along local x.
void RodAlongX(double x0, double x1, double z, double radius) {
    GLUquadric* q = SharedQuadric();
    if (q == nullptr || x1 == x0)
        return;
    glPushMatrix();
    glTranslated(x0, 0.0, z);
    glRotated(x1 > x0 ? 90.0 : -90.0, 0.0, 1.0, 0.0);
    gluCylinder(q, radius, radius, std::fabs(x1 - x0), 12, 1);
    glPopMatrix();
}

void Sphere(double x, double z, double radius) {
    GLUquadric* q = SharedQuadric();
    if (q == nullptr)
        return;
    glPushMatrix();
    glTranslated(x, 0.0, z);
    gluSphere(q, radius, 12, 12);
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
void PrepareGle() {
    gleSetJoinStyle(TUBE_JN_ROUND | TUBE_JN_CAP | TUBE_NORM_PATH_EDGE);
    gleSetNumSides(16);
}

// Helix (or, with rise 0, flat spiral) tube round local z.
void HelixTube(double tubeRadius, double startRadius, double radiusPerTurn, double startZ, double risePerTurn,
               double turns) {
    PrepareGle();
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
void DrawTranslationalSpring(double size, double top) {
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

    Sphere(0.0, 0.0, hinge);
    RodDown(0.0, top, rr);
    // The coil starts at angle 0 (+x) and ends half a turn later (-x).
    RodAlongX(0.0, coil, -top, rr);
    HelixTube(rr, coil, 0.0, -top, -rise, turns);
    const double zEnd = -top - height;
    RodAlongX(-coil, 0.0, zEnd, rr);
    RodDown(zEnd, bottom, rr);
    Sphere(0.0, zEnd - bottom, hinge);
    PlateBelow(zEnd - bottom - hinge, anchor, rr);
}

// The rotational spring of size S at the origin of the local frame: a flat
// spiral round the axis, its outer end held by an arm that runs sideways to
// an anchor box, so it stays clear of a translational spring's coil.
void DrawRotationalSpring(double size, bool withRod) {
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
        RodDown(0.0, -level, rr);
    Sphere(0.0, level, inner);
    HelixTube(0.7 * rr, inner, (outer - inner) / turns, level, 0.0, turns);
    // 2.5 turns from +x end on -x.
    RodAlongX(-outer, -outer - arm, level, rr);
    glPushMatrix();
    glTranslated(-outer - arm - rr, 0.0, level - p / 2.0);
    DrawBox(2.0 * rr, p, p);
    glPopMatrix();
}

bool DrawSupportSymbol(const CGLSupport& support, double v, bool flag) {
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
                DrawTranslationalSpring(3.125 * v, (r[i] > 0.0 ? kCoilStartBelowSpiral : kCoilStart) * kk);
                spring = true;
            }
            if (r[i] > 0.0) {
                DrawRotationalSpring(3.125 * v, !spring);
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
            RodDown(0.0, m.L, m.rr);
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
            RodDown(0.0, piece, m.rr);
            RodDown(-piece - gap, piece, m.rr);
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
    return DrawSupportSymbol(support, size, flag);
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
            DrawSupportSymbol(supports[i], size, false);
    return true;
}

} // namespace

bool CBuildDrawGL::DrawSupport(const CEntryData& data) const {
    return DrawMemberSupports(data, m_SupportSize, m_State.Lighting(), true);
}

bool CBuildDrawGL::DrawSupportStd(const CEntryData& data) const {
    return DrawMemberSupports(data, m_SupportSize, m_State.Lighting(), false);
}

bool CBuildDrawGL::DrawSupport(const std::vector<CGLSupport>& supports) const {
    if (supports.empty())
        return false;
    const double size = m_SupportSize * kSymbolFactor;
    glColor3d(0.65, 0.65, 0.7);
    SetMaterialAndLightingFra();
    const CSymbolAmbient ambient;
    for (const CGLSupport& support : supports) {
        DrawSupport3(support, size, true);
        if (support.Ctrl() != 0) {
            CGLSupport other = support;
            other.SetPt1(support.Pt2());
            DrawSupport3(other, size, true);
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
