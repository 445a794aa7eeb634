// glTF 2.0 (binary .glb or JSON .gltf) through tinygltf.
#include "meshfile/MeshFile.h"

#include "base/AtomicFile.h"
#include "view/SceneMesh.h"

#include <tiny_gltf.h>

#include <cstring>
#include <map>
#include <sstream>

namespace {

// glTF numbers of the component types, buffer targets and modes.
constexpr int kFloat = 5126;
constexpr int kUnsignedShort = 5123;
constexpr int kUnsignedInt = 5125;
constexpr int kArrayBuffer = 34962;
constexpr int kElementArrayBuffer = 34963;
constexpr int kTriangles = 4;

// Adds raw bytes in the machine's own order.
void Append(std::vector<unsigned char>& out, const void* data, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    out.insert(out.end(), p, p + size);
}

// Pads with zeros to a multiple of four, because a glTF accessor must start at a multiple of its
// component size. Three 16-bit indices take 6 bytes and are padded to 8, so 32-bit indices can
// follow.
void Align4(std::vector<unsigned char>& out) {
    while (out.size() % 4 != 0) {
        out.push_back(0);
    }
}

// Gathers a glTF model piece by piece. Primitive() appends corners and indices to two separate
// byte vectors and already refers to buffer views 0 and 1, which exist only once Finish() has
// joined the vectors. Finish() must therefore come after the last Primitive() and be called once.
class CGltfBuilder {
public:
    CGltfBuilder() {
        m_Model.asset.version = "2.0";
        m_Model.asset.generator = "korvane";
    }

    // The material of a colour, made on first use.
    int Material(const std::array<float, 4>& rgba) {
        std::uint32_t key = 0;
        for (const float c : rgba) {
            key = (key << 8) | static_cast<std::uint32_t>(c * 255.0f + 0.5f);
        }
        // The index is taken before the push below, so it is the place the new material will get.
        // Colours equal after rounding to bytes share one entry.
        auto [it, added] = m_Materials.try_emplace(key, static_cast<int>(m_Model.materials.size()));
        if (added) {
            tinygltf::Material m;
            char name[16];
            std::snprintf(name, sizeof name, "#%08X", key);
            m.name = name;
            // glTF expects the base colour in linear light, so the three colour components are
            // converted; opacity is linear already and passes unchanged.
            m.pbrMetallicRoughness.baseColorFactor = {meshfile::SrgbToLinear(rgba[0]),
                                                      meshfile::SrgbToLinear(rgba[1]),
                                                      meshfile::SrgbToLinear(rgba[2]), rgba[3]};
            m.pbrMetallicRoughness.metallicFactor = 0.0;
            m.pbrMetallicRoughness.roughnessFactor = 0.9;
            // The painters' faces do not all turn one way: both sides are shown.
            m.doubleSided = true;
            // Under glTF's default mode, OPAQUE, the alpha value would be ignored.
            if (rgba[3] < 1.0f) {
                m.alphaMode = "BLEND";
            }
            m_Model.materials.push_back(std::move(m));
        }
        return it->second;
    }

    // One primitive; false when nothing of the part is left.
    bool Primitive(const CMeshPart& part, tinygltf::Primitive& prim) {
        const meshfile::CIndexed ix = meshfile::Indexed(part.Triangles);
        if (ix.Indices.empty()) {
            return false;
        }
        const std::size_t corners = ix.Positions.size() / 3;
        tinygltf::Accessor pos;
        pos.bufferView = 0;
        // The offset counts from the start of the view, not of the buffer. Each corner takes 12
        // bytes, so it stays a multiple of four without padding.
        pos.byteOffset = m_Positions.size();
        pos.componentType = kFloat;
        pos.count = corners;
        pos.type = TINYGLTF_TYPE_VEC3;
        // glTF requires the bounds for POSITION accessors.
        pos.minValues = {ix.Min[0], ix.Min[1], ix.Min[2]};
        pos.maxValues = {ix.Max[0], ix.Max[1], ix.Max[2]};
        Append(m_Positions, ix.Positions.data(), ix.Positions.size() * sizeof(float));

        tinygltf::Accessor ind;
        ind.bufferView = 1;
        ind.byteOffset = m_Indices.size();
        ind.count = ix.Indices.size();
        ind.type = TINYGLTF_TYPE_SCALAR;
        // With at most 65535 corners the highest index is 65534. That fits 16 bits and leaves out
        // 65535, which glTF forbids as an index of this type.
        if (corners <= 0xFFFF) {
            ind.componentType = kUnsignedShort;
            for (const std::uint32_t i : ix.Indices) {
                const auto s = static_cast<std::uint16_t>(i);
                Append(m_Indices, &s, sizeof s);
            }
        } else {
            ind.componentType = kUnsignedInt;
            Append(m_Indices, ix.Indices.data(), ix.Indices.size() * sizeof(std::uint32_t));
        }
        // The padding is not part of ind.count; it only moves the start of the next primitive's
        // indices.
        Align4(m_Indices);

        // Both numbers are read just before their push, so the order of these four statements
        // decides which accessor each one names.
        prim.attributes["POSITION"] = static_cast<int>(m_Model.accessors.size());
        m_Model.accessors.push_back(std::move(pos));
        prim.indices = static_cast<int>(m_Model.accessors.size());
        m_Model.accessors.push_back(std::move(ind));
        prim.material = Material(part.Color);
        prim.mode = kTriangles;
        return true;
    }

