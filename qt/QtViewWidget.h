#pragma once
// CQtViewWidget: the Qt window of a CGrfView.
//
// A QOpenGLWidget that owns the view and implements its window services. It
// only translates: mouse events become MK_* flags and client points, key
// events the scan codes of qt/QtKeyMap.h, wheel events a delta in
// 120ths, and every timer id of the view gets a QTimer of its own. All
// coordinates handed to the view are device pixels (the GL viewport's), so a
// scaled screen changes nothing in the view.
//
// GL: the surface is a double-buffered RGBA compatibility-profile one
// (PrepareSurfaceFormat, called before the QApplication exists). The view
// makes its GL objects in the widget's context; when Qt is about to destroy
// that context (re-parenting, docking, closing) they are released while it is
// still current, and made again in the next one.
#include "qt/TimerTickFilter.h"
#include "view/GrfView.h"
#include "view/WindowServices.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QOpenGLWidget>

#include <map>
#include <memory>
#include <vector>

class QTimer;

// A window message for the view posted from host code (for instance the
// progress message WM_PROCESS_INIT with the percentage in wParam).
class CViewMessageEvent : public QEvent {
public:
    static constexpr QEvent::Type kType = static_cast<QEvent::Type>(QEvent::User + 707);
    CViewMessageEvent(UINT message, unsigned long wParam, long lParam)
        : QEvent(kType), Message(message), WParam(wParam), LParam(lParam) {}
    UINT Message;
    unsigned long WParam;
    long LParam;
};

class CQtViewWidget : public QOpenGLWidget, public IWindowServices {
    Q_OBJECT
public:
    // view: the view to own (a derived document view, say); none: a plain CGrfView.
    explicit CQtViewWidget(QWidget* parent = nullptr, std::unique_ptr<CGrfView> view = {});
    ~CQtViewWidget() override;

    // The default surface format for every GL widget of the process; call it
    // before the QApplication is made. request.SoftwareRenderer selects
    // Mesa's software rasteriser (LIBGL_ALWAYS_SOFTWARE), as it does in
    // CreateGLContext; the variable is taken back only when set here.
    static void PrepareSurfaceFormat(const CGLSurfaceRequest& request = {});

    // Samples per pixel of the buffer the widget draws into (the default
    // format's until set; 0 none). Takes effect with the next context. Kept
    // here because Qt forgets it after the first context: a widget moved to
    // another window would otherwise lose its smooth edges.
    void SetSamples(int samples);
    int Samples() const { return m_samples; }

    CGrfView& View() { return *m_view; }
    const CGrfView& View() const { return *m_view; }

    // IWindowServices
    CSize ClientSize() const override;
    void Invalidate(bool erase) override;
    bool SetTimer(UINT id, UINT periodMs) override;
    void KillTimer(UINT id) override;
    void DropQueuedTimerTicks() override;
    void SetCursor(UINT cursorId) override;
    UINT TrackContextMenu(const std::vector<CMenuItem>& menu, CPoint point) override;
    int MessageBox(const std::string& text, const std::string& caption, unsigned type) override;
    bool CreateGLContext(const CGLSurfaceRequest& request, CGLSurfaceInfo& info) override;
    bool MakeCurrent() override;
    void SwapBuffers() override;
    void DrawOverlay(const std::vector<COverlayItem>& items) override;
    bool RunCameraDialog(CCameraDialogData& data) override;
    bool RunRotateDialog(CRotateFlyParam& data) override;
    bool ChooseColor(COLORREF& color) override;
    // Emits statusTextChanged; the window holding the widget shows it.
    void SetStatusText(const std::string& text) override;

    // For tests and the status line.
    bool TimerActive(UINT id) const;
    UINT CurrentCursorId() const { return m_cursorId; }
    int PaintCount() const { return m_paints; }
    // How many GL contexts Qt gave the widget so far, and how often the view
    // let go of its GL objects because one was about to go.
    int ContextCount() const { return m_contexts; }
    int ContextReleases() const { return m_releases; }

signals:
    // The view has a GL surface now (or a new one): View().SurfaceInfo()
    // tells what it is.
    void surfaceReady();
    // A line for the status bar from the view (what a click hit); empty
    // clears it.
    void statusTextChanged(const QString& text);

protected:
    // Whether Qt gave the widget a context it can draw with. Virtual as the
    // seam where the GUI test simulates a display that has none.
    virtual bool ContextUsable() const;
    void initializeGL() override;
    void resizeGL(int w, int h) override;
    void paintGL() override;
    bool event(QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void enterEvent(QEnterEvent* e) override;

private:
    void OnQtTimer(UINT id);
    void ReleaseGL();
    void CheckContextSoon();
    void CheckContext();
    void UpdateCursor();
    void PaintOverlay();
    CPoint ClientPoint(const QPointF& logical) const;
    std::int64_t NowUs() const { return m_clock.nsecsElapsed() / 1000; }

    std::unique_ptr<CGrfView> m_view;
    std::map<UINT, QTimer*> m_timers;
    CTimerTickFilter m_tickFilter;
    QElapsedTimer m_clock;
    std::vector<COverlayItem> m_overlay;
    UINT m_cursorId = kCursorArrow;
    bool m_inPaint = false;
    bool m_glConnected = false;
    bool m_surfaceReported = false;
    bool m_contextCheckQueued = false;
    int m_wheelRest = 0; // angle of a fine wheel not yet a whole notch
    int m_paints = 0;
    int m_contexts = 0;
    int m_releases = 0;
    int m_samples = 0;
};
