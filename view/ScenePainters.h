#pragma once
// The painters and scene measurements the view calls, in one place. The
// building painter, the member painters and the scene extent belong to the
// renderer; the view reaches them only through these functions, so it does
// not depend on which of them exist yet.
class CBuildDrawGL;
class CEntryData;
class CGLRect3D;

// Scene box of the building (renderer's SystemSize); false: nothing measured.
bool SceneSystemSize(CBuildDrawGL& renderer, CGLRect3D& box);
// Scene box of a member (member form of SystemSize); false: nothing measured.
bool SceneSystemSizeMember(CBuildDrawGL& renderer, const CEntryData& data, CGLRect3D& box);
// The building painter (DrawBuilding); false when nothing was drawn.
bool SceneDrawBuilding(CBuildDrawGL& renderer);
// The member painters: column (DrawHX3) and frame (DrawFra).
bool SceneDrawColumn(CBuildDrawGL& renderer, const CEntryData& data);
bool SceneDrawFrame(CBuildDrawGL& renderer, const CEntryData& data);
