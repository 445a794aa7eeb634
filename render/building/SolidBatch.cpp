// Column solids in batches and the slab cover of their end faces; see SolidBatch.h.

#include "render/building/SolidBatch.h"

#include "render/BuildDrawGL.h"
#include "render/RenderGeom.h"

#include "model/GLDrawData.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace korvane_render;

namespace buildpaint {

namespace {

constexpr double kTwoPi = 2.0 * 3.14159265359;
// Vertices a batch holds before it draws them: large enough that a storey
// of columns is one draw, small enough that a direct frame of a large model
// does not hold all of its columns at once.
constexpr std::size_t kFlushVertices = 65536;

// Squared distance of (x, y) from the segment a-b.
double SegmentDistance2(double x, double y, double ax, double ay, double bx, double by) {
    const double ux = bx - ax, uy = by - ay;
    const double len2 = ux * ux + uy * uy;
    double t = 0.0;
    if (len2 > 0.0)
        t = std::clamp(((x - ax) * ux + (y - ay) * uy) / len2, 0.0, 1.0);
    const double px = ax + t * ux - x, py = ay + t * uy - y;
    return px * px + py * py;
}

// Crossing-number test of a closed ring of xy pairs.
bool Inside(const std::vector<double>& ring, double x, double y) {
    bool in = false;
    const std::size_t n = ring.size() / 2;
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const double xi = ring[2 * i], yi = ring[2 * i + 1], xj = ring[2 * j], yj = ring[2 * j + 1];
        if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi)
            in = !in;
    }
    return in;
}

// The ring's xy pairs, or nothing when it has fewer than three points or a
// coordinate that is not finite.
std::vector<double> Ring(const CGLPoly3D& poly) {
    std::vector<double> ring;
    if (poly.size() < 3)
        return ring;
    ring.reserve(2 * static_cast<std::size_t>(poly.size()));
    for (const CGLPoint3D& p : poly) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y))
            return {};
        ring.push_back(p.x);
        ring.push_back(p.y);
    }
    return ring;
}

} // namespace

int RoundSegmentsFor(double radiusPixels) {
    // The edge of a regular n-gon of radius R lies R (1 - cos(pi / n)) inside the circle.
    if (!(radiusPixels > 0.5))
        return kMinRoundSegments;
    const double n = std::ceil(3.14159265359 / std::acos(1.0 - 0.5 / radiusPixels));
    if (!(n < kRoundSegments))
        return kRoundSegments;
    return std::max(kMinRoundSegments, static_cast<int>(n));
}

CScreenScale::CScreenScale() {
    GLint vp[4] = {0, 0, 0, 0};
    glGetDoublev(GL_MODELVIEW_MATRIX, m_mv);
    glGetDoublev(GL_PROJECTION_MATRIX, m_pr);
    glGetIntegerv(GL_VIEWPORT, vp);
    m_scale = 0.5 * std::max(std::fabs(m_pr[0]) * vp[2], std::fabs(m_pr[5]) * vp[3]);
    // A length in the model becomes this much longer in eye space (a view
    // that zooms by scaling the modelview).
    m_mvScale = std::sqrt(m_mv[0] * m_mv[0] + m_mv[1] * m_mv[1] + m_mv[2] * m_mv[2]);
}

double CScreenScale::PixelsPerUnit(double x, double y, double z) const {
    const double ex = m_mv[0] * x + m_mv[4] * y + m_mv[8] * z + m_mv[12];
    const double ey = m_mv[1] * x + m_mv[5] * y + m_mv[9] * z + m_mv[13];
    const double ez = m_mv[2] * x + m_mv[6] * y + m_mv[10] * z + m_mv[14];
    const double ew = m_mv[3] * x + m_mv[7] * y + m_mv[11] * z + m_mv[15];
    const double w = m_pr[3] * ex + m_pr[7] * ey + m_pr[11] * ez + m_pr[15] * ew;
    // At or behind the eye the point has no size on the screen; the full
    // count is the safe answer.
    if (!(std::fabs(w) > 1e-9))
        return std::numeric_limits<double>::infinity();
    return m_scale * m_mvScale / std::fabs(w);
}

