#pragma once
// CSceneMesh: the triangles the building's element painters draw, grouped by
// element and storey, in the model's coordinates (metres), with the colours
// the painters give them. CGrfView::CaptureSceneMesh fills it from GL's
// feedback buffer, so an exported mesh and the picture never disagree; the
// writers in meshfile/ turn it into glTF, OBJ or STL files.
#include "base/WinTypes.h"

#include <array>
#include <cstddef>
#include <string>
#include <vector>

struct CMeshPart {
    std::array<float, 4> Color{1.0f, 1.0f, 1.0f, 1.0f}; // RGBA, 0..1, as drawn without lighting; opaque
    std::vector<float> Triangles;                       // x, y, z of three corners per triangle
    std::size_t TriangleCount() const { return Triangles.size() / 9; }
};

struct CMeshElement {
    std::string Name; // UTF-8, as the workspace tree labels it: "W12", "S3 (nicht tragend)", "Decke"
    BYTE Kind = 0;    // ElementKey::kKind*
    std::size_t Index = 0;
    std::vector<CMeshPart> Parts; // one per colour, in the order the colours came
};

struct CMeshGroup {
    std::string Name;                  // UTF-8: the storey's name, or "Fundament"
    int Storey = 0;                    // the storey number (0 for the foundation)
    std::vector<std::size_t> Elements; // positions in CSceneMesh::Elements, in drawing order
};

struct CSceneMesh {
    std::vector<CMeshGroup> Groups; // storeys from the lowest up, the foundation first
    std::vector<CMeshElement> Elements;
    // Bounds of every corner (min x, y, z, max x, y, z); min above max when empty.
    std::array<double, 6> Box{1e300, 1e300, 1e300, -1e300, -1e300, -1e300};
    std::size_t TriangleCount() const;
    bool Empty() const { return Elements.empty(); }
};
