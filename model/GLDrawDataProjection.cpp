// The model's own projection centres, recomputed from its slabs.
#include "geometry/GeoTools.h"
#include "model/GLDrawData.h"

bool CGLDrawDataEx::SetDataProjectionCenters() {
    // The clear below changes the list, so the stamp moves on even when the call then returns
    // false.
    Touch();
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
    // True even when slabs were skipped or gave no centres, so the list can still be empty.
    return true;
}
