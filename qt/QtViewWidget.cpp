#include "qt/QtViewWidget.h"

#include "qt/QtIcons.h"

#include "base/MessageBox.h"
#include "qt/QtCursors.h"
#include "qt/QtKeyMap.h"
#include "qt/QtText.h"
#include "qt/QtViewDialogs.h"
#include "view/ViewKeys.h"

#include <QColorDialog>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QPainter>
#include <QSurfaceFormat>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
// GL values read for the surface report; the names of <GL/gl.h>.
constexpr unsigned kGlDepthBits = 0x0D56;
constexpr unsigned kGlSamples = 0x80A9;
constexpr unsigned kGlMaxSamples = 0x8D57;
constexpr unsigned kGlRenderer = 0x1F01;
// One notch of a mouse wheel in the units of QWheelEvent::angleDelta.
constexpr int kWheelNotch = 120;

UINT MouseFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
    UINT flags = 0;
    if (buttons.testFlag(Qt::LeftButton)) {
        flags |= MK_LBUTTON;
    }
    if (buttons.testFlag(Qt::RightButton)) {
        flags |= MK_RBUTTON;
    }
    if (buttons.testFlag(Qt::MiddleButton)) {
        flags |= MK_MBUTTON;
    }
    if (modifiers.testFlag(Qt::ShiftModifier)) {
        flags |= MK_SHIFT;
    }
    if (modifiers.testFlag(Qt::ControlModifier)) {
        flags |= MK_CONTROL;
    }
    return flags;
}

QColor FromColorRef(COLORREF c) {
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

void AddMenuItems(QMenu& menu, const std::vector<CMenuItem>& items) {
    for (const CMenuItem& item : items) {
        if (item.Separator) {
            menu.addSeparator();
            continue;
        }
        if (!item.Children.empty()) {
            QMenu* sub = menu.addMenu(QStringFrom1252(item.Text));
            sub->setEnabled(item.Enabled);
            AddMenuItems(*sub, item.Children);
            continue;
        }
        QAction* action = menu.addAction(QStringFrom1252(item.Text));
        action->setData(static_cast<uint>(item.Id));
        action->setEnabled(item.Enabled);
        if (item.Bitmap != 0) {
            action->setIcon(ViewIcon(item.Bitmap));
        }
        if (item.Checked) {
            action->setCheckable(true);
            action->setChecked(true);
        }
    }
}

// Hardware acceleration off: Mesa's software rasteriser for the next context
// Qt makes. LIBGL_ALWAYS_SOFTWARE is only taken back when this window set
// it, so a value the user gave the process stays.
bool g_softwareSetHere = false;

void ApplySoftwareWish(bool software) {
    constexpr const char* kVariable = "LIBGL_ALWAYS_SOFTWARE";
    if (software) {
        if (!qEnvironmentVariableIsSet(kVariable)) {
            qputenv(kVariable, "1");
            g_softwareSetHere = true;
        }
    } else if (g_softwareSetHere) {
        qunsetenv(kVariable);
        g_softwareSetHere = false;
    }
}

bool IsSoftwareRenderer(const QString& renderer) {
    return renderer.contains(QLatin1String("llvmpipe"), Qt::CaseInsensitive) ||
           renderer.contains(QLatin1String("softpipe"), Qt::CaseInsensitive) ||
           renderer.contains(QLatin1String("swrast"), Qt::CaseInsensitive) ||
           renderer.contains(QLatin1String("software"), Qt::CaseInsensitive);
}
} // namespace

CQtViewWidget::CQtViewWidget(QWidget* parent, std::unique_ptr<CGrfView> view)
    : QOpenGLWidget(parent), m_view(view ? std::move(view) : std::make_unique<CGrfView>()) {
    m_view->SetWindowServices(this);
    m_samples = format().samples();
    m_clock.start();
    // Windows sends mouse moves without a button too (rubber band, cursor).
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(16, 16);
}

CQtViewWidget::~CQtViewWidget() {
    ReleaseGL();
    if (m_glConnected && context() != nullptr) {
        disconnect(context(), &QOpenGLContext::aboutToBeDestroyed, this, &CQtViewWidget::ReleaseGL);
    }
    for (auto& [id, timer] : m_timers) {
        timer->stop();
    }
    // The view goes while this window still serves it.
    m_view.reset();
}

