#pragma once
// The foundation body: outlines at the top of each part, the holes cut out of
// them, and the depth of the body below its outlines.
#include <cstdint>
#include <vector>

#include "base/WinTypes.h"
#include "geometry/GLPoly3D.h"

// For one foundation polygon, the polygons cut out of it as holes.
class CObjectDependency {
public:
    CObjectDependency() = default;
    explicit CObjectDependency(std::int32_t id) : m_nId(id) {}

    CObjectDependency& assign(const CObjectDependency& other) { return *this = other; }
    // Id -1, control word 0, list emptied.
    void clear() { *this = CObjectDependency(); }

    // Index of the foundation polygon this entry belongs to; -1 = none.
    std::int32_t Id() const { return m_nId; }
    void SetId(std::int32_t id) { m_nId = id; }
    DWORD Ctrl() const { return m_dwCtrl; }
    void SetCtrl(DWORD ctrl) { m_dwCtrl = ctrl; }
    std::vector<std::int32_t>& VecDependency() { return m_vecDependency; }
    const std::vector<std::int32_t>& VecDependency() const { return m_vecDependency; }

private:
    std::int32_t m_nId = -1;
    DWORD m_dwCtrl = 0;
    std::vector<std::int32_t> m_vecDependency;
};

class CGLBasementData {
public:
    static constexpr DWORD kSizeLowerMask = 0x0000FFFF;
    static constexpr DWORD kTessBit = 0x80000000;

    CGLBasementData() = default;

    CGLBasementData& assign(const CGLBasementData& other) { return *this = other; }
    // Control word, material and top level 0, the three lists emptied; the
    // height stays.
    void Clear();

    // Bits 0..15: number of lower polygons; bit 31: tessellation flag.
    DWORD Ctrl() const { return m_dwCtrl; }
    void SetCtrl(DWORD ctrl) { m_dwCtrl = ctrl; }
    unsigned short SizeLowerPolys() const { return static_cast<unsigned short>(m_dwCtrl & kSizeLowerMask); }
    // Replaces the low 16 bits, keeps the others.
    void SetSizeLowerPolys(unsigned short count) { m_dwCtrl = (m_dwCtrl & ~kSizeLowerMask) | count; }
    void SetTessNecessery(bool tess) { m_dwCtrl = tess ? (m_dwCtrl | kTessBit) : (m_dwCtrl & ~kTessBit); }
    // Foundations are always tessellated, whatever bit 31 says; the bit is
    // only carried so that files keep it.
    bool TessNecessery() const { return true; }

    int GetMatTyp() const { return m_nMatTyp; }
    void SetMatTyp(int matTyp) { m_nMatTyp = matTyp; }
    std::vector<CGLPoly3D>& VecPolys() { return m_vecPolys; }
    const std::vector<CGLPoly3D>& VecPolys() const { return m_vecPolys; }
    std::vector<CObjectDependency>& VecObjDependency() { return m_vecObjDependency; }
    const std::vector<CObjectDependency>& VecObjDependency() const { return m_vecObjDependency; }
    // Indices of the polygons that are holes.
    std::vector<int>& VecIdxInn() { return m_vecIdxInn; }
    const std::vector<int>& VecIdxInn() const { return m_vecIdxInn; }
    // Depth of the body below its outlines.
    double Height() const { return m_dHeight; }
    void SetHeight(double height) { m_dHeight = height; }
    // Level of the top of the foundation.
    double OKF() const { return m_dOKF; }
    void SetOKF(double level) { m_dOKF = level; }

private:
    DWORD m_dwCtrl = 0;
    int m_nMatTyp = 0;
    std::vector<CGLPoly3D> m_vecPolys;
    std::vector<CObjectDependency> m_vecObjDependency;
    std::vector<int> m_vecIdxInn;
    double m_dHeight = 0.0;
    double m_dOKF = 0.0;
};

// The fields in the order of the JSON dump (protocol in model/FieldWalk.h).
template <class V> void VisitFields(const CObjectDependency& r, V& v) {
    v("Id", r.Id());
    v("Ctrl", r.Ctrl());
    v("Dependency", r.VecDependency());
}

template <class V> void VisitFields(const CGLBasementData& r, V& v) {
    v("Ctrl", r.Ctrl());
    v("MatTyp", r.GetMatTyp());
    v("Height", r.Height());
    v("OKF", r.OKF());
    v("Polys", r.VecPolys());
    v("ObjDependency", r.VecObjDependency());
    v("IdxInn", r.VecIdxInn());
}
