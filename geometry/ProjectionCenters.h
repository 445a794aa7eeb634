#pragma once
// CProjectionCenters: the centres of the projections of one slab outline.
// It lives with the geometry kernel because CGeoTools fills it; the building
// model keeps a list of them (one per slab, in slab order).
#include "geometry/GLPoint3D.h"
#include "platform/core/WinTypes.h"

class CProjectionCenters {
public:
    CProjectionCenters() = default;
    explicit CProjectionCenters(int floor) : m_Floor(floor) {}
    CProjectionCenters(const CProjectionCenters&) = default;
    CProjectionCenters& operator=(const CProjectionCenters&) = default;

    CProjectionCenters& assign(const CProjectionCenters& other) {
        *this = other;
        return *this;
    }

    DWORD Ctrl() const { return m_Ctrl; }
    void SetCtrl(DWORD ctrl) { m_Ctrl = ctrl; }
    // The slab's storey number.
    int Floor() const { return m_Floor; }
    void SetFloor(int floor) { m_Floor = floor; }

    // Crossings of the outline with the horizontal line through the centre of
    // its box (smallest and largest x) and with the vertical line (smallest
    // and largest y). Point(i) gives them in this order for i = 0..3.
    CGLPoint3D& MinX() { return m_Points[0]; }
    const CGLPoint3D& MinX() const { return m_Points[0]; }
    CGLPoint3D& MaxX() { return m_Points[1]; }
    const CGLPoint3D& MaxX() const { return m_Points[1]; }
    CGLPoint3D& MinY() { return m_Points[2]; }
    const CGLPoint3D& MinY() const { return m_Points[2]; }
    CGLPoint3D& MaxY() { return m_Points[3]; }
    const CGLPoint3D& MaxY() const { return m_Points[3]; }
    // Not range-tested: 0 <= i < 4.
    CGLPoint3D& Point(int i) { return m_Points[i]; }
    const CGLPoint3D& Point(int i) const { return m_Points[i]; }

    // Control word 0, storey 0, four zero points.
    void clear() { *this = CProjectionCenters(); }

private:
    DWORD m_Ctrl = 0;
    int m_Floor = 0;
    CGLPoint3D m_Points[4];
};
