#pragma once
// One reinforcement bar (a longitudinal bar or a stirrup): its diameter and its
// axis as a polyline, both in metres. The painter draws it as a chain of
// cylinders along the axis.
#include <string>

#include "geometry/GLPoly3D.h"

class CAsLAsB {
public:
    CAsLAsB() = default;

    void clear() { *this = CAsLAsB(); }

    // Taken over from the exchange file, not read by the viewer.
    short Num() const { return m_nNum; }
    void SetNum(short number) { m_nNum = number; }
    const std::string& Name() const { return m_strName; }
    void SetName(const std::string& name) { m_strName = name; }
    double Diameter() const { return m_dDiameter; }
    void SetDiameter(double d) { m_dDiameter = d; }
    CGLPoly3D& Axis() { return m_Axis; }
    const CGLPoly3D& Axis() const { return m_Axis; }
    void SetAxis(const CGLPoly3D& axis) { m_Axis = axis; }

private:
    short m_nNum = 0;
    std::string m_strName;
    double m_dDiameter = 0.0;
    CGLPoly3D m_Axis;
};
