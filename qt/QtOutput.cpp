/*
 * Gives the view its output paths on Qt: off-screen GL pictures, a save dialog, printing, a print
 * preview and the vector drawing export. The menu entries call the view's commands, while the
 * services object does the Qt side of the work and holds widget, frame and preview in QPointers
 * that turn null when the object is destroyed. The preview takes the view's place as the frame's
 * central widget, so opening and closing it are a pair that moves the view out and back.
 * Cancelling a dialog is reported as false.
 */
#include "qt/QtOutput.h"

#include "base/StringTable.h"
#include "qt/QtPrint.h"
#include "qt/QtText.h"
#include "qt/QtViewWidget.h"
#include "view/GrfView.h"

#include "entry/DIDidiVOEntry.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QGraphicsView>
#include <QMainWindow>
#include <QMenu>
#include <QMessageBox>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

#include <vector>

namespace {
// GL values of <GL/gl.h> used here.
constexpr unsigned kGlRgba = 0x1908;
constexpr unsigned kGlUnsignedByte = 0x1401;
constexpr unsigned kGlMaxRenderbufferSize = 0x84E8;
constexpr unsigned kGlFramebuffer = 0x8D40;

// An off-screen surface, a GL context and the frame buffer object the picture is drawn into. The
// object belongs to this context, so the context has to be current whenever the object is created,
// bound, read or deleted.
class CQtOffscreenSurface : public IOffscreenSurface {
public:
    // The order matters: the surface must exist before the context can be made current on it, and
    // the context must be current before the size limit is asked for and the frame buffer object
    // is made. A failure at any step returns false.
    bool Create(int width, int height) {
        QSurfaceFormat format = QSurfaceFormat::defaultFormat();
        format.setProfile(QSurfaceFormat::CompatibilityProfile);
        format.setDepthBufferSize(24);
        // The picture goes into the frame buffer object below, which has no
        // samples; the surface needs none either.
        format.setSamples(0);
        m_surface.setFormat(format);
        m_surface.create();
        m_context.setFormat(format);
        if (!m_surface.isValid() || !m_context.create() || !m_context.makeCurrent(&m_surface)) {
            return false;
        }
        // The depth and stencil attachment is a renderbuffer, so a picture wider or higher than
        // this limit cannot be made and is refused before anything is allocated for it.
        GLint maxSize = 0;
        m_context.functions()->glGetIntegerv(kGlMaxRenderbufferSize, &maxSize);
        if (width > maxSize || height > maxSize) {
            return false;
        }
        m_fbo = std::make_unique<QOpenGLFramebufferObject>(width, height,
                                                           QOpenGLFramebufferObject::CombinedDepthStencil);
        if (!m_fbo->isValid() || !m_fbo->bind()) {
            return false;
        }
        // The size is stored only after the frame buffer is bound, so Width and Height stay 0 when
        // Create fails.
        m_width = width;
        m_height = height;
        return true;
    }
    ~CQtOffscreenSurface() override { DoneCurrent(); }
    int Width() const override { return m_width; }
    int Height() const override { return m_height; }
    bool MakeCurrent() override {
        // Binding the context alone would select the surface's own buffer, so the frame buffer
        // object is bound again each time. After DoneCurrent the object is gone and this returns
        // false.
        return m_fbo != nullptr && m_context.makeCurrent(&m_surface) && m_fbo->bind();
    }
    bool ReadPicture(CDibPicture& out) override {
        if (!MakeCurrent()) {
            return false;
        }
        // Four bytes per pixel; the factors are widened before multiplying so that a large picture
        // does not overflow int. A picture of 1000 x 500 needs 2,000,000 bytes.
        std::vector<std::uint8_t> rgba(static_cast<std::size_t>(m_width) *
                                       static_cast<std::size_t>(m_height) * 4);
        QOpenGLFunctions* gl = m_context.functions();
        // Rows must be packed without gaps to fit the buffer. With an alignment of 8 left over
        // from drawing, a row of 3 pixels (12 bytes) would be padded to 16 and glReadPixels would
        // write past the end.
        gl->glPixelStorei(0x0D05 /* GL_PACK_ALIGNMENT */, 1);
        gl->glReadPixels(0, 0, m_width, m_height, kGlRgba, kGlUnsignedByte, rgba.data());
        // glReadPixels delivers the lowest row first, which is the order this conversion takes.
        return out.FromRgbaBottomUp(m_width, m_height, rgba.data());
    }
    // Ends the use of the surface for good, since it deletes the frame buffer object. The context
    // is made current first because the deletion is a GL call in that context. A second call, such
    // as the destructor's after an explicit one, finds no object and does nothing.
    void DoneCurrent() override {
        if (m_fbo != nullptr && m_context.makeCurrent(&m_surface)) {
            m_fbo->release();
            m_fbo.reset();
            m_context.functions()->glBindFramebuffer(kGlFramebuffer, 0);
            m_context.doneCurrent();
        }
        // Reached with an object only when the context could not be made current; the object is
        // dropped all the same.
        m_fbo.reset();
    }

private:
    // Members are destroyed in reverse order, so the frame buffer object goes before the context
    // and the context before the surface it was current on. Keep this order.
    QOffscreenSurface m_surface;
    QOpenGLContext m_context;
    std::unique_ptr<QOpenGLFramebufferObject> m_fbo;
    int m_width = 0;
    int m_height = 0;
};

} // namespace

