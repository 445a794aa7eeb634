#pragma once
// A one-storey building with one element of every kind side by side along x,
// so that the front view (looking along +y) shows each one unhidden: the
// slab over everything (its front edge at y = 0), wall W1, round column S2,
// downstand beam U3, joint G4, parapet B5 on the slab, non-load-bearing
// masonry wall W6, and the foundation under all of it. Storey 1 ("EG"):
// slab top at 3 m, height 3 m, slab 0.25 m.
#include "model/GLDrawData.h"

namespace picktest {

inline CGLPoly3D Rect(double x0, double y0, double x1, double y1, double z) {
    return CGLPoly3D{CGLPoint3D(x0, y0, z), CGLPoint3D(x1, y0, z), CGLPoint3D(x1, y1, z),
                     CGLPoint3D(x0, y1, z), CGLPoint3D(x0, y0, z)};
}

inline void BuildRow(CGLDrawDataEx& m) {
    m.Clear();
    m.SetFloorLower(1);
    m.SetFloorUpper(1);
    m.FloorParam().push_back(CGLFloorParam{1, 3.0, 3.0, 0.25});

    CGLPlateData plate(1);
    plate.SetMatTyp(1);
    plate.SetOuterPoly(Rect(0, 0, 24, 4, 3.0));
    plate.Append_InnerPolys(Rect(10, 2.5, 11, 3.5, 3.0)); // an opening over nothing
    m.PlateData().push_back(plate);

    CGLPierData wall(1, 1);
    wall.SetMatTyp(1);
    wall.AppendPoly(Rect(1, 1, 3, 1.25, 3.0));
    m.PierData().push_back(wall);

    CGLColumnData col(1, 2);
    col.SetMatTyp(1);
    col.SetCrossTyp(12);
    col.SetRadius(0.25);
    col.SetCenterPnt(CGLPoint3D(6, 2, 3.0));
    m.ColumnData().push_back(col);

    CGLBeamData beam(1, 3, 50);
    beam.SetMatTyp(1);
    beam.SetBeamAxisPoly(CGLPoly3D{CGLPoint3D(8, 2, 3.0), CGLPoint3D(12, 2, 3.0)});
    beam.SetBeamCrossPoly(Rect(-0.15, -0.25, 0.15, 0.25, 0));
    beam.SetDistAxisOKD(-0.25);
    m.BeamData().push_back(beam);

    CGLJointData joint(1, 4, CGLJointData::eJointType1);
    joint.SetAxis(CGLPoly3D{CGLPoint3D(13.5, 0.5, 1.5), CGLPoint3D(15.5, 0.5, 1.5)});
    joint.SetRadius(0.2);
    m.JointData().push_back(joint);

    CGLParapetData par(1, 5, 50);
    par.SetMatTyp(6);
    par.SetParapetAxisPoly(CGLPoly3D{CGLPoint3D(17, 0.2, 3.5), CGLPoint3D(20, 0.2, 3.5)});
    par.SetParapetCrossPoly(Rect(-0.1, -0.5, 0.1, 0.5, 0));
    m.VecParapetData().push_back(par);

    CGLPierData masonry(1, 6);
    masonry.SetMatTyp(6);
    masonry.SetCtrl(3);
    masonry.AppendPoly(Rect(21, 1, 22.5, 1.3, 3.0));
    m.PierData().push_back(masonry);

    CGLBasementData& base = m.BasementData();
    base.SetMatTyp(1);
    base.SetHeight(0.8);
    base.SetSizeLowerPolys(1);
    base.VecPolys().push_back(Rect(0, 0, 24, 4, 0.0));

    m.FloorNames().push_back("EG");
    m.SetValid(true);
}

} // namespace picktest
