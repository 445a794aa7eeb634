#pragma once
// Message boxes on Qt: the core's ShowMessageBox (button sets and icons with
// the Windows values, texts in Windows-1252) shown as a QMessageBox.
#include "base/MessageBox.h"

#include <string>

class QWidget;

// Shows a modal box owned by parent (or the active window) and returns the
// button pressed as IDOK, IDCANCEL, IDYES, IDNO ... An empty caption shows
// the application's name.
int QtShowMessageBox(QWidget* parent, const std::string& text, const std::string& caption, unsigned type);

// The service the application installs (SetMessageBoxService) so every
// message of the core appears as a dialog over the active window.
class CQtMessageBoxService : public IMessageBoxService {
public:
    int Show(const std::string& text, const std::string& caption, unsigned type) override;
};

// Installs a CQtMessageBoxService for its lifetime.
class CQtMessageBoxScope {
public:
    CQtMessageBoxScope() : m_previous(SetMessageBoxService(&m_service)) {}
    ~CQtMessageBoxScope() { SetMessageBoxService(m_previous); }
    CQtMessageBoxScope(const CQtMessageBoxScope&) = delete;
    CQtMessageBoxScope& operator=(const CQtMessageBoxScope&) = delete;

private:
    CQtMessageBoxService m_service;
    IMessageBoxService* m_previous;
};
