// OBJ (with its material file) and binary STL through assimp.
#include "meshfile/MeshFile.h"

#include "base/AtomicFile.h"
#include "base/Text1252.h"
#include "view/SceneMesh.h"

#include <assimp/Exporter.hpp>
#include <assimp/IOStream.hpp>
#include <assimp/IOSystem.hpp>
#include <assimp/material.h>
#include <assimp/scene.h>

#include <cstring>
#include <map>
#include <memory>

namespace {

// Assimp opens its files itself (the OBJ writer two of them): each is kept in
// memory here and written atomically once the export has finished.
class CMemoryStream : public Assimp::IOStream {
public:
    // The stream keeps a reference to a vector owned by CMemoryFiles, so the bytes outlive the
    // stream, while the stream must not outlive the CMemoryFiles.
    explicit CMemoryStream(std::vector<std::uint8_t>& bytes) : m_bytes(bytes) {}
    size_t Read(void*, size_t, size_t) override { return 0; }
    // Writes at the current position and grows the vector only when the data runs past its end, so
    // a write after a seek back overwrites in place and keeps the tail. The result counts items,
    // not bytes, as fwrite does: size 4 and count 3 store 12 bytes and return 3.
    size_t Write(const void* buffer, size_t size, size_t count) override {
        const auto* p = static_cast<const std::uint8_t*>(buffer);
        const std::size_t n = size * count;
        if (m_pos + n > m_bytes.size()) {
            m_bytes.resize(m_pos + n);
        }
        std::memcpy(m_bytes.data() + m_pos, p, n);
        m_pos += n;
        return count;
    }
    // The position may land beyond the end. Nothing is stored at that moment; the next Write
    // resizes the vector and the gap is filled with zeros.
    aiReturn Seek(size_t offset, aiOrigin origin) override {
        const std::size_t base = origin == aiOrigin_SET ? 0 : origin == aiOrigin_CUR ? m_pos : m_bytes.size();
        m_pos = base + offset;
        return aiReturn_SUCCESS;
    }
    size_t Tell() const override { return m_pos; }
    size_t FileSize() const override { return m_bytes.size(); }
    void Flush() override {}

private:
    std::vector<std::uint8_t>& m_bytes;
    std::size_t m_pos = 0;
};

// In-memory file system handed to the exporter. Each file name opened for writing gets one entry
// in the map, and Files() gives access to the finished contents after the export. A std::map is
// needed here: its values do not move when another name is added, so the reference held by an open
// stream stays valid while a second file is opened.
class CMemoryFiles : public Assimp::IOSystem {
public:
    bool Exists(const char* file) const override { return m_files.count(file) != 0; }
    char getOsSeparator() const override { return '/'; }
    Assimp::IOStream* Open(const char* file, const char* mode) override {
        if (mode == nullptr || std::strchr(mode, 'w') == nullptr) {
            return nullptr; // the writers read nothing
        }
        std::vector<std::uint8_t>& bytes = m_files[file];
        // Opening a name again starts it from empty, like mode "w" on disk.
        bytes.clear();
        return new CMemoryStream(bytes);
    }
    // Only the stream goes; its bytes stay in m_files for the caller to collect.
    void Close(Assimp::IOStream* stream) override { delete stream; }
    const std::map<std::string, std::vector<std::uint8_t>>& Files() const { return m_files; }

private:
    std::map<std::string, std::vector<std::uint8_t>> m_files;
};

// The name is the letter c and the colour key as eight hex digits, red first and opacity last:
// opaque red gives cFF0000FF. Since MakeScene makes one material per key, the names are unique
// within a scene. The caller takes ownership of the result.
aiMaterial* MakeMaterial(const std::array<float, 4>& rgba, std::uint32_t key) {
    auto* m = new aiMaterial();
    char text[16];
    std::snprintf(text, sizeof text, "c%08X", key);
    const aiString name(text);
    m->AddProperty(&name, AI_MATKEY_NAME);
    const aiColor3D diffuse(rgba[0], rgba[1], rgba[2]);
    m->AddProperty(&diffuse, 1, AI_MATKEY_COLOR_DIFFUSE);
    // No ambient colour of its own: viewers that add it to the lit colour
    // would wash the faces out.
    const aiColor3D ambient(0.0f, 0.0f, 0.0f);
    m->AddProperty(&ambient, 1, AI_MATKEY_COLOR_AMBIENT);
    // Opacity goes in as a property of its own because aiColor3D has no fourth component.
    const float opacity = rgba[3];
    m->AddProperty(&opacity, 1, AI_MATKEY_OPACITY);
    return m;
}

// Copies the indexed corners into the raw arrays that aiMesh owns and deletes. A quad of two
// triangles arrives as 12 floats and 6 indices and becomes 4 vertices and 2 faces. The material
// number must be an index into the scene's final material array.
aiMesh* MakeMesh(const meshfile::CIndexed& ix, unsigned material, const std::string& name) {
    auto* m = new aiMesh();
    m->mName = aiString(name);
    m->mPrimitiveTypes = aiPrimitiveType_TRIANGLE;
    m->mMaterialIndex = material;
    m->mNumVertices = static_cast<unsigned>(ix.Positions.size() / 3);
    m->mVertices = new aiVector3D[m->mNumVertices];
    for (unsigned v = 0; v < m->mNumVertices; ++v) {
        m->mVertices[v] = aiVector3D(ix.Positions[3 * v], ix.Positions[3 * v + 1], ix.Positions[3 * v + 2]);
    }
    m->mNumFaces = static_cast<unsigned>(ix.Indices.size() / 3);
    m->mFaces = new aiFace[m->mNumFaces];
    for (unsigned f = 0; f < m->mNumFaces; ++f) {
        aiFace& face = m->mFaces[f];
        face.mNumIndices = 3;
        face.mIndices = new unsigned[3]{ix.Indices[3 * f], ix.Indices[3 * f + 1], ix.Indices[3 * f + 2]};
    }
    return m;
}

// The scene: root, a node per storey, a node per element with its meshes
// (one per colour).
std::unique_ptr<aiScene> MakeScene(const CSceneMesh& mesh, bool yUp, bool objNames) {
    auto scene = std::make_unique<aiScene>();
    // Meshes and materials are gathered in vectors because their number is known only after the
    // last part; the scene's own arrays are made at the end, in the same order, so indices handed
    // out on the way stay right.
    std::vector<aiMesh*> meshes;
    std::vector<aiMaterial*> materials;
    std::map<std::uint32_t, unsigned> materialOf;
    auto* root = new aiNode("Gebäude");
    if (yUp) {
        // (x, y, z) -> (x, z, -y): the model's z becomes the file's up.
        root->mTransformation = aiMatrix4x4(1, 0, 0, 0, 0, 0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1);
    }
    std::vector<aiNode*> storeys;
    for (const CMeshGroup& group : mesh.Groups) {
        auto* storey = new aiNode(group.Name);
        storey->mParent = root;
        std::vector<aiNode*> children;
        for (const std::size_t k : group.Elements) {
            const CMeshElement& e = mesh.Elements[k];
            // For OBJ the name carries the storey as well as the element; otherwise the storey
            // shows only in the node tree.
            const std::string name = objNames ? meshfile::GroupName(group.Name, e.Name) : e.Name;
            std::vector<unsigned> parts;
            for (const CMeshPart& part : e.Parts) {
                const meshfile::CIndexed ix = meshfile::Indexed(part.Triangles);
                // A part left without triangles gets neither a mesh nor a material.
                if (ix.Indices.empty()) {
                    continue;
                }
                std::uint32_t key = 0;
                for (const float c : part.Color) {
                    // Each component is rounded to a byte and shifted in: 0.5 gives 127.5 + 0.5 =
                    // 128, or 80 in hex. Colours that round to the same four bytes share the
                    // material of the first one met. The components have to lie between 0 and 1,
                    // or they would spill into their neighbours' bits.
                    key = (key << 8) | static_cast<std::uint32_t>(c * 255.0f + 0.5f);
                }
                // The size before the push is the index the new material will have, so the lookup
                // and the push must stay together.
                auto [it, added] = materialOf.try_emplace(key, static_cast<unsigned>(materials.size()));
                if (added) {
                    materials.push_back(MakeMaterial(part.Color, key));
                }
                parts.push_back(static_cast<unsigned>(meshes.size()));
                meshes.push_back(MakeMesh(ix, it->second, name));
            }
            // An element with no mesh gets no node. A storey keeps its node even when it ends up
            // without children.
            if (parts.empty()) {
                continue;
            }
            auto* node = new aiNode(name);
            node->mParent = storey;
            node->mNumMeshes = static_cast<unsigned>(parts.size());
            node->mMeshes = new unsigned[parts.size()];
            std::copy(parts.begin(), parts.end(), node->mMeshes);
            children.push_back(node);
        }
        storey->mNumChildren = static_cast<unsigned>(children.size());
        // One slot more than the count is allocated; it is not counted and never filled.
        storey->mChildren = new aiNode*[children.size() + 1];
        std::copy(children.begin(), children.end(), storey->mChildren);
        storeys.push_back(storey);
    }
    root->mNumChildren = static_cast<unsigned>(storeys.size());
    root->mChildren = new aiNode*[storeys.size() + 1];
    std::copy(storeys.begin(), storeys.end(), root->mChildren);
    // From here the scene owns the node tree, and with the arrays below also the meshes and
    // materials; its destructor frees them all.
    scene->mRootNode = root;
    scene->mNumMeshes = static_cast<unsigned>(meshes.size());
    scene->mMeshes = new aiMesh*[meshes.size() + 1];
    std::copy(meshes.begin(), meshes.end(), scene->mMeshes);
    scene->mNumMaterials = static_cast<unsigned>(materials.size());
    scene->mMaterials = new aiMaterial*[materials.size() + 1];
    std::copy(materials.begin(), materials.end(), scene->mMaterials);
    return scene;
}

} // namespace