CQtOutputServices::CQtOutputServices(CQtViewWidget* widget, QMainWindow* frame)
    : m_widget(widget), m_frame(frame) {}

std::unique_ptr<IOffscreenSurface> CQtOutputServices::CreateOffscreenSurface(int width, int height) {
    auto surface = std::make_unique<CQtOffscreenSurface>();
    // A size below 1 is refused before any GL object is created. The caller gets null for this and
    // for every failure in Create.
    if (width < 1 || height < 1 || !surface->Create(width, height)) {
        return nullptr;
    }
    return surface;
}

double CQtOutputServices::LogicalDpiX() const {
    return m_widget != nullptr ? m_widget->logicalDpiX() : 96.0;
}

std::string CQtOutputServices::WindowText() const {
    // The main window's title wins; the widget's own title is used only when there is no frame,
    // and the text is empty when neither exists.
    const QWidget* w = m_frame != nullptr ? static_cast<const QWidget*>(m_frame.data()) : m_widget.data();
    return w != nullptr ? QStringTo1252(w->windowTitle()) : std::string();
}

bool CQtOutputServices::RunSaveDialog(const CSaveDialogRequest& request, std::string& path) {
    QFileDialog dialog(m_widget, QStringFrom1252(request.Title), QString(), QStringFrom1252(request.Filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QString::fromStdString(request.DefaultExtension));
    dialog.selectFile(QStringFrom1252(request.InitialName));
    dialog.setLabelText(QFileDialog::LookIn, QStringLiteral("Speichern in:"));
    dialog.setLabelText(QFileDialog::FileName, QStringLiteral("Dateiname:"));
    dialog.setLabelText(QFileDialog::FileType, QStringLiteral("Dateityp:"));
    dialog.setLabelText(QFileDialog::Accept, QStringLiteral("&Speichern"));
    dialog.setLabelText(QFileDialog::Reject, QStringLiteral("Abbrechen"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return false;
    }
    // The path is in the file system's encoding, not Windows-1252 like the other texts here. It is
    // left untouched when the dialog is cancelled.
    path = QFile::encodeName(dialog.selectedFiles().constFirst()).toStdString();
    return true;
}

bool CQtOutputServices::FilePrint(CGrfView& view) {
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, m_widget);
    dialog.setWindowTitle(QStringLiteral("Drucken"));
    if (dialog.exec() != QDialog::Accepted) {
        return false;
    }
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
        // Printing into a file: through a temporary file, like every output.
        std::string error;
        const bool ok = PrintViewToPdf(view, printer.outputFileName(), &error);
        if (!ok && m_widget != nullptr) {
            m_widget->MessageBox(error, {}, 0x10);
        }
        return ok;
    }
    return PrintViewOn(view, printer);
}

