// Context set-up: the surface request (with the software-renderer wish), the
// palette table of palette displays and the outline-font lists.
#include "view/GrfView.h"

#include "base/MessageBox.h"
#include "render/OutlineFont.h"

#include <GL/gl.h>

bool CGrfView::SetupPixelFormat() {
    if (m_pServices == nullptr) {
        return false;
    }
    // The preference travels with the request; how a software renderer is
    // chosen is the window's business.
    CGLSurfaceRequest request;
    request.SoftwareRenderer = !m_bHardwareAccelerator;
    CGLSurfaceInfo info;
    const bool ok = m_pServices->CreateGLContext(request, info);
    m_SurfaceInfo = info;
    m_SurfaceInfo.Valid = ok;
    return ok;
}

int CGrfView::InitPixelFormat() {
    if (m_pServices == nullptr) {
        return 0;
    }
    CGLSurfaceRequest request;
    CGLSurfaceInfo info;
    if (!m_pServices->CreateGLContext(request, info)) {
        m_pServices->MessageBox("SetPixelFormat failed", {}, MB_OK | MB_ICONERROR);
        return 0;
    }
    m_SurfaceInfo = info;
    m_SurfaceInfo.Valid = true;
    return 1;
}

bool CGrfView::Init_GL() {
    if (!MakeContext()) {
        return false;
    }
    PresetSizes();
    return true;
}

bool CGrfView::MakeContext() {
    // A context made before belongs to the window's old surface: its objects
    // go with it.
    if (m_bContextMade) {
        ReleaseGLResources();
    }
    m_bContextMade = false;
    if (!SetupPixelFormat()) {
        // Only the first failure in a row is shown: the next frame tries
        // again, and a modal box at every paint would lock the window.
        if (!m_bContextFailureShown && m_pServices != nullptr) {
            m_bContextFailureShown = true;
            m_pServices->MessageBox("ChoosePixelFormat failed", {}, MB_OK | MB_ICONERROR);
        }
        return false;
    }
    m_bContextFailureShown = false;
    m_bContextMade = true;
    glClearDepth(1.0);
    glEnable(GL_DEPTH_TEST);
    m_uFontBase = CreateOutlineFontLists(0.0);
    m_Renderer.SetFontListBase(m_uFontBase);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glEnable(GL_AUTO_NORMAL);
    return true;
}

unsigned CGrfView::GetNewDisplayListIDs(int count) {
    if (!m_bContextMade || count <= 0) {
        return 0;
    }
    return glGenLists(count);
}

unsigned CGrfView::CreateOutlineFontLists(double extrusion) {
    if (!m_bContextMade) {
        return 0;
    }
    if (extrusion <= -1e-6) {
        extrusion = 1e-38;
    }
    return ::CreateOutlineFontLists(extrusion);
}

BYTE CGrfView::ComponentFromIndex(int index, UINT bits, UINT shift) {
    static constexpr BYTE k1[2] = {0, 255};
    static constexpr BYTE k2[4] = {0, 0x55, 0xAA, 0xFF};
    static constexpr BYTE k3[8] = {0, 0x24, 0x49, 0x6D, 0x92, 0xB6, 0xDB, 0xFF};
    if (shift >= 32) {
        return 0;
    }
    const unsigned v = static_cast<unsigned>(index) >> shift;
    switch (bits) {
    case 1:
        return k1[v & 1];
    case 2:
        return k2[v & 3];
    case 3:
        return k3[v & 7];
    default:
        return 0;
    }
}

std::vector<COLORREF> CGrfView::CreateRGBPalette(int colorBits, int redBits, int redShift, int greenBits,
                                                 int greenShift, int blueBits, int blueShift) {
    std::vector<COLORREF> palette;
    // Palette displays have at most 8 bits; anything deeper needs no palette.
    if (colorBits < 1 || colorBits > 8) {
        return palette;
    }
    const int n = 1 << colorBits;
    palette.resize(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        palette[static_cast<std::size_t>(i)] =
            RGB(ComponentFromIndex(i, static_cast<UINT>(redBits), static_cast<UINT>(redShift)),
                ComponentFromIndex(i, static_cast<UINT>(greenBits), static_cast<UINT>(greenShift)),
                ComponentFromIndex(i, static_cast<UINT>(blueBits), static_cast<UINT>(blueShift)));
    }
    if (colorBits == 8 && redBits == 3 && redShift == 0 && greenBits == 3 && greenShift == 3 &&
        blueBits == 2 && blueShift == 6) {
        static constexpr struct {
            int index;
            COLORREF color;
        } kSystem[12] = {{1, 0x000080},   {13, 0x008000},  {16, 0x008080},  {49, 0x800000},
                         {52, 0x800080},  {73, 0x808000},  {148, 0xC0C0C0}, {156, 0xC0DCC0},
                         {211, 0xF0CAA6}, {222, 0xF0FBFF}, {139, 0xA4A0A0}, {76, 0x808080}};
        for (const auto& s : kSystem) {
            palette[static_cast<std::size_t>(s.index)] = s.color;
        }
    }
    return palette;
}
