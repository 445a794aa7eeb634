#pragma once
// The view's own cursor images (resources/cursors, 32 x 32 XPM) by resource
// id, with their hot spots. CGrfView::OnSetCursor chooses the id by the
// background brightness; the GUI layer turns the image into its cursor.
#include "base/WinTypes.h"
#include "view/WindowServices.h"

struct CViewCursorImage {
    UINT Id;
    const char* File; // relative to the project folder
    int HotX;
    int HotY;
};

inline constexpr CViewCursorImage kViewCursorImages[] = {
    {kCursorDragDark, "resources/cursors/cursor_134.xpm", 15, 15},
    {kCursorDragLight, "resources/cursors/cursor_135.xpm", 15, 15},
    {kCursorZoomLight, "resources/cursors/cursor_2802.xpm", 12, 12},
    {kCursorZoomDark, "resources/cursors/cursor_2803.xpm", 12, 12},
};

// The image of a cursor id, or null (the standard arrow has none).
inline const CViewCursorImage* FindViewCursorImage(UINT id) {
    for (const CViewCursorImage& c : kViewCursorImages) {
        if (c.Id == id) {
            return &c;
        }
    }
    return nullptr;
}
