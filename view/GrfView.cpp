// Construction, lifecycle handlers and small accessors of the view.
#include "view/GrfView.h"

#include "base/StringTable.h"
#include "entry/DIDidiVOEntry.h"
#include "model/GLDrawData.h"
#include "render/OutlineFont.h"

#include <GL/gl.h>

CGrfView::CGrfView(IWindowServices* services) : m_pServices(services) {
    ApplyMarkColor(0x00FF00);
    ReadSettings();
    // The view's own defaults follow the file, so hardware acceleration is
    // on after construction whatever it says. The snapshot is taken after
    // them: what the constructor set is no change of the user's and is not
    // written back (a stored 0 stays in the file).
    m_bHardwareAccelerator = true;
    ViewSettingsSnapshot() = CurrentSettings();
    m_strOutputTitle = LoadStringResource(12803);
}

// GL objects are not touched here: the context may be gone already. The owner
// calls ReleaseGLResources while its context is current.
CGrfView::~CGrfView() {
    if (m_bSaveConfigOnClose) {
        OnSaveConfig();
    }
}

void CGrfView::ReleaseGLResources() {
    if (m_bContextMade) {
        DeleteOutlineFontLists(m_uFontBase);
        m_Renderer.InvalidateBuildingCache();
        m_Renderer.DeleteDisplayLists();
        m_Renderer.ReleaseTextureObjects();
    }
    m_uFontBase = 0;
    m_Renderer.SetFontListBase(0);
    m_bContextMade = false;
}

void CGrfView::OnInitialUpdate() {
    m_Renderer.LoadTextureImages();
}

void CGrfView::OnSize(UINT /*type*/, int cx, int cy) {
    m_nWidth = cx;
    m_nHeight = cy;
    if (cx >= 1 && cy >= 1) {
        if (m_bContextMade) {
            glViewport(0, 0, cx, cy);
        }
        SetMatrixModeEx(cx, cy);
    }
}

void CGrfView::OnDraw() {
    DrawScene();
    if (m_bStartViewPending && m_bInitialised) {
        m_bStartViewPending = false;
        if (IsActiv_WindPressure()) {
            OnStartIsometryView();
            Invalidate(false);
        } else {
            State().SetHorLoadsDescript(false);
            // The start view was fitted before anything was drawn; the load
            // arrows and level marks of this first frame count now.
            if (FitSceneIntoFrustum()) {
                Invalidate(false);
            }
        }
    }
}

void CGrfView::SetBuildData(const CGLDrawDataEx* model) {
    if (model != m_Renderer.getBuildData()) {
        // The picker's tree and the status line belong to the old model.
        m_ElementPicker.Clear();
        if (m_pServices != nullptr) {
            m_pServices->SetStatusText({});
        }
    }
    m_Renderer.SetBuildData(model);
}

void CGrfView::Invalidate(bool erase) {
    if (m_pServices != nullptr) {
        m_pServices->Invalidate(erase);
    }
}

long CGrfView::ProgramType() const {
    const CDIDidiVOEntry* entry = GetCurrentEntry();
    return entry != nullptr ? static_cast<long>(entry->GetPrgTyp()) : 0L;
}

bool CGrfView::HasEntry() const {
    return GetCurrentEntry() != nullptr;
}

CViewMatrix CGrfView::CameraFromFields() const {
    CViewMatrix m;
    m.Translate(-m_fPanX, -m_fPanY, -m_fDistance);
    m.Rotate(m_fPitch, 1.0, 0.0, 0.0);
    return m;
}

bool CGrfView::OnMessage(UINT message, unsigned long wParam, long /*lParam*/, long& result) {
    if (message == WM_PROCESS_INIT) {
        result = OnProcessInit(wParam);
        return true;
    }
    return false;
}
