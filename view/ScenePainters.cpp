// Wiring of the renderer's painters and scene measurements into the view:
// one call each, so the view itself does not depend on how they are built.
#include "view/ScenePainters.h"

#include "member/EntryData.h"
#include "render/BuildDrawGL.h"

bool SceneSystemSize(CBuildDrawGL& renderer, CGLRect3D& box) {
    return renderer.SystemSize(box);
}

bool SceneSystemSizeMember(CBuildDrawGL& renderer, const CEntryData& data, CGLRect3D& box) {
    return renderer.SystemSize(box, data);
}

bool SceneDrawBuilding(CBuildDrawGL& renderer) {
    return renderer.DrawBuilding();
}

bool SceneDrawColumn(CBuildDrawGL& renderer, const CEntryData& data) {
    renderer.DrawHX3(data);
    return true;
}

bool SceneDrawFrame(CBuildDrawGL& renderer, const CEntryData& data) {
    renderer.DrawFra(data);
    return true;
}
