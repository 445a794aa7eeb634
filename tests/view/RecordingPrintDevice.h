/*
 * Lets a test run printing code without a printer: the code draws through IPrintDevice, and the
 * test then reads the public fields. Texts and lines pile up in call order, while each StretchDib
 * call overwrites the last picture and its rectangle and raises Pictures.
 */
#pragma once
// A printed page that records what is put on it: texts with their places,
// lines, and the picture with its target rectangle.
#include "view/OutputServices.h"

#include <string>
#include <vector>

class CRecordingPrintDevice : public IPrintDevice {
public:
    CRecordingPrintDevice(int horzRes, int vertRes) : m_h(horzRes), m_v(vertRes) {}
    struct TextItem {
        int X, Y;
        std::string Text;
        ETextAlign Align;
    };
    struct LineItem {
        int X0, Y0, X1, Y1;
    };
    int HorzRes() const override { return m_h; }
    int VertRes() const override { return m_v; }
    bool CanStretchDib() const override { return StretchDib_; }
    bool CanStretchBlt() const override { return StretchBlt_; }
    int TextHeight() const override { return TextHeight_; }
    void TextOut(int x, int y, const std::string& text, ETextAlign align) override {
        Texts.push_back({x, y, text, align});
    }
    void Line(int x0, int y0, int x1, int y1) override { Lines.push_back({x0, y0, x1, y1}); }
    bool StretchDib(int x, int y, int width, int height, const CDibPicture& picture) override {
        TargetX = x;
        TargetY = y;
        TargetW = width;
        TargetH = height;
        Picture = picture;
        ++Pictures;
        return true;
    }

    // CanStretchDib, CanStretchBlt and TextHeight return these three as they stand, so set them
    // before the code under test asks. StretchDib does not consult StretchDib_: it records and
    // returns true even when that is false.
    bool StretchDib_ = true;
    bool StretchBlt_ = true;
    int TextHeight_ = 50;
    std::vector<TextItem> Texts;
    std::vector<LineItem> Lines;
    int TargetX = 0, TargetY = 0, TargetW = 0, TargetH = 0, Pictures = 0;
    CDibPicture Picture;

private:
    int m_h;
    int m_v;
};
