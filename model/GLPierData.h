#pragma once
// A wall or wall pier: plan outlines at the slab-top level of its storey.
#include <cstddef>
#include <vector>

#include "base/WinTypes.h"
#include "geometry/GLPoly3D.h"

class CGLPierData {
public:
    // Control word bits.
    static constexpr DWORD kCtrlDefault = 1;        // drawn in the pass for walls with this bit
    static constexpr DWORD kCtrlNonLoadBearing = 2; // shown in the marking colour

    CGLPierData(int storey = 0, DWORD number = 0);

    CGLPierData& assign(const CGLPierData& other) { return *this = other; }
    // Removes the outlines, number 0, control word 1; storey and material stay.
    void Clear();

    int GetFloorNumber() const { return m_nFloor; }
    void SetFloorNumber(int storey) { m_nFloor = storey; }
    DWORD GetPierNumber() const { return m_dwNumber; }
    void SetPierNumber(DWORD number) { m_dwNumber = number; }
    int GetMatTyp() const { return m_nMatTyp; }
    void SetMatTyp(int matTyp) { m_nMatTyp = matTyp; }

    void AppendPoly(const CGLPoly3D& poly) { m_vecPolys.push_back(poly); }
    // Not range-tested: 0 <= i < PolysVectorSize().
    const CGLPoly3D& operator[](int i) const { return m_vecPolys[static_cast<std::size_t>(i)]; }
    std::size_t PolysVectorSize() const { return m_vecPolys.size(); }
    const std::vector<CGLPoly3D>& VecPolys() const { return m_vecPolys; }
    std::vector<CGLPoly3D>& VecPolys() { return m_vecPolys; }

    DWORD Ctrl() const { return m_dwCtrl; }
    void SetCtrl(DWORD ctrl) { m_dwCtrl = ctrl; }

private:
    int m_nFloor;
    DWORD m_dwNumber;
    int m_nMatTyp = 0;
    std::vector<CGLPoly3D> m_vecPolys;
    DWORD m_dwCtrl = kCtrlDefault;
};

// The fields in the order of the JSON dump (protocol in model/FieldWalk.h).
template <class V> void VisitFields(const CGLPierData& r, V& v) {
    v("FloorNumber", r.GetFloorNumber());
    v("PierNumber", r.GetPierNumber());
    v("MatTyp", r.GetMatTyp());
    v("Ctrl", r.Ctrl());
    v("Polys", r.VecPolys());
}
