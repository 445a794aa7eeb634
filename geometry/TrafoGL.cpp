/*
 * Keeps a rigid transformation and its inverse side by side as 4x3 matrices for row vectors, with
 * the translation in the last row. Translate and Rotate each append a step to the forward matrix
 * and update the inverse at once, so no matrix is ever inverted. SetFromAxis starts from Reset and
 * chains these steps; their order matters, because a rotation also turns the translation collected
 * so far.
 */
#include "geometry/TrafoGL.h"

#include <cmath>
#include <cstring>

namespace {

constexpr double kPi = 3.14159265359;

void SetIdentity(double m[12]) {
    static constexpr double id[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
    std::memcpy(m, id, sizeof(id));
}

CGLPoint3D Apply(const double m[12], const CGLPoint3D& p) {
    return CGLPoint3D(p.x * m[0] + p.y * m[3] + p.z * m[6] + m[9],
                      p.x * m[1] + p.y * m[4] + p.z * m[7] + m[10],
                      p.x * m[2] + p.y * m[5] + p.z * m[8] + m[11]);
}

// (u, v) <- (u*c - v*s, v*c + u*s), for two components of one row or for
// two whole rows.
void Turn(double& u, double& v, double s, double c) {
    // Both results need the old u and v, so neither is stored before both are computed.
    const double nu = u * c - v * s;
    const double nv = v * c + u * s;
    u = nu;
    v = nv;
}

} // namespace

CTrafoGL& CTrafoGL::assign(const CTrafoGL& other) {
    // memcpy must not get overlapping blocks, so self-assignment is skipped.
    if (this != &other) {
        std::memcpy(m_Fwd, other.m_Fwd, sizeof(m_Fwd));
        std::memcpy(m_Inv, other.m_Inv, sizeof(m_Inv));
    }
    return *this;
}

void CTrafoGL::Reset() {
    SetIdentity(m_Fwd);
    SetIdentity(m_Inv);
}

void CTrafoGL::Translate(double dx, double dy, double dz) {
    m_Fwd[9] += dx;
    m_Fwd[10] += dy;
    m_Fwd[11] += dz;
    // (dx, dy, dz) times the inverse's 3x3 part (row vector times matrix).
    for (int k = 0; k < 3; ++k)
        m_Inv[9 + k] -= dx * m_Inv[k] + dy * m_Inv[3 + k] + dz * m_Inv[6 + k];
}

// s and c must be sine and cosine of one angle, or the inverse no longer matches. With s = 1, c =
// 0 and axis 3, (1, 0, 0) goes to (0, 1, 0). Another axis number changes nothing.
void CTrafoGL::Rotate(double s, double c, int axis) {
    // Components (u, v) turned in every forward row, rows (ru, rv) of the inverse.
    int u = 0;
    int v = 0;
    switch (axis) {
    case 1:
        u = 1;
        v = 2;
        break;
    case 2:
        u = 2;
        v = 0;
        break;
    case 3:
        u = 0;
        v = 1;
        break;
    default:
        return;
    }
    // The fourth row is the translation, so the turn is about the origin of the target system.
    for (int row = 0; row < 4; ++row)
        Turn(m_Fwd[row * 3 + u], m_Fwd[row * 3 + v], s, c);
    // The inverse undoes this turn first, which changes its 3x3 rows but not its translation.
    for (int k = 0; k < 3; ++k)
        Turn(m_Inv[u * 3 + k], m_Inv[v * 3 + k], s, c);
}

void CTrafoGL::SetFromAxis(const CGLPoint3D& p1, const CGLPoint3D& p2, double roll) {
    const double dx = p2.x - p1.x;
    const double dy = p2.y - p1.y;
    const double dz = p2.z - p1.z;
    const double lxy = std::sqrt(dx * dx + dy * dy);
    const double len = std::sqrt(lxy * lxy + dz * dz);

    Reset();
    // Half turn and roll come first, while the member still lies along x, so they spin it about
    // its own axis without changing where it points.
    if (dx < 0.0)
        Rotate(std::sin(kPi), std::cos(kPi), 1);
    if (std::fabs(roll) > 1e-6)
        Rotate(std::sin(roll), std::cos(roll), 1);
    if (len > 1e-6) {
        // Tilts the x axis to the slope, then turns it to the heading, so (len, 0, 0) ends at p2
        // after the shift by p1. A vertical axis has no heading, and skipping that turn avoids a
        // division by zero.
        Rotate(-dz / len, lxy / len, 2);
        if (lxy > 1e-6)
            Rotate(dy / lxy, dx / lxy, 3);
    }
    Translate(p1.x, p1.y, p1.z);
}

CGLPoly3D CTrafoGL::TransformPoly(const CGLPoly3D& in) const {
    CGLPoly3D out;
    out.VecPoly().reserve(in.VecPoly().size());
    for (const auto& p : in)
        out.append(Apply(m_Fwd, p));
    return out;
}

CGLPoint3D CTrafoGL::TransformPoint(const CGLPoint3D& p) const {
    return Apply(m_Fwd, p);
}

CGLPoint3D CTrafoGL::InversePoint(const CGLPoint3D& p) const {
    return Apply(m_Inv, p);
}

void CTrafoGL::GetGLMatrix(double m[16]) const {
    for (int row = 0; row < 4; ++row) {
        for (int k = 0; k < 3; ++k)
            m[row * 4 + k] = m_Fwd[row * 3 + k];
        // Adds the column 0, 0, 0, 1. The translation lands in m[12] to m[14], where OpenGL
        // expects it in its column-major order.
        m[row * 4 + 3] = row == 3 ? 1.0 : 0.0;
    }
}
