#pragma once
// Dimensions of a cross section. What P0..P11 mean depends on the profile
// type (see the profile generator); P0 is always the depth d0 and P1 the
// width b0. Metres; the rotation angle is in degrees.
#include <array>
#include <cstddef>
#include <span>
#include <string>

#include "base/WinTypes.h"

// Profile types of round sections, solid or tube (the outline is a circle of
// diameter P0); 55 is the tube whose inner radius is drawn as well. Columns
// carry the same type codes.
constexpr int kCrossTypeRoundTube = 55;
constexpr bool IsRoundCrossType(int type) {
    return type == 12 || type == 15 || type == 25 || type == 28 || type == 54 || type == kCrossTypeRoundTube;
}

class CGLCrossGeo {
public:
    static constexpr int kParamCount = 12;

    CGLCrossGeo() = default;

    CGLCrossGeo& assign(const CGLCrossGeo& other) { return *this = other; }
    // Back to the state of a new record: everything 0, empty name.
    void Clear() { *this = CGLCrossGeo(); }

    // Parameter i (0..11); not range-tested.
    double GetP(int i) const { return m_dP[static_cast<std::size_t>(i)]; }
    void SetP(int i, double value) { m_dP[static_cast<std::size_t>(i)] = value; }
    const std::array<double, kParamCount>& Params() const { return m_dP; }
    std::array<double, kParamCount>& Params() { return m_dP; }

    double Get_d0() const { return m_dP[0]; }
    double Get_b0() const { return m_dP[1]; }

    double Angle() const { return m_dAngle; }
    void SetAngle(double degrees) { m_dAngle = degrees; }
    WORD Number() const { return m_wNumber; }
    void SetNumber(WORD number) { m_wNumber = number; }
    const std::string& Name() const { return m_strName; }
    void SetName(const std::string& name) { m_strName = name; }
    short Type() const { return m_nType; }
    void SetType(short type) { m_nType = type; }
    WORD Variant() const { return m_wVariant; }
    void SetVariant(WORD variant) { m_wVariant = variant; }
    // 1: the section is turned by half a turn in frame members.
    DWORD Flag() const { return m_dwFlag; }
    void SetFlag(DWORD flag) { m_dwFlag = flag; }

private:
    std::array<double, kParamCount> m_dP{};
    double m_dAngle = 0.0;
    WORD m_wNumber = 0;
    std::string m_strName;
    short m_nType = 0;
    WORD m_wVariant = 0;
    DWORD m_dwFlag = 0;
};

// The fields in the order of the JSON dump (protocol in model/FieldWalk.h).
template <class V> void VisitFields(const CGLCrossGeo& r, V& v) {
    v("P", std::span<const double>(r.Params()));
    v("Angle", r.Angle());
    v("Number", r.Number());
    v("Name", r.Name());
    v("Type", r.Type());
    v("Variant", r.Variant());
    v("Flag", r.Flag());
}
