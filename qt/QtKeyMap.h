#pragma once
// Qt key events as the view's Windows-style OnKeyDown(char, repeat, keyData)
// expects them: the virtual-key code and the key-data flags (scan code of the
// PC keyboard in bits 0..7, extended key 0x100, key already down 0x4000).
//
// The translation reads Qt::Key and Qt::KeypadModifier only, never the X
// keycode, so it is the same on every platform Qt runs on. Keypad keys keep
// their own scan codes with and without Num Lock (keypad 4 is 0x4B, not
// extended; cursor left is 0x4B, extended). Letter keys carry the scan codes
// of their US-layout positions.
#include "base/WinTypes.h"

#include <Qt>

struct CWinKey {
    UINT VirtualKey = 0; // VK_*; letters and digits as their upper-case character
    UINT KeyData = 0;    // scan code | KF_EXTENDED | KF_REPEAT
};

// False for keys the view has no use for (they are left to the parent).
bool TranslateQtKey(int qtKey, Qt::KeyboardModifiers modifiers, bool autoRepeat, CWinKey& out);