    // Joins the vectors into one buffer, positions first, and describes the halves as views 0 and
    // 1. One quad gives 48 bytes of positions and 12 of indices: view 1 starts at 48 and the
    // buffer holds 60 bytes.
    tinygltf::Model& Finish(std::vector<int> roots) {
        tinygltf::Buffer buffer;
        buffer.data = std::move(m_Positions);
        // Taken before the indices are added, since it is both the length of the first view and
        // the offset of the second.
        const std::size_t positionBytes = buffer.data.size();
        buffer.data.insert(buffer.data.end(), m_Indices.begin(), m_Indices.end());
        tinygltf::BufferView positions;
        positions.buffer = 0;
        positions.byteOffset = 0;
        positions.byteLength = positionBytes;
        positions.target = kArrayBuffer;
        tinygltf::BufferView indices;
        indices.buffer = 0;
        indices.byteOffset = positionBytes;
        indices.byteLength = m_Indices.size();
        indices.target = kElementArrayBuffer;
        m_Model.buffers.push_back(std::move(buffer));
        m_Model.bufferViews.push_back(std::move(positions));
        m_Model.bufferViews.push_back(std::move(indices));
        tinygltf::Scene scene;
        scene.name = "Gebäude";
        scene.nodes = std::move(roots);
        m_Model.scenes.push_back(std::move(scene));
        m_Model.defaultScene = 0;
        return m_Model;
    }

    // WriteGltf adds nodes and meshes through this reference while Primitive() adds accessors and
    // materials to the same model.
    tinygltf::Model& Model() { return m_Model; }

private:
    tinygltf::Model m_Model;
    std::map<std::uint32_t, int> m_Materials;
    std::vector<unsigned char> m_Positions;
    std::vector<unsigned char> m_Indices;
};

// Returns the index of the stored node. The node is moved in, so its children must be listed
// beforehand; WriteGltf adds elements, then their storey, and the root last.
int AddNode(tinygltf::Model& model, tinygltf::Node node) {
    model.nodes.push_back(std::move(node));
    return static_cast<int>(model.nodes.size()) - 1;
}

} // namespace

namespace meshfile {

// Builds the whole file in memory and writes it in one go, so a failed serialisation leaves the
// target path untouched.
bool WriteGltf(const CSceneMesh& mesh, const std::string& path, bool binary, std::string* error) {
    CGltfBuilder builder;
    tinygltf::Model& model = builder.Model();
    tinygltf::Node root;
    root.name = "Gebäude";
    // The model stands on z; glTF's up is y: a quarter turn about x.
    root.rotation = {-0.70710678118654752, 0.0, 0.0, 0.70710678118654752};
    for (const CMeshGroup& group : mesh.Groups) {
        tinygltf::Node storey;
        storey.name = group.Name;
        for (const std::size_t k : group.Elements) {
            const CMeshElement& e = mesh.Elements[k];
            tinygltf::Mesh m;
            m.name = e.Name;
            for (const CMeshPart& part : e.Parts) {
                tinygltf::Primitive prim;
                if (builder.Primitive(part, prim)) {
                    m.primitives.push_back(std::move(prim));
                }
            }
            // glTF does not allow a mesh without primitives, so such an element is left out
            // altogether.
            if (m.primitives.empty()) {
                continue;
            }
            tinygltf::Node node;
            node.name = e.Name;
            node.mesh = static_cast<int>(model.meshes.size());
            model.meshes.push_back(std::move(m));
            storey.children.push_back(AddNode(model, std::move(node)));
        }
        root.children.push_back(AddNode(model, std::move(storey)));
    }
    const int rootIndex = AddNode(model, std::move(root));
    builder.Finish({rootIndex});

    std::ostringstream stream;
    tinygltf::TinyGLTF writer;
    // The last two arguments are pretty printing and binary output: JSON is indented, .glb is not.
    // Writing to a stream embeds the buffer in the JSON form, so a .gltf needs no second file.
    if (!writer.WriteGltfSceneToStream(&model, stream, !binary, binary)) {
        if (error != nullptr) {
            *error = FileNotWrittenMessage(path, "glTF konnte nicht erzeugt werden");
        }
        return false;
    }
    const std::string bytes = stream.str();
    std::string why;
    if (!WriteFileReplacing(path, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), &why)) {
        if (error != nullptr) {
            *error = FileNotWrittenMessage(path, why);
        }
        return false;
    }
    return true;
}

} // namespace meshfile
