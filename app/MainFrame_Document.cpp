// What the main frame does for its document (IKorvaneFrame): the file
// dialogs, the caption, the recent-file list, files dropped on it, and what
// the ribbon shows of the model (load cases, flags, marking).
#include "app/ColorButton.h"
#include "app/KorvaneApp.h"
#include "app/MainFrame.h"
#include "app/Ribbon.h"
#include "qt/QtText.h"
#include "qt/QtViewWidget.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeySequence>
#include <QMenu>
#include <QMimeData>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QUrl>

namespace {

// Qt's own dialog speaks English without Qt's translations; a desktop's
// native dialog brings its own language and ignores these.
void GermanLabels(QFileDialog& dialog, const QString& accept) {
    dialog.setLabelText(QFileDialog::LookIn, QStringLiteral("Suchen in:"));
    dialog.setLabelText(QFileDialog::FileName, QStringLiteral("Dateiname:"));
    dialog.setLabelText(QFileDialog::FileType, QStringLiteral("Dateityp:"));
    dialog.setLabelText(QFileDialog::Accept, accept);
    dialog.setLabelText(QFileDialog::Reject, QStringLiteral("Abbrechen"));
}

// File names reach the document as bytes in the encoding Qt uses for local file names. This helper
// and LocalBytes are inverse conversions, so a path shown in a dialog or menu and handed back
// still names the same file.
QString LocalName(const std::string& path) {
    return QFile::decodeName(QByteArray::fromStdString(path));
}

std::string LocalBytes(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

// The first local file among the dropped URLs; empty when there is none.
QString DroppedFile(const QMimeData* data) {
    if (data == nullptr || !data->hasUrls()) {
        return {};
    }
    // Links that are not local files are skipped, and when several files are dropped only the
    // first local one counts.
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile()) {
            return url.toLocalFile();
        }
    }
    return {};
}

} // namespace

CGrfView* CMainFrame::DocumentView() {
    // Null while the window is being destroyed: the destructor deletes the view before it detaches
    // the document from the frame.
    return m_view != nullptr ? &m_view->View() : nullptr;
}

void CMainFrame::OnDocTitleChanged(const std::string& /*title*/) {
    // The argument is not needed because UpdateTitle asks the document for its title itself.
    UpdateTitle();
}

void CMainFrame::SetFrameTitle(const std::string& title) {
    // Kept as the fallback: UpdateTitle uses it only when a file is open and the document's own
    // title is blank.
    m_title = title;
    UpdateTitle();
}

void CMainFrame::RedrawView() {
    if (m_view != nullptr) {
        m_view->update();
    }
}

void CMainFrame::AddRecentFile(const std::string& path) {
    std::string error;
    if (!m_recent.Add(LocalName(path), &error)) {
        statusBar()->showMessage(QString::fromUtf8(error.c_str()), 8000);
    }
}

bool CMainFrame::AskOpenPath(const std::string& folder, std::string& path) {
    QFileDialog dialog(this, QStringLiteral("Modelldatei öffnen"), LocalName(folder),
                       QStringLiteral("Korvane GL (*.kvgl);;Austauschdatei eines Stabs (*.txt *.asc);;"
                                      "Alle Dateien (*)"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(QStringLiteral("kvgl"));
    GermanLabels(dialog, QStringLiteral("Ö&ffnen"));
    // On cancel the caller's path stays as it was; it is written only once a file is chosen.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return false;
    }
    path = LocalBytes(dialog.selectedFiles().constFirst());
    return true;
}

bool CMainFrame::AskSavePath(const std::string& folder, const std::string& initialName, bool withBitmap,
                             std::string& path) {
    const QString model =
        withBitmap ? QStringLiteral("Korvane GL Files (*.kvgl)") : QStringLiteral("Korvane GL (*.kvgl)");
    const QString bitmap = QStringLiteral("Bitmap Files (*.bmp)");
    QFileDialog dialog(this, withBitmap ? QStringLiteral("Speichern unter") : QStringLiteral("Speichern"),
                       LocalName(folder), withBitmap ? model + QStringLiteral(";;") + bitmap : model);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setObjectName(QStringLiteral("saveModelDialog"));
    // The question before a file is replaced is the dialog's own.
    dialog.setDefaultSuffix(QStringLiteral("kvgl"));
    // The suffix follows the chosen filter: "haus" typed under the bitmap filter becomes
    // "haus.bmp", under the model filter "haus.kvgl". The comparison is by the whole filter text,
    // so the string offered in the dialog and the one captured here must stay identical.
    connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, bitmap](const QString& filter) {
        dialog.setDefaultSuffix(filter == bitmap ? QStringLiteral("bmp") : QStringLiteral("kvgl"));
    });
    GermanLabels(dialog, QStringLiteral("&Speichern"));
    dialog.selectFile(LocalName(initialName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return false;
    }
    path = LocalBytes(dialog.selectedFiles().constFirst());
    return true;
}

