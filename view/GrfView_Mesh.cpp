// The building's triangles as a mesh, captured from the element painters in
// GL's feedback mode (see SceneMesh.h).
#include "view/GrfView.h"

#include "base/Text1252.h"
#include "model/ElementKey.h"
#include "model/GLDrawData.h"
#include "render/ElementMarks.h"
#include "view/ElementInfo.h"
#include "view/SceneMesh.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <unordered_map>

std::size_t CSceneMesh::TriangleCount() const {
    std::size_t n = 0;
    for (const CMeshElement& e : Elements) {
        for (const CMeshPart& p : e.Parts) {
            n += p.TriangleCount();
        }
    }
    return n;
}

namespace {

// The side of the square viewport the capture maps the scene onto. Window
// coordinates come back as floats: at this size a 100 m building keeps
// better than a tenth of a millimetre.
constexpr GLint kCaptureSide = 8192;
// The feedback buffer's limit (floats): some 40 million triangles.
constexpr std::size_t kMaxFeedbackFloats = std::size_t{1} << 30;

// The storey an element record belongs to (0 for the foundation).
int StoreyOf(const CGLDrawDataEx& m, BYTE kind, std::size_t index) {
    switch (kind) {
    case ElementKey::kKindPier:
        return index < m.PierData().size() ? m.PierData()[index].GetFloorNumber() : 0;
    case ElementKey::kKindColumn:
        return index < m.ColumnData().size() ? m.ColumnData()[index].GetFloorNumber() : 0;
    case ElementKey::kKindBeam:
        return index < m.BeamData().size() ? m.BeamData()[index].GetFloorNumber() : 0;
    case ElementKey::kKindJoint:
        return index < m.JointData().size() ? m.JointData()[index].FloorNum() : 0;
    case ElementKey::kKindParapet:
        return index < m.VecParapetData().size() ? m.VecParapetData()[index].GetFloorNumber() : 0;
    case ElementKey::kKindSlab:
        return index < m.PlateData().size() ? m.PlateData()[index].GetFloorNumber() : 0;
    default:
        return 0;
    }
}

// Maps the box onto clip space [-1, 1] on every axis (z growing towards +1),
// and back from the window coordinates that feedback reports.
struct CCaptureFrame {
    double Lo[3];
    double Size[3];
    explicit CCaptureFrame(const CGLRect3D& box) {
        const double lo[3] = {box.xmin, box.ymin, box.zmin};
        const double hi[3] = {box.xmax, box.ymax, box.zmax};
        double d = 0.0;
        for (int i = 0; i < 3; ++i) {
            d = std::max(d, hi[i] - lo[i]);
        }
        // A margin of half the largest side: what the painters draw beyond
        // the measured box (sections, hanging beams) is not clipped.
        const double margin = std::max(1.0, 0.5 * d);
        for (int i = 0; i < 3; ++i) {
            Lo[i] = lo[i] - margin;
            Size[i] = hi[i] - lo[i] + 2.0 * margin;
        }
    }
    void Load() const {
        GLdouble m[16] = {0};
        for (int i = 0; i < 3; ++i) {
            m[i * 5] = 2.0 / Size[i];
            m[12 + i] = -1.0 - 2.0 * Lo[i] / Size[i];
        }
        m[15] = 1.0;
        glMatrixMode(GL_PROJECTION);
        glLoadMatrixd(m);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }
    double World(int axis, double window) const {
        const double unit = axis < 2 ? window / kCaptureSide : window;
        return Lo[axis] + unit * Size[axis];
    }
};

struct CColorKey {
    std::uint32_t rgba;
    bool operator==(const CColorKey& o) const { return rgba == o.rgba; }
};

// The colour in 8 bits a channel, opaque: feedback reports alpha whether or
// not the painter blends (most solids carry alpha 0 and are drawn unblended),
// so the mesh takes every face as opaque.
std::uint32_t Quantised(const GLfloat* c) {
    std::uint32_t v = 0;
    for (int i = 0; i < 3; ++i) {
        const double x = std::clamp(static_cast<double>(c[i]), 0.0, 1.0);
        v = (v << 8) | static_cast<std::uint32_t>(std::lround(x * 255.0));
    }
    return (v << 8) | 0xFFU;
}

// Feedback carries floats: a corner comes back a few micrometres off. The
// model's coordinates are kept to the hundredth of a millimetre, so corners
// that were equal stay equal and 3.0 stays 3.0.
double Snapped(double metres) {
    return std::round(metres * 1e5) / 1e5;
}

} // namespace

