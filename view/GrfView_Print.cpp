// Printing, the print preview, the bitmap and metafile export, and the
// off-screen picture they all draw: the scene a second time, in a context of
// its own, from the view's camera and zoom window.
#include "view/GrfView.h"

#include "base/AtomicFile.h"
#include "base/MessageBox.h"
#include "base/StringTable.h"
#include "base/Text1252.h"
#include "model/GLDrawData.h"
#include "render/OutlineFont.h"
#include "view/OutputFiles.h"
#include "view/PrintLayout.h"

#include <GL/gl.h>

#include <cstdio>

// --- the off-screen picture -------------------------------------------------

CViewMatrix CGrfView::OutputProjection(int width, int height) const {
    const int w = width < 1 ? 1 : width;
    const int h = height < 1 ? 1 : height;
    CViewMatrix p;
    if (!State().All()) {
        // The zoom window was spanned in the saved client size; scaled to
        // the output it shows the same part of the scene.
        const double sx = static_cast<double>(w) / (m_nSavedWidth < 1 ? 1 : m_nSavedWidth);
        const double sy = static_cast<double>(h) / (m_nSavedHeight < 1 ? 1 : m_nSavedHeight);
        p.PickMatrix(m_dZoomCx * sx, h - m_dZoomCy * sy, m_dZoomW * sx, m_dZoomH * sy, 0.0, 0.0, w, h);
    }
    p.Multiply(Lens(static_cast<double>(w) / h, m_ViewMatrix));
    return p;
}

bool CGrfView::BeginOutputContext(IOffscreenSurface& surface) {
    if (!surface.MakeCurrent()) {
        return false;
    }
    // The renderer keeps one set of list, glyph and texture names: for the
    // time of the output they are those of the output's context.
    m_bContextMade = true;
    glClearDepth(1.0);
    glEnable(GL_DEPTH_TEST);
    m_uFontBase = ::CreateOutlineFontLists(0.0);
    m_Renderer.SetFontListBase(m_uFontBase);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glEnable(GL_AUTO_NORMAL);
    glViewport(0, 0, surface.Width(), surface.Height());
    m_Renderer.InitDisplayLists();
    return true;
}

void CGrfView::EndOutputContext(IOffscreenSurface& surface) {
    if (surface.MakeCurrent()) {
        ReleaseGLResources();
    }
    m_bContextMade = false;
    m_uFontBase = 0;
    m_Renderer.SetFontListBase(0);
    surface.DoneCurrent();
}

void CGrfView::RestoreWindowContext() {
    // The window's context gets its lists again; without one (a hidden
    // window) the next frame makes them.
    if (m_pServices != nullptr && m_pServices->MakeCurrent() && MakeContext()) {
        m_Renderer.InitDisplayLists();
    }
    if (m_nWidth >= 1 && m_nHeight >= 1) {
        if (State().All()) {
            SetMatrixModeEx(m_nWidth, m_nHeight);
        } else {
            SetZoomPickMatrix(m_nSavedWidth, m_nSavedHeight);
        }
    }
}

