#pragma once
// Section values of a cross section as the design program wrote them. The
// viewer only uses the material number, to colour members of that section.
#include <array>
#include <cstddef>
#include <string>

#include "base/WinTypes.h"

class CGLCrossI {
public:
    static constexpr int kValueCount = 9;

    CGLCrossI() = default;

    void clear() { *this = CGLCrossI(); }

    // Section value i (0..8; not range-tested), carried unconverted.
    double Value(int i) const { return m_dValues[static_cast<std::size_t>(i)]; }
    void SetValue(int i, double v) { m_dValues[static_cast<std::size_t>(i)] = v; }
    short Num() const { return m_nNum; }
    void SetNum(short number) { m_nNum = number; }
    const std::string& Name() const { return m_strName; }
    void SetName(const std::string& name) { m_strName = name; }
    WORD MatNum() const { return m_wMat; }
    void SetMatNum(WORD material) { m_wMat = material; }

private:
    std::array<double, kValueCount> m_dValues{};
    short m_nNum = 0;
    std::string m_strName;
    WORD m_wMat = 0;
};
