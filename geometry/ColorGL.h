#pragma once
// Colours in doubles (components 0..1) and their link to Windows colour
// values 0x00BBGGRR, the 16-colour palette and the material colour tables.
#include "geometry/GLTypes.h"
#include "base/WinTypes.h"

class CColorGL : public COLOR_GL {
public:
    CColorGL() = default;
    CColorGL(double red, double green, double blue) : COLOR_GL{red, green, blue} {}
    CColorGL(const COLOR_GL& c) : COLOR_GL(c) {}       // NOLINT: implicit on purpose
    CColorGL(DWORD rgb) : COLOR_GL(GetColorGL(rgb)) {} // NOLINT: 0x00BBGGRR, implicit on purpose
    CColorGL(const CColorGL&) = default;
    CColorGL& operator=(const CColorGL&) = default;

    CColorGL& assign(const CColorGL& other) {
        *this = other;
        return *this;
    }

    // Each component within 1e-6.
    bool operator==(const CColorGL& other) const;
    bool operator!=(const CColorGL& other) const { return !(*this == other); }

    void reset() { r = g = b = 0.0; }
    void SetFromRGB(DWORD rgb) { static_cast<COLOR_GL&>(*this) = GetColorGL(rgb); }
    // Each component times 255, truncated toward zero, low 8 bits: 1.0 gives
    // 255, 0.999 gives 254.
    DWORD GetRGB() const;

    // These do not use the object. Note that an int argument is ambiguous
    // between the two GetColorGL forms: pass a DWORD (COLORREF) for a colour
    // value and an unsigned short for a palette index.
    static DWORD InverseRGB(DWORD rgb);
    static COLOR_GL GetColorGL(DWORD rgb);
    // Entries 0..15 of the 16-colour palette; any other index gives black.
    static COLOR_GL GetColorGL(unsigned short index);

    // The painters' colour of a material type; the envelope table differs
    // in type 1 and in the default.
    void SetMatColor(DWORD matTyp);
    void SetMatColorEnvelope(DWORD matTyp);
    // No clamping: components may leave 0..1.
    void Scale(double f);
};

// A colour with opacity (1.0 = opaque).
class CColorGLt : public CColorGL {
public:
    CColorGLt() = default;
    CColorGLt(const COLOR_GL& c) : CColorGL(c) {} // NOLINT: implicit on purpose
    CColorGLt(const CColorGL& c) : CColorGL(c) {} // NOLINT: implicit on purpose
    CColorGLt(const CColorGL& c, double alpha) : CColorGL(c), m_Alpha(alpha) {}
    CColorGLt(double red, double green, double blue, double alpha = 1.0)
        : CColorGL(red, green, blue), m_Alpha(alpha) {}
    CColorGLt(const CColorGLt&) = default;
    CColorGLt& operator=(const CColorGLt&) = default;

    CColorGLt& assign(const CColorGLt& other) {
        *this = other;
        return *this;
    }

    double Alpha() const { return m_Alpha; }
    void SetAlpha(double alpha) { m_Alpha = alpha; }
    // Opaque again; the colour stays.
    void preset() { m_Alpha = 1.0; }

private:
    double m_Alpha = 1.0;
};
