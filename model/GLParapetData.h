/*
 * Holds one parapet as plain values: two polygons, quantities that go with them, identifying
 * numbers and a control word. The setters store what they get without checking it and do not keep
 * one another in step. A new polygon leaves centre of mass and axis distance as they were, so code
 * that changes the shape has to set those as well. VisitFields reads a record through its getters
 * and hands the values, each with a name, to a visitor.
 */
#pragma once
// A parapet: laid out like a beam, plus a control word.
#include <utility>

#include "base/WinTypes.h"
#include "geometry/GLPoint3D.h"
#include "geometry/GLPoly3D.h"

class CGLParapetData {
public:
    // The only control bit the model file keeps.
    static constexpr DWORD kCtrlNonLoadBearing = 2;

    CGLParapetData(int storey = 0, DWORD number = 0, unsigned short crossType = 0);

    CGLParapetData& assign(const CGLParapetData& other) { return *this = other; }
    // Empties both polygons; storey, number, cross type and control word 0;
    // material, centre of mass and axis distance stay.
    void Clear();

    int GetFloorNumber() const { return m_nFloor; }
    void SetFloorNumber(int storey) { m_nFloor = storey; }
    DWORD GetParapetNumber() const { return m_dwNumber; }
    void SetParapetNumber(DWORD number) { m_dwNumber = number; }
    unsigned short GetCrossTyp() const { return m_nCrossTyp; }
    void SetCrossTyp(unsigned short crossTyp) { m_nCrossTyp = crossTyp; }
    int GetMatTyp() const { return m_nMatTyp; }
    void SetMatTyp(int matTyp) { m_nMatTyp = matTyp; }

    const CGLPoly3D& GetParapetAxisPoly() const { return m_polyAxis; }
    void SetParapetAxisPoly(const CGLPoly3D& axis) { m_polyAxis = axis; }
    // Chosen for temporaries and std::move arguments, so a polygon built for this call can be
    // moved in; do not read the argument afterwards.
    void SetParapetAxisPoly(CGLPoly3D&& axis) { m_polyAxis = std::move(axis); }
    unsigned int SizeParapetAxisPoly() const { return static_cast<unsigned int>(m_polyAxis.size()); }
    const CGLPoly3D& GetParapetCrossPoly() const { return m_polyCross; }
    void SetParapetCrossPoly(const CGLPoly3D& section) { m_polyCross = section; }
    void SetParapetCrossPoly(CGLPoly3D&& section) { m_polyCross = std::move(section); }
    unsigned int SizeParapetCrossPoly() const { return static_cast<unsigned int>(m_polyCross.size()); }

    const CGLPoint3D& GetCenterOfMass() const { return m_ptCenterOfMass; }
    void SetCenterOfMass(const CGLPoint3D& centre) { m_ptCenterOfMass = centre; }
    double GetDistAxisOKD() const { return m_dDistAxisOKD; }
    void SetDistAxisOKD(double dist) { m_dDistAxisOKD = dist; }

    DWORD Ctrl() const { return m_dwCtrl; }
    // Replaces the whole word. To add one bit, pass Ctrl() | kCtrlNonLoadBearing.
    void SetCtrl(DWORD ctrl) { m_dwCtrl = ctrl; }

private:
    // These three have no initializer here, so every constructor has to set them.
    int m_nFloor;
    DWORD m_dwNumber;
    unsigned short m_nCrossTyp;
    int m_nMatTyp = 0;
    CGLPoly3D m_polyAxis;
    CGLPoly3D m_polyCross;
    CGLPoint3D m_ptCenterOfMass;
    double m_dDistAxisOKD = 0.0;
    DWORD m_dwCtrl = 0;
};

// The fields in the order of the JSON dump (protocol in model/FieldWalk.h).
template <class V> void VisitFields(const CGLParapetData& r, V& v) {
    // The call order is the dump order, and a field without a call here does not reach the
    // visitor.
    v("ParapetNumber", r.GetParapetNumber());
    v("Ctrl", r.Ctrl());
    v("FloorNumber", r.GetFloorNumber());
    v("CrossTyp", r.GetCrossTyp());
    v("MatTyp", r.GetMatTyp());
    v("CenterOfMass", r.GetCenterOfMass());
    v("DistAxisOKD", r.GetDistAxisOKD());
    v("ParapetAxisPoly", r.GetParapetAxisPoly());
    v("ParapetCrossPoly", r.GetParapetCrossPoly());
}
