#pragma once
// CQtOutputServices: the view's output services on Qt. Off-screen pictures
// are drawn into a framebuffer object of an off-screen surface with a
// compatibility context of its own (never OSMesa: in a Qt program it would
// take over the window's GL calls); the save dialog, the print dialog and
// the print preview are Qt's (qt/QtPrint.h). The preview is shown in place
// of the view inside the main window that holds it.
#include "view/OutputServices.h"
#include "view/VectorDrawing.h"

#include <QPointer>
#include <QWidget>

class CQtViewWidget;
class QMainWindow;

class CQtOutputServices : public IOutputServices {
public:
    // widget: the view's window; frame: the main window that holds it as its
    // central widget (for the preview and the status line), may be null.
    CQtOutputServices(CQtViewWidget* widget, QMainWindow* frame);

    std::unique_ptr<IOffscreenSurface> CreateOffscreenSurface(int width, int height) override;
    double LogicalDpiX() const override;
    std::string WindowText() const override;
    bool RunSaveDialog(const CSaveDialogRequest& request, std::string& path) override;
    bool FilePrint(CGrfView& view) override;
    bool DoPrintPreview(CGrfView& view) override;

    // Whether a preview is shown now.
    bool PreviewShown() const { return m_preview != nullptr; }
    QWidget* Preview() const { return m_preview; }
    // Closes the preview (as its "Schließen" button does).
    void ClosePreview();

private:
    QPointer<CQtViewWidget> m_widget;
    QPointer<QMainWindow> m_frame;
    QPointer<QWidget> m_preview;
    CGrfView* m_previewView = nullptr;
};

class QMenu;

// The output entries of a window's file menu, acting on the widget's view:
// "&Drucken…" (57607), "Druck&vorschau" (57609), "Bitmap-Datei (*.bmp)…"
// (12855), "Metadatei (*.emf)…" and "Als Vektorzeichnung exportieren…".
// Each does nothing while there is no current entry.
void AddOutputMenuEntries(QMenu* menu, CQtViewWidget* widget);

// Asks for view, scale, paper and file of a vector drawing; true on OK.
bool RunVectorDrawingDialog(QWidget* parent, CVectorDrawingOptions& options, QString& path);
