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
#include <cstring>
#include <map>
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
// whole building. So below full division the coils have 'turnPieces' pieces
// a turn and a few sides (see CBuildDrawGL::SupportSymbolDivision), and the
// spheres and rods are coarser.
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

// Where the pieces of a symbol go. CGlPieces draws them with GL, GLU and GLE
// in the current transformation (full division). CMeshPieces collects them
// as triangles in the symbol's own frame (below full division) and draws
// them as one primitive: a symbol is some two hundred small pieces between
// matrix calls, and each of them costs the software rasteriser, directly or
// in a display list, more than its few vertices do.
class CPieces {
public:
    virtual ~CPieces() = default;
    virtual void Push() = 0;
    virtual void Pop() = 0;
    virtual void Translate(double x, double y, double z) = 0;
    virtual void Rotate(double degrees, double x, double y, double z) = 0;
    // Open tube of the radius along local +z from 0 to length (as gluCylinder).
    virtual void Tube(double radius, double length, int slices) = 0;
    // Sphere at the origin (as gluSphere with slices and max(3, slices) stacks).
    virtual void Ball(double radius, int slices) = 0;
    // Box b x d x h on the plane z = 0 (as DrawBox).
    virtual void Box(double b, double d, double h) = 0;
    // Tube of the radius and height along +z, closed by disks at both ends
    // (as DrawSolidCylinder).
    virtual void ClosedTube(double radius, double height, int slices) = 0;
    // Helix (or, with rise 0, flat spiral) tube round local z, starting at +x
    // and turning counter-clockwise about +z.
    virtual void Helix(const Detail& d, double tubeRadius, double startRadius, double radiusPerTurn,
                       double startZ, double risePerTurn, double turns) = 0;
};

// GLE keeps its join style and side count in a context of its own, which
// must be set before the first extrusion (gleHelicoid crashes otherwise).
// Set every time: it is cheap, and nothing else may have left it as wanted.
void PrepareGle(int sides) {
    gleSetJoinStyle(TUBE_JN_ROUND | TUBE_JN_CAP | TUBE_NORM_PATH_EDGE);
    gleSetNumSides(sides);
}

class CGlPieces final : public CPieces {
public:
    void Push() override { glPushMatrix(); }
    void Pop() override { glPopMatrix(); }
    void Translate(double x, double y, double z) override { glTranslated(x, y, z); }
    void Rotate(double degrees, double x, double y, double z) override { glRotated(degrees, x, y, z); }
    void Tube(double radius, double length, int slices) override {
        if (GLUquadric* q = SharedQuadric())
            gluCylinder(q, radius, radius, length, slices, 1);
    }
    void Ball(double radius, int slices) override {
        if (GLUquadric* q = SharedQuadric())
            gluSphere(q, radius, slices, std::max(3, slices));
    }
    void Box(double b, double d, double h) override { DrawBox(b, d, h); }
    void ClosedTube(double radius, double height, int) override { DrawSolidCylinder(radius, height, true); }
    void Helix(const Detail& d, double tubeRadius, double startRadius, double radiusPerTurn, double startZ,
               double risePerTurn, double turns) override {
        PrepareGle(d.tubeSides);
        gleHelicoid(tubeRadius, startRadius, radiusPerTurn, startZ, risePerTurn, nullptr, nullptr, 0.0,
                    360.0 * turns);
    }
};

constexpr double kTwoPi = 6.283185307179586;

// Triangles with their normals in the frame the symbol was begun in.
class CMeshPieces final : public CPieces {
public:
    // Normal and vertex of each corner, three corners a triangle.
    std::vector<float> corners;