double CSolidBatch::Orient(const CGLLine3D& axis, double phi, double m[12]) {
    const GL_POINT3D& s = LineStart(axis);
    const GL_POINT3D& e = LineEnd(axis);
    const double dx = Px(e) - Px(s), dy = Py(e) - Py(s), dz = Pz(e) - Pz(s);
    const double h = std::sqrt(dx * dx + dz * dz);
    const double len = std::sqrt(h * h + dy * dy);
    double tilt = 0.0, turn = 0.0;
    if (len > 1e-6) {
        tilt = std::atan2(-dy / len, h / len);
        if (h > 1e-6)
            turn = std::atan2(dx / h, dz / h);
    }
    if (!(std::fabs(phi) > 1e-6))
        phi = 0.0;
    // Rz(phi) * Ry(turn) * Rx(tilt), the rotations of OrientOnAxis.
    const double cz = std::cos(phi), sz = std::sin(phi);
    const double cy = std::cos(turn), sy = std::sin(turn);
    const double cx = std::cos(tilt), sx = std::sin(tilt);
    const double ry[9] = {cy, 0, sy, 0, 1, 0, -sy, 0, cy};
    const double rx[9] = {1, 0, 0, 0, cx, -sx, 0, sx, cx};
    double yx[9];
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            yx[3 * r + c] = ry[3 * r] * rx[c] + ry[3 * r + 1] * rx[3 + c] + ry[3 * r + 2] * rx[6 + c];
    const double rz[9] = {cz, -sz, 0, sz, cz, 0, 0, 0, 1};
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c)
            m[4 * r + c] = rz[3 * r] * yx[c] + rz[3 * r + 1] * yx[3 + c] + rz[3 * r + 2] * yx[6 + c];
    }
    m[3] = Px(s);
    m[7] = Py(s);
    m[11] = Pz(s);
    return len;
}

CSolidBatch::Group& CSolidBatch::GroupOf(const CColorGLt& color) {
    const float c[4] = {static_cast<float>(Cr(color)), static_cast<float>(Cg(color)),
                        static_cast<float>(Cb(color)), static_cast<float>(color.Alpha())};
    std::copy(c, c + 4, m_last);
    m_haveLast = true;
    Group* g = nullptr;
    for (Group& candidate : m_groups)
        if (std::equal(c, c + 4, candidate.color))
            g = &candidate;
    if (g == nullptr) {
        m_groups.emplace_back();
        g = &m_groups.back();
        std::copy(c, c + 4, g->color);
    }
    if (g->marks.empty() || g->marks.back().key != m_key)
        g->marks.push_back(Mark{m_key, g->stripLens.size(), g->quads.size() / 6, g->tris.size() / 6});
    return *g;
}

void CSolidBatch::Put(std::vector<float>& to, const double m[12], double x, double y, double z, double nx,
                      double ny, double nz) {
    to.insert(to.end(), {static_cast<float>(m[0] * nx + m[1] * ny + m[2] * nz),
                         static_cast<float>(m[4] * nx + m[5] * ny + m[6] * nz),
                         static_cast<float>(m[8] * nx + m[9] * ny + m[10] * nz),
                         static_cast<float>(m[0] * x + m[1] * y + m[2] * z + m[3]),
                         static_cast<float>(m[4] * x + m[5] * y + m[6] * z + m[7]),
                         static_cast<float>(m[8] * x + m[9] * y + m[10] * z + m[11])});
    ++m_vertices;
}

