/*
 * Chooses a mesh format from a path's extension, passes a non-empty scene to the writer for that
 * format, and supplies the helpers those writers share. Both writers run each part's loose
 * triangles through Indexed(), which merges equal corners and drops collapsed triangles, before
 * they store anything. The colour and name helpers adapt values to what glTF and OBJ can hold.
 */
#include "meshfile/MeshFile.h"

#include "base/FileNames.h"
#include "view/SceneMesh.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <unordered_map>

namespace {

// Corners match only when all three floats have the same bits; there is no tolerance, so nearly
// equal corners stay separate.
struct CCornerKey {
    std::uint32_t Bits[3];
    bool operator==(const CCornerKey& o) const { return std::memcmp(Bits, o.Bits, sizeof Bits) == 0; }
};
struct CCornerHash {
    std::size_t operator()(const CCornerKey& k) const {
        std::uint64_t h = 0x9E3779B97F4A7C15ULL;
        for (const std::uint32_t b : k.Bits) {
            h = (h ^ b) * 0xFF51AFD7ED558CCDULL;
            h ^= h >> 29;
        }
        return static_cast<std::size_t>(h);
    }
};

} // namespace

// On false the format argument keeps its former value.
bool MeshFormatOfPath(const std::string& path, EMeshFormat& format) {
    const std::string e = LowerExtension(path);
    if (e == ".glb") {
        format = EMeshFormat::Glb;
    } else if (e == ".gltf") {
        format = EMeshFormat::Gltf;
    } else if (e == ".obj") {
        format = EMeshFormat::Obj;
    } else if (e == ".stl") {
        format = EMeshFormat::Stl;
    } else {
        return false;
    }
    return true;
}

bool WriteSceneMesh(const CSceneMesh& mesh, const std::string& path, EMeshFormat format, std::string* error) {
    if (mesh.Empty()) {
        if (error != nullptr) {
            *error = "Das Modell zeigt kein Bauteil: es gibt kein Netz zu schreiben (\"" + path + "\").";
        }
        return false;
    }
    switch (format) {
    case EMeshFormat::Glb:
        return meshfile::WriteGltf(mesh, path, true, error);
    case EMeshFormat::Gltf:
        return meshfile::WriteGltf(mesh, path, false, error);
    case EMeshFormat::Obj:
    case EMeshFormat::Stl:
        return meshfile::WriteWithAssimp(mesh, path, format, error);
    }
    return false;
}

namespace meshfile {

// Takes nine floats per triangle and ignores an incomplete rest at the end. Two triangles sharing
// an edge, 18 floats, give 4 corners and 6 indices.
CIndexed Indexed(const std::vector<float>& triangles) {
    CIndexed out;
    std::unordered_map<CCornerKey, std::uint32_t, CCornerHash> seen;
    seen.reserve(triangles.size() / 6);
    out.Indices.reserve(triangles.size() / 3);
    for (std::size_t t = 0; t + 9 <= triangles.size(); t += 9) {
        std::uint32_t idx[3];
        for (int c = 0; c < 3; ++c) {
            const float* p = &triangles[t + static_cast<std::size_t>(c) * 3];
            CCornerKey key{};
            for (int a = 0; a < 3; ++a) {
                // +0 and -0 are one corner.
                const float v = p[a] == 0.0f ? 0.0f : p[a];
                std::memcpy(&key.Bits[a], &v, sizeof v);
            }
            auto [it, added] = seen.try_emplace(key, static_cast<std::uint32_t>(out.Positions.size() / 3));
            if (added) {
                for (int a = 0; a < 3; ++a) {
                    const float v = p[a] == 0.0f ? 0.0f : p[a];
                    out.Positions.push_back(v);
                    // True only while the very first corner is being stored, at sizes 1, 2 and 3;
                    // each axis then starts its bounds from a real value instead of zero.
                    if (out.Positions.size() <= 3) {
                        out.Min[a] = out.Max[a] = v;
                    } else {
                        out.Min[a] = std::min(out.Min[a], v);
                        out.Max[a] = std::max(out.Max[a], v);
                    }
                }
            }
            idx[c] = it->second;
        }
        // Only the indices are skipped: the corners stay in Positions and in the bounds. Callers
        // therefore test Indices, not Positions, for an empty result.
        if (idx[0] == idx[1] || idx[1] == idx[2] || idx[0] == idx[2]) {
            continue;
        }
        out.Indices.insert(out.Indices.end(), idx, idx + 3);
    }
    return out;
}

// The sRGB transfer curve, with input limited to 0..1; 0.5 becomes about 0.214.
float SrgbToLinear(float c) {
    const double x = std::clamp(static_cast<double>(c), 0.0, 1.0);
    return static_cast<float>(x <= 0.04045 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4));
}

// "EG 1" and "Wand 2" give "EG_1/Wand_2".
std::string GroupName(const std::string& storey, const std::string& element) {
    std::string name = storey + "/" + element;
    // OBJ names end at white space.
    std::replace_if(
        name.begin(), name.end(), [](unsigned char c) { return std::isspace(c) != 0; }, '_');
    return name;
}

} // namespace meshfile
