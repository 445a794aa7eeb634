/*
 * Translates a Qt key press into the virtual key and key data of a Windows key message.
 * TranslateQtKey searches the keypad table first if the keypad modifier is set, then the main
 * table, and computes digits and letters last from their scan code arrays. The tables are
 * constant, so calls share no changing state.
 */
#include "qt/QtKeyMap.h"

#include "view/ViewKeys.h"

#include <array>

namespace {
// One key: the Qt code to search for, and the virtual key, scan code and extended flag it yields.
// The flag separates keys that share a scan code, such as the grey and the keypad arrows.
struct KeyRow {
    int QtKey;
    UINT Vk;
    UINT Scan;
    bool Extended;
};

// Keys of the keypad, reached with Qt::KeypadModifier. Num Lock on gives the
// digits, off the navigation keys; both share the scan code of the key.
constexpr std::array kKeypad = {
    KeyRow{Qt::Key_0, 0x60, 0x52, false},
    KeyRow{Qt::Key_Insert, 0x2D, 0x52, false},
    KeyRow{Qt::Key_1, 0x61, 0x4F, false},
    KeyRow{Qt::Key_End, 0x23, 0x4F, false},
    KeyRow{Qt::Key_2, 0x62, 0x50, false},
    KeyRow{Qt::Key_Down, VK_DOWN, 0x50, false},
    KeyRow{Qt::Key_3, 0x63, 0x51, false},
    KeyRow{Qt::Key_PageDown, VK_NEXT, 0x51, false},
    KeyRow{Qt::Key_4, 0x64, 0x4B, false},
    KeyRow{Qt::Key_Left, VK_LEFT, 0x4B, false},
    KeyRow{Qt::Key_5, 0x65, 0x4C, false},
    KeyRow{Qt::Key_Clear, 0x0C, 0x4C, false},
    KeyRow{Qt::Key_6, 0x66, 0x4D, false},
    KeyRow{Qt::Key_Right, VK_RIGHT, 0x4D, false},
    KeyRow{Qt::Key_7, 0x67, 0x47, false},
    KeyRow{Qt::Key_Home, 0x24, 0x47, false},
    KeyRow{Qt::Key_8, 0x68, 0x48, false},
    KeyRow{Qt::Key_Up, VK_UP, 0x48, false},
    KeyRow{Qt::Key_9, 0x69, 0x49, false},
    KeyRow{Qt::Key_PageUp, VK_PRIOR, 0x49, false},
    KeyRow{Qt::Key_Period, 0x6E, 0x53, false},
    KeyRow{Qt::Key_Comma, 0x6E, 0x53, false},
    KeyRow{Qt::Key_Delete, 0x2E, 0x53, false},
    KeyRow{Qt::Key_Plus, VK_ADD, 0x4E, false},
    KeyRow{Qt::Key_Minus, VK_SUBTRACT, 0x4A, false},
    KeyRow{Qt::Key_Asterisk, 0x6A, 0x37, false},
    KeyRow{Qt::Key_Slash, 0x6F, 0x35, true},
    KeyRow{Qt::Key_Enter, 0x0D, 0x1C, true},
};

// Every other key: the grey navigation block is extended.
constexpr std::array kMain = {
    KeyRow{Qt::Key_Escape, VK_ESCAPE, 0x01, false}, KeyRow{Qt::Key_Backspace, 0x08, 0x0E, false},
    KeyRow{Qt::Key_Tab, 0x09, 0x0F, false},         KeyRow{Qt::Key_Return, 0x0D, 0x1C, false},
    KeyRow{Qt::Key_Enter, 0x0D, 0x1C, true},        KeyRow{Qt::Key_Space, 0x20, 0x39, false},
    KeyRow{Qt::Key_Shift, 0x10, 0x2A, false},       KeyRow{Qt::Key_Control, 0x11, 0x1D, false},
    KeyRow{Qt::Key_Left, VK_LEFT, 0x4B, true},      KeyRow{Qt::Key_Up, VK_UP, 0x48, true},
    KeyRow{Qt::Key_Right, VK_RIGHT, 0x4D, true},    KeyRow{Qt::Key_Down, VK_DOWN, 0x50, true},
    KeyRow{Qt::Key_PageUp, VK_PRIOR, 0x49, true},   KeyRow{Qt::Key_PageDown, VK_NEXT, 0x51, true},
    KeyRow{Qt::Key_Home, 0x24, 0x47, true},         KeyRow{Qt::Key_End, 0x23, 0x4F, true},
    KeyRow{Qt::Key_Insert, 0x2D, 0x52, true},       KeyRow{Qt::Key_Delete, 0x2E, 0x53, true},
    KeyRow{Qt::Key_Minus, 0xBD, 0x0C, false},       KeyRow{Qt::Key_Plus, 0xBB, 0x0D, false},
    KeyRow{Qt::Key_Equal, 0xBB, 0x0D, false},       KeyRow{Qt::Key_Comma, 0xBC, 0x33, false},
    KeyRow{Qt::Key_Period, 0xBE, 0x34, false},      KeyRow{Qt::Key_F1, 0x70, 0x3B, false},
    KeyRow{Qt::Key_F2, 0x71, 0x3C, false},          KeyRow{Qt::Key_F3, 0x72, 0x3D, false},
    KeyRow{Qt::Key_F4, 0x73, 0x3E, false},          KeyRow{Qt::Key_F5, 0x74, 0x3F, false},
    KeyRow{Qt::Key_F6, 0x75, 0x40, false},          KeyRow{Qt::Key_F7, 0x76, 0x41, false},
    KeyRow{Qt::Key_F8, 0x77, 0x42, false},          KeyRow{Qt::Key_F9, 0x78, 0x43, false},
    KeyRow{Qt::Key_F10, 0x79, 0x44, false},         KeyRow{Qt::Key_F11, 0x7A, 0x57, false},
    KeyRow{Qt::Key_F12, 0x7B, 0x58, false},
};

// Scan codes of the main block in US-layout order.
constexpr std::array<UINT, 10> kDigitScan = {0x0B, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A};
// Indexed by letter from A to Z, not by position on the keyboard: C is index 2 and gives 0x2E.
constexpr std::array<UINT, 26> kLetterScan = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                              0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                              0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};

