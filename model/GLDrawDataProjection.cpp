// The model's own projection centres, recomputed from its slabs.
#include "model/GLDrawData.h"
#include "model/ProjectionCentresCalc.h"

bool CGLDrawDataEx::SetDataProjectionCenters() {
    m_ProjectionCentersMgr.clear();
    if (SizePlateData() == 0) {
        return false;
    }
    for (const CGLPlateData& plate : PlateData()) {
        if (plate.OuterPoly().size() < 1) {
            continue;
        }
        CGLPoint3D points[4];
        if (!CalculateProjectionPoints(plate.OuterPoly(), points)) {
            continue;
        }
        CProjectionCenters centres(plate.GetFloorNumber());
        centres.SetCtrl(0);
        for (int i = 0; i < 4; ++i) {
            centres.SetPoint(i, points[i]);
        }
        m_ProjectionCentersMgr.append(centres);
    }
    return true;
}