bool CQtOutputServices::DoPrintPreview(CGrfView& view) {
    // The preview swaps places with the view, so the view must be the frame's central widget at
    // this moment. The m_preview test keeps a second preview from being opened over the first.
    if (m_frame == nullptr || m_widget == nullptr || m_preview != nullptr ||
        m_frame->centralWidget() != m_widget) {
        return false;
    }
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("printPreview"));
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* bar = new QToolBar(box);
    auto* printer = new QPrinter(QPrinter::HighResolution);
    auto* preview = new QPrintPreviewWidget(printer, box);
    QAction* print = bar->addAction(QStringLiteral("&Drucken…"));
    QAction* close = bar->addAction(QStringLiteral("&Schließen"));
    print->setObjectName(QStringLiteral("previewPrint"));
    close->setObjectName(QStringLiteral("previewClose"));
    layout->addWidget(bar);
    layout->addWidget(preview, 1);
    // Fitted to its width, the page needs a vertical scroll bar at some sizes
    // and then no longer fits, which takes the bar away again: at such sizes
    // the preview relaid itself out for ever and the window froze. With the
    // vertical bar always there the width the page is fitted to stays put.
    if (auto* pages = preview->findChild<QGraphicsView*>()) {
        pages->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        pages->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    }
    // The preview widget uses the printer but does not own it, and QPrinter is no QObject that
    // could have a parent, so its life is tied to the box.
    QObject::connect(box, &QObject::destroyed, [printer] { delete printer; });
    // Runs whenever the preview needs its pages again, so the view is printed anew each time. The
    // view is held by reference and must outlive the box.
    QObject::connect(preview, &QPrintPreviewWidget::paintRequested,
                     [&view](QPrinter* p) { PrintViewOn(view, *p, true); });
    QObject::connect(print, &QAction::triggered, [this, &view] {
        // The view is put back into the frame before the print dialog opens.
        ClosePreview();
        FilePrint(view);
    });
    QObject::connect(close, &QAction::triggered, [this] { ClosePreview(); });

    // The view steps aside for the preview and comes back when it closes.
    m_frame->takeCentralWidget();
    m_widget->hide();
    // Taken out of the frame, the view needs a new parent. As a child of the box it is still
    // deleted with the window if that is closed during the preview.
    m_widget->setParent(box);
    m_frame->setCentralWidget(box);
    m_preview = box;
    m_previewView = &view;
    preview->fitToWidth();
    return true;
}

void CQtOutputServices::ClosePreview() {
    if (m_preview == nullptr || m_frame == nullptr) {
        return;
    }
    // The box is taken out rather than replaced, because setCentralWidget would delete the old
    // central widget. Setting the view as central widget also moves it out of the box, which must
    // happen before the box is deleted or the view would go with it.
    QWidget* box = m_frame->takeCentralWidget();
    if (m_widget != nullptr) {
        m_frame->setCentralWidget(m_widget);
        m_widget->show();
        m_widget->setFocus();
    }
    if (box != nullptr) {
        // This can run inside the triggered signal of an action that the box's tool bar owns, so
        // the deletion waits until control is back in the event loop.
        box->deleteLater();
    }
    // Cleared by hand because the box still exists until the deferred deletion; PreviewShown is
    // false from here on.
    m_preview = nullptr;
    if (m_previewView != nullptr) {
        m_previewView->OnEndPrintPreview();
    }
    m_previewView = nullptr;
    m_frame->statusBar()->showMessage(QStringFrom1252(LoadStringResource(57345)));
}