void CSolidBatch::AddCylinder(const CGLLine3D& axis, double radius, int segments, const CColorGLt& color,
                              bool startCap, bool endCap) {
    double m[12];
    const double len = Orient(axis, 0.0, m);
    const int n = std::clamp(segments, 3, 256);
    Group& g = GroupOf(color);
    // gluCylinder's layout: angle 2 pi i / n from +y towards +x, x = r sin,
    // y = r cos, smooth normals; its caches hold single floats.
    float sn[257], cs[257];
    for (int i = 0; i < n; ++i) {
        const double a = kTwoPi * i / n;
        sn[i] = static_cast<float>(std::sin(a));
        cs[i] = static_cast<float>(std::cos(a));
    }
    sn[n] = sn[0];
    cs[n] = cs[0];
    // The side as gluCylinder draws it: a quad strip, low and high end in
    // turn (its quads are split alike in a list and directly under the
    // first-vertex convention the building is drawn under).
    for (int i = 0; i <= n; ++i) {
        Put(g.strips, m, radius * sn[i], radius * cs[i], 0.0, sn[i], cs[i], 0.0);
        Put(g.strips, m, radius * sn[i], radius * cs[i], len, sn[i], cs[i], 0.0);
    }
    g.stripLens.push_back(static_cast<unsigned>(2 * n + 2));
    // The end disks on gluDisk's ring, in its order (turned by 180 degrees
    // about x for the start disk, so that it faces away from the shaft), as
    // the fan of the ring's first point. Written out as triangles: Mesa's
    // list compiler hands fans and triangle strips on with their vertices in
    // another order than they are drawn directly, which moves depths by a
    // rounding step.
    for (const bool start : {true, false}) {
        if (!(start ? startCap : endCap))
            continue;
        const double sy = start ? -1.0 : 1.0, z = start ? 0.0 : len, nz = start ? -1.0 : 1.0;
        for (int i = n - 1; i > 1; --i) {
            Put(g.tris, m, radius * sn[n], sy * radius * cs[n], z, 0.0, 0.0, nz);
            Put(g.tris, m, radius * sn[i], sy * radius * cs[i], z, 0.0, 0.0, nz);
            Put(g.tris, m, radius * sn[i - 1], sy * radius * cs[i - 1], z, 0.0, 0.0, nz);
        }
    }
    if (m_vertices >= kFlushVertices)
        Flush();
}

void CSolidBatch::AddBox(const CGLLine3D& axis, double b, double d, double phi, const CColorGLt& color,
                         bool startCap, bool endCap) {
    double m[12];
    const double h = Orient(axis, phi, m);
    Group& g = GroupOf(color);
    const double x = b / 2.0, y = d / 2.0;
    const double p[8][3] = {{-x, -y, 0.0}, {x, -y, 0.0}, {x, y, 0.0}, {-x, y, 0.0},
                            {-x, -y, h},   {x, -y, h},   {x, y, h},   {-x, y, h}};
    struct Face {
        double nx, ny, nz;
        int v[4];
    };
    // DrawBox's faces.
    static constexpr Face kFaces[6] = {
        {0, 0, -1, {0, 3, 2, 1}}, {0, 0, 1, {4, 5, 6, 7}},  {1, 0, 0, {1, 2, 6, 5}},
        {-1, 0, 0, {0, 4, 7, 3}}, {0, -1, 0, {0, 1, 5, 4}}, {0, 1, 0, {3, 7, 6, 2}},
    };
    for (int f = 0; f < 6; ++f) {
        if ((f == 0 && !startCap) || (f == 1 && !endCap))
            continue;
        const Face& face = kFaces[f];
        for (const int k : face.v)
            Put(g.quads, m, p[k][0], p[k][1], p[k][2], face.nx, face.ny, face.nz);
    }
    if (m_vertices >= kFlushVertices)
        Flush();
}

namespace {

void Emit(GLenum mode, const std::vector<float>& v) {
    if (v.empty())
        return;
    glBegin(mode);
    for (std::size_t k = 0; k < v.size(); k += 6) {
        glNormal3fv(&v[k]);
        glVertex3fv(&v[k + 3]);
    }
    glEnd();
}

} // namespace

void CSolidBatch::Flush() {
    if (m_groups.empty())
        return;
    const CCapabilitySave lighting(GL_LIGHTING);
    glEnable(GL_LIGHTING);
    m_r.SetLightingLocal();
    // Immediate mode, few primitives under one colour: Mesa's list compiler
    // takes them at about twice the rate of indexed triangles with a colour
    // array, and a direct frame's calls become large draws as well.
    // The marks say where each element's solids begin, for a pass that wants
    // to know (they go in the order the elements came).
    for (const Group& g : m_groups) {
        glColor4fv(g.color);
        std::size_t at = 0;
        for (const unsigned len : g.stripLens) {
            glBegin(GL_QUAD_STRIP);
            for (unsigned k = 0; k < len; ++k, at += 6) {
                glNormal3fv(&g.strips[at]);
                glVertex3fv(&g.strips[at + 3]);
            }
            glEnd();
        }
        Emit(GL_QUADS, g.quads);
        Emit(GL_TRIANGLES, g.tris);
    }
    if (m_haveLast)
        glColor4fv(m_last);
    m_groups.clear();
    m_vertices = 0;
}

