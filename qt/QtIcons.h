#pragma once
// The icons of menu items and tool-bar buttons, by resource or command id
// (resources/icons/icon_<id>.xpm, compiled in). A null icon where there is
// no image of that id.
#include "base/WinTypes.h"

#include <QIcon>

QIcon ViewIcon(UINT id);