namespace meshfile {

// Runs the export into memory first and touches the disk only when that has succeeded. OBJ gets
// the turned axes and the joined names; STL keeps the model's z as up.
bool WriteWithAssimp(const CSceneMesh& mesh, const std::string& path, EMeshFormat format,
                     std::string* error) {
    const bool obj = format == EMeshFormat::Obj;
    const std::unique_ptr<aiScene> scene = MakeScene(mesh, obj, obj);
    Assimp::Exporter exporter;
    auto* files = new CMemoryFiles; // owned by the exporter
    exporter.SetIOHandler(files);
    // The path opens nothing on disk here. It is the name under which the main file is stored in
    // memory, and the name looked up below.
    if (exporter.Export(scene.get(), obj ? "obj" : "stlb", path) != aiReturn_SUCCESS) {
        if (error != nullptr) {
            *error = FileNotWrittenMessage(path, exporter.GetErrorString());
        }
        return false;
    }
    // The main file last: a material file without its OBJ does no harm, an
    // OBJ without its material file would.
    const auto& written = files->Files();
    // The pairs point into the map held by the exporter, so the contents are not copied, and they
    // are usable only while the exporter lives.
    auto ordered = std::vector<std::pair<std::string, const std::vector<std::uint8_t>*>>{};
    for (const auto& [name, bytes] : written) {
        if (name != path) {
            ordered.emplace_back(name, &bytes);
        }
    }
    const auto main = written.find(path);
    if (main == written.end()) {
        if (error != nullptr) {
            *error = FileNotWrittenMessage(path, "assimp hat nichts geschrieben");
        }
        return false;
    }
    ordered.emplace_back(path, &main->second);
    // The first failure ends the loop; files written before it stay on disk.
    for (const auto& [name, bytes] : ordered) {
        std::string message;
        if (!WriteFileAtomic(name, *bytes, &message)) {
            if (error != nullptr) {
                *error = message;
            }
            return false;
        }
    }
    return true;
}

} // namespace meshfile
