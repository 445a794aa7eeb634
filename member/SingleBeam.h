#pragma once
// One beam of a member view: the two node numbers it joins, the cross
// sections at its ends, the roll of the section about the axis and which end
// faces are drawn. Three reals and one integer of the exchange file are carried
// for the host without being read by the viewer.
#include <array>
#include <cstddef>

#include "base/WinTypes.h"

class CSingleBeam {
public:
    // Face flags: draw the cross-section face at the start / at the end.
    static constexpr WORD kFaceStart = 2;
    static constexpr WORD kFaceEnd = 4;

    CSingleBeam() = default;

    void clear() { *this = CSingleBeam(); }

    WORD Num() const { return m_wNum; }
    void SetNum(WORD number) { m_wNum = number; }
    // Numbers of the cross-section geometries at the start and the end.
    WORD CrossStart() const { return m_wCrossStart; }
    void SetCrossStart(WORD cross) { m_wCrossStart = cross; }
    WORD CrossEnd() const { return m_wCrossEnd; }
    void SetCrossEnd(WORD cross) { m_wCrossEnd = cross; }
    // Node numbers (not indices) of the two ends.
    WORD NodeStart() const { return m_wNodeStart; }
    void SetNodeStart(WORD node) { m_wNodeStart = node; }
    WORD NodeEnd() const { return m_wNodeEnd; }
    void SetNodeEnd(WORD node) { m_wNodeEnd = node; }
    // Roll of the cross section about the beam axis, degrees.
    double Phi() const { return m_dPhi; }
    void SetPhi(double degrees) { m_dPhi = degrees; }
    // The three carried reals (i = 0..2; not range-tested).
    double Value(int i) const { return m_dValues[static_cast<std::size_t>(i)]; }
    void SetValue(int i, double v) { m_dValues[static_cast<std::size_t>(i)] = v; }
    // The carried integer.
    LONG IntValue() const { return m_lValue; }
    void SetIntValue(LONG v) { m_lValue = v; }
    WORD FaceFlags() const { return m_wFaces; }
    void SetFaceFlags(WORD flags) { m_wFaces = flags; }

private:
    WORD m_wNum = 0;
    WORD m_wCrossStart = 0;
    WORD m_wCrossEnd = 0;
    WORD m_wNodeStart = 0;
    WORD m_wNodeEnd = 0;
    double m_dPhi = 0.0;
    std::array<double, 3> m_dValues{};
    LONG m_lValue = 0;
    WORD m_wFaces = 0;
};
