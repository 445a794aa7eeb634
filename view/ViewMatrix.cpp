/*
 * Builds view and projection matrices without calling GL. Each transformation fills a fresh
 * identity matrix and hands it to Multiply, which appends it on the right, so the call made last
 * acts on a point first. Degenerate arguments leave the matrix as it was.
 */
#include "view/ViewMatrix.h"

#include <cmath>

void CViewMatrix::LoadIdentity() {
    m.fill(0.0);
    m[0] = m[5] = m[10] = m[15] = 1.0;
}

void CViewMatrix::Multiply(const CViewMatrix& b) {
    // The product is collected apart because m is read until the last element is done, and b may
    // be this same matrix.
    std::array<double, 16> r{};
    for (int c = 0; c < 4; ++c) {
        for (int row = 0; row < 4; ++row) {
            double s = 0.0;
            for (int k = 0; k < 4; ++k) {
                s += At(row, k) * b.At(k, c);
            }
            r[static_cast<std::size_t>(c * 4 + row)] = s;
        }
    }
    m = r;
}

void CViewMatrix::Translate(double x, double y, double z) {
    CViewMatrix t;
    t.m[12] = x;
    t.m[13] = y;
    t.m[14] = z;
    Multiply(t);
}

void CViewMatrix::Rotate(double angleDeg, double x, double y, double z) {
    const double len = std::sqrt(x * x + y * y + z * z);
    if (len <= 0.0) {
        return;
    }
    // The formula below needs a unit axis. For 90 degrees about z, r.m[1] is 1 and r.m[4] is -1,
    // turning +x into +y.
    x /= len;
    y /= len;
    z /= len;
    const double a = angleDeg * 3.14159265358979323846 / 180.0;
    const double c = std::cos(a);
    const double s = std::sin(a);
    const double t = 1.0 - c;
    CViewMatrix r;
    r.m[0] = x * x * t + c;
    r.m[1] = y * x * t + z * s;
    r.m[2] = x * z * t - y * s;
    r.m[4] = x * y * t - z * s;
    r.m[5] = y * y * t + c;
    r.m[6] = y * z * t + x * s;
    r.m[8] = x * z * t + y * s;
    r.m[9] = y * z * t - x * s;
    r.m[10] = z * z * t + c;
    Multiply(r);
}

void CViewMatrix::Perspective(double fovyDeg, double aspect, double zNear, double zFar) {
    const double rad = fovyDeg / 2.0 * 3.14159265358979323846 / 180.0;
    const double dz = zFar - zNear;
    const double s = std::sin(rad);
    // gluPerspective leaves the matrix alone in these cases.
    if (dz == 0.0 || s == 0.0 || aspect == 0.0) {
        return;
    }
    const double cot = std::cos(rad) / s;
    CViewMatrix p;
    p.m[0] = cot / aspect;
    p.m[5] = cot;
    p.m[10] = -(zFar + zNear) / dz;
    // Makes w equal to -z, so the later division by w shrinks distant points; z = -zNear then ends
    // at -1 and z = -zFar at 1.
    p.m[11] = -1.0;
    p.m[14] = -2.0 * zNear * zFar / dz;
    p.m[15] = 0.0;
    Multiply(p);
}

void CViewMatrix::Ortho(double l, double r, double b, double t, double n, double f) {
    if (r == l || t == b || f == n) {
        return;
    }
    CViewMatrix o;
    o.m[0] = 2.0 / (r - l);
    o.m[5] = 2.0 / (t - b);
    o.m[10] = -2.0 / (f - n);
    // Moves the middle of the range to 0: with l = 0 and r = 200, x = 0 gives -1 and x = 200 gives
    // 1.
    o.m[12] = -(r + l) / (r - l);
    o.m[13] = -(t + b) / (t - b);
    o.m[14] = -(f + n) / (f - n);
    Multiply(o);
}

void CViewMatrix::PickMatrix(double x, double y, double w, double h, double vx, double vy, double vw,
                             double vh) {
    // gluPickMatrix does nothing for a non-positive window.
    if (w <= 0.0 || h <= 0.0) {
        return;
    }
    // Call this before Perspective or Ortho, since it must act on their result. The shift is
    // already in enlarged units because the scale below reaches the point first: with vx = 0, vw =
    // 800, x = 500 and w = 4, 0.25 becomes 50 and the shift of -50 centres it.
    Translate((vw - 2.0 * (x - vx)) / w, (vh - 2.0 * (y - vy)) / h, 0.0);
    CViewMatrix s;
    s.m[0] = vw / w;
    s.m[5] = vh / h;
    Multiply(s);
}

void CViewMatrix::Transform(double x, double y, double z, double out[4]) const {
    for (int r = 0; r < 4; ++r) {
        // No division by w takes place; after Perspective the caller has to divide, and w can be
        // 0.
        out[r] = At(r, 0) * x + At(r, 1) * y + At(r, 2) * z + At(r, 3);
    }
}