CSlabCover::CSlabCover(const CGLDrawData& data, const CGLDrawDataEx* ex, bool filled,
                       const std::function<bool(int)>& hidden, double zmin, double zmax) {
    if (!filled)
        return;
    constexpr double kTol = 1e-6;
    for (const CGLPlateData& plate : data.PlateData()) {
        const int storey = plate.GetFloorNumber();
        if (hidden(storey))
            continue;
        const CGLPoly3D& outline = plate.OuterPoly();
        if (outline.size() < 3)
            continue;
        // Only a level slab has one top height.
        const double top = outline[0].z;
        bool level = std::isfinite(top);
        for (const CGLPoint3D& p : outline)
            level = level && std::fabs(p.z - top) <= kTol;
        const double bottom = top - data.GetPltThick(storey);
        if (!level || !std::isfinite(bottom) || std::max(top, bottom) < zmin - kTol ||
            std::min(top, bottom) > zmax + kTol)
            continue;
        Slab s;
        s.top = std::max(top, bottom);
        s.bottom = std::min(top, bottom);
        s.rings.push_back(Ring(outline));
        if (s.rings[0].empty())
            continue;
        s.xmin = s.xmax = s.rings[0][0];
        s.ymin = s.ymax = s.rings[0][1];
        for (std::size_t i = 0; i < s.rings[0].size(); i += 2) {
            s.xmin = std::min(s.xmin, s.rings[0][i]);
            s.xmax = std::max(s.xmax, s.rings[0][i]);
            s.ymin = std::min(s.ymin, s.rings[0][i + 1]);
            s.ymax = std::max(s.ymax, s.rings[0][i + 1]);
        }
        // Openings and thickness regions count as holes: a region's faces
        // stand elsewhere, and are not drawn at all while they are off.
        auto hole = [&](const CGLPoly3D& poly) {
            // The tessellator leaves such an opening out as well.
            if (poly.size() == 0 || !AllFinite(poly))
                return;
            std::vector<double> ring;
            for (const CGLPoint3D& p : poly)
                ring.insert(ring.end(), {p.x, p.y});
            s.rings.push_back(std::move(ring));
        };
        for (const CGLPoly3D& opening : plate.VecInnerPolys())
            hole(opening);
        if (ex != nullptr && !ex->VecThickData().empty()) {
            const DWORD idx = ex->ChkThickDataInFloor(storey);
            if (idx != 0xFFFFFFFF)
                for (const CGLThickRegion& region : ex->FloorThickData(idx).VecThickGerions())
                    hole(region.Poly());
        }
        m_slabs.push_back(std::move(s));
    }
}

bool CSlabCover::Hides(double x, double y, double z, double radius) const {
    constexpr double kTol = 1e-6;
    const double r2 = radius * radius;
    for (const Slab& s : m_slabs) {
        if (z > s.top + kTol || z < s.bottom - kTol || x - radius < s.xmin || x + radius > s.xmax ||
            y - radius < s.ymin || y + radius > s.ymax)
            continue;
        if (!Inside(s.rings[0], x, y))
            continue;
        bool clear = true;
        for (std::size_t k = 0; k < s.rings.size() && clear; ++k) {
            const std::vector<double>& ring = s.rings[k];
            if (k > 0 && ring.size() >= 6 && Inside(ring, x, y)) {
                clear = false;
                break;
            }
            const std::size_t n = ring.size() / 2;
            for (std::size_t i = 0; i < n && clear; ++i) {
                const std::size_t j = (i + 1) % n;
                clear = SegmentDistance2(x, y, ring[2 * i], ring[2 * i + 1], ring[2 * j], ring[2 * j + 1]) >=
                        r2 + kTol;
            }
        }
        if (clear)
            return true;
    }
    return false;
}

} // namespace buildpaint