// options supplies the starting values and receives the choices. path is set only when both
// dialogs are accepted.
bool RunVectorDrawingDialog(QWidget* parent, CVectorDrawingOptions& options, QString& path) {
    QDialog dialog(parent);
    dialog.setWindowTitle(QStringLiteral("Als Vektorzeichnung exportieren"));
    auto* form = new QFormLayout(&dialog);
    auto* view = new QComboBox(&dialog);
    view->addItems(
        {QStringLiteral("Draufsicht"), QStringLiteral("Vorderansicht"), QStringLiteral("Seitenansicht")});
    // The order of the entries must match the numeric values of EVectorView, since the index is
    // cast from it here and back to it below.
    view->setCurrentIndex(static_cast<int>(options.View));
    auto* scale = new QComboBox(&dialog);
    scale->setEditable(true);
    scale->addItems({QStringLiteral("1:50"), QStringLiteral("1:100"), QStringLiteral("1:200"),
                     QStringLiteral("1:500"), QStringLiteral("1:1000")});
    scale->setCurrentText(QStringLiteral("1:%1").arg(options.ScaleDenominator));
    auto* paper = new QComboBox(&dialog);
    paper->addItems({QStringLiteral("A4"), QStringLiteral("A3")});
    paper->setCurrentIndex(options.Paper == EPaper::A3 ? 1 : 0);
    auto* landscape = new QCheckBox(QStringLiteral("Querformat"), &dialog);
    landscape->setChecked(options.Landscape);
    form->addRow(QStringLiteral("Ansicht:"), view);
    form->addRow(QStringLiteral("Maßstab:"), scale);
    form->addRow(QStringLiteral("Papier:"), paper);
    form->addRow(QString(), landscape);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Abbrechen"));
    form->addRow(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // The same dialog is shown again after a scale that cannot be parsed, so the other entries are
    // kept. Only a valid scale or a cancel leaves the loop.
    for (;;) {
        if (dialog.exec() != QDialog::Accepted) {
            return false;
        }
        int denominator = 0;
        if (ParseDrawingScale(scale->currentText().trimmed().toStdString(), denominator)) {
            options.ScaleDenominator = denominator;
            break;
        }
        QMessageBox::warning(&dialog, QStringLiteral("Maßstab"),
                             QStringLiteral("Bitte einen Maßstab wie 1:100 angeben."));
    }
    // The options are written before the file is asked for, so they stay changed even if the file
    // dialog is then cancelled and false is returned.
    options.View = static_cast<EVectorView>(view->currentIndex());
    options.Paper = paper->currentIndex() == 1 ? EPaper::A3 : EPaper::A4;
    options.Landscape = landscape->isChecked();

    QFileDialog files(parent, QStringLiteral("Vektorzeichnung speichern"), QString(),
                      QStringLiteral("PDF (*.pdf);;SVG (*.svg);;EPS (*.eps)"));
    files.setAcceptMode(QFileDialog::AcceptSave);
    files.setDefaultSuffix(QStringLiteral("pdf"));
    files.setLabelText(QFileDialog::FileName, QStringLiteral("Dateiname:"));
    files.setLabelText(QFileDialog::FileType, QStringLiteral("Dateityp:"));
    files.setLabelText(QFileDialog::Accept, QStringLiteral("&Speichern"));
    files.setLabelText(QFileDialog::Reject, QStringLiteral("Abbrechen"));
    if (files.exec() != QDialog::Accepted || files.selectedFiles().isEmpty()) {
        return false;
    }
    path = files.selectedFiles().constFirst();
    EVectorFormat format = EVectorFormat::Pdf;
    // The format follows the file name, not the filter picked in the dialog. A name whose ending
    // is not recognised gets .pdf appended, and the second call then reads the format from the
    // final name.
    if (!VectorFormatOfPath(QFile::encodeName(path).toStdString(), format)) {
        path += QStringLiteral(".pdf");
    }
    VectorFormatOfPath(QFile::encodeName(path).toStdString(), options.Format);
    return true;
}

void AddOutputMenuEntries(QMenu* menu, CQtViewWidget* widget) {
    const auto add = [menu, widget](const QString& text, auto action) {
        return menu->addAction(text, widget, [widget, action] {
            // Checked when the entry is chosen, not when the menu is built, as the current entry
            // can change in between.
            if (GetCurrentEntry() != nullptr) {
                action(widget->View());
            }
        });
    };
    add(QStringLiteral("&Drucken…"), [](CGrfView& v) { v.OnFilePrint(); })->setShortcut(QKeySequence::Print);
    add(QStringLiteral("Druck&vorschau"), [](CGrfView& v) { v.OnFilePrintPreview(); });
    menu->addSeparator();
    add(QStringLiteral("Bitmap-Datei (*.bmp)…"), [](CGrfView& v) { v.OnWriteFileBitmap(); });
    add(QStringLiteral("Metadatei (*.emf)…"), [](CGrfView& v) { v.OnExportEMF(); });
    add(QStringLiteral("Als Vektorzeichnung exportieren…"), [widget](CGrfView& v) {
        // Static, so the last choices are offered again until the program ends, shared by all
        // windows.
        static CVectorDrawingOptions options;
        QString path;
        if (!RunVectorDrawingDialog(widget, options, path)) {
            return;
        }
        std::string message;
        const bool ok = v.ExportVectorDrawing(options, QFile::encodeName(path).toStdString(), &message);
        // The text decides whether a box appears, since a successful export can carry a message
        // too; ok only picks the box type.
        if (!message.empty()) {
            widget->MessageBox(message, {}, ok ? 0x30 : 0x10);
        }
    });
}
