#include "app/MainFrame.h"

#include "app/ColorButton.h"
#include "app/ModelLoad.h"
#include "app/Ribbon.h"
#include "base/InputFile.h"
#include "base/MessageBox.h"
#include "base/Text1252.h"
#include "entry/EntryHandOver.h"
#include "modelfile/FileIOService.h"
#include "qt/QtIcons.h"
#include "qt/QtOutput.h"
#include "qt/QtText.h"
#include "qt/QtViewWidget.h"

#include <QAction>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDockWidget>
#include <QToolButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTimer>

#include <algorithm>

namespace {
CMainFrame* g_mainFrame = nullptr;
} // namespace

CMainFrame* CMainFrame::Instance() {
    return g_mainFrame;
}

CMainFrame::CMainFrame(QWidget* parent)
    : QMainWindow(parent), m_model(std::make_unique<CGLDrawDataEx>()), m_look(ReadStoredLook()) {
    auto view = std::make_unique<CKorvaneView>();
    m_docView = view.get();
    m_docView->SetRibbonValues(this);
    m_docView->SetDocumentModel(m_model.get());
    m_view = new CQtViewWidget(this, std::move(view));
    setCentralWidget(m_view);
    m_output = std::make_unique<CQtOutputServices>(m_view, this);
    m_view->View().SetOutputServices(m_output.get());
    m_view->View().OnInitialUpdate();
    // The menu key of the keyboard opens the view's context menu.
    m_view->installEventFilter(this);
    CreateRibbon();
    CreateStatusBar();
    ApplyLook(m_look);
    // The workspace pane: empty until the tree is put in (AttachWorkspace).
    auto* pane = new QDockWidget(QStringLiteral("Sichtbarkeit der Objekte"), this);
    auto* empty = new QWidget(pane);
    empty->setMinimumWidth(220);
    pane->setWidget(empty);
    AttachWorkspace(pane, nullptr);
    connect(m_view, &CQtViewWidget::surfaceReady, this, &CMainFrame::OnSurfaceReady);
    resize(1024, 768);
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
    QDockWidget* pane = m_workspace;
    m_workspace = nullptr;
    delete pane;
    CRibbonBar* ribbon = m_ribbon;
    m_ribbon = nullptr;
    m_loadCases = nullptr;
    m_slider = nullptr;
    delete ribbon;
    // The view reads the model and the entry: it goes first.
    delete m_view;
    m_view = nullptr;
    if (GetCurrentEntry() == &m_entry) {
        SetEntry(nullptr);
    }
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

void CMainFrame::AttachWorkspace(QDockWidget* pane, IWorkspaceTags* tags) {
    if (m_workspace != nullptr && m_workspace != pane) {
        removeDockWidget(m_workspace);
        m_workspace->deleteLater();
    }
    m_workspace = pane;
    m_docView->SetWorkspace(tags);
    if (pane == nullptr) {
        return;
    }
    pane->setObjectName(QStringLiteral("workspace"));
    pane->setWindowTitle(QStringLiteral("Sichtbarkeit der Objekte"));
    pane->setWindowIcon(ViewIcon(kRibWorkspace));
    pane->setAllowedAreas(Qt::AllDockWidgetAreas);
    pane->setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable |
                      QDockWidget::DockWidgetFloatable);
    addDockWidget(Qt::LeftDockWidgetArea, pane);
    pane->setVisible(m_workspaceShown);
    // Closed with its own button (or hidden any other way): the ribbon's
    // "Workspace" loses its mark.
    connect(pane, &QDockWidget::visibilityChanged, this, [this, pane](bool visible) {
        if (!visible && !pane->isVisible() && m_workspace == pane) {
            m_workspaceShown = false;
            UpdateRibbon();
        }
    });
}

void CMainFrame::ShowWorkspacePane(bool show) {
    m_workspaceShown = show;
    if (m_workspace != nullptr) {
        if (show && dockWidgetArea(m_workspace) == Qt::NoDockWidgetArea && !m_workspace->isFloating()) {
            addDockWidget(Qt::LeftDockWidgetArea, m_workspace);
        }
        m_workspace->setVisible(show);
    }
    UpdateRibbon();
}

void CMainFrame::AfterModelShown() {
    CKorvaneView& view = DocView();
    const long type = m_entry.GetPrgTyp();
    const bool building = type == PRG_VENTRA || type == PRG_GAR || type == PRG_YDO || type == 30740;
    // The load cases of a building; any other model leaves the list empty.
    const bool hasLoadCases = type == PRG_VENTRA && FillLoadCaseCombo(m_model.get(), m_loadCases);
    if (hasLoadCases) {
        view.ShowLoadCase(m_loadCases->itemData(0).toLongLong());
    } else if (m_loadCases != nullptr) {
        const QSignalBlocker quiet(m_loadCases);
        m_loadCases->clear();
        m_loadCases->addItem(Res(720), -1);
    }
    view.SetHasLoadCases(hasLoadCases);
    view.SetHasCentres(building && !m_model->VecFMSCentres().empty());
    view.SetNewDocument(building);
    // The ribbon shows the renderer's marking as the settings gave it
    // (rounded: a stored 45 is an alpha of 0.55, whose 100 - 100 alpha is
    // 44.999...).
    SetTransparencySlider(static_cast<int>(std::min<long>(view.GetMarkTransparency(), kMaxMarkTransparency)));
    if (CColorButton* mark = ColorButton(kRibMarkColor)) {
        mark->SetColor(view.GetMarkColor());
    }
    ShowWorkspacePane(building && type != PRG_GAR && m_model->FloorUpper() != m_model->FloorLower());
    UpdateRibbon();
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
        if (!m_model->IsValid() && m_workspace != nullptr && m_workspace->isVisible()) {
            ShowWorkspacePane(false);
        }
    }
}

