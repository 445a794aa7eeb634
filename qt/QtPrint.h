#pragma once
// Printing a view through Qt's print support: a page of a QPrinter as the
// view's print device, the print job (prepare, begin, print, end) and
// printing into a PDF file without any printer.
#include "view/OutputServices.h"

#include <QString>

#include <string>

class CGrfView;
class QPainter;
class QPrinter;

// A page of a printer (or a preview's printer) seen through a painter.
class CQtPrintDevice : public IPrintDevice {
public:
    CQtPrintDevice(QPainter& painter, QPrinter& printer);
    int HorzRes() const override;
    int VertRes() const override;
    bool CanStretchDib() const override { return true; }
    bool CanStretchBlt() const override { return true; }
    int TextHeight() const override;
    void TextOut(int x, int y, const std::string& text, ETextAlign align) override;
    void Line(int x0, int y0, int x1, int y1) override;
    bool StretchDib(int x, int y, int width, int height, const CDibPicture& picture) override;

private:
    QPainter& m_painter;
    QPrinter& m_printer;
};

// One print job of the view on the printer: OnPreparePrinting,
// OnBeginPrinting, OnPrint and OnEndPrinting. preview: the page goes to a
// print preview. False when the printer cannot be painted on.
bool PrintViewOn(CGrfView& view, QPrinter& printer, bool preview = false);

// Prints the view into a PDF file (through a temporary file renamed over the
// target when complete). error: German, naming the file.
bool PrintViewToPdf(CGrfView& view, const QString& path, std::string* error = nullptr);
