// korvane: the desktop viewer. "korvane [/CFG DIR] [/B] [FILE.kvgl]" opens
// the model file named on the command line; "Datei > Öffnen…" opens another.
#include "app/MainFrame.h"
#include "qt/QtMessageBox.h"
#include "qt/QtText.h"
#include "qt/QtViewWidget.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QStringList>
#include <QTranslator>

#include <cstdio>
#include <exception>
#include <new>

namespace {

int Run(int argc, char* argv[]) {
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

    CMainFrame window;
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

} // namespace

int main(int argc, char* argv[]) {
    // Opening a file catches what its reading throws; anything else that
    // reaches this far ends the program with a word instead of an abort.
    try {
        return Run(argc, argv);
    } catch (const std::bad_alloc&) {
        std::fputs("korvane: Der Speicher reicht nicht mehr; das Programm wird beendet.\n", stderr);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "korvane: Unerwarteter Fehler (%s); das Programm wird beendet.\n", e.what());
    }
    return 1;
}
