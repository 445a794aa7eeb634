/*
 * Builds Qt cursors from the image file and hot spot that FindViewCursorImage gives for an id.
 * Both functions load through CursorPixmap, so they agree on which images exist.
 */
#include "qt/QtCursors.h"

#include "view/ViewCursors.h"

#include <QPixmap>

#include <map>

namespace {
// The image compiled in from resources/ under the same relative name.
QPixmap CursorPixmap(const CViewCursorImage& image) {
    return QPixmap(QStringLiteral(":/") + QString::fromLatin1(image.File));
}
} // namespace

bool HasViewCursorImage(UINT cursorId) {
    const CViewCursorImage* image = FindViewCursorImage(cursorId);
    return image != nullptr && !CursorPixmap(*image).isNull();
}

QCursor ViewCursor(UINT cursorId) {
    static std::map<UINT, QCursor> loaded;
    const auto done = loaded.find(cursorId);
    if (done != loaded.end()) {
        return done->second;
    }
    QCursor cursor(Qt::ArrowCursor);
    if (const CViewCursorImage* image = FindViewCursorImage(cursorId)) {
        const QPixmap pixmap = CursorPixmap(*image);
        if (!pixmap.isNull()) {
            cursor = QCursor(pixmap, image->HotX, image->HotY);
        }
    }
    // Stores the arrow fallback too; an image that failed to load is not tried again.
    loaded.emplace(cursorId, cursor);
    return cursor;
}
