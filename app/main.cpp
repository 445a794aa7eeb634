// korvane: the desktop viewer. "korvane [/CFG DIR] [/B] [FILE.kvgl]" opens
// the model file named on the command line; "Datei > Öffnen…" opens another.
#include "app/ViewerWindow.h"
#include "qt/QtMessageBox.h"
#include "qt/QtText.h"
#include "qt/QtViewWidget.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QStringList>
#include <QTranslator>

int main(int argc, char* argv[]) {
    // The GL surface must be known before the application object exists.
    CQtViewWidget::PrepareSurfaceFormat();
    // QApplication takes the desktop's locale: number labels follow the
    // user's format, as the views are meant to; dialogs parse both decimal signs.
    QApplication app(argc, argv);
    // Qt's own texts (file dialog columns, context menus of text fields) in
    // German where Qt's translations are installed; English otherwise.
    QTranslator qtTexts;
    if (qtTexts.load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qtbase"),
                     QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(&qtTexts);
    }
    QApplication::setApplicationName(QStringLiteral("Korvane"));
    QApplication::setApplicationDisplayName(QStringLiteral("Korvane"));
    CQtMessageBoxScope messages;

    CViewerWindow window;
    window.show();
    const QStringList args = QApplication::arguments();
    for (int i = 1; i < args.size(); ++i) {
        const QString& arg = args[i];
        // "/B FILE" names the file to open, as links and host programs pass
        // it; the file alone does the same. "/CFG DIR" names the settings folder, which this window does
        // not use yet: both are skipped.
        if (arg.compare(QLatin1String("/b"), Qt::CaseInsensitive) == 0) {
            continue;
        }
        if (arg.compare(QLatin1String("/cfg"), Qt::CaseInsensitive) == 0) {
            ++i;
            continue;
        }
        window.OpenModel(arg);
        break;
    }
    return QApplication::exec();
}