void CQtViewWidget::PrepareSurfaceFormat(const CGLSurfaceRequest& request) {
    ApplySoftwareWish(request.SoftwareRenderer);
    QSurfaceFormat format;
    format.setRenderableType(QSurfaceFormat::OpenGL);
    // Display lists, the selection buffer and feedback mode need it.
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    format.setSwapBehavior(request.DoubleBuffer ? QSurfaceFormat::DoubleBuffer
                                                : QSurfaceFormat::SingleBuffer);
    const int channel = std::max(8, request.ColorBits / 3);
    format.setRedBufferSize(channel);
    format.setGreenBufferSize(channel);
    format.setBlueBufferSize(channel);
    format.setAlphaBufferSize(0);
    format.setStencilBufferSize(0);
    // Qt falls back to the deepest buffer the display offers.
    format.setDepthBufferSize(request.DepthBits);
    // Smooth edges: the widget draws into a multisampled buffer where the GL
    // has one, else into a plain one (Qt asks; it does not fail).
    format.setSamples(request.Samples);
    QSurfaceFormat::setDefaultFormat(format);
}

// --- window services --------------------------------------------------------

CSize CQtViewWidget::ClientSize() const {
    const qreal ratio = devicePixelRatioF();
    return CSize(static_cast<LONG>(std::lround(width() * ratio)),
                 static_cast<LONG>(std::lround(height() * ratio)));
}

void CQtViewWidget::Invalidate(bool /*erase*/) {
    // Every frame clears and redraws the whole picture, so erasing first
    // would change nothing that can be seen.
    update();
}

bool CQtViewWidget::SetTimer(UINT id, UINT periodMs) {
    QTimer*& timer = m_timers[id];
    if (timer == nullptr) {
        timer = new QTimer(this);
        timer->setTimerType(Qt::PreciseTimer);
        connect(timer, &QTimer::timeout, this, [this, id] { OnQtTimer(id); });
    }
    timer->start(static_cast<int>(periodMs));
    m_tickFilter.Started(id, periodMs, NowUs());
    return timer->isActive();
}

void CQtViewWidget::KillTimer(UINT id) {
    const auto it = m_timers.find(id);
    if (it != m_timers.end()) {
        it->second->stop();
    }
    m_tickFilter.Stopped(id);
}

void CQtViewWidget::DropQueuedTimerTicks() {
    m_tickFilter.DropQueued(NowUs());
}

bool CQtViewWidget::TimerActive(UINT id) const {
    const auto it = m_timers.find(id);
    return it != m_timers.end() && it->second->isActive();
}

void CQtViewWidget::OnQtTimer(UINT id) {
    if (m_tickFilter.Accept(id, NowUs())) {
        m_view->OnTimer(id);
    }
}

void CQtViewWidget::SetCursor(UINT cursorId) {
    m_cursorId = cursorId;
    if (cursorId == kCursorArrow) {
        unsetCursor();
    } else {
        setCursor(ViewCursor(cursorId));
    }
}

UINT CQtViewWidget::TrackContextMenu(const std::vector<CMenuItem>& menu, CPoint point) {
    QMenu popup(this);
    AddMenuItems(popup, menu);
    const qreal ratio = devicePixelRatioF();
    const QPoint local(static_cast<int>(point.x / ratio), static_cast<int>(point.y / ratio));
    const QAction* chosen = popup.exec(mapToGlobal(local));
    return chosen != nullptr ? static_cast<UINT>(chosen->data().toUInt()) : 0;
}

void CQtViewWidget::SetStatusText(const std::string& text) {
    emit statusTextChanged(QStringFrom1252(text));
}

bool CQtViewWidget::ChooseColor(COLORREF& color) {
    const QColor initial(GetRValue(color), GetGValue(color), GetBValue(color));
    const QColor chosen = QColorDialog::getColor(initial, this, QStringLiteral("Hintergrundfarbe"));
    if (!chosen.isValid()) {
        return false;
    }
    color = RGB(static_cast<BYTE>(chosen.red()), static_cast<BYTE>(chosen.green()),
                static_cast<BYTE>(chosen.blue()));
    return true;
}

