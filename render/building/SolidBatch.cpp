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
constexpr std::size_t kFlushVertices = 3 * 65536;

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

void CSolidBatch::Put(const double m[12], const float color[4], double x, double y, double z, double nx,
                      double ny, double nz) {
    Vertex v;
    std::copy(color, color + 4, v.c);
    v.n[0] = static_cast<float>(m[0] * nx + m[1] * ny + m[2] * nz);
    v.n[1] = static_cast<float>(m[4] * nx + m[5] * ny + m[6] * nz);
    v.n[2] = static_cast<float>(m[8] * nx + m[9] * ny + m[10] * nz);
    v.p[0] = static_cast<float>(m[0] * x + m[1] * y + m[2] * z + m[3]);
    v.p[1] = static_cast<float>(m[4] * x + m[5] * y + m[6] * z + m[7]);
    v.p[2] = static_cast<float>(m[8] * x + m[9] * y + m[10] * z + m[11]);
    m_v.push_back(v);
}

void CSolidBatch::AddCylinder(const CGLLine3D& axis, double radius, int segments, const CColorGLt& color,
                              bool startCap, bool endCap) {
    double m[12];
    const double len = Orient(axis, 0.0, m);
    const int n = std::clamp(segments, 3, 256);
    const float c[4] = {static_cast<float>(Cr(color)), static_cast<float>(Cg(color)),
                        static_cast<float>(Cb(color)), static_cast<float>(color.Alpha())};
    // gluCylinder's layout: angle 2 pi i / n from +y towards +x, x = r sin,
    // y = r cos, smooth normals; the caches hold single floats.
    float sn[257], cs[257];
    for (int i = 0; i < n; ++i) {
        const double a = kTwoPi * i / n;
        sn[i] = static_cast<float>(std::sin(a));
        cs[i] = static_cast<float>(std::cos(a));
    }
    sn[n] = sn[0];
    cs[n] = cs[0];
    m_v.reserve(m_v.size() + static_cast<std::size_t>(12 * n));
    // The side: quad i from low i, high i to high i+1, low i+1, split along
    // the diagonal from low i to high i+1 (the split of a quad strip under
    // the first-vertex convention, which the building is drawn under).
    for (int i = 0; i < n; ++i) {
        const double x0 = radius * sn[i], y0 = radius * cs[i];
        const double x1 = radius * sn[i + 1], y1 = radius * cs[i + 1];
        Put(m, c, x0, y0, 0.0, sn[i], cs[i], 0.0);
        Put(m, c, x1, y1, len, sn[i + 1], cs[i + 1], 0.0);
        Put(m, c, x1, y1, 0.0, sn[i + 1], cs[i + 1], 0.0);
        Put(m, c, x0, y0, 0.0, sn[i], cs[i], 0.0);
        Put(m, c, x0, y0, len, sn[i], cs[i], 0.0);
        Put(m, c, x1, y1, len, sn[i + 1], cs[i + 1], 0.0);
    }
    // gluDisk's fan, turned by 180 degrees about x for the start disk so that
    // it faces away from the shaft.
    if (startCap) {
        for (int i = n; i > 0; --i) {
            Put(m, c, 0.0, 0.0, 0.0, 0.0, 0.0, -1.0);
            Put(m, c, radius * sn[i], -radius * cs[i], 0.0, 0.0, 0.0, -1.0);
            Put(m, c, radius * sn[i - 1], -radius * cs[i - 1], 0.0, 0.0, 0.0, -1.0);
        }
    }
    if (endCap) {
        for (int i = n; i > 0; --i) {
            Put(m, c, 0.0, 0.0, len, 0.0, 0.0, 1.0);
            Put(m, c, radius * sn[i], radius * cs[i], len, 0.0, 0.0, 1.0);
            Put(m, c, radius * sn[i - 1], radius * cs[i - 1], len, 0.0, 0.0, 1.0);
        }
    }
    std::copy(c, c + 4, m_last);
    m_haveLast = true;
    FlushIfFull();
}

void CSolidBatch::AddBox(const CGLLine3D& axis, double b, double d, double phi, const CColorGLt& color,
                         bool startCap, bool endCap) {
    double m[12];
    const double h = Orient(axis, phi, m);
    const float c[4] = {static_cast<float>(Cr(color)), static_cast<float>(Cg(color)),
                        static_cast<float>(Cb(color)), static_cast<float>(color.Alpha())};
    const double x = b / 2.0, y = d / 2.0;
    const double p[8][3] = {{-x, -y, 0.0}, {x, -y, 0.0}, {x, y, 0.0}, {-x, y, 0.0},
                            {-x, -y, h},   {x, -y, h},   {x, y, h},   {-x, y, h}};
    struct Face {
        double nx, ny, nz;
        int v[4];
    };
    // DrawBox's faces; each polygon as the fan of its first vertex.
    static constexpr Face kFaces[6] = {
        {0, 0, -1, {0, 3, 2, 1}}, {0, 0, 1, {4, 5, 6, 7}},  {1, 0, 0, {1, 2, 6, 5}},
        {-1, 0, 0, {0, 4, 7, 3}}, {0, -1, 0, {0, 1, 5, 4}}, {0, 1, 0, {3, 7, 6, 2}},
    };
    for (int f = 0; f < 6; ++f) {
        if ((f == 0 && !startCap) || (f == 1 && !endCap))
            continue;
        const Face& face = kFaces[f];
        for (const int k : {1, 2}) {
            for (const int i : {face.v[0], face.v[k], face.v[k + 1]})
                Put(m, c, p[i][0], p[i][1], p[i][2], face.nx, face.ny, face.nz);
        }
    }
    std::copy(c, c + 4, m_last);
    m_haveLast = true;
    FlushIfFull();
}

void CSolidBatch::FlushIfFull() {
    if (m_v.size() >= kFlushVertices)
        Flush();
}

void CSolidBatch::Flush() {
    if (m_v.empty())
        return;
    const CCapabilitySave lighting(GL_LIGHTING);
    glEnable(GL_LIGHTING);
    m_r.SetLightingLocal();
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    glInterleavedArrays(GL_C4F_N3F_V3F, 0, m_v.data());
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(m_v.size()));
    glPopClientAttrib();
    // The colour the column-by-column frame leaves current.
    if (m_haveLast)
        glColor4fv(m_last);
    m_v.clear();
}

CSlabCover::CSlabCover(const CGLDrawData& data, const CGLDrawDataEx* ex, bool filled,
                       const std::function<bool(int)>& hidden) {
    if (!filled)
        return;
    for (const CGLPlateData& plate : data.PlateData()) {
        const int storey = plate.GetFloorNumber();
        if (hidden(storey))
            continue;
        const CGLPoly3D& outline = plate.OuterPoly();
        Slab s;
        s.rings.push_back(Ring(outline));
        if (s.rings[0].empty())
            continue;
        // Only a level slab has one top height.
        s.top = outline[0].z;
        bool level = std::isfinite(s.top);
        for (const CGLPoint3D& p : outline)
            level = level && std::fabs(p.z - s.top) <= 1e-6;
        const double thick = data.GetPltThick(storey);
        if (!level || !std::isfinite(thick))
            continue;
        s.bottom = s.top - thick;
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
