#pragma once
// The view's cursors by resource id (kCursor* of view/WindowServices.h).
#include "base/WinTypes.h"

#include <QCursor>

// The cursor for the id; unknown ids and kCursorArrow give the arrow. The
// images are loaded once and kept.
QCursor ViewCursor(UINT cursorId);
// False when the id has no image of its own (the arrow is used).
bool HasViewCursorImage(UINT cursorId);