int CQtViewWidget::MessageBox(const std::string& text, const std::string& caption, unsigned type) {
    // Through the process-wide service: the application shows it over its
    // window (CQtMessageBoxService), tests record it.
    return ShowMessageBox(text, type, caption);
}

bool CQtViewWidget::CreateGLContext(const CGLSurfaceRequest& request, CGLSurfaceInfo& info) {
    info = CGLSurfaceInfo{};
    // The context exists as long as the widget is shown; the software wish
    // applies to the next one Qt makes, so what the present one is gets
    // reported.
    ApplySoftwareWish(request.SoftwareRenderer);
    if (!MakeCurrent()) {
        return false;
    }
    QOpenGLFunctions* gl = context()->functions();
    int depth = 0;
    gl->glGetIntegerv(kGlDepthBits, &depth);
    const auto* renderer = reinterpret_cast<const char*>(gl->glGetString(kGlRenderer));
    info.Valid = true;
    info.DepthBits = depth > 0 ? depth : format().depthBufferSize();
    // Of the buffer the widget draws into, bound while current; before Qt
    // has made it (the first context set-up runs that early), what Qt will
    // ask for: the widget's count within the GL's largest.
    int samples = 0;
    if (defaultFramebufferObject() != 0) {
        gl->glGetIntegerv(kGlSamples, &samples);
    } else if (m_samples > 0) {
        gl->glGetIntegerv(kGlMaxSamples, &samples);
        samples = std::min(samples, m_samples);
    }
    info.Samples = samples;
    info.DoubleBuffer = format().swapBehavior() != QSurfaceFormat::SingleBuffer;
    info.Renderer = renderer != nullptr ? renderer : "";
    info.SoftwareRenderer = IsSoftwareRenderer(QString::fromLatin1(info.Renderer.c_str()));
    return true;
}

bool CQtViewWidget::ContextUsable() const {
    return context() != nullptr && context()->isValid();
}

bool CQtViewWidget::MakeCurrent() {
    if (!ContextUsable()) {
        return false;
    }
    makeCurrent();
    return QOpenGLContext::currentContext() == context();
}

void CQtViewWidget::SwapBuffers() {
    // Inside paintGL Qt shows the picture itself when paintGL returns; a frame
    // drawn elsewhere is shown by the next composition.
    if (!m_inPaint) {
        update();
    }
}

void CQtViewWidget::DrawOverlay(const std::vector<COverlayItem>& items) {
    m_overlay.insert(m_overlay.end(), items.begin(), items.end());
    if (!m_inPaint && isVisible()) {
        // As soon as possible: a synchronous paint where Qt gives one; else
        // the items wait for the next frame. Qt skips repaint() while an
        // update of the window is still queued (the view has usually just
        // asked for one), so that one is delivered first, here and now: only
        // painting runs, no input or timers. Host code reporting progress in
        // a loop then sees every bar at once.
        QCoreApplication::sendPostedEvents(window(), QEvent::UpdateRequest);
        repaint();
        if (!m_overlay.empty()) {
            update();
        }
    }
}

bool CQtViewWidget::RunCameraDialog(CCameraDialogData& data) {
    CQtCameraDialog dialog(data, this);
    return dialog.exec() == QDialog::Accepted;
}

bool CQtViewWidget::RunRotateDialog(CRotateFlyParam& data) {
    CQtRotateDialog dialog(data, this);
    return dialog.exec() == QDialog::Accepted;
}

// --- GL ---------------------------------------------------------------------

void CQtViewWidget::initializeGL() {
    // A new context (first show, re-parenting): the view makes its GL objects
    // on the next paint; they go when this context goes.
    connect(context(), &QOpenGLContext::aboutToBeDestroyed, this, &CQtViewWidget::ReleaseGL,
            Qt::DirectConnection);
    m_glConnected = true;
    m_surfaceReported = false;
    ++m_contexts;
    const CSize size = ClientSize();
    m_view->OnSize(0, size.cx, size.cy);
    // A view that never drew makes its context objects, display lists and
    // start view here; one that lost its context gets them again in the
    // next paint, keeping its camera.
    if (!m_view->IsContextInitialised()) {
        m_view->InitDrawData();
    }
}