    CMeshPieces() {
        m_stack.push_back(Frame{});
        corners.reserve(8192); // a coarse symbol of six springs needs a few times that
    }
    void Push() override { m_stack.push_back(m_stack.back()); }
    void Pop() override {
        if (m_stack.size() > 1)
            m_stack.pop_back();
    }
    void Translate(double x, double y, double z) override {
        Frame& f = m_stack.back();
        for (int i = 0; i < 3; ++i)
            f.t[i] += f.r[i][0] * x + f.r[i][1] * y + f.r[i][2] * z;
    }
    void Rotate(double degrees, double x, double y, double z) override {
        const double l = std::sqrt(x * x + y * y + z * z);
        if (!(l > 0.0))
            return;
        x /= l;
        y /= l;
        z /= l;
        const double a = degrees * kTwoPi / 360.0;
        const double c = std::cos(a), s = std::sin(a), C = 1.0 - c;
        const double q[3][3] = {{x * x * C + c, x * y * C - z * s, x * z * C + y * s},
                                {y * x * C + z * s, y * y * C + c, y * z * C - x * s},
                                {z * x * C - y * s, z * y * C + x * s, z * z * C + c}};
        Frame& f = m_stack.back();
        double r[3][3];
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                r[i][j] = f.r[i][0] * q[0][j] + f.r[i][1] * q[1][j] + f.r[i][2] * q[2][j];
        std::memcpy(f.r, r, sizeof r);
    }
    void Tube(double radius, double length, int slices) override {
        slices = std::max(3, slices);
        for (int k = 0; k < slices; ++k) {
            const double a0 = kTwoPi * k / slices, a1 = kTwoPi * (k + 1) / slices;
            const V n0{std::sin(a0), std::cos(a0), 0.0}, n1{std::sin(a1), std::cos(a1), 0.0};
            const V p00{radius * n0.x, radius * n0.y, 0.0}, p10{radius * n1.x, radius * n1.y, 0.0};
            const V p01{p00.x, p00.y, length}, p11{p10.x, p10.y, length};
            Quad({n0, p00}, {n1, p10}, {n1, p11}, {n0, p01});
        }
    }
    void Ball(double radius, int slices) override {
        slices = std::max(3, slices);
        const int stacks = std::max(3, slices);
        auto corner = [&](int i, int k) {
            const double t = kTwoPi / 2.0 * i / stacks, a = kTwoPi * k / slices;
            const V n{std::sin(t) * std::sin(a), std::sin(t) * std::cos(a), std::cos(t)};
            return C{n, {radius * n.x, radius * n.y, radius * n.z}};
        };
        for (int i = 0; i < stacks; ++i)
            for (int k = 0; k < slices; ++k)
                Quad(corner(i, k), corner(i + 1, k), corner(i + 1, k + 1), corner(i, k + 1));
    }
    void Box(double b, double d, double h) override {
        double p[8][3];
        BoxCorners(b, d, h, p);
        auto corner = [&](const BoxFace& f, int i) {
            const double* q = p[f.v[i]];
            return C{{f.nx, f.ny, f.nz}, {q[0], q[1], q[2]}};
        };
        for (const BoxFace& f : kBoxFaces)
            Quad(corner(f, 0), corner(f, 1), corner(f, 2), corner(f, 3));
    }
    void ClosedTube(double radius, double height, int slices) override {
        slices = std::max(3, slices);
        Tube(radius, height, slices);
        for (const double z : {0.0, height}) {
            const V n{0.0, 0.0, z == 0.0 ? -1.0 : 1.0};
            for (int k = 0; k < slices; ++k) {
                const double a0 = kTwoPi * k / slices, a1 = kTwoPi * (k + 1) / slices;
                const C c{n, {0.0, 0.0, z}};
                const C e0{n, {radius * std::sin(a0), radius * std::cos(a0), z}};
                const C e1{n, {radius * std::sin(a1), radius * std::cos(a1), z}};
                if (z == 0.0)
                    Triangle(c, e1, e0);
                else
                    Triangle(c, e0, e1);
            }
        }
    }
    void Helix(const Detail& d, double tubeRadius, double startRadius, double radiusPerTurn, double startZ,
               double risePerTurn, double turns) override;

