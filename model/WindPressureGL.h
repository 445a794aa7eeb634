#pragma once
// Wind pressure gradation of one load case: a list of levels (steps) standing on a reference line
// along one building edge. Consecutive levels k and k + 1 bound one band drawn with the pressure
// of level k. The control word carries the wind direction, a code 1 to 4.
#include <vector>

#include "base/WinTypes.h"
#include "geometry/GLLine3D.h"

// Tolerance of the wind records' comparisons: the single-precision epsilon, because the
// analysis programs hand these values over as floats.
inline constexpr double kWindCompareEps = 1.1920928955078125e-7;

// One step of a gradation: height above the base level and pressure (kN/m², signed).
class CWindPressureLevelGL {
public:
    CWindPressureLevelGL() = default;
    CWindPressureLevelGL(DWORD id, double height, double pressure);
    CWindPressureLevelGL(const CWindPressureLevelGL&) = default;
    CWindPressureLevelGL& operator=(const CWindPressureLevelGL&) = default;
    CWindPressureLevelGL& assign(const CWindPressureLevelGL& other);

    // Equal ids; heights and pressures each differing by less than kWindCompareEps.
    bool operator==(const CWindPressureLevelGL& other) const;
    bool operator!=(const CWindPressureLevelGL& other) const { return !(*this == other); }

    // All three fields back to 0.
    void preset();

    DWORD ID() const { return m_id; }
    void SetID(DWORD id) { m_id = id; }
    double Height() const { return m_height; }
    void SetHeight(double height) { m_height = height; }
    double Pressure() const { return m_pressure; }
    void SetPressure(double pressure) { m_pressure = pressure; }

private:
    DWORD m_id = 0;
    double m_height = 0.0;
    double m_pressure = 0.0;
};

class CWindPressureGL {
public:
    // All constructors start from zero fields, no levels and a zero reference line.
    CWindPressureGL() = default;
    explicit CWindPressureGL(DWORD numLC);
    CWindPressureGL(DWORD ctrl, DWORD numLC, const std::vector<CWindPressureLevelGL>& levels);
    CWindPressureGL(const CWindPressureGL&) = default;
    CWindPressureGL& operator=(const CWindPressureGL&) = default;
    CWindPressureGL& assign(const CWindPressureGL& other);

    // Same object; or equal control words and load cases, the same number of pairwise equal
    // levels, reference lines equal point by point (1e-12), Hp and Z within kWindCompareEps.
    bool operator==(const CWindPressureGL& other) const;
    bool operator!=(const CWindPressureGL& other) const { return !(*this == other); }

    // Back to the state of a new record.
    void preset();

    // Wind direction code 1 to 4.
    DWORD Ctrl() const { return m_ctrl; }
    void SetCtrl(DWORD ctrl) { m_ctrl = ctrl; }
    DWORD NumLC() const { return m_numLC; }
    void SetNumLC(DWORD numLC) { m_numLC = numLC; }
    // Levels from bottom to top.
    std::vector<CWindPressureLevelGL>& VecWindPressureLevel() { return m_levels; }
    const std::vector<CWindPressureLevelGL>& VecWindPressureLevel() const { return m_levels; }
    // The building edge along which the gradation is drawn.
    CGLLine3D& RefLine() { return m_refLine; }
    const CGLLine3D& RefLine() const { return m_refLine; }
    void SetRefLine(const CGLLine3D& refLine) { m_refLine = refLine; }
    double Hp() const { return m_hp; }
    void SetHp(double hp) { m_hp = hp; }
    // Added to the reference line's start height; the level heights count from there.
    double Z() const { return m_z; }
    void SetZ(double z) { m_z = z; }

private:
    DWORD m_ctrl = 0;
    DWORD m_numLC = 0;
    std::vector<CWindPressureLevelGL> m_levels;
    CGLLine3D m_refLine;
    double m_hp = 0.0;
    double m_z = 0.0;
};

// The fields in the order of the JSON dump (protocol in model/FieldWalk.h).
template <class V> void VisitFields(const CWindPressureLevelGL& r, V& v) {
    v("ID", r.ID());
    v("Height", r.Height());
    v("Pressure", r.Pressure());
}

template <class V> void VisitFields(const CWindPressureGL& r, V& v) {
    v("Ctrl", r.Ctrl());
    v("NumLC", r.NumLC());
    v("RefLineP1", r.RefLine().p1);
    v("RefLineP2", r.RefLine().p2);
    v("Hp", r.Hp());
    v("Z", r.Z());
    v("Levels", r.VecWindPressureLevel());
}
