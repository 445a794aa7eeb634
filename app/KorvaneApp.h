#pragma once
// CKorvaneApp: the start of the desktop program. It reads the command line
// (before any window exists, so --help and --version need no display), sets
// the application's names (its settings live under "x3DKorvane"), makes the
// main window with its one document, hands the document the model and the
// settings folder of the command line and starts the first document.
#include "app/CommandLine.h"

#include <QString>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

class CMainFrame;
class CKorvaneDoc;
class QWidget;

class CKorvaneApp {
public:
    explicit CKorvaneApp(CCommandLine commandLine);
    ~CKorvaneApp();
    CKorvaneApp(const CKorvaneApp&) = delete;
    CKorvaneApp& operator=(const CKorvaneApp&) = delete;

    // The whole program: command line, Qt, window, event loop. Returns the
    // exit code.
    static int Main(int argc, char* argv[]);
    // --help, --version and unknown options, before Qt starts: true with
    // exitCode set when the program is to end at once.
    static bool HandleInformationalOptions(const CCommandLine& line, std::ostream& out, std::ostream& err,
                                           int& exitCode);

    // The application's names for its settings; needs the application object.
    static void SetApplicationNames();
    // Once a QApplication exists: the main window shown, the first document
    // (the model of the command line) loaded. False when it cannot be made.
    bool InitInstance();

    CMainFrame* MainWindow() const { return m_window.get(); }
    CKorvaneDoc* Document() const;
    const std::string& ModelPath() const { return m_line.ModelPath; }
    const std::string& ConfigPath() const { return m_line.ConfigPath; }

    // "korvane 0.1.0".
    static QString VersionText();
    // The about box (command 57664).
    static void ShowAboutBox(QWidget* parent);

private:
    CCommandLine m_line;
    std::unique_ptr<CMainFrame> m_window;
};
