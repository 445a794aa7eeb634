#pragma once
// CGrfViewTools: rubber-band input state in window pixels and the small
// helpers of the view (edge direction, key codes, zoom-rectangle fitting,
// progress bar, centre cross).
#include "geometry/GLPoint3D.h"
#include "geometry/GLRect3D.h"
#include "base/WinTypes.h"
#include "view/OutputServices.h"
#include "view/WindowServices.h"

#include <vector>

struct COrthographicUnit;
struct CGLSelecting;

class CGrfViewTools {
public:
    CGrfViewTools() = default;

    bool InputActive() const { return m_bInput != 0; }
    bool Dragging() const { return m_bDragging != 0; }
    void SetDragging(bool on) { m_bDragging = on ? 1 : 0; }
    CPoint StartPoint() const { return m_Start; }
    CPoint CurrentPoint() const { return m_Current; }
    void SetStartPoint(CPoint p) { m_Start = p; }
    void SetCurrentPoint(CPoint p) { m_Current = p; }

    // 0 left, 1 top, 2 right, 3 bottom: the triangle of the window (cut along
    // its diagonals) that holds the point.
    static int ChkDirection(CPoint point, int width, int height);
    // Navigation code 0..11 of the key-data flags, or -1.
    static int iOnKeysSrv(UINT keyData);
    // Fits the selection into the frame's aspect and composes the zoom factor.
    static int RectToRectAdjusting(const CGLRect3D& frame, CGLRect3D& sel, double& zoomFactor);
    // Maps the rubber band (start to point) into the orthographic frame.
    void OnMouseMoveOrthoGL(COrthographicUnit& ortho, CGLSelecting& selecting, CPoint point, int width,
                            int height);
    static bool AdjustPickByZoom(const CGLPoint3D& a, const CGLPoint3D& b, double factor, CGLPoint3D& p);

    void SetInputActiv(bool on);
    int InputProcedure(CPoint point);
    // The exported rubber-band tool drawing focus rectangles on the window.
    void OnLButtonDown(CPoint point);
    void OnRButtonDown() { m_bDragging = 0; }
    void OnMouseMove(IWindowServices* window, CPoint point);

    // The drawing operations of the progress bar and the centre cross.
    static std::vector<COverlayItem> InitProcessItems(int cx, int cy, unsigned long percent, COLORREF fill,
                                                      COLORREF frame, COLORREF bar);
    static std::vector<COverlayItem> MiddleCrossItems(int width, int height, COLORREF color);
    void DrawInitProcess(IWindowServices* window, int cx, int cy, unsigned long percent, COLORREF fill,
                         COLORREF frame, COLORREF bar) const;
    void DrawMiddleCross(IWindowServices* window, int width, int height, COLORREF color) const;

    // Printing (GrfView_Print.cpp). The header line of a page: the title at
    // (0, 25), the page number right-aligned 100 units before the right edge,
    // a rule below; the drawing rectangle's top moves below it. Returns the
    // distance from the page top to the picture (text height + 135).
    static int PrintPageHeader(IPrintDevice& dc, CPrintInfo& info, const std::string& title);
    // The text at (0, -20) relative to the drawing rectangle's top.
    static void PrintScaleString(IPrintDevice& dc, const CPrintInfo& info, const std::string& text);
    // The text at (10, 30) of the window, in the colour, over the picture.
    static void OutText(IWindowServices* window, const std::string& text, COLORREF color);

private:
    BYTE m_bInput = 0;
    BYTE m_bDragging = 0;
    CPoint m_Start;
    CPoint m_Current;
};
