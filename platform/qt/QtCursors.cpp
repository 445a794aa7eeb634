/*
 * Turns cursor ids into Qt cursors from a fixed table of compiled-in images and their hot spots.
 * ViewCursor builds each cursor on first request and keeps it in a map without a lock, so calls
 * belong on the GUI thread.
 */
#include "platform/qt/QtCursors.h"

#include "view/WindowServices.h"

#include <QPixmap>

#include <map>

namespace {
struct CursorImage {
    const char* Resource;
    int HotX;
    int HotY;
};

// Hot spots: the crosshair's centre and the magnifier's ring centre.
const std::map<UINT, CursorImage>& Images() {
    static const std::map<UINT, CursorImage> images = {
        {kCursorDragDark, {":/cursors/cursor_134.png", 15, 15}},
        {kCursorDragLight, {":/cursors/cursor_135.png", 15, 15}},
        {kCursorZoomLight, {":/cursors/cursor_2802.png", 12, 12}},
        {kCursorZoomDark, {":/cursors/cursor_2803.png", 12, 12}},
    };
    return images;
}
} // namespace

bool HasViewCursorImage(UINT cursorId) {
    const auto it = Images().find(cursorId);
    // Loads the image on each call, so a table entry whose resource is missing also gives false.
    return it != Images().end() && !QPixmap(QString::fromLatin1(it->second.Resource)).isNull();
}

QCursor ViewCursor(UINT cursorId) {
    static std::map<UINT, QCursor> loaded;
    const auto done = loaded.find(cursorId);
    if (done != loaded.end()) {
        return done->second;
    }
    QCursor cursor(Qt::ArrowCursor);
    const auto it = Images().find(cursorId);
    if (it != Images().end()) {
        const QPixmap pixmap(QString::fromLatin1(it->second.Resource));
        if (!pixmap.isNull()) {
            cursor = QCursor(pixmap, it->second.HotX, it->second.HotY);
        }
    }
    // The arrow fallback is kept as well, so an id without an image is looked up only once.
    loaded.emplace(cursorId, cursor);
    return cursor;
}
