#include "app/ViewerWindow.h"

#include "app/ModelLoad.h"
#include "base/MessageBox.h"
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

CViewerWindow::CViewerWindow(QWidget* parent)
    : QMainWindow(parent), m_model(std::make_unique<CGLDrawDataEx>()) {
    m_view = new CQtViewWidget(this);
    setCentralWidget(m_view);
    m_output = std::make_unique<CQtOutputServices>(m_view, this);
    m_view->View().SetOutputServices(m_output.get());
    m_view->View().OnInitialUpdate();
    CreateActions();
    // A widget, not a status message: the status tips of the menus would
    // wipe a message for good, a widget comes back after them.
    auto* hint =
        new QLabel(QStringLiteral("Linke Maustaste: drehen · Mausrad: zoomen · Esc: Animation anhalten"));
    hint->setObjectName(QStringLiteral("navigationHint"));
    statusBar()->addWidget(hint);
    m_surfaceLabel = new QLabel;
    statusBar()->addPermanentWidget(m_surfaceLabel);
    connect(m_view, &CQtViewWidget::surfaceReady, this, &CViewerWindow::OnSurfaceReady);
    resize(1024, 768);
    UpdateTitle();
    m_view->setFocus();
}

CViewerWindow::~CViewerWindow() {
    // The view reads the model and the entry: it goes first.
    delete m_view;
    m_view = nullptr;
    if (GetCurrentEntry() == &m_entry) {
        SetEntry(nullptr);
    }
}

CGrfView& CViewerWindow::View() {
    return m_view->View();
}

void CViewerWindow::CreateActions() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("&Datei"));
    QAction* open = file->addAction(QStringLiteral("Ö&ffnen…"), this, &CViewerWindow::OnFileOpen);
    open->setShortcut(QKeySequence::Open);
    file->addSeparator();
    AddOutputMenuEntries(file, m_view);
    file->addSeparator();
    QAction* quit = file->addAction(QStringLiteral("&Beenden"), this, &QWidget::close);
    quit->setShortcut(QKeySequence::Quit);

    QMenu* view = menuBar()->addMenu(QStringLiteral("&Ansicht"));
    auto add = [this, view](const QString& text, void (CGrfView::*op)()) {
        return view->addAction(text, this, [this, op] {
            if (GetCurrentEntry() != nullptr) {
                (View().*op)();
                m_view->update();
            }
        });
    };
    add(QStringLiteral("Vorderansicht"), &CGrfView::OnBtnFrontView);
    add(QStringLiteral("Seitenansicht"), &CGrfView::OnBtnSideView);
    add(QStringLiteral("Draufsicht"), &CGrfView::OnBtnPlanView);
    add(QStringLiteral("Startansicht"), &CGrfView::OnBtnStartView);
    add(QStringLiteral("Isometrie"), &CGrfView::OnStartIsometryView);
    add(QStringLiteral("Untersicht"), &CGrfView::OnBtnUnderfaceView);
    view->addSeparator();
    add(QStringLiteral("&Zoom"), &CGrfView::OnBntZoom);
    add(QStringLiteral("Zoom zu&rücksetzen"), &CGrfView::SetAll);
    view->addSeparator();
    add(QStringLiteral("Rotation"), &CGrfView::OnAnimationRotation);
    add(QStringLiteral("Kameraflug"), &CGrfView::OnAnimationCamerafly);
    view->addSeparator();
    add(QStringLiteral("Einstellungen &virtuelle Kamera…"), &CGrfView::OnOptionSetKamera);
    add(QStringLiteral("Rotationsparameter…"), &CGrfView::OnOptionSetRotate);
}

void CViewerWindow::OnFileOpen() {
    const QString dir = m_path.isEmpty() ? QString() : QFileInfo(m_path).absolutePath();
    QFileDialog dialog(this, QStringLiteral("Modelldatei öffnen"), dir,
                       QStringLiteral("Korvane GL (*.kvgl)"));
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

bool CViewerWindow::OpenModel(const QString& path) {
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
    m_model->SetValid(true);
    long prg = ProgramTypeOfModel(*m_model);
    if (CDIDidiVOEntry::IsFraPrg(prg)) {
        prg = PRG_ZEPA;
    }
    m_entry.SetPrgTyp(static_cast<EProg>(prg));
    m_entry.SetBuildDataPtr(m_model.get());
    SetEntry(&m_entry);
    if (prg == PRG_VENTRA || prg == PRG_GAR) {
        m_model->SetDataProjectionCenters();
    }
    view.SetColumnMemberMode(false);
    view.SetFrameMemberMode(false);
    view.SetBuildData(m_model.get());
    // The loads shown first are those of the model's first load case.
    if (!m_model->VecHorLoadData().empty()) {
        view.Renderer().HorLoadsAssist().SetLoadCase(
            static_cast<long>(m_model->VecHorLoadData().front().LCNum()));
    }
    m_path = path;
    // Printed pages and drawings name the model file in their header.
    view.SetOutTitle(QStringTo1252(QDir::toNativeSeparators(path)));
    UpdateTitle();

    // A view that has drawn before chooses the start view now; a new one
    // does it on its first paint.
    if (view.IsContextInitialised()) {
        view.PresetSizes();
        view.SetStartView();
    }
    m_view->Invalidate(true);
    return true;
}

void CViewerWindow::OnSurfaceReady() {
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

void CViewerWindow::UpdateTitle() {
    QString title = QStringLiteral("Korvane");
    if (!m_path.isEmpty()) {
        title = QStringFrom1252(m_entry.ViewTitle()).trimmed() + QStringLiteral(" – ") +
                QFileInfo(m_path).fileName() + QStringLiteral(" – Korvane");
    }
    setWindowTitle(title);
}
