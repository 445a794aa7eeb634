#include "app/MainFrame.h"

#include "app/ModelLoad.h"
#include "base/InputFile.h"
#include "base/MessageBox.h"
#include "base/Text1252.h"
#include "entry/EntryHandOver.h"
#include "modelfile/FileIOService.h"
#include "qt/QtOutput.h"
#include "qt/QtText.h"
#include "qt/QtViewWidget.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>

CMainFrame::CMainFrame(QWidget* parent)
    : QMainWindow(parent), m_model(std::make_unique<CGLDrawDataEx>()) {
    m_view = new CQtViewWidget(this);
    setCentralWidget(m_view);
    m_output = std::make_unique<CQtOutputServices>(m_view, this);
    m_view->View().SetOutputServices(m_output.get());
    m_view->View().OnInitialUpdate();
    CreateActions();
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
    connect(m_view, &CQtViewWidget::surfaceReady, this, &CMainFrame::OnSurfaceReady);
    resize(1024, 768);
    UpdateTitle();
    m_view->setFocus();
}

CMainFrame::~CMainFrame() {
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

void CMainFrame::CreateActions() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("&Datei"));
    QAction* open = file->addAction(QStringLiteral("Ö&ffnen…"), this, &CMainFrame::OnFileOpen);
    open->setShortcut(QKeySequence::Open);
    file->addSeparator();
    AddOutputMenuEntries(file, m_view);
    file->addSeparator();
    QAction* quit = file->addAction(QStringLiteral("&Beenden"), this, &QWidget::close);
    quit->setShortcut(QKeySequence::Quit);

    CreateViewCommands();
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
    const CEntryHandOver handOver = PrepareEntryWithModel(m_entry, *m_model);
    SetEntry(&m_entry);
    m_title = handOver.Title;
    m_path = path;
    // Printed pages and drawings name the model file in their header.
    view.SetOutTitle(QStringTo1252(QDir::toNativeSeparators(path)));
    UpdateTitle();
    view.ShowEntry(m_entry, handOver);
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
