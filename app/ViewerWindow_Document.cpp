// What the main window does for its document (IKorvaneFrame): the file
// dialogs, the caption, the recent-file list and files dropped on it.
#include "app/KorvaneApp.h"
#include "app/ViewerWindow.h"
#include "qt/QtText.h"
#include "qt/QtViewWidget.h"

#include <QAction>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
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

// The document holds paths as bytes in the file system's encoding, Qt's dialogs and menus as
// QString. LocalName and LocalBytes are the two directions, and paths crossing that border here go
// through one of them.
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
    // Web links are skipped: with a link first and a file second, the file is returned. Further
    // local files after the first are ignored.
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile()) {
            return url.toLocalFile();
        }
    }
    return {};
}

} // namespace

// Null once the window's destructor has deleted the view, which happens before the document lets
// go of its frame; callers have to test for it.
CGrfView* CViewerWindow::DocumentView() {
    return m_view != nullptr ? &m_view->View() : nullptr;
}

// The argument is not needed, since UpdateTitle reads the title from the document itself.
void CViewerWindow::OnDocTitleChanged(const std::string& /*title*/) {
    UpdateTitle();
}

// Kept because UpdateTitle falls back on it later, when a file is open and the document's own
// title is blank.
void CViewerWindow::SetFrameTitle(const std::string& title) {
    m_title = title;
    UpdateTitle();
}

void CViewerWindow::RedrawView() {
    if (m_view != nullptr) {
        // Only schedules a paint, so several calls in a row can end in one repaint.
        m_view->update();
    }
}

void CViewerWindow::AddRecentFile(const std::string& path) {
    m_recent.Add(LocalName(path));
}

// Runs a modal dialog and writes path only on success; after a cancel the caller's string is
// unchanged.
bool CViewerWindow::AskOpenPath(const std::string& folder, std::string& path) {
    QFileDialog dialog(this, QStringLiteral("Modelldatei öffnen"), LocalName(folder),
                       QStringLiteral("Korvane GL (*.kvgl);;Austauschdatei eines Stabs (*.txt *.asc);;"
                                      "Alle Dateien (*)"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(QStringLiteral("kvgl"));
    GermanLabels(dialog, QStringLiteral("Ö&ffnen"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return false;
    }
    path = LocalBytes(dialog.selectedFiles().constFirst());
    return true;
}

// As in AskOpenPath, path is written only when a name was accepted. withBitmap adds the bitmap
// filter and changes the caption; the caller gets just the path back, so the chosen format shows
// only in its suffix.
bool CViewerWindow::AskSavePath(const std::string& folder, const std::string& initialName, bool withBitmap,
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
    // The suffix follows the filter: "plan" typed under the bitmap filter becomes plan.bmp, and
    // after switching back plan.kvgl. The comparison needs the exact filter text given to the
    // dialog. Capturing the dialog by reference works because the connection ends with it.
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

// The test after the attempt looks at the disk and not at the result of opening, so a file that
// exists but could not be read keeps its entry.
void CViewerWindow::OpenRecentFile(const QString& path) {
    m_doc.OnOpenDocument(LocalBytes(path));
    // A file that is gone has been reported; it leaves the list.
    if (!QFileInfo(path).isFile()) {
        m_recent.Remove(path);
    }
}

void CViewerWindow::dragEnterEvent(QDragEnterEvent* event) {
    // Without this acceptance Qt would not deliver the drop, so a drag with no local file is
    // refused here already.
    if (!DroppedFile(event->mimeData()).isEmpty()) {
        event->acceptProposedAction();
    }
}

void CViewerWindow::dropEvent(QDropEvent* event) {
    const QString file = DroppedFile(event->mimeData());
    if (file.isEmpty()) {
        return;
    }
    // Accepted before the file is opened, whatever comes of the opening.
    event->acceptProposedAction();
    m_doc.OnOpenDocument(LocalBytes(file));
}

void CViewerWindow::AddDocumentActions(QMenu* file) {
    QAction* fresh = new QAction(QStringLiteral("&Neu"), file);
    fresh->setShortcut(QKeySequence::New);
    connect(fresh, &QAction::triggered, this, [this] { m_doc.OnNewDocument(); });
    // CreateActions has already added the open entry, so the new entry is put in front of it; the
    // entries below are appended. In an empty menu the null position means append.
    file->insertAction(file->actions().isEmpty() ? nullptr : file->actions().constFirst(), fresh);

    QAction* save = file->addAction(QStringLiteral("&Speichern"), this, [this] { m_doc.OnFileSave(); });
    save->setShortcut(QKeySequence::Save);
    QAction* saveAs =
        file->addAction(QStringLiteral("Speichern &unter..."), this, [this] { m_doc.OnFileSaveAs(); });
    saveAs->setShortcut(QKeySequence::SaveAs);

    QMenu* recent = file->addMenu(QStringLiteral("&Zuletzt geöffnet"));
    recent->setObjectName(QStringLiteral("recentFiles"));
    // Filled when it opens: another window of the program may have added one.
    connect(recent, &QMenu::aboutToShow, this, [this, recent] {
        // Also deletes the entries of the last opening, which belong to this menu.
        recent->clear();
        const QStringList files = m_recent.Files();
        int n = 0;
        for (const QString& path : files) {
            // The first file reads "&1 /path/file.kvgl", so the digit serves as its access key.
            // The number is filled in before the path, so a percent sign and digit in a file name
            // are not taken for a place marker.
            const QString text = QStringLiteral("&%1 %2").arg(++n).arg(QDir::toNativeSeparators(path));
            // The path is captured by value, since the list is gone by the time an entry is
            // chosen.
            recent->addAction(text, this, [this, path] { OpenRecentFile(path); });
        }
        if (files.isEmpty()) {
            // A disabled entry tells the user that the list is empty.
            recent->addAction(QStringLiteral("(keine)"))->setEnabled(false);
        }
    });
}

void CViewerWindow::AddHelpMenu() {
    QMenu* help = menuBar()->addMenu(QStringLiteral("&Hilfe"));
    help->addAction(QStringLiteral("&Info über Korvane..."), this,
                    [this] { CKorvaneApp::ShowAboutBox(this); });
}
