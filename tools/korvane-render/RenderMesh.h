#pragma once
// korvane-render's mesh output: -o OUT.glb|OUT.gltf|OUT.obj|OUT.stl writes
// the triangles the building's painters draw (meshfile/MeshFile.h).
#include <ostream>
#include <string>

class CGrfView;

// .glb, .gltf, .obj or .stl.
bool IsMeshOutput(const std::string& path);
// Captures the building from the view, which has drawn its first frame, and
// writes the file. Returns the tool's exit code (0, or 5 with the reason on err).
int WriteMeshOutput(CGrfView& view, const std::string& output, std::ostream& err);
