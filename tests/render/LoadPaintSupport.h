#pragma once
// Helpers of the load, centre and spot-elevation tests: small fixture
// buildings in window units of the 256 x 256 orthographic test context, the
// scene box of a model, and colour matching on feedback output.

#include "RenderTestSupport.h"

#include "model/FMSCentres.h"
#include "model/GLDrawData.h"
#include "model/GLPlateData.h"
#include "model/HorLoadData.h"
#include "render/BuildDrawGL.h"

#include <algorithm>
#include <clocale>
#include <cmath>
#include <string>
#include <vector>

namespace ltest {

using rtest::NumericLocale;

inline void AddSlab(CGLDrawDataEx& m, int storey, double x0, double y0, double x1, double y1, double z) {
    CGLFloorParam fp;
    fp.FloorNum = storey;
    fp.OKD = z;
    fp.Height = 3.0;
    fp.PltThick = 0.2;
    m.FloorParam().push_back(fp);
    CGLPlateData plate;
    plate.SetFloorNumber(storey);
    plate.SetOuterPoly(CGLPoly3D{CGLPoint3D(x0, y0, z), CGLPoint3D(x1, y0, z), CGLPoint3D(x1, y1, z),
                                 CGLPoint3D(x0, y1, z), CGLPoint3D(x0, y0, z)});
    m.PlateData().push_back(plate);
}

// The box of every slab outline point: what the scene measurement gives for
// a model of slabs only.
inline CGLRect3D SlabBox(const CGLDrawDataEx& m) {
    CGLRect3D b{1e300, -1e300, 1e300, -1e300, 1e300, -1e300};
    for (const CGLPlateData& p : m.PlateData())
        for (int i = 0; i < p.OuterPoly().size(); ++i) {
            const CGLPoint3D& q = p.OuterPoly()[i];
            b.xmin = std::min(b.xmin, q.x);
            b.xmax = std::max(b.xmax, q.x);
            b.ymin = std::min(b.ymin, q.y);
            b.ymax = std::max(b.ymax, q.y);
            b.zmin = std::min(b.zmin, q.z);
            b.zmax = std::max(b.zmax, q.z);
        }
    return b;
}

inline CHorLoadData Load(DWORD lc, double z, double hx, double y, double hy, double x, double mz = 0.0) {
    CHorLoadData h;
    h.SetLCNum(lc);
    h.SetOKD(z);
    h.SetHx(hx);
    h.SetY(y);
    h.SetHy(hy);
    h.SetX(x);
    h.SetMz(mz);
    return h;
}

// The set-up the view makes when it measures the scene, with the scene box.
inline void MeasureScene(CBuildDrawGL& r, const CGLRect3D& box) {
    const double d = std::sqrt((box.xmax - box.xmin) * (box.xmax - box.xmin) +
                               (box.ymax - box.ymin) * (box.ymax - box.ymin) +
                               (box.zmax - box.zmin) * (box.zmax - box.zmin));
    r.SpotElevation().SetExtent(box);
    r.SpotElevation().SetMarkSize(0.055 * d);
    r.HorLoadsAssist().SetLoadArrowExtension(d);
    r.HorLoadsAssist().SetWindPressureExtension(d);
    r.HorLoadsAssist().SetStartFactorInscribing(d);
    r.HorLoadsAssist().PresetDrawBorder(box);
    r.TappingLoadMinMax();
}

inline bool HasColor(const rtest::FbVertex& v, double r, double g, double b) {
    return std::fabs(v.r - r) < 2e-3 && std::fabs(v.g - g) < 2e-3 && std::fabs(v.b - b) < 2e-3;
}

// Vertices of primitives of one kind (polygon or line tokens) in a colour.
inline std::vector<rtest::FbVertex> VerticesOf(const std::vector<rtest::FbPrimitive>& prims, bool lines,
                                               double r, double g, double b) {
    std::vector<rtest::FbVertex> out;
    for (const rtest::FbPrimitive& p : prims) {
        const bool isLine = p.token == GL_LINE_TOKEN || p.token == GL_LINE_RESET_TOKEN;
        if (isLine != lines)
            continue;
        for (const rtest::FbVertex& v : p.vertices)
            if (HasColor(v, r, g, b))
                out.push_back(v);
    }
    return out;
}

} // namespace ltest
