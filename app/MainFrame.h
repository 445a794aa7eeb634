#pragma once
// CMainFrame: the first desktop window of Korvane. The Qt view is its
// central widget; the menu opens a .kvgl file and picks the standard views.
// It owns the model and the entry object the view reads; the full
// application (ribbon, workspace tree, document) replaces it later.
#include "entry/DIDidiVOEntry.h"
#include "model/GLDrawData.h"

#include <QMainWindow>

#include <memory>
#include <string>

class CQtViewCommands;
class CQtViewWidget;
class CQtOutputServices;
class QLabel;
class CGrfView;

class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    explicit CMainFrame(QWidget* parent = nullptr);
    ~CMainFrame() override;

    // Reads the file and shows it: a model file, or an exchange file of a
    // member (any file that is not a model file by name or header); false
    // (with a message, what was shown before kept) when it cannot be opened.
    bool OpenModel(const QString& path);

    CQtViewWidget* ViewWidget() const { return m_view; }
    CQtViewCommands* Commands() const { return m_commands; }
    CGrfView& View();
    const CGLDrawDataEx& Model() const { return *m_model; }
    const CDIDidiVOEntry& Entry() const { return m_entry; }

private slots:
    void OnFileOpen();
    void OnSurfaceReady();

private:
    static bool IsExchangeFile(const std::string& path);
    bool OpenExchangeFile(const QString& path);
    void CreateActions();
    // The "Ansicht" menu and the tool bar from the view's command table
    // (ViewerWindow_Commands.cpp).
    void CreateViewCommands();
    void UpdateTitle();

    std::unique_ptr<CGLDrawDataEx> m_model;
    CDIDidiVOEntry m_entry;
    CQtViewWidget* m_view = nullptr;
    CQtViewCommands* m_commands = nullptr;
    // Printing and export of the view (off-screen pictures, dialogs, preview).
    std::unique_ptr<CQtOutputServices> m_output;
    QLabel* m_surfaceLabel = nullptr;
    // What the last left click hit (object name "elementInfo").
    QLabel* m_elementLabel = nullptr;
    QString m_path;
    std::string m_title; // the entry's view title when the model was opened
};
