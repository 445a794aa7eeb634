#pragma once
// A slab: its outer outline at the storey's slab-top level and its openings.
#include <cstddef>
#include <utility>
#include <vector>

#include "geometry/GLPoly3D.h"

class CGLPlateData {
public:
    CGLPlateData(int storey = 0);

    CGLPlateData& assign(const CGLPlateData& other) { return *this = other; }
    // Storey and material 0, outlines removed.
    void Clear() { *this = CGLPlateData(0); }

    int GetFloorNumber() const { return m_nFloor; }
    void SetFloorNumber(int storey) { m_nFloor = storey; }
    int GetMatTyp() const { return m_nMatTyp; }
    void SetMatTyp(int matTyp) { m_nMatTyp = matTyp; }

    const CGLPoly3D& OuterPoly() const { return m_polyOuter; }
    void SetOuterPoly(const CGLPoly3D& outline) { m_polyOuter = outline; }
    void SetOuterPoly(CGLPoly3D&& outline) { m_polyOuter = std::move(outline); }

    void Append_InnerPolys(const CGLPoly3D& opening) { m_vecInner.push_back(opening); }
    // Not range-tested: 0 <= i < Size_InnerPolys().
    const CGLPoly3D& InnerPoly(int i) const { return m_vecInner[static_cast<std::size_t>(i)]; }
    int Size_InnerPolys() const { return static_cast<int>(m_vecInner.size()); }
    const std::vector<CGLPoly3D>& VecInnerPolys() const { return m_vecInner; }
    std::vector<CGLPoly3D>& VecInnerPolys() { return m_vecInner; }

private:
    int m_nFloor;
    int m_nMatTyp = 0;
    CGLPoly3D m_polyOuter;
    std::vector<CGLPoly3D> m_vecInner;
};

// The fields in the order of the JSON dump (protocol in model/FieldWalk.h).
template <class V> void VisitFields(const CGLPlateData& r, V& v) {
    v("FloorNumber", r.GetFloorNumber());
    v("MatTyp", r.GetMatTyp());
    v("OuterPoly", r.OuterPoly());
    v("InnerPolys", r.VecInnerPolys());
}
