#pragma once
// A column: a round, hollow round or profiled section standing on its storey.
#include <cstddef>
#include <span>
#include <utility>
#include <vector>

#include "base/WinTypes.h"
#include "geometry/GLPoint3D.h"
#include "geometry/GLPoly3D.h"
#include "model/GLCrossGeo.h"

class CGLColumnData {
public:
    static constexpr DWORD kCtrlNonLoadBearing = 2;
    // The section values a model file keeps: P0..P7.
    static constexpr int kStoredCrossValues = 8;

    CGLColumnData(int storey = 0, DWORD number = 0);

    CGLColumnData& assign(const CGLColumnData& other) { return *this = other; }
    // Everything back to 0 (storey and number included), outlines removed,
    // cross-section geometry back to its default.
    void Clear();

    int GetFloorNumber() const { return m_nFloor; }
    void SetFloorNumber(int storey) { m_nFloor = storey; }
    DWORD GetColumnNumber() const { return m_dwNumber; }
    void SetColumnNumber(DWORD number) { m_dwNumber = number; }
    int GetCrossTyp() const { return m_nCrossTyp; }
    // Also stores the type, as a 16-bit number, in the cross-section geometry.
    void SetCrossTyp(int crossTyp);
    int GetMatTyp() const { return m_nMatTyp; }
    void SetMatTyp(int matTyp) { m_nMatTyp = matTyp; }
    double GetRadius() const { return m_dRadius; }
    void SetRadius(double radius) { m_dRadius = radius; }
    double GetRadiusInn() const { return m_dRadiusInn; }
    void SetRadiusInn(double radius) { m_dRadiusInn = radius; }
    // Rotation of the section about the column axis, radians.
    double GetPhi() const { return m_dPhi; }
    void SetPhi(double phi) { m_dPhi = phi; }
    const CGLPoint3D& GetCenterPnt() const { return m_ptCenter; }
    void SetCenterPnt(const CGLPoint3D& centre) { m_ptCenter = centre; }

    const CGLCrossGeo& GetCrossGeo() const { return m_CrossGeo; }
    void SetCrossGeo(const CGLCrossGeo& geo) { m_CrossGeo = geo; }
    void SetCrossGeo(CGLCrossGeo&& geo) { m_CrossGeo = std::move(geo); }
    double GetCross_d0() const { return m_CrossGeo.Get_d0(); }
    double GetCross_b0() const { return m_CrossGeo.Get_b0(); }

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
    int m_nCrossTyp = 0;
    int m_nMatTyp = 0;
    double m_dRadius = 0.0;
    double m_dRadiusInn = 0.0;
    double m_dPhi = 0.0;
    CGLPoint3D m_ptCenter;
    CGLCrossGeo m_CrossGeo;
    std::vector<CGLPoly3D> m_vecPolys;
    DWORD m_dwCtrl = 0;
};

// The fields in the order of the JSON dump (protocol in model/FieldWalk.h).
template <class V> void VisitFields(const CGLColumnData& r, V& v) {
    v("FloorNumber", r.GetFloorNumber());
    v("ColumnNumber", r.GetColumnNumber());
    v("CrossTyp", r.GetCrossTyp());
    v("MatTyp", r.GetMatTyp());
    v("Radius", r.GetRadius());
    v("RadiusInn", r.GetRadiusInn());
    v("Phi", r.GetPhi());
    v("CenterPnt", r.GetCenterPnt());
    v("Ctrl", r.Ctrl());
    v("CrossGeoP0toP7",
      std::span<const double>(r.GetCrossGeo().Params()).first(CGLColumnData::kStoredCrossValues));
    v("Polys", r.VecPolys());
    v.Unstored("CrossGeo", r.GetCrossGeo());
}