void CQtViewWidget::ReleaseGL() {
    if (m_view == nullptr || context() == nullptr || !context()->isValid()) {
        return;
    }
    makeCurrent();
    m_view->ReleaseGLResources();
    doneCurrent();
    ++m_releases;
}

void CQtViewWidget::resizeGL(int w, int h) {
    const qreal ratio = devicePixelRatioF();
    m_view->OnSize(0, static_cast<int>(std::lround(w * ratio)), static_cast<int>(std::lround(h * ratio)));
}

void CQtViewWidget::paintGL() {
    m_inPaint = true;
    ++m_paints;
    m_view->OnDraw();
    if (!m_overlay.empty()) {
        PaintOverlay();
    }
    m_inPaint = false;
    if (!m_surfaceReported && m_view->HasGLContext()) {
        m_surfaceReported = true;
        emit surfaceReady();
    }
}

void CQtViewWidget::PaintOverlay() {
    QPainter painter(this);
    const qreal ratio = devicePixelRatioF();
    painter.scale(1.0 / ratio, 1.0 / ratio);
    for (const COverlayItem& item : m_overlay) {
        const QRect rect(QPoint(item.Left, item.Top), QPoint(item.Right - 1, item.Bottom - 1));
        const QColor color = FromColorRef(item.Color);
        switch (item.Kind) {
        case COverlayItem::FillRect:
            painter.fillRect(rect, color);
            break;
        case COverlayItem::FrameRect:
            painter.setPen(QPen(color, 1));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(rect.adjusted(0, 0, -1, -1));
            break;
        case COverlayItem::FocusRect:
            painter.setPen(QPen(color, 1, Qt::DotLine));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(rect.adjusted(0, 0, -1, -1));
            break;
        case COverlayItem::Line:
            painter.setPen(QPen(color, 1));
            painter.drawLine(QPoint(item.Left, item.Top), QPoint(item.Right, item.Bottom));
            break;
        case COverlayItem::Text:
            painter.setPen(color);
            painter.drawText(rect, Qt::AlignCenter, QStringFrom1252(item.String));
            break;
        }
    }
    painter.end();
    // Drawn once, as on a window device context: the next frame covers them.
    m_overlay.clear();
}

// --- events -----------------------------------------------------------------

void CQtViewWidget::SetSamples(int samples) {
    m_samples = samples < 0 ? 0 : samples;
    if (context() == nullptr) {
        QSurfaceFormat f = format();
        f.setSamples(m_samples);
        setFormat(f);
    }
}

bool CQtViewWidget::event(QEvent* e) {
    if (e->type() == CViewMessageEvent::kType) {
        const auto* message = static_cast<CViewMessageEvent*>(e);
        long result = 0;
        m_view->OnMessage(message->Message, message->WParam, message->LParam, result);
        return true;
    }
    // Qt's widget takes the sample count out of its format when it makes a
    // context; before it makes the next one (shown or resized after moving
    // to another window) it gets it back.
    if (context() == nullptr && format().samples() != m_samples &&
        (e->type() == QEvent::Show || e->type() == QEvent::Resize ||
         e->type() == QEvent::WindowChangeInternal)) {
        QSurfaceFormat f = format();
        f.setSamples(m_samples);
        setFormat(f);
    }
    const bool handled = QOpenGLWidget::event(e);
    // Qt makes the context when the widget is shown or first gets a size.
    if (e->type() == QEvent::Show || e->type() == QEvent::Resize) {
        CheckContextSoon();
    }
    return handled;
}

void CQtViewWidget::CheckContextSoon() {
    if (m_contextCheckQueued || ContextUsable()) {
        return;
    }
    // Not from inside the show or resize event: the message box is modal.
    m_contextCheckQueued = true;
    QTimer::singleShot(0, this, &CQtViewWidget::CheckContext);
}

