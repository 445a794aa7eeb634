// Marking switches of non-load-bearing walls, columns and parapets, and
// picking scene objects through the OpenGL selection buffer.
#include "view/GrfView.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <array>

// The function objects of the marking table: one per switch.
class CGrfView::CMarking {
public:
    virtual ~CMarking() = default;
    int operator()(CBuildDrawGL& renderer, unsigned flags) const {
        if ((flags & 0x4U) != 0) {
            const bool on = (flags & 0x1U) != 0;
            Set(renderer.StateUnit(), on);
            return on ? 1 : 0;
        }
        if ((flags & 0x2U) != 0) {
            return Get(renderer.StateUnit()) ? 1 : 0;
        }
        return 0;
    }

protected:
    virtual bool Get(const CStateUnit& s) const = 0;
    virtual void Set(CStateUnit& s, bool on) const = 0;
};

class CGrfView::CMarkingWalls : public CGrfView::CMarking {
protected:
    bool Get(const CStateUnit& s) const override { return s.MarkingWalls(); }
    void Set(CStateUnit& s, bool on) const override { s.SetMarkingWalls(on); }
};

class CGrfView::CMarkingColumns : public CGrfView::CMarking {
protected:
    bool Get(const CStateUnit& s) const override { return s.MarkingColumns(); }
    void Set(CStateUnit& s, bool on) const override { s.SetMarkingColumns(on); }
};

class CGrfView::CMarkingParapets : public CGrfView::CMarking {
protected:
    bool Get(const CStateUnit& s) const override { return s.MarkingParapets(); }
    void Set(CStateUnit& s, bool on) const override { s.SetMarkingParapets(on); }
};

namespace {

constexpr unsigned kMarkGet = 0x2;
constexpr unsigned kMarkSetOn = 0x5;
constexpr unsigned kMarkSetOff = 0x4;
constexpr int kSelectBufferWords = 512;
constexpr unsigned kKindWindStripe = 8;

CPoint g_lastPickPoint;

} // namespace

int CGrfView::Marking(int kind, unsigned flags) {
    static const CMarkingWalls walls;
    static const CMarkingColumns columns;
    static const CMarkingParapets parapets;
    static const std::array<std::pair<int, const CMarking*>, 3> table = {
        {{1, &walls}, {2, &columns}, {3, &parapets}}};
    for (const auto& [k, marking] : table) {
        if (k == kind) {
            return (*marking)(m_Renderer, flags);
        }
    }
    return 0;
}

namespace {

// Toggle of one marking kind through the table.
void ToggleMarking(CGrfView& view, int kind) {
    const int r = view.Marking(kind, kMarkGet);
    view.Marking(kind, r == 0 ? kMarkSetOn : kMarkSetOff);
}

} // namespace

void CGrfView::OnMarkWalls() {
    ToggleMarking(*this, 1);
    Invalidate(false);
}

void CGrfView::OnMarkColumns() {
    ToggleMarking(*this, 2);
    Invalidate(false);
}

void CGrfView::OnMarkParapets() {
    ToggleMarking(*this, 3);
    Invalidate(false);
}

void CGrfView::OnChkMark(short kind) {
    ToggleMarking(*this, kind == 1 ? 1 : (kind == 2 ? 2 : 3));
}

void CGrfView::OnOptionMarked() {
    State().SetMarking(!State().Marking());
    Invalidate(false);
}

// What DrawSystem draws that carries names: the wind stripes, under the same
// scene rotation and centring. The unnamed rest cannot add a hit, so the
// hits are those of a full DrawSystem; and the building's display lists,
// which Mesa cannot replay in selection mode, stay out of the pass.
void CGrfView::DrawNamedContent() {
    if (!m_bInitialised || !m_bContextMade || ColumnMemberMode() || FrameMemberMode()) {
        return;
    }
    glPushMatrix();
    glRotated(m_dSceneAngleX, 1.0, 0.0, 0.0);
    glRotated(m_dSceneAngleZ, 0.0, 0.0, 1.0);
    glRotated(m_dSceneAngleY, 0.0, 1.0, 0.0);
    glTranslated(-m_SceneCenter.x, -m_SceneCenter.y, -m_SceneCenter.z);
    m_Renderer.DrawWindStripes();
    glPopMatrix();
}

CPoint CGrfView::LastPickPoint() {
    return g_lastPickPoint;
}

int CGrfView::SelectObjects(CPoint point) {
    g_lastPickPoint = point;
    if (!m_bInitialised || !m_bContextMade || !SetCurrent()) {
        m_Renderer.ClearFTISelect();
        return 0;
    }
    std::array<GLuint, kSelectBufferWords> buffer{};
    glSelectBuffer(kSelectBufferWords, buffer.data());
    glRenderMode(GL_SELECT);
    glInitNames();

    GLint viewport[4] = {0, 0, 1, 1};
    glGetIntegerv(GL_VIEWPORT, viewport);
    // A window without height is taken as one pixel high: no division by 0.
    const double w = m_nWidth < 1 ? 1.0 : m_nWidth;
    const double h = m_nHeight < 1 ? 1.0 : m_nHeight;
    const double a = w / h;
    viewport[3] = static_cast<GLint>(viewport[3] * a);

    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    gluPickMatrix(point.x, (h - point.y) * a, 5.0, 5.0 * a, viewport);
    const CViewMatrix camera = CameraFromFields();
    glMultMatrixd(Lens(a, camera).Data());

    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadMatrixd(camera.Data());
    DrawNamedContent();
    glPopMatrix();

    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glFlush();
    const GLint hits = glRenderMode(GL_RENDER);

    m_Renderer.ClearFTISelect();
    // An overflowing buffer (-1) counts as no hit; the walk stops at the end
    // of the buffer and skips records without names.
    std::size_t at = 0;
    for (GLint i = 0; i < hits; ++i) {
        if (at + 3 > buffer.size()) {
            break;
        }
        const GLuint names = buffer[at];
        if (names > buffer.size() - at - 3) {
            break;
        }
        if (names > 0) {
            const GLuint name = buffer[at + 3];
            if (((name >> 16) & 0xFFU) == kKindWindStripe) {
                m_Renderer.AppendFTISelect(name);
                break;
            }
        }
        at += 3 + names;
    }
    return m_Renderer.SizeFTISelect();
}
