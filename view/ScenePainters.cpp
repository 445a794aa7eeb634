// Wiring of the renderer's painters and scene measurements into the view.
// The member painters (DrawHX3, DrawFra and the member form of SystemSize)
// are not part of the renderer yet: until they are, a member view draws
// nothing and keeps its empty scene box. Each function below is one call.
#include "view/ScenePainters.h"

#include "render/BuildDrawGL.h"

bool SceneSystemSize(CBuildDrawGL& renderer, CGLRect3D& box) {
    return renderer.SystemSize(box);
}

bool SceneSystemSizeMember(CBuildDrawGL& /*renderer*/, const CEntryData& /*data*/, CGLRect3D& /*box*/) {
    return false;
}

bool SceneDrawBuilding(CBuildDrawGL& renderer) {
    return renderer.DrawBuilding();
}

bool SceneDrawColumn(CBuildDrawGL& /*renderer*/, const CEntryData& /*data*/) {
    return false;
}

bool SceneDrawFrame(CBuildDrawGL& /*renderer*/, const CEntryData& /*data*/) {
    return false;
}

bool ScenePaintersAvailable() {
    return false; // the member painters are missing
}
