#include "app/KorvaneApp.h"

#include "app/KorvaneDoc.h"
#include "app/MainFrame.h"
#include "qt/QtMessageBox.h"
#include "qt/QtViewWidget.h"
#include "view/ViewSettings.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QTranslator>

#include <iostream>

#ifndef KORVANE_VERSION
#define KORVANE_VERSION "0"
#endif

CKorvaneApp::CKorvaneApp(CCommandLine commandLine) : m_line(std::move(commandLine)) {}

CKorvaneApp::~CKorvaneApp() = default;

CKorvaneDoc* CKorvaneApp::Document() const {
    return m_window ? &m_window->Doc() : nullptr;
}

QString CKorvaneApp::VersionText() {
    return QStringLiteral("korvane " KORVANE_VERSION);
}

bool CKorvaneApp::HandleInformationalOptions(const CCommandLine& line, std::ostream& out, std::ostream& err,
                                             int& exitCode) {
    if (line.Help) {
        out << CommandLineHelp();
        exitCode = 0;
        return true;
    }
    if (line.Version) {
        out << VersionText().toStdString() << "\n";
        exitCode = 0;
        return true;
    }
    for (const std::string& unknown : line.Unknown) {
        // Started anyway: a link with an option of a later version still
        // opens its file.
        err << "korvane: Die Angabe \xE2\x80\x9E" << unknown
            << "\xE2\x80\x9C ist unbekannt und wird übergangen (korvane --help nennt die Angaben).\n";
    }
    return false;
}

void CKorvaneApp::SetApplicationNames() {
    // The settings of the application (window style, recent files) live
    // under this name, as they always have.
    QApplication::setOrganizationName(QStringLiteral("x3DKorvane"));
    QApplication::setApplicationName(QStringLiteral("Korvane"));
    QApplication::setApplicationDisplayName(QStringLiteral("Korvane"));
    QApplication::setApplicationVersion(QStringLiteral(KORVANE_VERSION));
    // The .desktop file the system knows the program by (task bars, icons).
    QApplication::setDesktopFileName(QStringLiteral("korvane"));
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        icon.addFile(QStringLiteral(":/resources/desktop/korvane-%1.png").arg(size), QSize(size, size));
    }
    QApplication::setWindowIcon(icon);
}

bool CKorvaneApp::InitInstance() {
    // The views read their settings file from the "/CFG" folder from the
    // start, not only after the first load.
    // Absolute, so that the view's length rule for the folder ("more than 3
    // characters") does not refuse "/CFG cfg".
    const std::string config = AbsolutePath(m_line.ConfigPath);
    if (!config.empty()) {
        SetViewSettingsDirectory(config);
    }
    m_window = std::make_unique<CMainFrame>();
    CKorvaneDoc& doc = m_window->Doc();
    doc.SetCommandLine(m_line.ModelPath, config);
    // Shown first, so that a message about the file has its window behind it.
    m_window->show();
    return doc.OnNewDocument();
}

void CKorvaneApp::ShowAboutBox(QWidget* parent) {
    QMessageBox box(parent);
    box.setWindowTitle(QStringLiteral("Info über Korvane"));
    box.setIconPixmap(QApplication::windowIcon().pixmap(64, 64));
    box.setTextFormat(Qt::PlainText);
    box.setText(QStringLiteral("Korvane %1").arg(QStringLiteral(KORVANE_VERSION)));
    box.setInformativeText(
        QStringLiteral("Dreidimensionale Ansicht von Tragwerksmodellen: Gebäude mit ihren Geschossen, "
                       "Wänden, Stützen, Unterzügen und Platten, ihre Horizontallasten, Massen- und "
                       "Steifigkeitsmittelpunkte und Windlasten, und einzelne Stäbe aus "
                       "Bemessungsprogrammen.\n\nQt %1")
            .arg(QString::fromLatin1(qVersion())));
    box.setStandardButtons(QMessageBox::Ok);
    box.setObjectName(QStringLiteral("aboutBox"));
    box.exec();
}

int CKorvaneApp::Main(int argc, char* argv[]) {
    const CCommandLine line = ParseCommandLine(std::vector<std::string>(argv, argv + argc));
    int exitCode = 0;
    if (HandleInformationalOptions(line, std::cout, std::cerr, exitCode)) {
        return exitCode;
    }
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
    SetApplicationNames();
    CQtMessageBoxScope messages;
    CKorvaneApp korvane(line);
    if (!korvane.InitInstance()) {
        return 1;
    }
    return QApplication::exec();
}