// The first matching row wins, so a Qt key should stand only once in a table. The pointer refers
// into the table, which must outlive it.
template <class Table> const KeyRow* Find(const Table& table, int key) {
    for (const KeyRow& row : table) {
        if (row.QtKey == key) {
            return &row;
        }
    }
    return nullptr;
}
} // namespace

// Returns false for a key that none of the tables or ranges cover and then leaves out unchanged.
bool TranslateQtKey(int qtKey, Qt::KeyboardModifiers modifiers, bool autoRepeat, CWinKey& out) {
    const KeyRow* row = nullptr;
    // Holds a computed digit or letter row; declared out here because row still points to it when
    // out is filled.
    KeyRow made{};
    if (modifiers.testFlag(Qt::KeypadModifier)) {
        row = Find(kKeypad, qtKey);
    }
    // Also reached by keypad keys that the keypad table does not list, such as Key_Equal, which
    // then count as main keys.
    if (row == nullptr) {
        row = Find(kMain, qtKey);
    }
    // Qt::Key_3 gives index 3, virtual key '3' (0x33) and scan code 0x04; Key_0 takes the first
    // entry, 0x0B.
    if (row == nullptr && qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) {
        const int i = qtKey - Qt::Key_0;
        made = {qtKey, static_cast<UINT>('0' + i), kDigitScan[static_cast<std::size_t>(i)], false};
        row = &made;
    }
    if (row == nullptr && qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) {
        const int i = qtKey - Qt::Key_A;
        made = {qtKey, static_cast<UINT>('A' + i), kLetterScan[static_cast<std::size_t>(i)], false};
        row = &made;
    }
    if (row == nullptr) {
        return false;
    }
    out.VirtualKey = row->Vk;
    // The scan code fills the low byte and the flags lie above it. With the Windows values of the
    // flags, a repeated grey Left key gives 0x4B | 0x100 | 0x4000 = 0x414B.
    out.KeyData = row->Scan | (row->Extended ? KF_EXTENDED : 0u) | (autoRepeat ? KF_REPEAT : 0u);
    return true;
}
