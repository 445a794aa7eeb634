#pragma once
// The building as a mesh file for other programs (Blender, F3D, web
// viewers): the triangles of a CSceneMesh (view/SceneMesh.h) with their
// colours, one node per element named as the workspace tree labels it, under
// one node per storey.
//
//   .glb / .gltf  glTF 2.0 through tinygltf (binary, or JSON with the buffer
//                 embedded); y up, as glTF wants it: the root node turns the
//                 model's z-up coordinates, which the vertices keep
//   .obj          Wavefront OBJ with its material file beside it (.mtl),
//                 through assimp; one group per element, named
//                 "storey/element"; y up like the glTF
//   .stl          binary STL through assimp: the triangles alone, z up (the
//                 format has neither names nor colours)
//
// Every file goes through base/AtomicFile.h: complete or not at all.
#include <cstdint>
#include <string>
#include <vector>

struct CSceneMesh;

enum class EMeshFormat { Glb, Gltf, Obj, Stl };

// The format a file name's extension asks for (case ignored); false for
// other names.
bool MeshFormatOfPath(const std::string& path, EMeshFormat& format);

// Writes the mesh. False with a German sentence in *error (Windows-1252, as
// the view's messages).
bool WriteSceneMesh(const CSceneMesh& mesh, const std::string& path, EMeshFormat format,
                    std::string* error = nullptr);

namespace meshfile {

// One part's triangles as shared corners and three indices per triangle
// (corners equal in all three coordinates are one); degenerate triangles
// (two equal corners) are left out.
struct CIndexed {
    std::vector<float> Positions; // x, y, z per corner
    std::vector<std::uint32_t> Indices;
    float Min[3] = {0, 0, 0};
    float Max[3] = {0, 0, 0};
};
CIndexed Indexed(const std::vector<float>& triangles);

// sRGB colour value (as drawn) to the linear value glTF's base colour wants.
float SrgbToLinear(float c);

// The storey's node name and the element's name as one OBJ group name.
std::string GroupName(const std::string& storey, const std::string& element);

bool WriteGltf(const CSceneMesh& mesh, const std::string& path, bool binary, std::string* error);
bool WriteWithAssimp(const CSceneMesh& mesh, const std::string& path, EMeshFormat format, std::string* error);

} // namespace meshfile
