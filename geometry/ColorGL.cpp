/*
 * Converts colours between double components and packed DWORD values, and looks them up by palette
 * index or material type. Both material setters try the shared table first and add their own
 * fallback only when it has no entry.
 */
#include "geometry/ColorGL.h"

#include <cmath>

namespace {

// Low 8 bits of trunc(v * 255), also for components outside 0..1 (Scale does
// not clamp); non-finite values give 0 instead of an undefined cast.
DWORD ComponentByte(double v) {
    const double t = std::trunc(v * 255.0);
    // Tested after the multiplication, so a finite component whose product overflows to infinity
    // also gives 0.
    if (!std::isfinite(t))
        return 0;
    double m = std::fmod(t, 256.0);
    // fmod keeps the sign of its first operand, so negatives are shifted into 0..255: -0.5 gives
    // -127, then 129, while 1.5 gives 382, then 126.
    if (m < 0.0)
        m += 256.0;
    return static_cast<DWORD>(m);
}

constexpr COLOR_GL kPalette[16] = {
    {0.0, 0.0, 0.0}, {0.0, 0.0, 0.5},    {0.0, 0.5, 0.0}, {0.0, 0.5, 0.5}, {0.5, 0.0, 0.0}, {0.5, 0.0, 0.5},
    {0.5, 0.5, 0.0}, {0.75, 0.75, 0.75}, {0.5, 0.5, 0.5}, {0.0, 0.0, 1.0}, {0.0, 1.0, 0.0}, {0.0, 1.0, 1.0},
    {1.0, 0.0, 0.0}, {1.0, 0.0, 1.0},    {1.0, 1.0, 0.0}, {1.0, 1.0, 1.0},
};

// The material table shared by both forms; types 1 and "other" differ.
bool CommonMatColor(DWORD matTyp, COLOR_GL& out) {
    switch (matTyp) {
    case 0:
        out = {0.85, 0.85, 0.85};
        return true;
    case 2:
        out = {0.5, 0.5, 0.925};
        return true;
    case 3:
        out = {1.0, 1.0, 0.75};
        return true;
    case 4:
        out = {0.75, 0.5, 0.75};
        return true;
    case 5:
        out = {0.95, 0.95, 0.95};
        return true;
    case 6:
        out = {1.0, 0.6, 0.6};
        return true;
    case 9:
        out = {0.75, 0.95, 0.75};
        return true;
    default:
        return false;
    }
}

} // namespace

bool CColorGL::operator==(const CColorGL& other) const {
    return std::fabs(r - other.r) <= 1e-6 && std::fabs(g - other.g) <= 1e-6 && std::fabs(b - other.b) <= 1e-6;
}

DWORD CColorGL::GetRGB() const {
    return ComponentByte(r) | (ComponentByte(g) << 8) | (ComponentByte(b) << 16);
}

DWORD CColorGL::InverseRGB(DWORD rgb) {
    // The mask keeps the top byte zero, which the complement would otherwise set: 0x000000FF
    // becomes 0x00FFFF00.
    return ~rgb & 0x00FFFFFFu;
}

COLOR_GL CColorGL::GetColorGL(DWORD rgb) {
    return COLOR_GL{static_cast<double>(rgb & 0xFF) / 255.0, static_cast<double>((rgb >> 8) & 0xFF) / 255.0,
                    static_cast<double>((rgb >> 16) & 0xFF) / 255.0};
}

COLOR_GL CColorGL::GetColorGL(unsigned short index) {
    if (index >= 16)
        return COLOR_GL{};
    return kPalette[index];
}

void CColorGL::SetMatColor(DWORD matTyp) {
    COLOR_GL c;
    if (!CommonMatColor(matTyp, c))
        c = matTyp == 1 ? COLOR_GL{160.0 / 255.0, 170.0 / 255.0, 193.0 / 255.0} : COLOR_GL{0.63, 0.67, 0.76};
    // Assigns the base part only, so the alpha of a CColorGLt stays as it was.
    static_cast<COLOR_GL&>(*this) = c;
}

void CColorGL::SetMatColorEnvelope(DWORD matTyp) {
    COLOR_GL c;
    // Type 1 and unlisted types share the grey of type 0 here.
    if (!CommonMatColor(matTyp, c))
        c = COLOR_GL{0.85, 0.85, 0.85};
    static_cast<COLOR_GL&>(*this) = c;
}

void CColorGL::Scale(double f) {
    r *= f;
    g *= f;
    b *= f;
}
