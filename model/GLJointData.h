#pragma once
// A slab joint: a hinge line in a slab, drawn as a tube of the given radius.
#include "base/WinTypes.h"
#include "geometry/GLPoly3D.h"

class CGLJointData {
public:
    // The joint type lives in the control word. The painter gives types 1, 2
    // and all others three different colours.
    enum EJointType : DWORD {
        eJointType0 = 0,
        eJointType1 = 1,
        eJointType2 = 2,
    };

    CGLJointData() = default;
    CGLJointData(int storey, DWORD number, EJointType type);

    CGLJointData& assign(const CGLJointData& other) { return *this = other; }
    // Everything 0, empty axis.
    void Clear() { *this = CGLJointData(); }

    int FloorNum() const { return m_nFloor; }
    void SetFloorNum(int storey) { m_nFloor = storey; }
    DWORD Ctrl() const { return m_dwCtrl; }
    void SetCtrl(DWORD ctrl) { m_dwCtrl = ctrl; }
    DWORD Num() const { return m_dwNumber; }
    void SetNum(DWORD number) { m_dwNumber = number; }
    double Stiffness1() const { return m_dStiffness1; }
    void SetStiffness1(double value) { m_dStiffness1 = value; }
    double Stiffness2() const { return m_dStiffness2; }
    void SetStiffness2(double value) { m_dStiffness2 = value; }
    double PropReserved() const { return m_dPropReserved; }
    void SetPropReserved(double value) { m_dPropReserved = value; }
    CGLPoly3D& Axis() { return m_polyAxis; }
    const CGLPoly3D& Axis() const { return m_polyAxis; }
    void SetAxis(const CGLPoly3D& axis) { m_polyAxis = axis; }
    unsigned int SizeAxisPoly() const { return static_cast<unsigned int>(m_polyAxis.size()); }
    double DistAxisOKD() const { return m_dDistAxisOKD; }
    void SetDistAxisOKD(double dist) { m_dDistAxisOKD = dist; }
    double Radius() const { return m_dRadius; }
    void SetRadius(double radius) { m_dRadius = radius; }

private:
    int m_nFloor = 0;
    DWORD m_dwCtrl = 0;
    DWORD m_dwNumber = 0;
    double m_dStiffness1 = 0.0;
    double m_dStiffness2 = 0.0;
    double m_dPropReserved = 0.0;
    CGLPoly3D m_polyAxis;
    double m_dDistAxisOKD = 0.0;
    double m_dRadius = 0.0;
};

// The fields in the order of the JSON dump (protocol in model/FieldWalk.h).
template <class V> void VisitFields(const CGLJointData& r, V& v) {
    v("FloorNum", r.FloorNum());
    v("Ctrl", r.Ctrl());
    v("Num", r.Num());
    v("Stiffness1", r.Stiffness1());
    v("Stiffness2", r.Stiffness2());
    v("PropReserved", r.PropReserved());
    v("DistAxisOKD", r.DistAxisOKD());
    v("Radius", r.Radius());
    v("Axis", r.Axis());
}
