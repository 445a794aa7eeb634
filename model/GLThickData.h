#pragma once
// Regions of a storey's slab that have a thickness of their own.
#include <cstddef>
#include <vector>

#include "base/WinTypes.h"
#include "geometry/GLPoly3D.h"

class CGLThickRegion {
public:
    CGLThickRegion() = default;

    CGLThickRegion& assign(const CGLThickRegion& other) { return *this = other; }
    // Number, thickness, material and control word 0; outline and openings emptied.
    void Clear() { *this = CGLThickRegion(); }

    int GetNumber() const { return m_nNumber; }
    // Kept as 16 bits: 70000 is stored as 4464.
    void SetNumber(int number) { m_nNumber = static_cast<unsigned short>(number); }
    double Thick() const { return m_dThick; }
    void SetThick(double thick) { m_dThick = thick; }
    CGLPoly3D& Poly() { return m_poly; }
    const CGLPoly3D& Poly() const { return m_poly; }
    int GetMatTyp() const { return m_nMatTyp; }
    void SetMatTyp(int matTyp) { m_nMatTyp = matTyp; }
    // Not 0: the region's thickness applies to the openings listed below.
    DWORD Ctrl() const { return m_dwCtrl; }
    void SetCtrl(DWORD ctrl) { m_dwCtrl = ctrl; }
    // Positions, in the opening list of the storey's slab, of the openings
    // that lie inside the region.
    std::vector<DWORD>& VecOpenings() { return m_vecOpenings; }
    const std::vector<DWORD>& VecOpenings() const { return m_vecOpenings; }
    std::size_t CountOpenings() const { return m_vecOpenings.size(); }

private:
    unsigned short m_nNumber = 0;
    double m_dThick = 0.0;
    CGLPoly3D m_poly;
    int m_nMatTyp = 0;
    DWORD m_dwCtrl = 0;
    std::vector<DWORD> m_vecOpenings;
};

class CGLThickData {
public:
    CGLThickData(int storey = 0);

    CGLThickData& assign(const CGLThickData& other) { return *this = other; }
    // Storey and control word 0, regions removed.
    void Clear() { *this = CGLThickData(0); }

    int GetFloorNumber() const { return m_nFloor; }
    void SetFloorNumber(int storey) { m_nFloor = storey; }

    void AppendThickRegion(const CGLThickRegion& region) { m_vecRegions.push_back(region); }
    // Not range-tested: i < SizeRegions().
    CGLThickRegion& ThickPoly(std::size_t i) { return m_vecRegions[i]; }
    const CGLThickRegion& ThickPoly(std::size_t i) const { return m_vecRegions[i]; }
    std::size_t SizeRegions() const { return m_vecRegions.size(); }
    // The name is spelled this way in the exported interface.
    std::vector<CGLThickRegion>& VecThickGerions() { return m_vecRegions; }
    const std::vector<CGLThickRegion>& VecThickGerions() const { return m_vecRegions; }

    DWORD Ctrl() const { return m_dwCtrl; }
    void SetCtrl(DWORD ctrl) { m_dwCtrl = ctrl; }

private:
    int m_nFloor;
    std::vector<CGLThickRegion> m_vecRegions;
    DWORD m_dwCtrl = 0;
};

// The fields in the order of the JSON dump (protocol in model/FieldWalk.h).
template <class V> void VisitFields(const CGLThickRegion& r, V& v) {
    v("Number", r.GetNumber());
    v("Thick", r.Thick());
    v("MatTyp", r.GetMatTyp());
    v("Ctrl", r.Ctrl());
    v("Poly", r.Poly());
    v("Openings", r.VecOpenings());
}

template <class V> void VisitFields(const CGLThickData& r, V& v) {
    v("FloorNumber", r.GetFloorNumber());
    v("Ctrl", r.Ctrl());
    v("Regions", r.VecThickGerions());
}
