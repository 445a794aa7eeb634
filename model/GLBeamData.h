#pragma once
// A downstand or upstand beam: an axis polyline and the section outline that
// the painter places along each of its segments.
#include <utility>

#include "base/WinTypes.h"
#include "geometry/GLPoint3D.h"
#include "geometry/GLPoly3D.h"

class CGLBeamData {
public:
    CGLBeamData(int storey = 0, DWORD number = 0, unsigned short crossType = 0);

    CGLBeamData& assign(const CGLBeamData& other) { return *this = other; }
    // Empties both polygons; storey, number, cross type and axis distance 0;
    // material and centre of mass stay.
    void Clear();

    int GetFloorNumber() const { return m_nFloor; }
    void SetFloorNumber(int storey) { m_nFloor = storey; }
    DWORD GetBeamNumber() const { return m_dwNumber; }
    void SetBeamNumber(DWORD number) { m_dwNumber = number; }
    unsigned short GetCrossTyp() const { return m_nCrossTyp; }
    void SetCrossTyp(unsigned short crossTyp) { m_nCrossTyp = crossTyp; }
    int GetMatTyp() const { return m_nMatTyp; }
    void SetMatTyp(int matTyp) { m_nMatTyp = matTyp; }

    const CGLPoly3D& GetBeamAxisPoly() const { return m_polyAxis; }
    void SetBeamAxisPoly(const CGLPoly3D& axis) { m_polyAxis = axis; }
    void SetBeamAxisPoly(CGLPoly3D&& axis) { m_polyAxis = std::move(axis); }
    unsigned int SizeBeamAxisPoly() const { return static_cast<unsigned int>(m_polyAxis.size()); }
    const CGLPoly3D& GetBeamCrossPoly() const { return m_polyCross; }
    void SetBeamCrossPoly(const CGLPoly3D& section) { m_polyCross = section; }
    void SetBeamCrossPoly(CGLPoly3D&& section) { m_polyCross = std::move(section); }
    unsigned int SizeBeamCrossPoly() const { return static_cast<unsigned int>(m_polyCross.size()); }

    const CGLPoint3D& GetCenterOfMass() const { return m_ptCenterOfMass; }
    void SetCenterOfMass(const CGLPoint3D& centre) { m_ptCenterOfMass = centre; }
    // Distance of the axis from the storey's slab-top level.
    double GetDistAxisOKD() const { return m_dDistAxisOKD; }
    void SetDistAxisOKD(double dist) { m_dDistAxisOKD = dist; }

private:
    int m_nFloor;
    DWORD m_dwNumber;
    unsigned short m_nCrossTyp;
    int m_nMatTyp = 0;
    CGLPoly3D m_polyAxis;
    CGLPoly3D m_polyCross;
    CGLPoint3D m_ptCenterOfMass;
    double m_dDistAxisOKD = 0.0;
};

// The fields in the order of the JSON dump (protocol in model/FieldWalk.h).
template <class V> void VisitFields(const CGLBeamData& r, V& v) {
    v("BeamNumber", r.GetBeamNumber());
    v("FloorNumber", r.GetFloorNumber());
    v("CrossTyp", r.GetCrossTyp());
    v("MatTyp", r.GetMatTyp());
    v("CenterOfMass", r.GetCenterOfMass());
    v("DistAxisOKD", r.GetDistAxisOKD());
    v("BeamAxisPoly", r.GetBeamAxisPoly());
    v("BeamCrossPoly", r.GetBeamCrossPoly());
}
