// Wiring of the renderer's painters and scene measurements into the view.
// The building and member painters are not part of the renderer yet: until
// they are, nothing is drawn and nothing is measured (the view keeps its
// empty scene box). Each function below becomes one call when they arrive.
#include "view/ScenePainters.h"

#include "render/BuildDrawGL.h"

bool SceneSystemSize(CBuildDrawGL& /*renderer*/, CGLRect3D& /*box*/) {
    return false;
}

bool SceneSystemSizeMember(CBuildDrawGL& /*renderer*/, const CEntryData& /*data*/, CGLRect3D& /*box*/) {
    return false;
}

bool SceneDrawBuilding(CBuildDrawGL& /*renderer*/) {
    return false;
}

bool SceneDrawColumn(CBuildDrawGL& /*renderer*/, const CEntryData& /*data*/) {
    return false;
}

bool SceneDrawFrame(CBuildDrawGL& /*renderer*/, const CEntryData& /*data*/) {
    return false;
}

bool ScenePaintersAvailable() {
    return false;
}
