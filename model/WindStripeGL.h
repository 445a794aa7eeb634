#pragma once
// One wind stripe: the strip of façade whose wind load one storey slab takes, in one load case.
// CtrlPos (0 to 3) stacks the stripe relative to the slab level; CoordBegin/CoordEnd run along
// the façade (y for wind in x, x otherwise). Lengths in metres, pressure in kN/m².
#include "base/WinTypes.h"

class CWindStripeGL {
public:
    // Everything 0.
    CWindStripeGL() = default;
    // Storey and load case stored, everything else 0.
    CWindStripeGL(int floorNum, DWORD numLC);
    CWindStripeGL(const CWindStripeGL&) = default;
    CWindStripeGL& operator=(const CWindStripeGL&) = default;
    CWindStripeGL& assign(const CWindStripeGL& other);

    // Control word, load case, storey and position code equal; the seven doubles each within
    // the single-precision epsilon 1.1920928955078125e-7.
    bool operator==(const CWindStripeGL& other) const;
    bool operator!=(const CWindStripeGL& other) const { return !(*this == other); }

    void clear();

    // Scales the lengths by s = max(f, 1.1920928955078125e-7) and divides the pressure by s²,
    // so a factor of 0 or below never collapses the stripe or divides by zero.
    void scale(double f);

    DWORD Ctrl() const { return m_ctrl; }
    void SetCtrl(DWORD ctrl) { m_ctrl = ctrl; }
    DWORD NumLC() const { return m_numLC; }
    void SetNumLC(DWORD numLC) { m_numLC = numLC; }
    int FloorNum() const { return m_floorNum; }
    void SetFloorNum(int floorNum) { m_floorNum = floorNum; }
    unsigned short CtrlPos() const { return m_ctrlPos; }
    void SetCtrlPos(unsigned short ctrlPos) { m_ctrlPos = ctrlPos; }
    double Htot() const { return m_htot; }
    void SetHtot(double htot) { m_htot = htot; }
    double Height() const { return m_height; }
    void SetHeight(double height) { m_height = height; }
    double CoordBegin() const { return m_coordBegin; }
    void SetCoordBegin(double coordBegin) { m_coordBegin = coordBegin; }
    double CoordEnd() const { return m_coordEnd; }
    void SetCoordEnd(double coordEnd) { m_coordEnd = coordEnd; }
    double Pressure() const { return m_pressure; }
    void SetPressure(double pressure) { m_pressure = pressure; }
    double W() const { return m_w; }
    void SetW(double w) { m_w = w; }
    double CoordW() const { return m_coordW; }
    void SetCoordW(double coordW) { m_coordW = coordW; }

private:
    DWORD m_ctrl = 0;
    DWORD m_numLC = 0;
    int m_floorNum = 0;
    unsigned short m_ctrlPos = 0;
    double m_htot = 0.0;
    double m_height = 0.0;
    double m_coordBegin = 0.0;
    double m_coordEnd = 0.0;
    double m_pressure = 0.0;
    double m_w = 0.0;
    double m_coordW = 0.0;
};

// The fields in the order of the JSON dump (protocol in model/FieldWalk.h).
template <class V> void VisitFields(const CWindStripeGL& r, V& v) {
    v("Ctrl", r.Ctrl());
    v("NumLC", r.NumLC());
    v("FloorNum", r.FloorNum());
    v("CtrlPos", r.CtrlPos());
    v("Htot", r.Htot());
    v("Height", r.Height());
    v("CoordBegin", r.CoordBegin());
    v("CoordEnd", r.CoordEnd());
    v("Pressure", r.Pressure());
    v("W", r.W());
    v("CoordW", r.CoordW());
}
