#pragma once
// CHeadlessWindowServices: the view's window in memory. GL goes to an OSMesa
// context of the window's size, so a picture made here is the picture the
// view draws in a real window. There is no event loop: timers are recorded
// (tests and tools call CGrfView::OnTimer themselves), an invalidation marks
// a frame as due, context menus choose nothing and dialogs are cancelled.
//
// Link korvane_headless only into headless programs and tests: it
// brings libOSMesa, which would take over a real window's GL calls.
#include "headless/OsMesaContext.h"
#include "view/WindowServices.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class CGrfView;

class CHeadlessWindowServices : public IWindowServices {
public:
    CHeadlessWindowServices(int width, int height);
    ~CHeadlessWindowServices() override;
    CHeadlessWindowServices(const CHeadlessWindowServices&) = delete;
    CHeadlessWindowServices& operator=(const CHeadlessWindowServices&) = delete;

    CSize ClientSize() const override { return CSize(m_width, m_height); }
    void Invalidate(bool erase) override;
    bool SetTimer(UINT id, UINT periodMs) override;
    void KillTimer(UINT id) override;
    void DropQueuedTimerTicks() override {}
    void SetCursor(UINT cursorId) override { m_cursor = cursorId; }
    UINT TrackContextMenu(const std::vector<CMenuItem>& menu, CPoint point) override;
    int MessageBox(const std::string& text, const std::string& caption, unsigned type) override;
    bool CreateGLContext(const CGLSurfaceRequest& request, CGLSurfaceInfo& info) override;
    bool MakeCurrent() override;
    void SwapBuffers() override;
    void DrawOverlay(const std::vector<COverlayItem>& items) override;
    void SetStatusText(const std::string& text) override { m_statusText = text; }

    // Draws frames of the view until no further frame is due (the first
    // paint may ask for a second one), at most three. The view gets the
    // window's size first. False when no GL context could be made.
    bool RenderFrame(CGrfView& view);

    bool FramePending() const { return m_pending; }
    bool TimerRunning(UINT id) const { return m_timers.count(id) != 0; }
    UINT Cursor() const { return m_cursor; }
    // The last status line the view set (Windows-1252).
    const std::string& StatusText() const { return m_statusText; }
    COsMesaContext& Context() { return m_context; }

    // The finished picture: RGBA rows from the top; empty without a context.
    std::vector<std::uint8_t> ReadPixels() const { return m_context.ReadPixels(); }
    // 0xRRGGBBAA at (x, y from the top).
    std::uint32_t PixelAt(int x, int y) const { return m_context.PixelAt(x, y); }
    // The picture as a file (PngWriter.h, BmpWriter.h); false with the
    // system's reason in *why.
    bool SavePng(const std::string& path, std::string* why = nullptr) const {
        return m_context.SavePng(path, why);
    }
    bool SaveBmp(const std::string& path, std::string* why = nullptr) const;

private:
    int m_width;
    int m_height;
    COsMesaContext m_context;
    bool m_pending = true;
    std::map<UINT, UINT> m_timers;
    UINT m_cursor = kCursorArrow;
    std::string m_statusText;
};