void CMainFrame::OpenRecentFile(const QString& path) {
    m_doc.OnOpenDocument(LocalBytes(path));
    // A file that is gone has been reported; it leaves the list.
    std::string error;
    // Tested after the attempt to open, whose result plays no part: a file that exists but could
    // not be read keeps its entry. Remove runs only when the file is missing, and the message
    // appears only when removing fails.
    if (!QFileInfo(path).isFile() && !m_recent.Remove(path, &error)) {
        statusBar()->showMessage(QString::fromUtf8(error.c_str()), 8000);
    }
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event) {
    // Without acceptance here Qt delivers no drop event, so drags without a local file are refused
    // at the window's edge.
    if (!DroppedFile(event->mimeData()).isEmpty()) {
        event->acceptProposedAction();
    }
}

void CMainFrame::dropEvent(QDropEvent* event) {
    const QString file = DroppedFile(event->mimeData());
    if (file.isEmpty()) {
        return;
    }
    event->acceptProposedAction();
    m_doc.OnOpenDocument(LocalBytes(file));
}

void CMainFrame::FillRecentMenu(QMenu* recent) {
    recent->clear();
    const QStringList files = m_recent.Files();
    int n = 0;
    for (const QString& path : files) {
        // The number goes in first and the path last, so a percent sign in a file name is not
        // taken for a placeholder. The ampersand makes the digit the entry's shortcut key.
        const QString text = QStringLiteral("&%1 %2").arg(++n).arg(QDir::toNativeSeparators(path));
        // The path is captured by value because the action fires long after this loop and its list
        // are gone.
        recent->addAction(text, this, [this, path] { OpenRecentFile(path); });
    }
    if (files.isEmpty()) {
        recent->addAction(QStringLiteral("(keine)"))->setEnabled(false);
    }
}

// ---- what the ribbon shows of the document ----

bool CMainFrame::FillLoadCaseCombo(const CGLDrawDataEx& model, bool& hasLoadCases, long& firstLoadCase) {
    // False means there is no list to fill, and both output values are left alone. A model without
    // load cases still returns true, with hasLoadCases false and firstLoadCase untouched.
    if (m_loadCases == nullptr) {
        return false;
    }
    // The static overload keeps one item per number: loads numbered 3, 3, 5 give the items 3 and
    // 5, and firstLoadCase becomes 3. Without horizontal loads it returns false and leaves the old
    // items standing.
    hasLoadCases = FillLoadCaseCombo(&model, m_loadCases);
    if (hasLoadCases) {
        firstLoadCase = static_cast<long>(m_loadCases->itemData(0).toLongLong());
    } else {
        // The list of the model before would name load cases this one has not.
        const QSignalBlocker quiet(m_loadCases);
        m_loadCases->clear();
        // The data -1 marks the placeholder: OnLoadCaseHighlighted ignores negative numbers, so
        // choosing it never reaches the view.
        m_loadCases->addItem(Res(720), -1);
    }
    return true;
}

void CMainFrame::SetViewFlags(bool hasLoadCases, bool hasCentres, bool newDocument) {
    if (m_docView == nullptr) {
        return;
    }
    m_docView->SetHasLoadCases(hasLoadCases);
    m_docView->SetHasCentres(hasCentres);
    m_docView->SetNewDocument(newDocument);
    // Repeats the reset of FillLoadCaseCombo, so the list agrees with the flag even when that was
    // not called before.
    if (!hasLoadCases && m_loadCases != nullptr) {
        const QSignalBlocker quiet(m_loadCases);
        m_loadCases->clear();
        m_loadCases->addItem(Res(720), -1);
    }
    // Comes last so that the update rules run with the new flags already set.
    UpdateRibbon();
}

void CMainFrame::SetMarkColorButton(COLORREF color) {
    // ColorButton gives null before the ribbon exists or when the element is no colour button; the
    // colour is then dropped.
    if (CColorButton* mark = ColorButton(kRibMarkColor)) {
        mark->SetColor(color);
    }
}