bool CGrfView::CaptureSceneMesh(CSceneMesh& mesh, std::string* why) {
    mesh = CSceneMesh{};
    auto fail = [&](const char* text) {
        if (why != nullptr) {
            *why = Utf8ToCp1252(text);
        }
        return false;
    };
    const CGLDrawDataEx* model = m_Renderer.getBuildDataEx();
    if (ColumnMemberMode() || FrameMemberMode() || model == nullptr || !m_Renderer.HasValidModel()) {
        return fail("Nur ein Gebäudemodell lässt sich als Netz ausgeben, kein einzelner Stab.");
    }
    if (!m_bContextMade || (m_pServices != nullptr && !m_pServices->MakeCurrent())) {
        return fail("Es ließ sich kein OpenGL-Kontext anlegen.");
    }

    // Unlit and untextured, the colours in the feedback buffer are the
    // painters' own; the geometry does not depend on either switch.
    const CStateUnit saved = State();
    State().SetLighting(false);
    State().SetTextureWalls(false);

    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glViewport(0, 0, kCaptureSide, kCaptureSide);
    glDepthRange(0.0, 1.0);
    glDisable(GL_CULL_FACE);
    glDisable(GL_LIGHTING);
    const CCaptureFrame frame(m_SceneExtent);
    frame.Load();

    CElementMarks marks;
    std::vector<GLfloat> buffer;
    // About 30 triangles of 23 floats per element to start with; doubled
    // while the buffer overflows.
    const CGLDrawData& d = *model;
    const std::size_t elements = d.PierData().size() + d.ColumnData().size() + d.BeamData().size() +
                                 d.JointData().size() + d.PlateData().size() +
                                 model->VecParapetData().size() + model->BasementData().VecPolys().size();
    std::size_t size = std::clamp<std::size_t>(elements * 700, std::size_t{1} << 16, kMaxFeedbackFloats);
    GLint used = -1;
    while (true) {
        buffer.assign(size, 0.0f);
        glFeedbackBuffer(static_cast<GLsizei>(size), GL_3D_COLOR, buffer.data());
        glRenderMode(GL_FEEDBACK);
        marks.Clear();
        m_Renderer.SetElementMarks(&marks);
        m_Renderer.DrawBuildingElements();
        m_Renderer.SetElementMarks(nullptr);
        used = glRenderMode(GL_RENDER);
        if (used >= 0 || size >= kMaxFeedbackFloats) {
            break;
        }
        size = std::min(size * 2, kMaxFeedbackFloats);
    }
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glPopAttrib();
    State() = saved;
    if (used < 0) {
        return fail("Das Gebäude hat zu viele Dreiecke für die Ausgabe als Netz.");
    }
    if (marks.Overflowed()) {
        return fail("Das Gebäude hat zu viele Bauteile für die Ausgabe als Netz.");
    }

    // Walk the buffer: each pass-through token opens the element it names.
    std::unordered_map<std::uint64_t, std::size_t> elementOf;
    std::vector<std::unordered_map<std::uint32_t, std::size_t>> partOf;
    CMeshElement* current = nullptr;
    std::unordered_map<std::uint32_t, std::size_t>* currentParts = nullptr;
    auto open = [&](std::size_t markIndex) {
        const CElementMarks::CMark& mark = marks.Marks()[markIndex];
        const std::uint64_t key = (static_cast<std::uint64_t>(mark.Kind) << 56) | mark.Index;
        auto [it, added] = elementOf.try_emplace(key, mesh.Elements.size());
        if (added) {
            CMeshElement e;
            e.Kind = mark.Kind;
            e.Index = mark.Index;
            CElementHit hit;
            hit.Kind = mark.Kind;
            hit.Index = mark.Index;
            e.Name = Cp1252ToUtf8(ElementLabel(*model, hit));
            mesh.Elements.push_back(std::move(e));
            partOf.emplace_back();
        }
        current = &mesh.Elements[it->second];
        currentParts = &partOf[it->second];
    };
    const auto n = static_cast<std::size_t>(used);
    constexpr std::size_t kVertex = 7; // x, y, z, r, g, b, a
    std::size_t i = 0;
    while (i < n) {
        const auto token = static_cast<GLint>(buffer[i++]);
        if (token == GL_PASS_THROUGH_TOKEN) {
            if (i >= n) {
                break;
            }
            const double value = buffer[i++];
            if (value >= 0.0 && value < static_cast<double>(marks.Marks().size())) {
                open(static_cast<std::size_t>(value));
            }
            continue;
        }
        std::size_t count = 0;
        bool polygon = false;
        if (token == GL_POLYGON_TOKEN) {
            if (i >= n) {
                break;
            }
            count = static_cast<std::size_t>(std::max(0.0f, buffer[i++]));
            polygon = true;
        } else if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) {
            count = 2;
        } else if (token == GL_POINT_TOKEN || token == GL_BITMAP_TOKEN || token == GL_DRAW_PIXEL_TOKEN ||
                   token == GL_COPY_PIXEL_TOKEN) {
            count = 1;
        } else {
            break; // not a token of the feedback format: the rest cannot be read
        }
        if (count > (n - i) / kVertex) {
            break;
        }
        const GLfloat* v = &buffer[i];
        i += count * kVertex;
        if (!polygon || count < 3 || current == nullptr) {
            continue; // lines and points are no faces of a mesh
        }
        const std::uint32_t color = Quantised(v + 3);
        auto [pit, addedPart] = currentParts->try_emplace(color, current->Parts.size());
        if (addedPart) {
            CMeshPart part;
            for (int c = 0; c < 4; ++c) {
                part.Color[static_cast<std::size_t>(c)] =
                    static_cast<float>(((color >> (24 - 8 * c)) & 0xFFU) / 255.0);
            }
            current->Parts.push_back(std::move(part));
        }
        std::vector<float>& out = current->Parts[pit->second].Triangles;
        // A polygon of more corners comes as a fan.
        for (std::size_t k = 1; k + 1 < count; ++k) {
            const GLfloat* corners[3] = {v, v + k * kVertex, v + (k + 1) * kVertex};
            double p[3][3];
            bool finite = true;
            for (int c = 0; c < 3; ++c) {
                for (int a = 0; a < 3; ++a) {
                    p[c][a] = Snapped(frame.World(a, corners[c][a]));
                    finite = finite && std::isfinite(p[c][a]);
                }
            }
            if (!finite) {
                continue;
            }
            for (int c = 0; c < 3; ++c) {
                for (int a = 0; a < 3; ++a) {
                    out.push_back(static_cast<float>(p[c][a]));
                    mesh.Box[static_cast<std::size_t>(a)] =
                        std::min(mesh.Box[static_cast<std::size_t>(a)], p[c][a]);
                    mesh.Box[static_cast<std::size_t>(a) + 3] =
                        std::max(mesh.Box[static_cast<std::size_t>(a) + 3], p[c][a]);
                }
            }
        }
    }

    // Elements without a face (a joint's axis alone) leave no node behind.
    std::vector<CMeshElement> kept;
    kept.reserve(mesh.Elements.size());
    for (CMeshElement& e : mesh.Elements) {
        e.Parts.erase(std::remove_if(e.Parts.begin(), e.Parts.end(),
                                     [](const CMeshPart& p) { return p.Triangles.empty(); }),
                      e.Parts.end());
        if (!e.Parts.empty()) {
            kept.push_back(std::move(e));
        }
    }
    mesh.Elements = std::move(kept);

    // The storeys from the lowest up; the foundation below them all.
    std::map<std::pair<int, int>, std::size_t> groupOf;
    for (std::size_t k = 0; k < mesh.Elements.size(); ++k) {
        const CMeshElement& e = mesh.Elements[k];
        const bool foundation = e.Kind == ElementKey::kKindFoundation;
        const int storey = foundation ? 0 : StoreyOf(*model, e.Kind, e.Index);
        const std::pair<int, int> order(foundation ? 0 : 1, storey);
        auto [it, added] = groupOf.try_emplace(order, 0);
        if (added) {
            CMeshGroup g;
            g.Storey = storey;
            g.Name = foundation ? "Fundament" : Cp1252ToUtf8(StoreyName(*model, storey));
            mesh.Groups.push_back(std::move(g));
            it->second = mesh.Groups.size() - 1;
        }
        mesh.Groups[it->second].Elements.push_back(k);
    }
    std::vector<CMeshGroup> ordered;
    for (const auto& [order, index] : groupOf) {
        ordered.push_back(std::move(mesh.Groups[index]));
    }
    mesh.Groups = std::move(ordered);
    return true;
}