bool CGrfView::RenderOffscreen(int width, int height, CDibPicture& picture) {
    picture = CDibPicture{};
    if (m_pOutput == nullptr || width < 1 || height < 1 || !m_bInitialised) {
        return false;
    }
    // The window's objects go first, in the window's context.
    if (m_bContextMade && m_pServices != nullptr && m_pServices->MakeCurrent()) {
        ReleaseGLResources();
    }
    m_bContextMade = false;
    bool ok = false;
    {
        std::unique_ptr<IOffscreenSurface> surface = m_pOutput->CreateOffscreenSurface(width, height);
        if (surface != nullptr && BeginOutputContext(*surface)) {
            const CViewMatrix projection = OutputProjection(width, height);
            glMatrixMode(GL_PROJECTION);
            glLoadMatrixd(projection.Data());
            glMatrixMode(GL_MODELVIEW);
            const COLOR_GL& bk = m_Renderer.GetBkgrColor();
            glClearColor(static_cast<float>(bk.r), static_cast<float>(bk.g), static_cast<float>(bk.b), 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            glLoadMatrixd(m_ViewMatrix.Data());
            DrawSystem();
            glFinish();
            ok = surface->ReadPicture(picture);
            EndOutputContext(*surface);
        }
    }
    RestoreWindowContext();
    return ok;
}

void CGrfView::ReportWriteFailure(const std::string& message) const {
    if (m_pServices != nullptr) {
        m_pServices->MessageBox(message, {}, MB_OK | MB_ICONERROR);
    } else {
        ShowMessageBox(message, MB_OK | MB_ICONERROR);
    }
}

// --- printing ------------------------------------------------------------------

void CGrfView::OnFilePrint() {
    m_nSavedWidth = m_nWidth;
    m_nSavedHeight = m_nHeight;
    if (m_pOutput != nullptr) {
        m_pOutput->FilePrint(*this);
    }
}

void CGrfView::OnFilePrintPreview() {
    m_nSavedWidth = m_nWidth;
    m_nSavedHeight = m_nHeight;
    OnFilePrintPreviewM();
}

void CGrfView::OnFilePrintPreviewM() {
    if (!DoPrintPreviewM()) {
        ReportWriteFailure(LoadStringResource(61705));
    }
}

bool CGrfView::DoPrintPreviewM() {
    if (!HasEntry() || m_pOutput == nullptr) {
        return false;
    }
    return m_pOutput->DoPrintPreview(*this);
}

bool CGrfView::OnPreparePrinting(CPrintInfo& info) {
    info.MaxPage = 1;
    info.PreviewPages = 1;
    return true;
}

void CGrfView::OnBeginPrinting(IPrintDevice& dc, CPrintInfo& /*info*/) {
    m_bPrnStretchDIB = dc.CanStretchDib();
    m_bPrnStretchBlt = dc.CanStretchBlt();
    if (!m_bPrnStretchDIB && !m_bPrnStretchBlt) {
        ReportWriteFailure(LoadStringResource(12806));
    }
}

int CGrfViewTools::PrintPageHeader(IPrintDevice& dc, CPrintInfo& info, const std::string& title) {
    const int right = info.DrawRight > 0 ? info.DrawRight : dc.HorzRes();
    const CHeaderLayout l = PrintHeaderLayout(right, dc.TextHeight());
    dc.TextOut(0, l.TextY, title, ETextAlign::LeftTop);
    char page[16];
    std::snprintf(page, sizeof page, "%i", info.CurrentPage);
    dc.TextOut(l.NumberRight, l.TextY, page, ETextAlign::RightTop);
    dc.Line(0, l.RuleY, l.RuleRight, l.RuleY);
    info.DrawTop += l.PictureTop;
    return l.PictureTop;
}

void CGrfViewTools::PrintScaleString(IPrintDevice& dc, const CPrintInfo& info, const std::string& text) {
    dc.TextOut(0, info.DrawTop - 20, text, ETextAlign::LeftTop);
}

void CGrfViewTools::OutText(IWindowServices* window, const std::string& text, COLORREF color) {
    if (window == nullptr) {
        return;
    }
    COverlayItem item;
    item.Kind = COverlayItem::Text;
    item.Left = 10;
    item.Top = 30;
    // Text items are centred in their rectangle: one as wide as the text
    // (Arial 20 averages about 10 pixels a character) starts at (10, 30).
    item.Right = 10 + static_cast<LONG>(text.size()) * 10;
    item.Bottom = 50;
    item.Color = color;
    item.String = text;
    window->DrawOverlay({item});
}

void CGrfView::OnPrint(IPrintDevice& dc, CPrintInfo& info) {
    if (!HasEntry()) {
        return;
    }
    m_nSavedWidth = m_nWidth;
    m_nSavedHeight = m_nHeight;
    const std::string title = PrintHeaderTitle(ProgramType(), m_strOutputTitle);
    const int top = CGrfViewTools::PrintPageHeader(dc, info, title);
    // The preview shows the page as it prints, so both use the printer's size.
    const CPixelSize size = PrintOutputSize(m_nWidth, m_nHeight, dc.HorzRes(), dc.VertRes());
    if (size.Empty()) {
        return;
    }
    CDibPicture picture;
    if (!RenderOffscreen(size.Width, size.Height, picture)) {
        return;
    }
    const CPageRect target = PrintTargetRect(size.Width, size.Height, dc.HorzRes(), dc.VertRes(), top);
    if (target.Width > 0 && target.Height > 0) {
        dc.StretchDib(target.Left, target.Top, target.Width, target.Height, picture);
    }
}

void CGrfView::OnEndPrinting() {
    if (!m_bContextMade) {
        RestoreWindowContext();
    } else if (!State().All()) {
        SetZoomPickMatrix(m_nSavedWidth, m_nSavedHeight);
    }
    Invalidate(true);
}

void CGrfView::OnEndPrintPreview() {
    OnEndPrintPreviewM();
    OnEndPrinting();
}

void CGrfView::OnEndPrintPreviewM() {
    // The window that held the preview gives the view back and says "Bereit"
    // (its status line is the toolkit's); the view has nothing of its own
    // to restore beyond what OnEndPrinting does.
}

// --- bitmap and metafile -------------------------------------------------------

void CGrfView::OnWriteFileBitmap() {
    OnWriteBmp(std::string());
}

bool CGrfView::OnFileDialog(int kind, std::string& path) {
    const CGLDrawData* model = m_Renderer.getBuildData();
    if (model == nullptr || m_pOutput == nullptr) {
        return false;
    }
    const bool bitmap = kind == 1;
    const std::string ext = bitmap ? "bmp" : "emf";
    CSaveDialogRequest request;
    request.Title = Utf8ToCp1252(bitmap ? "Bitmap-Datei speichern" : "Metadatei speichern");
    const CGLDrawDataEx* ex = m_Renderer.getBuildDataEx();
    request.InitialName = DefaultOutputFileName(ex != nullptr ? ex->PosName() : std::string(),
                                                ex != nullptr ? ex->ProName() : std::string(),
                                                m_pOutput->WindowText(), "." + ext);
    request.DefaultExtension = ext;
    request.Filter = "Korvane GL (*." + ext + ")";
    std::string chosen;
    if (!m_pOutput->RunSaveDialog(request, chosen) || chosen.empty()) {
        return false;
    }
    path = chosen;
    return true;
}

bool CGrfView::OnWriteBmp(const std::string& path) {
    if (!HasEntry() || m_pOutput == nullptr || m_nWidth < 1 || m_nHeight < 1) {
        return false;
    }
    std::string target = path;
    // Asked before drawing: a cancelled dialog costs no picture.
    if (target.size() < 5 && !OnFileDialog(1, target)) {
        return false;
    }
    m_nSavedWidth = m_nWidth;
    m_nSavedHeight = m_nHeight;
    const CPixelSize size = BitmapExportSize(m_nWidth, m_nHeight, m_pOutput->LogicalDpiX());
    if (size.Empty()) {
        return false;
    }
    CDibPicture picture;
    const bool rendered = RenderOffscreen(size.Width, size.Height, picture);
    const bool written = rendered && OnExportBmp(picture, target);
    Invalidate(true);
    return written;
}

bool CGrfView::OnExportBmp(const CDibPicture& picture, std::string path) {
    if (picture.Empty() || picture.ImageSize() == 0) {
        return false;
    }
    if (path.size() < 5 && !OnFileDialog(1, path)) {
        return false;
    }
    std::string error;
    if (!WriteFileAtomic(path, EncodeBitmapFile(picture), &error)) {
        ReportWriteFailure(error);
        return false;
    }
    return true;
}

bool CGrfView::OnExportEMF() {
    std::string path;
    if (!OnFileDialog(0, path)) {
        return false;
    }
    return RenderMetaFile(path);
}

bool CGrfView::InitGLMeta(int width, int height, CDibPicture& picture) {
    return RenderOffscreen(width, height, picture);
}

bool CGrfView::RenderMetaFile(const std::string& path) {
    if (m_nWidth < 1 || m_nHeight < 1 || path.empty() || !HasEntry() || m_pOutput == nullptr) {
        return false;
    }
    m_nSavedWidth = m_nWidth;
    m_nSavedHeight = m_nHeight;
    const CPixelSize frame = MetafileFrame(m_nWidth, m_nHeight, m_SceneExtent);
    if (frame.Empty()) {
        return false;
    }
    // One pixel per hundredth of a millimetre, held to the bitmap's 10 MiB
    // like the other outputs (a large building would ask for gigabytes).
    int w = frame.Width;
    int h = frame.Height;
    while (static_cast<long long>(w) * h * 3 > kBitmapPixelBytes) {
        w /= 2;
        h /= 2;
    }
    CDibPicture picture;
    if (w < 1 || h < 1 || !InitGLMeta(w, h, picture)) {
        return false;
    }
    std::string error;
    const bool ok = WriteMetafile(path, frame.Width, frame.Height, picture, m_pOutput->LogicalDpiX(), &error);
    if (!ok) {
        ReportWriteFailure(error);
    }
    Invalidate(true);
    return ok;
}
