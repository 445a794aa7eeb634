/*
 * Prints a view by handing it a device that draws through a QPainter on a QPrinter. PrintViewOn
 * runs the view's print steps in order for paper, preview and PDF alike, and PrintViewToPdf wraps
 * it in an atomic file so that the target is replaced only by a complete result.
 */
#include "qt/QtPrint.h"

#include "base/AtomicFile.h"
#include "qt/QtText.h"
#include "view/GrfView.h"

#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPrinter>

namespace {
// The header font: 10 points on the printer.
QFont HeaderFont(QPrinter& printer) {
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(10.0);
    (void)printer;
    return font;
}
} // namespace

CQtPrintDevice::CQtPrintDevice(QPainter& painter, QPrinter& printer)
    : m_painter(painter), m_printer(printer) {
    m_painter.setFont(HeaderFont(printer));
    // The line width grows with the resolution: 1200 dpi gives 8 pixels. Below 150 dpi the
    // division yields 0, so at least 1 is used.
    m_painter.setPen(QPen(Qt::black, std::max(1, printer.resolution() / 150)));
}

int CQtPrintDevice::HorzRes() const {
    return m_printer.width();
}

int CQtPrintDevice::VertRes() const {
    return m_printer.height();
}

int CQtPrintDevice::TextHeight() const {
    // Measured against the printer; without it the metrics would be those of the screen.
    return QFontMetrics(m_painter.font(), &m_printer).height();
}

void CQtPrintDevice::TextOut(int x, int y, const std::string& text, ETextAlign align) {
    const QString s = QStringFrom1252(text);
    const QFontMetrics metrics(m_painter.font(), &m_printer);
    // x is the right edge for RightTop: at x 1000 a text 300 wide starts at 700. y is the top of
    // the text, but drawText expects the baseline, hence the ascent.
    const int left = align == ETextAlign::RightTop ? x - metrics.horizontalAdvance(s) : x;
    m_painter.drawText(left, y + metrics.ascent(), s);
}

void CQtPrintDevice::Line(int x0, int y0, int x1, int y1) {
    m_painter.drawLine(x0, y0, x1, y1);
}

bool CQtPrintDevice::StretchDib(int x, int y, int width, int height, const CDibPicture& picture) {
    if (picture.Empty()) {
        return false;
    }
    // The DIB's rows are bottom-up BGR: as an image of BGR888 rows it is
    // upside down.
    const QImage rows(picture.Bits.data(), picture.Width, picture.Height,
                      static_cast<qsizetype>(picture.Stride()), QImage::Format_BGR888);
    // rows only refers to the picture's bytes; the mirrored image is a copy of its own.
    m_painter.drawImage(QRect(x, y, width, height), rows.mirrored(false, true));
    return true;
}

bool PrintViewOn(CGrfView& view, QPrinter& printer, bool preview) {
    CPrintInfo info;
    info.Preview = preview;
    view.OnPreparePrinting(info);
    QPainter painter;
    if (!painter.begin(&printer)) {
        return false;
    }
    CQtPrintDevice dc(painter, printer);
    // The drawing area is known only once the painter is active, and is set before the view's
    // begin and print steps get info.
    info.DrawRight = dc.HorzRes();
    info.DrawBottom = dc.VertRes();
    view.OnBeginPrinting(dc, info);
    view.OnPrint(dc, info);
    const bool ok = painter.end();
    // A preview prints repeatedly; its end is signalled once, when ClosePreview calls
    // OnEndPrintPreview.
    if (!preview) {
        view.OnEndPrinting();
    }
    return ok;
}

bool PrintViewToPdf(CGrfView& view, const QString& path, std::string* error) {
    const std::string target = QFile::encodeName(path).toStdString();
    CAtomicFile file(target);
    bool ok = file.Open();
    if (ok) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QFile::decodeName(file.TempPath().c_str()));
        printer.setDocName(QStringFrom1252(view.OutTitle()));
        // An empty temporary file counts as failure, so Commit is not reached.
        ok = PrintViewOn(view, printer) && QFile(QFile::decodeName(file.TempPath().c_str())).size() > 0;
        ok = ok && file.Commit();
    }
    if (!ok && error != nullptr) {
        *error = FileNotWrittenMessage(QStringTo1252(path));
    }
    return ok;
}
