#pragma once
// CProfilGeo: outlines of cross sections and their placing on member axes.
//
// An outline is a CGLPoly3D of points (x, y, 0) in metres in the section's own
// plane. The placing operations put one outline at each end of an axis, in
// world coordinates, so that a painter can draw the member as a prism between
// the two. All operations are const.
//
// The placing operations give outlines only when both ends got one with the
// same number of points, since painters join them point by point; otherwise
// (one end without outline, or a round section at one end and a channel at
// the other) both outlines are empty and the result is 0, and the member is
// shown by its axis.
//
// Free outlines (CROSS_POLY) come from the caller: usually the current entry's
// list, which the painters pass in. Without a list those types give no outline.
#include "geometry/GLLine3D.h"
#include "geometry/GLPoint3D.h"
#include "geometry/GLPoly3D.h"
#include "model/GLCrossGeo.h"
#include "base/WinTypes.h"
#include "member/CrossPoly.h"

class CTrafoGL;

class CProfilGeo {
public:
    CProfilGeo() = default;
    // The list must outlive this object.
    explicit CProfilGeo(const CCrossPolyList* freeOutlines) : m_pFreeOutlines(freeOutlines) {}

    // The outline of a section record by its profile type (the absolute value
    // of the signed type) and variant. The outline is emptied first. Types of
    // the free-outline group (57, 59, 111, 112, 221, 222) copy the first free
    // outline whose number equals the record's number. Returns
    // the number of points (0: no outline for that type or data).
    int GenerCrossPoly(int unused, const CGLCrossGeo& geo, CGLPoly3D& outline) const;

    // Outlines of a column or plain member at both ends of its axis, rotation
    // in radians about the axis. A vertical member shows its section in plan
    // as drawn, turned by the rotation. With column flag 1 every member that
    // is not vertical is placed as a frame member (GenerBeamCrossPolysFra):
    // section upright, whatever its direction. Non-zero when outlines were
    // made.
    int GenerBeamCrossPolys(WORD columnFlag, const CGLLine3D& axis, const CGLCrossGeo& startGeo,
                            const CGLCrossGeo& endGeo, double rotation, CGLPoly3D& startOutline,
                            CGLPoly3D& endOutline) const;

    // The same for members of a plane or spatial frame: the section is turned
    // so that its top points up whatever the direction of the member, by the
    // record's own rotation angle (degrees), and by half a turn when the
    // record's flag is 1. Non-zero when outlines were made.
    int GenerBeamCrossPolysFra(WORD flags, const CGLLine3D& axis, const CGLCrossGeo& startGeo,
                               const CGLCrossGeo& endGeo, double rotation, CGLPoly3D& startOutline,
                               CGLPoly3D& endOutline) const;

    // A given section outline (a building's beam or parapet) at both ends of
    // an axis. 0 when the axis is shorter than 1e-6 or the outline is empty.
    int GenerAxisCrossPolys(WORD flags, const CGLLine3D& axis, const CGLPoly3D& section, double rotation,
                            CGLPoly3D& startOutline, CGLPoly3D& endOutline) const;

    // Round sections (IsRoundCrossType, model/GLCrossGeo.h).
    bool IsCrossCircle(int type) const;
    // Inner radius of a tube: (P0 - 2 P1) / 2.
    double RadiusInn(const CGLCrossGeo& geo) const;
    // Appends the outer (w = P3, h = P0) or inner (w = P3 - 2 P1, h = P0 - 2 P2)
    // rectangle of a hollow box, from (0,0) and closed.
    void HohlKastenPoly(const CGLCrossGeo& geo, CGLPoly3D& outline, bool outer) const;

private:
    friend class CProfilGeoTestAccess;

    const CCrossPolyList* m_pFreeOutlines = nullptr;

    // Brings the profile types of the two ends of one member to a pair that can
    // be drawn as one prism; both may become 30. Returns the start type.
    int Quer_Typ_1_2(short& startType, short& endType) const;
    // True for a vertical member and for one whose local y axis (after the
    // given roll) does not point downwards.
    bool IsCrossPositionNormal(const CGLPoint3D& start, const CGLPoint3D& end, double rotation) const;
    // Centres an outline that lies in its own xy plane on its centre of mass,
    // stands it across the member (x and z exchanged), displaces it by
    // 'along' along the member and maps it through the member frame.
    void PlaceOnAxis(CGLPoly3D& outline, double along, const CTrafoGL& frame) const;
};
