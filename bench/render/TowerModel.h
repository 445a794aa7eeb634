/*
 * Builds the same large model on every call, with positions and properties computed from loop
 * indices alone, so timings from separate runs compare like with like. It appends to the model's
 * lists without clearing them, so the model should start empty.
 */
#pragma once
// The generated 50-storey tower the render benchmarks draw.

#include "model/GLDrawData.h"

namespace benchtower {

// The first corner is repeated as the fifth point to close the outline.
inline CGLPoly3D Rect(double x0, double y0, double x1, double y1, double z) {
    return CGLPoly3D{CGLPoint3D(x0, y0, z), CGLPoint3D(x1, y0, z), CGLPoint3D(x1, y1, z),
                     CGLPoint3D(x0, y1, z), CGLPoint3D(x0, y0, z)};
}

// A generated tower: 50 storeys of 40 m x 40 m, each with 400 walls (concrete
// and masonry, some not bracing), 400 columns, 200 beams and a slab with 16
// openings: some 50,000 elements.
inline void BuildTower(CGLDrawDataEx& m) {
    const int storeys = 50;
    m.SetFloorLower(1);
    m.SetFloorUpper(storeys);
    for (int s = 1; s <= storeys; ++s)
        m.FloorParam().push_back(CGLFloorParam{s, 3.0 * s, 3.0, 0.25});
    // These run on across storeys instead of restarting, so a number is unique within its kind:
    // walls and columns reach 20000, beams 10000.
    DWORD wall = 1, column = 1, beam = 1;
    for (int s = 1; s <= storeys; ++s) {
        const double z = 3.0 * s;
        CGLPlateData plate(s);
        plate.SetMatTyp(1);
        plate.SetOuterPoly(Rect(0, 0, 40, 40, z));
        // A 4 by 4 grid of 2 m squares spaced 9 m apart. For i = 5 both the remainder and the
        // quotient are 1, giving an opening from 13 to 15 in x and y.
        for (int i = 0; i < 16; ++i)
            plate.Append_InnerPolys(
                Rect(4 + 9 * (i % 4), 4 + 9 * (i / 4), 6 + 9 * (i % 4), 6 + 9 * (i / 4), z));
        m.PlateData().push_back(plate);
        for (int i = 0; i < 400; ++i) {
            CGLPierData w(s, wall++);
            w.SetMatTyp(i % 3 == 0 ? 6 : 1);
            w.SetCtrl(i % 5 == 0 ? 0 : 1);
            // Integer division picks the row, 20 walls to each: i = 27 gives x = 15 and y = 3.
            const double x = 1 + (i % 20) * 2.0, y = 1 + (i / 20) * 2.0;
            w.AppendPoly(Rect(x, y, x + 1.2, y + 0.2, z));
            m.PierData().push_back(w);
        }
        for (int i = 0; i < 400; ++i) {
            CGLColumnData c(s, column++);
            c.SetMatTyp(1);
            c.SetCtrl(1);
            c.SetCrossTyp(i % 2 == 0 ? 12 : 50);
            c.SetRadius(0.2);
            CGLCrossGeo g;
            g.SetP(0, 0.3);
            g.SetP(1, 0.3);
            c.SetCrossGeo(g);
            c.SetCrossTyp(i % 2 == 0 ? 12 : 50);
            c.SetCenterPnt(CGLPoint3D(2 + (i % 20) * 2.0, 1.6 + (i / 20) * 2.0, z));
            m.ColumnData().push_back(c);
        }
        for (int i = 0; i < 200; ++i) {
            CGLBeamData b(s, beam++, 50);
            b.SetMatTyp(1);
            // Here the remainder steps y and the quotient steps x, so i = 45 starts at x = 8, y =
            // 10.5. Axes are 3.5 long on a 4 m step, which leaves 0.5 between beams in line.
            const double y = 0.5 + (i % 20) * 2.0, x = (i / 20) * 4.0;
            b.SetBeamAxisPoly(CGLPoly3D{CGLPoint3D(x, y, z), CGLPoint3D(x + 3.5, y, z)});
            // The section is given around its own origin, 0.3 by 0.5, not at the beam's position.
            b.SetBeamCrossPoly(Rect(-0.15, -0.25, 0.15, 0.25, 0));
            b.SetDistAxisOKD(-0.25);
            m.BeamData().push_back(b);
        }
    }
    m.SetValid(true);
}

} // namespace benchtower
