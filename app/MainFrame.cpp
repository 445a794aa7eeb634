#include "app/MainFrame.h"

#include "app/ColorButton.h"
#include "app/Ribbon.h"
#include "app/WorkspaceBar.h"
#include "qt/QtIcons.h"
#include "qt/QtOutput.h"
#include "qt/QtText.h"
#include "qt/QtViewWidget.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDockWidget>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

namespace {
CMainFrame* g_mainFrame = nullptr;
} // namespace

CMainFrame* CMainFrame::Instance() {
    return g_mainFrame;
}

CMainFrame::CMainFrame(QWidget* parent) : QMainWindow(parent), m_look(ReadStoredLook()) {
    auto view = std::make_unique<CKorvaneView>();
    m_docView = view.get();
    m_docView->SetRibbonValues(this);
    m_docView->SetDocumentModel(&m_doc.Model());
    m_view = new CQtViewWidget(this, std::move(view));
    m_doc.SetFrame(this);
    setAcceptDrops(true);
    setCentralWidget(m_view);
    m_output = std::make_unique<CQtOutputServices>(m_view, this);
    m_view->View().SetOutputServices(m_output.get());
    m_view->View().OnInitialUpdate();
    // The menu key of the keyboard opens the view's context menu.
    m_view->installEventFilter(this);
    CreateRibbon();
    CreateStatusBar();
    ApplyLook(m_look);
    CreateWorkspace();
    connect(m_view, &CQtViewWidget::surfaceReady, this, &CMainFrame::OnSurfaceReady);
    // Wide enough for the ribbon's widest category where the screen allows.
    QSize size(1200, 820);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        size = size.boundedTo(screen->availableSize() * 0.9);
    }
    resize(size);
    UpdateTitle();
    UpdateRibbon();
    m_view->setFocus();
    g_mainFrame = this;
}

CMainFrame::~CMainFrame() {
    if (g_mainFrame == this) {
        g_mainFrame = nullptr;
    }
    // The ribbon and the pane go while the frame is whole: their signals as
    // they are hidden (a list closing, the pane's visibility) reach it.
    m_docView = nullptr;
    m_idle->stop();
    CWorkspaceBar* pane = m_workspace;
    m_workspace = nullptr;
    pane->ClearTree(); // the tree lets go of the model
    delete pane;
    CRibbonBar* ribbon = m_ribbon;
    m_ribbon = nullptr;
    m_loadCases = nullptr;
    m_slider = nullptr;
    delete ribbon;
    // The view reads the model and the entry: it goes first.
    delete m_view;
    m_view = nullptr;
    m_doc.SetFrame(nullptr);
}

CGrfView& CMainFrame::View() {
    return m_view->View();
}

CKorvaneView& CMainFrame::DocView() {
    return *m_docView;
}

void CMainFrame::CreateStatusBar() {
    // A widget, not a status message: the status tips of the menus would
    // wipe a message for good, a widget comes back after them.
    auto* hint = new QLabel(
        QStringLiteral("Linke Maustaste: ziehen dreht, klicken zeigt das Bauteil · Mausrad: zoomen · Esc: "
                       "Animation anhalten"));
    hint->setObjectName(QStringLiteral("navigationHint"));
    statusBar()->addWidget(hint);
    // The element a left click hit, beside the hint.
    m_elementLabel = new QLabel;
    m_elementLabel->setObjectName(QStringLiteral("elementInfo"));
    statusBar()->addWidget(m_elementLabel, 1);
    m_surfaceLabel = new QLabel;
    // While it names one, the hint and the surface line step aside, so the
    // line is read whole.
    connect(m_view, &CQtViewWidget::statusTextChanged, this, [this, hint](const QString& text) {
        m_elementLabel->setText(text);
        hint->setVisible(text.isEmpty());
        m_surfaceLabel->setVisible(text.isEmpty());
    });
    statusBar()->addPermanentWidget(m_surfaceLabel);
    // The two panes of the status bar (311, 312) and the button of the
    // standard view.
    auto* pane1 = new QLabel(Res(122));
    pane1->setObjectName(QStringLiteral("pane311"));
    statusBar()->addPermanentWidget(pane1);
    auto* pane2 = new QLabel(Res(123));
    pane2->setObjectName(QStringLiteral("pane312"));
    statusBar()->addPermanentWidget(pane2);
    auto* standard = new QToolButton;
    standard->setObjectName(QStringLiteral("standardViewButton"));
    standard->setText(QStringLiteral("Std. Ansicht"));
    standard->setToolTip(QStringLiteral("Startansicht"));
    standard->setIcon(ViewIcon(kCmdStartView));
    standard->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    standard->setAutoRaise(true);
    connect(standard, &QToolButton::clicked, this, [this] { RunRibbonCommand(kRibStartView); });
    statusBar()->addPermanentWidget(standard);
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_view && event->type() == QEvent::ContextMenu) {
        auto* menu = static_cast<QContextMenuEvent*>(event);
        if (menu->reason() == QContextMenuEvent::Keyboard) {
            // The view's menu at the middle of the view (device pixels).
            const qreal ratio = m_view->devicePixelRatioF();
            View().ShowViewContextMenu(CPoint(static_cast<LONG>(m_view->width() * ratio / 2),
                                              static_cast<LONG>(m_view->height() * ratio / 2)));
            m_view->update();
            UpdateRibbon();
        }
        // The mouse's menu is the view's own, opened on the button press.
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void CMainFrame::paintEvent(QPaintEvent* event) {
    QMainWindow::paintEvent(event);
    if (m_firstPaint) {
        m_firstPaint = false;
        // Nothing loaded yet: no pane for it.
        if (!m_doc.Model().IsValid() && m_workspace != nullptr && m_workspace->isVisible()) {
            ShowWorkspacePane(false);
        }
    }
}

void CMainFrame::OnFileOpen() {
    m_doc.OnFileOpen();
}

bool CMainFrame::OpenModel(const QString& path) {
    return m_doc.Open(QFile::encodeName(path).toStdString());
}

void CMainFrame::OnSurfaceReady() {
    // What the GL surface turned out to be, so a slow picture can be told
    // from a slow machine: renderer, depth buffer, samples, software or not.
    const CGLSurfaceInfo& info = View().SurfaceInfo();
    QString text = QStringLiteral("OpenGL: %1, Tiefenpuffer %2 Bit")
                       .arg(QString::fromLatin1(info.Renderer.c_str()))
                       .arg(info.DepthBits);
    if (info.Samples > 1) {
        text += QStringLiteral(", Kantenglättung %1-fach").arg(info.Samples);
    }
    if (info.SoftwareRenderer) {
        text += QStringLiteral(" (Software)");
    }
    m_surfaceLabel->setText(text);
}

void CMainFrame::UpdateTitle() {
    // The document's title ("Position: A ( Projekt: B )"), else the entry's
    // view title, then the file's name: Linux users find their window by it.
    QString title = QStringFrom1252(m_doc.Title()).trimmed();
    const std::string& path = m_doc.PathName();
    if (!path.empty()) {
        if (title.isEmpty()) {
            title = QStringFrom1252(m_title).trimmed();
        }
        const QString name = QFileInfo(QFile::decodeName(path.c_str())).fileName();
        title = title.isEmpty() ? name : title + QStringLiteral(" – ") + name;
    }
    setWindowTitle(title.isEmpty() ? QStringLiteral("Korvane") : title + QStringLiteral(" – Korvane"));
}
