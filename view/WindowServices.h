#pragma once
// IWindowServices: everything CGrfView needs from the window it lives in.
//
// The view is written as Windows-style message handlers; it never talks to a
// toolkit directly. Three implementations exist:
//   qt/QtViewWidget.h, .cpp                     the Qt window (CQtViewWidget)
//   headless/HeadlessWindowServices.h, .cpp     OSMesa in memory (CHeadlessWindowServices)
//   tests/view/TestWindowServices.h             the recording test double
//
// Coordinates are client pixels, origin at the top left, y downwards.
// Texts are Windows-1252 bytes, as everywhere in the core.
#include "base/WinTypes.h"

#include <string>
#include <vector>

struct CCameraDialogData;
struct CRotateFlyParam;

// Timer ids of the view and their periods in milliseconds.
constexpr UINT kTimerRotation = 1;   // rotation animation, 15 ms
constexpr UINT kTimerFlight = 4;     // camera flight, 20 ms
constexpr UINT kTimerWheelZoom = 10; // wheel zoom, 7 ms
constexpr UINT kTimerRotationMs = 15;
constexpr UINT kTimerFlightMs = 20;
constexpr UINT kTimerWheelZoomMs = 7;

// Cursor resource ids. kCursorArrow is the standard arrow (IDC_ARROW).
constexpr UINT kCursorArrow = 32512;
constexpr UINT kCursorDragDark = 134;   // rubber band being dragged, dark background
constexpr UINT kCursorDragLight = 135;  // rubber band being dragged, light background
constexpr UINT kCursorZoomLight = 2802; // zoom mode, light background
constexpr UINT kCursorZoomDark = 2803;  // zoom mode, dark background

// What the view asks of a GL surface, in terms any toolkit can meet:
// double-buffered RGBA, compatibility profile (display lists, selection, feedback), the deepest
// depth buffer available (32 asked for), no alpha/stencil/accumulation, and multisampling.
struct CGLSurfaceRequest {
    int ColorBits = 24;
    int DepthBits = 32;
    bool DoubleBuffer = true;
    // Hardware acceleration off: the next context is to be a software one.
    // The view only states the wish; the implementation fulfils it (the Qt
    // window through Mesa's LIBGL_ALWAYS_SOFTWARE, which it also takes back;
    // OSMesa renders in software anyway).
    bool SoftwareRenderer = false;
    // Samples per pixel for smooth edges, where the GL offers them (0: none).
    int Samples = 4;
};

// What the surface turned out to be (shown in the UI state).
struct CGLSurfaceInfo {
    bool Valid = false;
    int DepthBits = 0;
    bool DoubleBuffer = false;
    bool SoftwareRenderer = false;
    int Samples = 0; // samples per pixel of the buffer drawn into (0: one)
    std::string Renderer; // GL_RENDERER text, when known
};

// One entry of a context menu. id 0 with Separator set is a separator; an
// entry with Children is a sub-menu (its own id is not chosen).
struct CMenuItem {
    UINT Id = 0;
    std::string Text; // Windows-1252; '&' marks the mnemonic as in Windows menus
    bool Enabled = true;
    bool Checked = false;
    bool Separator = false;
    std::vector<CMenuItem> Children;
    // Resource id of the item's mark image (shown checked and unchecked);
    // 0: none. The toolkit shows nothing where it has no image of that id.
    UINT Bitmap = 0;
};

// One drawing operation on the window itself (over the GL picture), as a
// client device context would do it: the progress bar, the centre cross,
// the focus rectangle of the exported rubber-band tool.
struct COverlayItem {
    enum EKind { FillRect, FrameRect, Line, Text, FocusRect };
    EKind Kind = FillRect;
    // FillRect/FrameRect/FocusRect/Text: the rectangle left, top, right,
    // bottom (right and bottom exclusive, as in Windows); Line: from (Left,
    // Top) to (Right, Bottom).
    LONG Left = 0;
    LONG Top = 0;
    LONG Right = 0;
    LONG Bottom = 0;
    COLORREF Color = 0;
    std::string String; // Text: centred in the rectangle, transparent background
};

class IWindowServices {
public:
    virtual ~IWindowServices() = default;

    // Size of the client area in pixels.
    virtual CSize ClientSize() const = 0;
    // Schedules a repaint (a later OnDraw); erase: clear to the window
    // background first. Never paints synchronously.
    virtual void Invalidate(bool erase) = 0;

    // Starts (or restarts) the timer with the id; its ticks call
    // CGrfView::OnTimer(id). False when it cannot be started.
    virtual bool SetTimer(UINT id, UINT periodMs) = 0;
    virtual void KillTimer(UINT id) = 0;
    // Throws away timer ticks that are already queued for the window, so slow
    // frames do not pile up. Called after every handled tick.
    virtual void DropQueuedTimerTicks() = 0;

    // Sets the cursor shown over the client area by resource id (one of the
    // kCursor* values).
    virtual void SetCursor(UINT cursorId) = 0;

    // Shows a pop-up menu at the client point and waits until it closes;
    // returns the id of the chosen entry, 0 when none was chosen.
    virtual UINT TrackContextMenu(const std::vector<CMenuItem>& menu, CPoint point) = 0;

    // A message box owned by the window; returns the button (IDOK ...).
    virtual int MessageBox(const std::string& text, const std::string& caption, unsigned type) = 0;

    // Makes (or re-makes) the GL context of the window for the request and
    // makes it current. A toolkit whose context exists already may keep it
    // and only report what it has. info receives what was obtained. False:
    // no context could be made (the view then shows its message).
    virtual bool CreateGLContext(const CGLSurfaceRequest& request, CGLSurfaceInfo& info) = 0;
    // Makes the window's GL context current; false when it has none.
    virtual bool MakeCurrent() = 0;
    // Shows the finished back buffer.
    virtual void SwapBuffers() = 0;

    // Draws on the window over the GL picture at once, in the order given.
    virtual void DrawOverlay(const std::vector<COverlayItem>& items) = 0;

    // The two parameter dialogs (view/ViewDialogs.h): shown modally with the
    // data given; true when the user pressed OK (the data then hold the
    // edited values). Without a GUI there is no dialog: false, nothing
    // changes.
    virtual bool RunCameraDialog(CCameraDialogData& /*data*/) { return false; }
    virtual bool RunRotateDialog(CRotateFlyParam& /*data*/) { return false; }

    // The platform colour chooser, opened with color pre-selected; true on OK
    // (color then holds the choice). Without a GUI: false.
    virtual bool ChooseColor(COLORREF& /*color*/) { return false; }
    // One line of text for the window's status bar (what a click hit);
    // empty clears it. Without a status bar: nothing.
    virtual void SetStatusText(const std::string& /*text*/) {}
};
