/*
 * Shows a Windows-style message box as a modal QMessageBox and answers with the Windows button
 * number. The type word is split by two masks, one choosing the buttons and one the icon, and the
 * pressed button is mapped back after the box closes. The service method passes no parent, so its
 * boxes go over the active window.
 */
#include "qt/QtMessageBox.h"

#include "qt/QtText.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>

namespace {
// The two masks cut separate hex digits out of type: 0x0034 gives button set 4 (Yes and No) and
// icon 0x30 (warning).
constexpr unsigned kButtonMask = 0x000F;
constexpr unsigned kIconMask = 0x00F0;
constexpr unsigned kAbortRetryIgnore = 0x0002;
constexpr unsigned kRetryCancel = 0x0005;
constexpr int kIdAbort = 3;
constexpr int kIdRetry = 4;
constexpr int kIdIgnore = 5;

QMessageBox::StandardButtons ButtonsOf(unsigned type) {
    switch (type & kButtonMask) {
    case MB_OKCANCEL:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case kAbortRetryIgnore:
        return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
    case MB_YESNOCANCEL:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MB_YESNO:
        return QMessageBox::Yes | QMessageBox::No;
    case kRetryCancel:
        return QMessageBox::Retry | QMessageBox::Cancel;
    // MB_OK ends here, and so does a button set not listed above, so the box has at least one
    // button.
    default:
        return QMessageBox::Ok;
    }
}

QMessageBox::Icon IconOf(unsigned type) {
    switch (type & kIconMask) {
    case MB_ICONERROR:
        return QMessageBox::Critical;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONWARNING:
        return QMessageBox::Warning;
    case MB_ICONINFORMATION:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

int AnswerOf(int button, unsigned type) {
    switch (button) {
    case QMessageBox::Ok:
        return IDOK;
    case QMessageBox::Cancel:
        return IDCANCEL;
    case QMessageBox::Yes:
        return IDYES;
    case QMessageBox::No:
        return IDNO;
    case QMessageBox::Abort:
        return kIdAbort;
    case QMessageBox::Retry:
        return kIdRetry;
    case QMessageBox::Ignore:
        return kIdIgnore;
    default:
        // Closed with the window button or escape: what Windows answers then.
        return (type & kButtonMask) == MB_OK ? IDOK : IDCANCEL;
    }
}
} // namespace

int QtShowMessageBox(QWidget* parent, const std::string& text, const std::string& caption, unsigned type) {
    if (parent == nullptr) {
        // This can still be null when no window of the program is active; the box then has no
        // parent.
        parent = QApplication::activeWindow();
    }
    QString title = QStringFrom1252(caption);
    if (title.isEmpty()) {
        title = QApplication::applicationDisplayName();
    }
    QMessageBox box(IconOf(type), title, QStringFrom1252(text), ButtonsOf(type), parent);
    // Qt's own button texts are English unless its translations are
    // installed; the program's boxes are German everywhere.
    static const struct {
        QMessageBox::StandardButton Button;
        const char* Text;
    } kGerman[] = {
        {QMessageBox::Ok, "OK"},
        {QMessageBox::Cancel, "Abbrechen"},
        {QMessageBox::Yes, "&Ja"},
        {QMessageBox::No, "&Nein"},
        {QMessageBox::Abort, "&Abbrechen"},
        {QMessageBox::Retry, "&Wiederholen"},
        {QMessageBox::Ignore, "&Ignorieren"},
    };
    for (const auto& german : kGerman) {
        // button() returns null for a button that is not in this box, so the table can list the
        // whole set. Only the text changes; the button keeps its StandardButton value, which
        // AnswerOf relies on.
        if (QAbstractButton* button = box.button(german.Button)) {
            button->setText(QString::fromUtf8(german.Text));
        }
    }
    return AnswerOf(box.exec(), type);
}

int CQtMessageBoxService::Show(const std::string& text, const std::string& caption, unsigned type) {
    return QtShowMessageBox(nullptr, text, caption, type);
}
