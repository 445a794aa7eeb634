// The model's own projection centres, recomputed from its slabs.
#include "model/GLDrawData.h"
#include "geometry/GeoTools.h"

bool CGLDrawDataEx::SetDataProjectionCenters() {
    m_ProjectionCentersMgr.clear();
    if (SizePlateData() == 0) {
        return false;
    }
    for (const CGLPlateData& plate : PlateData()) {
        if (plate.OuterPoly().size() < 1) {
            continue;
        }
        CProjectionCenters centres(plate.GetFloorNumber());
        if (CGeoTools::CalculateCentersOfProjections(plate.OuterPoly(), centres)) {
            m_ProjectionCentersMgr.append(centres);
        }
    }
    return true;
}
