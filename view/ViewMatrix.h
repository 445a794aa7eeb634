#pragma once
// CViewMatrix: a 4x4 matrix in OpenGL's column-major layout, multiplied on
// the right as glMultMatrix does, so a sequence of Translate/Rotate calls
// builds the same matrix as the same sequence of GL calls.
#include <array>

class CViewMatrix {
public:
    CViewMatrix() { LoadIdentity(); }
    void LoadIdentity();
    // this := this x m
    void Multiply(const CViewMatrix& m);
    void Translate(double x, double y, double z);
    // Rotation by angle degrees about the axis (x, y, z), as glRotated.
    void Rotate(double angleDeg, double x, double y, double z);
    void Perspective(double fovyDeg, double aspect, double zNear, double zFar);
    void Ortho(double left, double right, double bottom, double top, double zNear, double zFar);
    // gluPickMatrix over the viewport (vx, vy, vw, vh).
    void PickMatrix(double x, double y, double w, double h, double vx, double vy, double vw, double vh);

    // Element of row r and column c.
    double At(int r, int c) const { return m[static_cast<std::size_t>(c * 4 + r)]; }
    const double* Data() const { return m.data(); }
    // The image of the point (x, y, z, 1): out receives x, y, z, w.
    void Transform(double x, double y, double z, double out[4]) const;

    bool operator==(const CViewMatrix& o) const = default;

private:
    std::array<double, 16> m{};
};