    // One primitive, in the current transformation.
    void Draw() const {
        if (corners.empty())
            return;
        glBegin(GL_TRIANGLES);
        for (std::size_t i = 0; i + 6 <= corners.size(); i += 6) {
            glNormal3fv(&corners[i]);
            glVertex3fv(&corners[i + 3]);
        }
        glEnd();
    }

private:
    struct V {
        double x, y, z;
    };
    struct C {
        V n, p;
    };
    struct Frame {
        double r[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
        double t[3] = {0, 0, 0};
    };
    void Corner(const C& c) {
        const Frame& f = m_stack.back();
        const double* n = &c.n.x;
        const double* p = &c.p.x;
        const std::size_t at = corners.size();
        corners.resize(at + 6);
        float* out = &corners[at];
        for (int i = 0; i < 3; ++i) {
            out[i] = static_cast<float>(f.r[i][0] * n[0] + f.r[i][1] * n[1] + f.r[i][2] * n[2]);
            out[3 + i] = static_cast<float>(f.r[i][0] * p[0] + f.r[i][1] * p[1] + f.r[i][2] * p[2] + f.t[i]);
        }
    }
    void Triangle(const C& a, const C& b, const C& c) {
        Corner(a);
        Corner(b);
        Corner(c);
    }
    // Counter-clockwise seen from outside.
    void Quad(const C& a, const C& b, const C& c, const C& e) {
        Triangle(a, b, c);
        Triangle(a, c, e);
    }
    std::vector<Frame> m_stack;
};

// The tube below full division: rings of d.tubeSides points round the path,
// d.turnPieces pieces a turn, capped at both ends, the path and its direction
// as GLE's (from +x, counter-clockwise about +z).
void CMeshPieces::Helix(const Detail& d, double tubeRadius, double startRadius, double radiusPerTurn,
                        double startZ, double risePerTurn, double turns) {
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
            for (int k = 0; k < 3; ++k)
                v[k] /= l;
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
    auto point = [&](const Ring& g, int k) {
        const double phi = kTwoPi * k / sides;
        const double cs = std::cos(phi), sn = std::sin(phi);
        const V o{cs * g.n[0] + sn * g.b[0], cs * g.n[1] + sn * g.b[1], cs * g.n[2] + sn * g.b[2]};
        return C{o, {g.c[0] + tubeRadius * o.x, g.c[1] + tubeRadius * o.y, g.c[2] + tubeRadius * o.z}};
    };
    // Each ring's points once; every one is a corner of four quads.
    const std::size_t row = static_cast<std::size_t>(sides) + 1;
    std::vector<C> grid(rings.size() * row);
    for (std::size_t i = 0; i < rings.size(); ++i)
        for (int k = 0; k <= sides; ++k)
            grid[i * row + static_cast<std::size_t>(k)] = point(rings[i], k);
    for (std::size_t i = 0; i + 1 < rings.size(); ++i)
        for (std::size_t k = 0; k + 1 < row; ++k)
            Quad(grid[(i + 1) * row + k], grid[i * row + k], grid[i * row + k + 1],
                 grid[(i + 1) * row + k + 1]);
    for (const int end : {0, pieces}) {
        const Ring& g = rings[static_cast<std::size_t>(end)];
        const double s = end == 0 ? -1.0 : 1.0;
        const V n{s * g.t[0], s * g.t[1], s * g.t[2]};
        const C centre{n, {g.c[0], g.c[1], g.c[2]}};
        for (int k = 0; k < sides; ++k) {
            C a = point(g, end == 0 ? sides - k : k);
            C b = point(g, end == 0 ? sides - k - 1 : k + 1);
            a.n = n;
            b.n = n;
            Triangle(centre, a, b);
        }
    }
}

// Turns local -z towards the side of a direction code: -1 -x, 1 +x, 2 +y,
// -2 -y; 3 (and anything else) leaves it pointing down.
void TurnTowards(CPieces& g, int direction) {
    switch (direction) {
    case -1:
        g.Rotate(90.0, 0.0, 1.0, 0.0);
        break;
    case 1:
        g.Rotate(-90.0, 0.0, 1.0, 0.0);
        break;
    case 2:
        g.Rotate(90.0, 1.0, 0.0, 0.0);
        break;
    case -2:
        g.Rotate(-90.0, 1.0, 0.0, 0.0);
        break;
    default:
        break;
    }
}

// Open rod of the radius along local z from z0 down to z0 - length.
void RodDown(CPieces& g, const Detail& d, double z0, double length, double radius) {
    if (length <= 0.0)
        return;
    g.Push();
    g.Translate(0.0, 0.0, z0 - length);
    g.Tube(radius, length, d.rodSlices);
    g.Pop();
}

// Rod from the local point (x0, 0, z) to (x1, 0, z), along local x.
void RodAlongX(CPieces& g, const Detail& d, double x0, double x1, double z, double radius) {
    if (x1 == x0)
        return;
    g.Push();
    g.Translate(x0, 0.0, z);
    g.Rotate(x1 > x0 ? 90.0 : -90.0, 0.0, 1.0, 0.0);
    g.Tube(radius, std::fabs(x1 - x0), d.armSlices);
    g.Pop();
}

void Sphere(CPieces& g, const Detail& d, double x, double z, double radius) {
    g.Push();
    g.Translate(x, 0.0, z);
    g.Ball(radius, d.sphereSlices);
    g.Pop();
}

// Box p x p x h whose top face is at local z0, centred on the axis.
void PlateBelow(CPieces& g, double z0, double p, double h) {
    g.Push();
    g.Translate(0.0, 0.0, z0 - h);
    g.Box(p, p, h);
    g.Pop();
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
void DrawTranslationalSpring(CPieces& g, const Detail& d, double size, double top) {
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

    Sphere(g, d, 0.0, 0.0, hinge);
    RodDown(g, d, 0.0, top, rr);
    // The coil starts at angle 0 (+x) and ends half a turn later (-x).
    RodAlongX(g, d, 0.0, coil, -top, rr);
    g.Helix(d, rr, coil, 0.0, -top, -rise, turns);
    const double zEnd = -top - height;
    RodAlongX(g, d, -coil, 0.0, zEnd, rr);
    RodDown(g, d, zEnd, bottom, rr);
    Sphere(g, d, 0.0, zEnd - bottom, hinge);
    PlateBelow(g, zEnd - bottom - hinge, anchor, rr);
}

// The rotational spring of size S at the origin of the local frame: a flat
// spiral round the axis, its outer end held by an arm that runs sideways to
// an anchor box, so it stays clear of a translational spring's coil.
void DrawRotationalSpring(CPieces& g, const Detail& d, double size, bool withRod) {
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
        RodDown(g, d, 0.0, -level, rr);
    Sphere(g, d, 0.0, level, inner);
    g.Helix(d, 0.7 * rr, inner, (outer - inner) / turns, level, 0.0, turns);
    // 2.5 turns from +x end on -x.
    RodAlongX(g, d, -outer, -outer - arm, level, rr);
    g.Push();
    g.Translate(-outer - arm - rr, 0.0, level - p / 2.0);
    g.Box(2.0 * rr, p, p);
    g.Pop();
}

// The symbol of a support of base size v with its node at the origin of the
// current frame (the caller moves there).
bool DrawSupportSymbol(CPieces& g, const CGLSupport& support, double v, bool flag, const Detail& d) {
    if (!(v > kTinySize))
        return false;
    const Measures m(v);
    const double t[3] = {support.Fx(), support.Fy(), support.Fz()};
    const double r[3] = {support.Phix(), support.Phiy(), support.Phiz()};
    const int direction[3] = {-1, flag ? -2 : 2, 3};
    for (int i = 0; i < 3; ++i) {
        bool spring = false;
        if (t[i] > 0.0 || r[i] > 0.0) {
            g.Push();
            TurnTowards(g, direction[i]);
            if (t[i] > 0.0) {
                const double kk = 3.125 * v / 0.3575;
                DrawTranslationalSpring(g, d, 3.125 * v,
                                        (r[i] > 0.0 ? kCoilStartBelowSpiral : kCoilStart) * kk);
                spring = true;
            }
            if (r[i] > 0.0) {
                DrawRotationalSpring(g, d, 3.125 * v, !spring);
                spring = true;
            }
            g.Pop();
        }
        if (spring)
            continue;
        const int ti = TruncatedToInt(t[i]);
        const int ri = TruncatedToInt(r[i]);
        g.Push();
        TurnTowards(g, direction[i]);
        if (ti != 0) {
            RodDown(g, d, 0.0, m.L, m.rr);
            if (ri == 0) {
                const double h = ti == -1 ? 1.25 * m.rr : m.rr;
                g.Push();
                g.Translate(0.0, 0.0, -m.L - h);
                g.ClosedTube(m.p / 2.0, h, 2 * d.sphereSlices);
                g.Pop();
            } else if (ri == -1) {
                PlateBelow(g, -m.L, m.p, m.rr);
            }
        } else if (ri == -1) {
            // Rotation fixed only: the rod is broken, so it passes no force.
            const double gap = 0.2 * m.L;
            const double piece = (m.L - gap) / 2.0;
            RodDown(g, d, 0.0, piece, m.rr);
            RodDown(g, d, -piece - gap, piece, m.rr);
            PlateBelow(g, -m.L, m.p, m.rr);
        }
        g.Pop();
    }
    return true;
}

// The same symbol at a node: GL at full division, else one mesh.
bool DrawSupportSymbolAt(const CGLSupport& support, const CGLPoint3D& at, double v, bool flag,
                         const Detail& d) {
    glPushMatrix();
    glTranslated(at.x, at.y, at.z);
    bool drew = false;
    if (d.full) {
        CGlPieces gl;
        drew = DrawSupportSymbol(gl, support, v, flag, d);
    } else {
        CMeshPieces mesh;
        drew = DrawSupportSymbol(mesh, support, v, flag, d);
        mesh.Draw();
    }
    glPopMatrix();
    return drew;
}

// What a symbol looks like depends on its six codes only through these
// classes; supports of one kind share one drawing. Per direction: 1 to 3 a
// translational and/or rotational spring; else 4 + 3 t + r with t, r: 0 free,
// 1 fixed (-1), 2 any other value.
int SymbolKind(const CGLSupport& s) {
    const double t[3] = {s.Fx(), s.Fy(), s.Fz()};
    const double r[3] = {s.Phix(), s.Phiy(), s.Phiz()};
    int kind = 0;
    for (int i = 2; i >= 0; --i) {
        int c = (t[i] > 0.0 ? 1 : 0) | (r[i] > 0.0 ? 2 : 0);
        if (c == 0) {
            const int ti = TruncatedToInt(t[i]), ri = TruncatedToInt(r[i]);
            c = 4 + 3 * (ti == 0 ? 0 : ti == -1 ? 1 : 2) + (ri == 0 ? 0 : ri == -1 ? 1 : 2);
        }
        kind = kind * 13 + c;
    }
    return kind;
}

// About how many vertices a symbol of the kind has at full division.
double FullSymbolVertices(const CGLSupport& s) {
    const double t[3] = {s.Fx(), s.Fy(), s.Fz()};
    const double r[3] = {s.Phix(), s.Phiy(), s.Phiz()};
    const double sphere = 2.0 * 12 * 13, rod = 2.0 * 25, coilTurn = 2.0 * kFullSides * (kFullSides + 1);
    double n = 0.0;
    for (int i = 0; i < 3; ++i) {
        if (t[i] > 0.0)
            n += 3.5 * coilTurn + 2.0 * sphere + 3.0 * rod + 24.0;
        if (r[i] > 0.0)
            n += 2.5 * coilTurn + sphere + 2.0 * rod + 24.0;
        if (!(t[i] > 0.0) && !(r[i] > 0.0))
            n += 2.0 * rod + 4.0 * 25;
    }
    return n;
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
    return DrawSupportSymbolAt(support, support.Pt1(), size, flag, DetailOf(0));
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
            DrawSupportSymbolAt(supports[i], supports[i].Pt1(), size, false, DetailOf(0));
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

namespace {

// Full division from a coil of about 20 pixels in radius (its tube then some
// two pixels), and only while the fully divided symbols of the model stay
// below this many vertices: otherwise every frame would pass millions of them
// for a foundation on hundreds of springs.
constexpr double kFullFromPieces = 42.0;
constexpr double kFullVertexBudget = 600000.0;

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
    // The coil's radius on the screen; its circumference in pieces of about
    // three pixels (the tube itself is thinner than a tenth of the coil),
    // rounded up to one of a few divisions, so the list of the
    // symbols is made anew only when the view changes a lot.
    const double coil = 0.08 * 3.125 * v / 0.3575 * pixels;
    const double pieces = 2.0 * 3.14159 * coil / 3.0;
    for (const int p : kCoarsePieces)
        if (pieces <= p)
            return p;
    if (!(pieces > kFullFromPieces))
        return kCoarsePieces[4];
    double vertices = 0.0;
    for (const CGLSupport& s : supports) {
        vertices += (s.Ctrl() != 0 ? 2.0 : 1.0) * FullSymbolVertices(s);
        if (vertices > kFullVertexBudget)
            return kCoarsePieces[4];
    }
    return 0;
}

void CBuildDrawGL::MakeSupportSymbolLists(const std::vector<CGLSupport>& supports,
                                          SupportSymbolLists& lists) const {
    const double size = m_SupportSize * kSymbolFactor;
    if (supports.empty() || !(size > kTinySize))
        return;
    const Detail detail = DetailOf(SupportSymbolDivision(supports));
    // GLE leaves out the normals when lighting is off at the time it draws:
    // the lists are made under the lighting DrawSupport sets up.
    SetMaterialAndLightingFra();
    for (const CGLSupport& support : supports) {
        const int kind = SymbolKind(support);
        if (lists.count(kind) != 0)
            continue;
        const unsigned list = glGenLists(1);
        if (list == 0)
            return; // the symbols of the kinds left are drawn directly
        glNewList(list, GL_COMPILE);
        DrawSupportSymbolAt(support, CGLPoint3D(0.0, 0.0, 0.0), size, true, detail);
        glEndList();
        lists.emplace(kind, list);
    }
}

bool CBuildDrawGL::DrawSupport(const std::vector<CGLSupport>& supports,
                               const SupportSymbolLists* lists) const {
    if (supports.empty())
        return false;
    const double size = m_SupportSize * kSymbolFactor;
    const Detail detail = DetailOf(SupportSymbolDivision(supports));
    glColor3d(0.65, 0.65, 0.7);
    SetMaterialAndLightingFra();
    const CSymbolAmbient ambient;
    // Below full division the supports of one kind share one mesh.
    std::map<int, CMeshPieces> meshes;
    auto symbolAt = [&](const CGLSupport& support, const CGLPoint3D& at) {
        if (!(size > kTinySize))
            return;
        const int kind = SymbolKind(support);
        if (lists != nullptr) {
            const auto found = lists->find(kind);
            if (found != lists->end()) {
                glPushMatrix();
                glTranslated(at.x, at.y, at.z);
                glCallList(found->second);
                glPopMatrix();
                return;
            }
        }
        if (detail.full) {
            DrawSupportSymbolAt(support, at, size, true, detail);
            return;
        }
        auto made = meshes.try_emplace(kind);
        if (made.second)
            DrawSupportSymbol(made.first->second, support, size, true, detail);
        glPushMatrix();
        glTranslated(at.x, at.y, at.z);
        made.first->second.Draw();
        glPopMatrix();
    };
    for (const CGLSupport& support : supports) {
        symbolAt(support, support.Pt1());
        if (support.Ctrl() != 0)
            symbolAt(support, support.Pt2());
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
