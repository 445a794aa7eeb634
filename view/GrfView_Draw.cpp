// Projection, one frame, the scene content, the rubber band and the progress bar.
#include "view/GrfView.h"

#include <GL/gl.h>

#include <cmath>

void CGrfView::ApplyProjection() const {
    if (!m_bContextMade) {
        return;
    }
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixd(m_Projection.Data());
    glMatrixMode(GL_MODELVIEW);
}

void CGrfView::ComputeOrthographic(int cx, int cy) {
    const double w = cx < 1 ? 1.0 : cx;
    const double h = cy < 1 ? 1.0 : cy;
    const double ex = m_SceneExtent.xmax - m_SceneExtent.xmin;
    double ey = m_SceneExtent.ymax - m_SceneExtent.ymin;
    if (std::fabs(ey) <= 1.1754943508222875e-38) {
        ey = 1.1920928955078125e-7;
    }
    double half = 0.0;
    double kx = 1.0;
    double ky = 1.0;
    if ((ex / ey) / (w / h) > 1.0) {
        half = 0.525 * ex;
        ky = h / w;
    } else {
        half = 0.525 * ey;
        kx = w / h;
    }
    const double mx = (m_SceneExtent.xmin + m_SceneExtent.xmax) * 0.5;
    const double my = (m_SceneExtent.ymin + m_SceneExtent.ymax) * 0.5;
    m_Ortho.Left = mx - kx * half;
    m_Ortho.Right = mx + kx * half;
    m_Ortho.Bottom = my - ky * half;
    m_Ortho.Top = my + ky * half;
}

CViewMatrix CGrfView::Lens(double aspect, const CViewMatrix& camera) const {
    CViewMatrix lens;
    if (!m_bParallel) {
        lens.Perspective(m_fFov, aspect, m_dNear, m_dFar);
        return lens;
    }
    // The camera puts the scene centre at its translation (DrawSystem turns
    // the scene about the centre); its depth is the distance along the view
    // axis. A camera at or past the centre keeps the near plane's framing.
    double depth = -camera.At(2, 3);
    if (!std::isfinite(depth) || depth < m_dNear) {
        depth = m_dNear;
    }
    double half = depth * std::tan(m_fFov * 3.14159265359 / 360.0);
    if (!std::isfinite(half) || half <= 1e-9) {
        half = 1e-9;
    }
    // Nothing is cut off in front: there is no eye point in a parallel view,
    // only a direction, so the depth range reaches as far behind the camera
    // as the far plane lies before it.
    const double reach = m_dFar > 0.0 ? m_dFar : 1.0;
    lens.Ortho(-half * aspect, half * aspect, -half, half, -reach, reach);
    return lens;
}

void CGrfView::SetParallelProjection(bool on) {
    m_bParallel = on;
    RefreshProjection();
    Invalidate(false);
}

void CGrfView::RefreshProjection() {
    if (m_nWidth < 1 || m_nHeight < 1) {
        return;
    }
    if (State().All()) {
        SetMatrixModeEx(m_nWidth, m_nHeight);
    } else {
        RepeatZoomWindow();
    }
}

void CGrfView::SetPixelScale(double scale) {
    m_dPixelScale = std::isfinite(scale) && scale >= 1.0 ? scale : 1.0;
    m_Renderer.SetLabelPixelScale(m_dPixelScale);
}

void CGrfView::SetMatrixModeEx(int cx, int cy) {
    const int w = cx < 1 ? 1 : cx;
    const int h = cy < 1 ? 1 : cy;
    m_Projection.LoadIdentity();
    if (m_bOrthoMode) {
        if (m_bContextMade) {
            glViewport(0, 0, w, h);
        }
        ComputeOrthographic(w, h);
        m_Projection.Ortho(m_Ortho.Left, m_Ortho.Right, m_Ortho.Bottom, m_Ortho.Top, m_Ortho.Near,
                           m_Ortho.Far);
    } else {
        m_Projection = Lens(static_cast<double>(w) / static_cast<double>(h), m_ViewMatrix);
    }
    ApplyProjection();
}

