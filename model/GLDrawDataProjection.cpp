// The model's own projection centres, recomputed from its slabs.
#include "geometry/GeoTools.h"
#include "model/GLDrawData.h"

bool CGLDrawDataEx::SetDataProjectionCenters() {
    m_ProjectionCentersMgr.clear();
    if (SizePlateData() == 0) {
        return false;
    }
    CGeoTools geo;
    for (const CGLPlateData& plate : PlateData()) {
        if (plate.OuterPoly().size() < 1) {
            continue;
        }
        CProjectionCenters centres(plate.GetFloorNumber());
        if (geo.CalculateCentersOfProjections(plate.OuterPoly(), centres)) {
            m_ProjectionCentersMgr.append(centres);
        }
    }
    return true;
}