void CMainFrame::OnFileOpen() {
    const QString dir = m_path.isEmpty() ? QString() : QFileInfo(m_path).absolutePath();
    QFileDialog dialog(this, QStringLiteral("Modelldatei öffnen"), dir,
                       QStringLiteral("Korvane GL (*.kvgl);;Austauschdatei eines Stabs (*.txt *.asc);;"
                                      "Alle Dateien (*)"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // Qt's own dialog speaks English without Qt's translations; a desktop's
    // native dialog brings its own language and ignores these.
    dialog.setLabelText(QFileDialog::LookIn, QStringLiteral("Suchen in:"));
    dialog.setLabelText(QFileDialog::FileName, QStringLiteral("Dateiname:"));
    dialog.setLabelText(QFileDialog::FileType, QStringLiteral("Dateityp:"));
    dialog.setLabelText(QFileDialog::Accept, QStringLiteral("Ö&ffnen"));
    dialog.setLabelText(QFileDialog::Reject, QStringLiteral("Abbrechen"));
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
        OpenModel(dialog.selectedFiles().constFirst());
    }
}

bool CMainFrame::OpenModel(const QString& path) {
    const std::string local = QFile::encodeName(path).toStdString();
    if (IsExchangeFile(local)) {
        return OpenExchangeFile(path);
    }
    auto model = std::make_unique<CGLDrawDataEx>();
    const CModelLoadResult result = LoadModelFile(QFile::encodeName(path).toStdString(), *model,
                                                  QStringTo1252(QDir::toNativeSeparators(path)));
    if (!result.Message.empty()) {
        ShowMessageBox(result.Message, result.MessageType);
    }
    if (result.Status == EModelLoad::CannotOpen) {
        return false;
    }

    // The view lets go of the old model before it is replaced.
    CGrfView& view = View();
    view.SetBuildData(nullptr);
    m_model = std::move(model);
    m_docView->SetDocumentModel(m_model.get());
    const CEntryHandOver handOver = PrepareEntryWithModel(m_entry, *m_model);
    SetEntry(&m_entry);
    m_title = handOver.Title;
    m_path = path;
    // Printed pages and drawings name the model file in their header.
    view.SetOutTitle(QStringTo1252(QDir::toNativeSeparators(path)));
    UpdateTitle();
    view.ShowEntry(m_entry, handOver);
    AfterModelShown();
    return true;
}

bool CMainFrame::IsExchangeFile(const std::string& path) {
    // A file that is not a model file by its name or its header is read as
    // the text a design program hands over for a single member.
    return ClassifyInput(path) == EInputKind::Regular && !CFileIOService::IsModelFile(path);
}

bool CMainFrame::OpenExchangeFile(const QString& path) {
    const std::string shown = QStringTo1252(QDir::toNativeSeparators(path));
    // Read into an entry of its own first: a file without member data leaves
    // what is shown as it was.
    CDIDidiVOEntry read(PRG_ZEPA);
    read.SetAsciiFileName(QFile::encodeName(path).toStdString());
    if (!read.ReadDataFromASCII()) {
        return false; // the reader has said why
    }
    if (!read.GetEntryData().IsValid()) {
        ShowMessageBox(
            "\x84" + shown +
                Utf8ToCp1252("\x93 ist weder eine Modelldatei (*.kvgl) noch eine Austauschdatei mit "
                             "darstellbaren Stabdaten."),
            MB_OK | MB_ICONWARNING);
        return false;
    }
    CGrfView& view = View();
    view.SetBuildData(nullptr);
    view.SetEntryData(nullptr);
    m_model = std::make_unique<CGLDrawDataEx>();
    m_docView->SetDocumentModel(m_model.get());
    // The entry's assignment keeps its own member data (hosts rely on it):
    // the data are copied on their own.
    m_entry = read;
    m_entry.GetEntryData() = read.GetEntryData();
    m_entry.SetBuildDataPtr(nullptr);
    const CEntryHandOver handOver = PrepareEntry(m_entry);
    SetEntry(&m_entry);
    m_title = handOver.Title;
    m_path = path;
    view.SetOutTitle(shown);
    UpdateTitle();
    view.ShowEntry(m_entry, handOver);
    AfterModelShown();
    return true;
}

void CMainFrame::OnSurfaceReady() {
    // What the GL surface turned out to be, so a slow picture can be told
    // from a slow machine: renderer, depth buffer, software or not.
    const CGLSurfaceInfo& info = View().SurfaceInfo();
    QString text = QStringLiteral("OpenGL: %1, Tiefenpuffer %2 Bit")
                       .arg(QString::fromLatin1(info.Renderer.c_str()))
                       .arg(info.DepthBits);
    if (info.SoftwareRenderer) {
        text += QStringLiteral(" (Software)");
    }
    m_surfaceLabel->setText(text);
}

void CMainFrame::UpdateTitle() {
    QString title = QStringLiteral("Korvane");
    if (!m_path.isEmpty()) {
        title = QStringFrom1252(m_title).trimmed() + QStringLiteral(" – ") + QFileInfo(m_path).fileName() +
                QStringLiteral(" – Korvane");
    }
    setWindowTitle(title);
}