int CGrfView::DrawScene() {
    if (!m_bInitialised) {
        if (Init_GL()) {
            m_Renderer.InitDisplayLists();
            m_bStartViewPending = true;
            if (SetStartView()) {
                m_bInitialised = true;
            }
        }
    } else if (!m_bContextMade) {
        // The window got a new context (re-parenting, printing): only the GL
        // objects are made again; the camera stays.
        if (MakeContext()) {
            m_Renderer.InitDisplayLists();
        }
        if (m_bContextMade && m_nWidth >= 1 && m_nHeight >= 1) {
            if (State().All()) {
                SetMatrixModeEx(m_nWidth, m_nHeight);
            } else {
                RepeatZoomWindow();
            }
        }
    }
    if (!m_bContextMade) {
        return 1;
    }
    if (m_pServices != nullptr) {
        m_pServices->MakeCurrent();
    }
    const int w = m_nWidth < 1 ? 1 : m_nWidth;
    const int h = m_nHeight < 1 ? 1 : m_nHeight;
    glViewport(0, 0, w, h);
    if (m_bParallel) {
        RefreshProjection();
    }
    ApplyProjection();
    // No painter sets a width of its own: the one width of every line and
    // point, in window pixels.
    glLineWidth(static_cast<GLfloat>(m_dPixelScale));
    glPointSize(static_cast<GLfloat>(m_dPixelScale));
    const COLOR_GL& bk = m_Renderer.GetBkgrColor();
    glClearColor(static_cast<float>(bk.r), static_cast<float>(bk.g), static_cast<float>(bk.b), 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixd(m_ViewMatrix.Data());
    DrawSystem();

    if (State().Zoom() && m_Tools.Dragging()) {
        glPushMatrix();
        glLoadIdentity();
        m_bOrthoMode = true;
        SetMatrixModeEx(m_nWidth, m_nHeight);
        if (!FrameMemberMode()) {
            m_Renderer.SetLightingLocal2();
        }
        DrawZoomRectangle();
        m_bOrthoMode = false;
        if (State().All()) {
            SetMatrixModeEx(m_nWidth, m_nHeight);
        } else {
            RepeatZoomWindow();
        }
        glPopMatrix();
    }
    glFinish();
    if (m_pServices != nullptr) {
        m_pServices->SwapBuffers();
    }
    return 1;
}

void CGrfView::DrawSystem() {
    if (!m_bInitialised || !m_bContextMade) {
        return;
    }
    glMatrixMode(GL_MODELVIEW);
    // Painters that scale a solid (arrows, cones, symbols) would otherwise
    // scale its normals and come out too dark or too bright.
    glEnable(GL_NORMALIZE);
    glPushMatrix();
    // The member views' lights are placed in eye coordinates, before the
    // scene is turned: above and behind the viewer, so the faces turned
    // towards the viewer are lit in every view rather than those facing away.
    if (FrameMemberMode() && m_pEntryData != nullptr) {
        m_Renderer.SetMaterialAndLightingFra();
    } else if (ColumnMemberMode() && m_pEntryData != nullptr) {
        m_Renderer.SetMaterialAndLighting();
    }
    glRotated(m_dSceneAngleX, 1.0, 0.0, 0.0);
    glRotated(m_dSceneAngleZ, 0.0, 0.0, 1.0);
    glRotated(m_dSceneAngleY, 0.0, 1.0, 0.0);
    glPushMatrix();
    glTranslated(-m_SceneCenter.x, -m_SceneCenter.y, -m_SceneCenter.z);
    if (State().SysKoord()) {
        m_Renderer.SetMaterialAndLightingFra();
        m_Renderer.DrawKoordAxis(m_uFontBase, m_SceneExtent);
    }
    DrawContent();
    glPopMatrix();
    glPopMatrix();
}

void CGrfView::DrawZoomRectangle() {
    const CGLRect3D& r = m_Selecting.Rect;
    if (r.xmax - r.xmin <= 1e-6 && r.ymax - r.ymin <= 1e-6 && r.zmax - r.zmin <= 1e-6) {
        return;
    }
    const double z = r.zmax;
    const double corners[4][2] = {{r.xmin, r.ymin}, {r.xmax, r.ymin}, {r.xmax, r.ymax}, {r.xmin, r.ymax}};
    const GLboolean lighting = glIsEnabled(GL_LIGHTING);
    const GLboolean colorMaterial = glIsEnabled(GL_COLOR_MATERIAL);
    glEnable(GL_LIGHTING);
    glDisable(GL_COLOR_MATERIAL);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_CULL_FACE);
    const GLenum culls[2] = {GL_FRONT, GL_BACK};
    for (GLenum cull : culls) {
        glCullFace(cull);
        const GLfloat fill[4] = {static_cast<GLfloat>(m_Selecting.FillColor.r),
                                 static_cast<GLfloat>(m_Selecting.FillColor.g),
                                 static_cast<GLfloat>(m_Selecting.FillColor.b),
                                 static_cast<GLfloat>(m_Selecting.FillTransparency)};
        glMaterialfv(GL_FRONT, GL_AMBIENT_AND_DIFFUSE, fill);
        glBegin(GL_POLYGON);
        glNormal3d(0.0, 0.0, 0.1);
        for (const auto& c : corners) {
            glVertex3d(c[0], c[1], z);
        }
        glEnd();
        const GLfloat line[4] = {static_cast<GLfloat>(m_Selecting.OutlineColor.r),
                                 static_cast<GLfloat>(m_Selecting.OutlineColor.g),
                                 static_cast<GLfloat>(m_Selecting.OutlineColor.b),
                                 static_cast<GLfloat>(m_Selecting.OutlineAlpha)};
        glMaterialfv(GL_FRONT, GL_AMBIENT_AND_DIFFUSE, line);
        glEnable(GL_LINE_STIPPLE);
        glLineStipple(m_Renderer.StippleFactor(), 0xFAAF);
        glBegin(GL_LINE_LOOP);
        for (const auto& c : corners) {
            glVertex3d(c[0], c[1], z);
        }
        glEnd();
        glDisable(GL_LINE_STIPPLE);
    }
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    if (lighting) {
        glEnable(GL_LIGHTING);
    } else {
        glDisable(GL_LIGHTING);
    }
    if (colorMaterial) {
        glEnable(GL_COLOR_MATERIAL);
    } else {
        glDisable(GL_COLOR_MATERIAL);
    }
}

long CGrfView::OnProcessInit(unsigned long percent) {
    DrawInitProcess(percent);
    Invalidate(true);
    return 1;
}

void CGrfView::DrawInitProcess(unsigned long percent) {
    m_Tools.DrawInitProcess(m_pServices, m_nWidth, m_nHeight, percent, m_BkColor, 0xFFFFFF, 0xFF8080);
}
