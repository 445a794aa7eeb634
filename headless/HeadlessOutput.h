#pragma once
// The view's output services without a display: off-screen pictures in
// OSMesa contexts of their own, a fixed screen dpi, and a save dialog that
// answers with a path given beforehand (or is cancelled). There is no
// printer and no preview here.
#include "view/OutputServices.h"

#include <string>

class CHeadlessOutputServices : public IOutputServices {
public:
    std::unique_ptr<IOffscreenSurface> CreateOffscreenSurface(int width, int height) override;
    double LogicalDpiX() const override { return m_dpi; }
    std::string WindowText() const override { return m_windowText; }
    bool RunSaveDialog(const CSaveDialogRequest& request, std::string& path) override;

    void SetLogicalDpiX(double dpi) { m_dpi = dpi; }
    void SetWindowText(const std::string& text) { m_windowText = text; }
    // The path the next save dialog answers with; empty: the dialog is cancelled.
    void SetSaveDialogAnswer(const std::string& path) { m_answer = path; }
    // What the last save dialog was asked (for tests).
    const CSaveDialogRequest& LastSaveDialog() const { return m_lastRequest; }
    int SaveDialogs() const { return m_dialogs; }
    int SurfacesMade() const { return m_surfaces; }

private:
    double m_dpi = 96.0;
    std::string m_windowText;
    std::string m_answer;
    CSaveDialogRequest m_lastRequest;
    int m_dialogs = 0;
    int m_surfaces = 0;
};
