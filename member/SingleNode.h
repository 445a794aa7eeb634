#pragma once
// One node of a member view: its position in metres and the number by which
// beams, supports and free cross-section outlines refer to it.
#include "geometry/GLPoint3D.h"

class CSingleNode {
public:
    CSingleNode() = default;
    CSingleNode(short number, double px, double py, double pz) : x(px), y(py), z(pz), m_nNum(number) {}

    void clear() { *this = CSingleNode(); }

    double X() const { return x; }
    double Y() const { return y; }
    double Z() const { return z; }
    void SetX(double v) { x = v; }
    void SetY(double v) { y = v; }
    void SetZ(double v) { z = v; }
    short Num() const { return m_nNum; }
    void SetNum(short number) { m_nNum = number; }

    CGLPoint3D Point() const { return CGLPoint3D(x, y, z); }
    void SetPoint(const CGLPoint3D& p) {
        x = p.x;
        y = p.y;
        z = p.z;
    }

private:
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    short m_nNum = 0;
};
