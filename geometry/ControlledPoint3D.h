#pragma once
// CControlledPoint3D: a point with a control word, a number and a valid flag
// (the slab reference points of the horizontal-load records).
#include "base/WinTypes.h"
#include "geometry/GLPoint3D.h"

class CControlledPoint3D : public CGLPoint3D {
public:
    CControlledPoint3D() = default;
    // A point given explicitly counts as valid.
    CControlledPoint3D(const CGLPoint3D& p) : CGLPoint3D(p), m_Valid(true) {} // NOLINT: implicit on purpose
    CControlledPoint3D(const CControlledPoint3D&) = default;
    CControlledPoint3D& operator=(const CControlledPoint3D&) = default;

    CControlledPoint3D& assign(const CControlledPoint3D& other) {
        *this = other;
        return *this;
    }

    DWORD Ctrl() const { return m_Ctrl; }
    void SetCtrl(DWORD ctrl) { m_Ctrl = ctrl; }
    DWORD Num() const { return m_Num; }
    void SetNum(DWORD num) { m_Num = num; }
    bool Valid() const { return m_Valid; }
    void SetValid(bool valid) { m_Valid = valid; }

    // Resets control word, number and flag; the coordinates stay.
    void clear() {
        m_Ctrl = 0;
        m_Num = 0;
        m_Valid = false;
    }

private:
    DWORD m_Ctrl = 0;
    DWORD m_Num = 0;
    bool m_Valid = false;
};

// The fields in the order of the JSON dump (protocol in model/FieldWalk.h).
template <class V> void VisitFields(const CControlledPoint3D& r, V& v) {
    v("Point", static_cast<const CGLPoint3D&>(r));
    v("Ctrl", r.Ctrl());
    v("Num", r.Num());
    v("Valid", r.Valid());
}
