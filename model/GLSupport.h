/*
 * Keeps one support as two points, a set of numeric values and a control word, all stored as
 * given. The control word decides whether the second point counts, and SetPt2 does not touch it,
 * so code that makes a spanning support has to set both. VisitFields passes a record to a visitor
 * by way of the getters.
 */
#pragma once
// A support (spring) of the structure, in the building and in member views.
#include <string>

#include "base/WinTypes.h"
#include "geometry/GLPoint3D.h"

class CGLSupport {
public:
    CGLSupport() = default;

    CGLSupport& assign(const CGLSupport& other) { return *this = other; }
    // Number 1, empty name, everything else 0.
    void Clear() { *this = CGLSupport(); }

    DWORD Num() const { return m_dwNumber; }
    void SetNum(DWORD number) { m_dwNumber = number; }
    const std::string& Name() const { return m_strName; }
    void SetName(const std::string& name) { m_strName = name; }
    const CGLPoint3D& Pt1() const { return m_pt1; }
    void SetPt1(const CGLPoint3D& pt) { m_pt1 = pt; }
    const CGLPoint3D& Pt2() const { return m_pt2; }
    void SetPt2(const CGLPoint3D& pt) { m_pt2 = pt; }

    double Fx() const { return m_dFx; }
    void SetFx(double v) { m_dFx = v; }
    double Fy() const { return m_dFy; }
    void SetFy(double v) { m_dFy = v; }
    double Fz() const { return m_dFz; }
    void SetFz(double v) { m_dFz = v; }
    double Phix() const { return m_dPhix; }
    void SetPhix(double v) { m_dPhix = v; }
    double Phiy() const { return m_dPhiy; }
    void SetPhiy(double v) { m_dPhiy = v; }
    double Phiz() const { return m_dPhiz; }
    void SetPhiz(double v) { m_dPhiz = v; }
    double Phiw() const { return m_dPhiw; }
    void SetPhiw(double v) { m_dPhiw = v; }
    // The three components are kept exactly as set; nothing here scales the vector to length 1 or
    // rejects length 0.
    double Vecx() const { return m_dVecx; }
    void SetVecx(double v) { m_dVecx = v; }
    double Vecy() const { return m_dVecy; }
    void SetVecy(double v) { m_dVecy = v; }
    double Vecz() const { return m_dVecz; }
    void SetVecz(double v) { m_dVecz = v; }

    // Not 0: the support spans from point 1 to point 2.
    DWORD Ctrl() const { return m_dwCtrl; }
    void SetCtrl(DWORD ctrl) { m_dwCtrl = ctrl; }

private:
    // The initializers from here on also define what Clear() restores, because it assigns a
    // default-constructed record. Changing one changes both.
    DWORD m_dwNumber = 1;
    std::string m_strName;
    CGLPoint3D m_pt1;
    CGLPoint3D m_pt2;
    double m_dFx = 0.0;
    double m_dFy = 0.0;
    double m_dFz = 0.0;
    double m_dPhix = 0.0;
    double m_dPhiy = 0.0;
    double m_dPhiz = 0.0;
    double m_dPhiw = 0.0;
    double m_dVecx = 0.0;
    double m_dVecy = 0.0;
    double m_dVecz = 0.0;
    DWORD m_dwCtrl = 0;
};

// The fields in the order of the JSON dump (protocol in model/FieldWalk.h).
template <class V> void VisitFields(const CGLSupport& r, V& v) {
    v("Num", r.Num());
    v("Pt1", r.Pt1());
    v("Pt2", r.Pt2());
    v("Fx", r.Fx());
    v("Fy", r.Fy());
    v("Fz", r.Fz());
    v("Phix", r.Phix());
    v("Phiy", r.Phiy());
    v("Phiz", r.Phiz());
    v("Phiw", r.Phiw());
    v("Vecx", r.Vecx());
    v("Vecy", r.Vecy());
    v("Vecz", r.Vecz());
    v("Ctrl", r.Ctrl());
    // The name goes through Unstored instead of the plain call, so a visitor type has to provide
    // both forms and can treat the name differently from the other fields.
    v.Unstored("Name", r.Name());
}