void CQtViewWidget::CheckContext() {
    m_contextCheckQueued = false;
    if (!isVisible() || size().isEmpty() || ContextUsable()) {
        return;
    }
    // Without a context Qt never calls paintGL, so the view's own attempt at
    // its next frame never comes. A frame asked for here makes that attempt:
    // it fails, shows the context message once for this failure and draws
    // nothing. Nothing is scheduled again, so a window without GL stays idle.
    m_view->OnDraw();
}

CPoint CQtViewWidget::ClientPoint(const QPointF& logical) const {
    const qreal ratio = devicePixelRatioF();
    return CPoint(static_cast<LONG>(std::floor(logical.x() * ratio)),
                  static_cast<LONG>(std::floor(logical.y() * ratio)));
}

void CQtViewWidget::UpdateCursor() {
    if (!m_view->OnSetCursor()) {
        SetCursor(kCursorArrow);
    }
}

void CQtViewWidget::mousePressEvent(QMouseEvent* e) {
    const UINT flags = MouseFlags(e->buttons(), e->modifiers());
    const CPoint point = ClientPoint(e->position());
    switch (e->button()) {
    case Qt::LeftButton:
        m_view->OnLButtonDown(flags, point);
        break;
    case Qt::RightButton:
        m_view->OnRButtonDown(flags, point);
        break;
    default:
        break; // the middle button acts through the moves (MK_MBUTTON)
    }
    UpdateCursor();
    e->accept();
}

void CQtViewWidget::mouseReleaseEvent(QMouseEvent* e) {
    const UINT flags = MouseFlags(e->buttons(), e->modifiers());
    const CPoint point = ClientPoint(e->position());
    switch (e->button()) {
    case Qt::LeftButton:
        m_view->OnLButtonUp(flags, point);
        break;
    case Qt::RightButton:
        m_view->OnRButtonUp(flags, point);
        break;
    default:
        break;
    }
    UpdateCursor();
    e->accept();
}

void CQtViewWidget::mouseMoveEvent(QMouseEvent* e) {
    UpdateCursor();
    m_view->OnMouseMove(MouseFlags(e->buttons(), e->modifiers()), ClientPoint(e->position()));
    e->accept();
}

void CQtViewWidget::enterEvent(QEnterEvent* e) {
    UpdateCursor();
    QOpenGLWidget::enterEvent(e);
}

void CQtViewWidget::wheelEvent(QWheelEvent* e) {
    const int dy = e->angleDelta().y();
    if (dy == 0) {
        e->ignore(); // sideways scrolling is no zoom
        return;
    }
    // Qt counts in eighths of a degree, 120 per notch: the Windows unit.
    // Fine wheels and touchpads send fractions of a notch, many per second;
    // the view starts a whole zoom step for every message, so the fractions
    // are summed up and passed on as whole notches. Turning back drops what
    // was summed in the other direction.
    if ((dy > 0) != (m_wheelRest > 0)) {
        m_wheelRest = 0;
    }
    m_wheelRest += dy;
    const int notches = m_wheelRest / kWheelNotch;
    if (notches == 0) {
        e->accept();
        return;
    }
    m_wheelRest -= notches * kWheelNotch;
    const auto delta =
        static_cast<short>(std::clamp(notches * kWheelNotch, int{std::numeric_limits<short>::min()},
                                      int{std::numeric_limits<short>::max()}));
    // The wheel message carries screen coordinates.
    const qreal ratio = devicePixelRatioF();
    const QPointF global = e->globalPosition();
    const CPoint point(static_cast<LONG>(std::floor(global.x() * ratio)),
                       static_cast<LONG>(std::floor(global.y() * ratio)));
    m_view->OnMouseWheel(MouseFlags(e->buttons(), e->modifiers()), delta, point);
    e->accept();
}

void CQtViewWidget::keyPressEvent(QKeyEvent* e) {
    CWinKey key;
    if (!TranslateQtKey(e->key(), e->modifiers(), e->isAutoRepeat(), key)) {
        QOpenGLWidget::keyPressEvent(e);
        return;
    }
    m_view->OnKeyDown(key.VirtualKey, 1, key.KeyData);
    e->accept();
}
