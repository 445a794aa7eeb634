#include "app/ViewerWindow.h"

#include "app/KorvaneApp.h"
#include "app/WorkspaceBar.h"
#include "qt/QtOutput.h"
#include "qt/QtText.h"
#include "qt/QtViewWidget.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QStatusBar>
#include <QUrl>

CViewerWindow::CViewerWindow(QWidget* parent) : QMainWindow(parent) {
    m_view = new CQtViewWidget(this);
    m_doc.SetFrame(this);
    setAcceptDrops(true);
    setCentralWidget(m_view);
    m_output = std::make_unique<CQtOutputServices>(m_view, this);
    m_view->View().SetOutputServices(m_output.get());
    m_view->View().OnInitialUpdate();
    CreateActions();
    CreateWorkspace();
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
    // While it names one, the hint and the surface line step aside, so the
    // line is read whole.
    connect(m_view, &CQtViewWidget::statusTextChanged, this, [this, hint](const QString& text) {
        m_elementLabel->setText(text);
        hint->setVisible(text.isEmpty());
        m_surfaceLabel->setVisible(text.isEmpty());
    });
    m_surfaceLabel = new QLabel;
    statusBar()->addPermanentWidget(m_surfaceLabel);
    connect(m_view, &CQtViewWidget::surfaceReady, this, &CViewerWindow::OnSurfaceReady);
    resize(1024, 768);
    UpdateTitle();
    m_view->setFocus();
}

CViewerWindow::~CViewerWindow() {
    m_workspace->ClearTree(); // the tree lets go of the model
    // The view reads the model and the entry: it goes first.
    delete m_view;
    m_view = nullptr;
    m_doc.SetFrame(nullptr);
}

CGrfView& CViewerWindow::View() {
    return m_view->View();
}

void CViewerWindow::CreateActions() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("&Datei"));
    QAction* open = file->addAction(QStringLiteral("Ö&ffnen…"), this, &CViewerWindow::OnFileOpen);
    open->setShortcut(QKeySequence::Open);
    AddDocumentActions(file);
    file->addSeparator();
    AddOutputMenuEntries(file, m_view);
    file->addSeparator();
    QAction* quit = file->addAction(QStringLiteral("&Beenden"), this, &QWidget::close);
    quit->setShortcut(QKeySequence::Quit);

    CreateViewCommands();
    AddHelpMenu();
}

void CViewerWindow::OnFileOpen() {
    m_doc.OnFileOpen();
}

bool CViewerWindow::OpenModel(const QString& path) {
    return m_doc.Open(QFile::encodeName(path).toStdString());
}

void CViewerWindow::OnSurfaceReady() {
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

void CViewerWindow::UpdateTitle() {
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
