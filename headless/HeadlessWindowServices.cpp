#include "headless/HeadlessWindowServices.h"

#include "base/MessageBox.h"
#include "headless/BmpWriter.h"
#include "view/GrfView.h"

#include <GL/gl.h>

CHeadlessWindowServices::CHeadlessWindowServices(int width, int height)
    : m_width(width < 1 ? 1 : width), m_height(height < 1 ? 1 : height) {}

CHeadlessWindowServices::~CHeadlessWindowServices() = default;

void CHeadlessWindowServices::Invalidate(bool /*erase*/) {
    m_pending = true;
}

bool CHeadlessWindowServices::SetTimer(UINT id, UINT periodMs) {
    m_timers[id] = periodMs;
    return true;
}

void CHeadlessWindowServices::KillTimer(UINT id) {
    m_timers.erase(id);
}

UINT CHeadlessWindowServices::TrackContextMenu(const std::vector<CMenuItem>& /*menu*/, CPoint /*point*/) {
    return 0;
}

int CHeadlessWindowServices::MessageBox(const std::string& text, const std::string& caption, unsigned type) {
    return ShowMessageBox(text, type, caption);
}

bool CHeadlessWindowServices::CreateGLContext(const CGLSurfaceRequest& request, CGLSurfaceInfo& info) {
    info = CGLSurfaceInfo{};
    // OSMesa renders in software whatever is asked, so the software wish
    // is fulfilled as it is; its depth buffer (24 bits) is the deepest it has.
    if (!m_context.Create(m_width, m_height)) {
        return false;
    }
    GLint depth = 0;
    glGetIntegerv(GL_DEPTH_BITS, &depth);
    info.Valid = true;
    info.DepthBits = depth;
    info.DoubleBuffer = false;
    info.SoftwareRenderer = true;
    const GLubyte* renderer = glGetString(GL_RENDERER);
    if (renderer != nullptr) {
        info.Renderer = reinterpret_cast<const char*>(renderer);
    }
    (void)request;
    return true;
}

bool CHeadlessWindowServices::MakeCurrent() {
    return m_context.IsValid() && m_context.MakeCurrent();
}

void CHeadlessWindowServices::SwapBuffers() {
    // One buffer in memory: the finished frame is what ReadPixels returns.
    if (m_context.IsValid()) {
        glFinish();
    }
}

void CHeadlessWindowServices::DrawOverlay(const std::vector<COverlayItem>& items) {
    if (!m_context.IsValid() || !m_context.MakeCurrent()) {
        return;
    }
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_LINE_BIT | GL_COLOR_BUFFER_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    // Pixel coordinates with y downwards, as a device context has them.
    glOrtho(0.0, m_width, m_height, 0.0, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    const auto colour = [](COLORREF c) { glColor3ub(GetRValue(c), GetGValue(c), GetBValue(c)); };
    for (const COverlayItem& it : items) {
        const double l = it.Left, t = it.Top, r = it.Right, b = it.Bottom;
        // A device context fills and frames nothing for an empty or inverted
        // rectangle (the progress bar at 0 % has its right edge left of its left).
        const bool emptyRect = r <= l || b <= t;
        if (emptyRect && (it.Kind == COverlayItem::FillRect || it.Kind == COverlayItem::FrameRect)) {
            continue;
        }
        switch (it.Kind) {
        case COverlayItem::FillRect:
            colour(it.Color);
            glRectd(l, t, r, b);
            break;
        case COverlayItem::FrameRect:
            colour(it.Color);
            glBegin(GL_LINE_LOOP);
            glVertex2d(l + 0.5, t + 0.5);
            glVertex2d(r - 0.5, t + 0.5);
            glVertex2d(r - 0.5, b - 0.5);
            glVertex2d(l + 0.5, b - 0.5);
            glEnd();
            break;
        case COverlayItem::Line:
            colour(it.Color);
            glBegin(GL_LINES);
            glVertex2d(l + 0.5, t + 0.5);
            glVertex2d(r + 0.5, b + 0.5);
            glEnd();
            break;
        case COverlayItem::FocusRect:
            // Inverted dotted frame: drawing it twice restores the picture.
            glEnable(GL_COLOR_LOGIC_OP);
            glLogicOp(GL_XOR);
            glColor3ub(255, 255, 255);
            glEnable(GL_LINE_STIPPLE);
            glLineStipple(1, 0x5555);
            glBegin(GL_LINE_LOOP);
            glVertex2d(l + 0.5, t + 0.5);
            glVertex2d(r - 0.5, t + 0.5);
            glVertex2d(r - 0.5, b - 0.5);
            glVertex2d(l + 0.5, b - 0.5);
            glEnd();
            glDisable(GL_LINE_STIPPLE);
            glDisable(GL_COLOR_LOGIC_OP);
            break;
        case COverlayItem::Text:
            // No window font in memory: texts of overlays are not drawn here.
            break;
        }
    }
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopAttrib();
    glFinish();
}

bool CHeadlessWindowServices::RenderFrame(CGrfView& view) {
    if (view.ClientWidth() != m_width || view.ClientHeight() != m_height) {
        view.OnSize(0, m_width, m_height);
    }
    for (int i = 0; i < 3; ++i) {
        m_pending = false;
        view.OnDraw();
        if (!view.HasGLContext()) {
            return false;
        }
        if (!m_pending) {
            break;
        }
    }
    return true;
}

bool CHeadlessWindowServices::SaveBmp(const std::string& path, std::string* why) const {
    return WriteBmp24(path, m_context.Width(), m_context.Height(), m_context.ReadPixels(), why);
}
