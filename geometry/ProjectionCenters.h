#pragma once
// CProjectionCenters: the projection centres of one slab outline, i.e. where
// the horizontal and the vertical line through the centre of the outline's
// bounding box cross the outline, the extreme crossing on each side. The spot
// elevations take one of the four points by the side on which they stand.
//
// The record lives with the geometry kernel because CGeoTools fills it and
// the kernel must not reach up into the model; the building model keeps the
// list of them (CProjectionCentersMgr). Its interface matches the model's
// use, so the model can include this header instead of a record of its own.
#include "geometry/GLPoint3D.h"
#include "base/WinTypes.h"

class CProjectionCenters {
public:
    // Order of the four points, as the spot elevations address them.
    enum EPoint { MinX = 0, MaxX = 1, MinY = 2, MaxY = 3, PointCount = 4 };

    CProjectionCenters() = default;
    explicit CProjectionCenters(int floorNum) : m_floorNum(floorNum) {}
    CProjectionCenters(const CProjectionCenters&) = default;
    CProjectionCenters& operator=(const CProjectionCenters&) = default;
    CProjectionCenters& assign(const CProjectionCenters& other) { return *this = other; }

    // Control word and storey equal, the four points equal by the 1e-12 rule of CGLPoint3D.
    bool operator==(const CProjectionCenters& other) const {
        return m_ctrl == other.m_ctrl && m_floorNum == other.m_floorNum && m_ptMinX == other.m_ptMinX &&
               m_ptMaxX == other.m_ptMaxX && m_ptMinY == other.m_ptMinY && m_ptMaxY == other.m_ptMaxY;
    }
    bool operator!=(const CProjectionCenters& other) const { return !(*this == other); }

    // Control word 0, storey 0, four zero points.
    void clear() { *this = CProjectionCenters(); }

    DWORD Ctrl() const { return m_ctrl; }
    void SetCtrl(DWORD ctrl) { m_ctrl = ctrl; }
    int FloorNum() const { return m_floorNum; }
    void SetFloorNum(int floorNum) { m_floorNum = floorNum; }

    // Crossings with the horizontal line through the box centre: smallest and largest x.
    CGLPoint3D& PtMinX() { return m_ptMinX; }
    const CGLPoint3D& PtMinX() const { return m_ptMinX; }
    void SetPtMinX(const CGLPoint3D& pt) { m_ptMinX = pt; }
    CGLPoint3D& PtMaxX() { return m_ptMaxX; }
    const CGLPoint3D& PtMaxX() const { return m_ptMaxX; }
    void SetPtMaxX(const CGLPoint3D& pt) { m_ptMaxX = pt; }
    // Crossings with the vertical line through the box centre: smallest and largest y.
    CGLPoint3D& PtMinY() { return m_ptMinY; }
    const CGLPoint3D& PtMinY() const { return m_ptMinY; }
    void SetPtMinY(const CGLPoint3D& pt) { m_ptMinY = pt; }
    CGLPoint3D& PtMaxY() { return m_ptMaxY; }
    const CGLPoint3D& PtMaxY() const { return m_ptMaxY; }
    void SetPtMaxY(const CGLPoint3D& pt) { m_ptMaxY = pt; }

    // Point by index in the order MinX, MaxX, MinY, MaxY; an index outside 0..3 gives MinX, so a
    // caller's bad index never reads outside the record.
    CGLPoint3D& Point(int index) { return *Slot(index); }
    const CGLPoint3D& Point(int index) const { return *const_cast<CProjectionCenters*>(this)->Slot(index); }
    void SetPoint(int index, const CGLPoint3D& pt) { *Slot(index) = pt; }

private:
    CGLPoint3D* Slot(int index) {
        switch (index) {
        case MaxX:
            return &m_ptMaxX;
        case MinY:
            return &m_ptMinY;
        case MaxY:
            return &m_ptMaxY;
        default:
            return &m_ptMinX;
        }
    }

    DWORD m_ctrl = 0;
    int m_floorNum = 0;
    CGLPoint3D m_ptMinX;
    CGLPoint3D m_ptMaxX;
    CGLPoint3D m_ptMinY;
    CGLPoint3D m_ptMaxY;
};
