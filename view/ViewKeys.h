#pragma once
// Mouse-button flags, virtual-key codes and key-data bits of the view's
// Windows-style handlers (values as the Windows ones).
#include "base/WinTypes.h"

// Key flags of the mouse handlers (wParam of the mouse messages).
constexpr UINT MK_LBUTTON = 0x0001;
constexpr UINT MK_RBUTTON = 0x0002;
constexpr UINT MK_SHIFT = 0x0004;
constexpr UINT MK_CONTROL = 0x0008;
constexpr UINT MK_MBUTTON = 0x0010;

// Virtual-key codes that the view reads.
constexpr UINT VK_ESCAPE = 0x1B;
constexpr UINT VK_PRIOR = 0x21; // page up
constexpr UINT VK_NEXT = 0x22;  // page down
constexpr UINT VK_LEFT = 0x25;
constexpr UINT VK_UP = 0x26;
constexpr UINT VK_RIGHT = 0x27;
constexpr UINT VK_DOWN = 0x28;
constexpr UINT VK_NUMPAD2 = 0x62;
constexpr UINT VK_NUMPAD4 = 0x64;
constexpr UINT VK_NUMPAD6 = 0x66;
constexpr UINT VK_NUMPAD8 = 0x68;
constexpr UINT VK_ADD = 0x6B;
constexpr UINT VK_SUBTRACT = 0x6D;

// Key-data flags of OnKeyDown (bits 16.. of lParam, shifted down by 16 as
// the handler receives them): scan code in bits 0..7, extended key 0x100,
// key was down before 0x4000.
constexpr UINT KF_EXTENDED = 0x0100;
constexpr UINT KF_REPEAT = 0x4000;

// Scan codes of the navigation keys.
constexpr UINT SC_LEFT = 0x4B;     // cursor left (extended) / keypad 4
constexpr UINT SC_UP = 0x48;       // cursor up (extended) / keypad 8
constexpr UINT SC_RIGHT = 0x4D;    // cursor right (extended) / keypad 6
constexpr UINT SC_DOWN = 0x50;     // cursor down (extended) / keypad 2
constexpr UINT SC_PAGEUP = 0x49;   // extended
constexpr UINT SC_PAGEDOWN = 0x51; // extended
constexpr UINT SC_ADD = 0x4E;      // keypad +
constexpr UINT SC_SUBTRACT = 0x4A; // keypad -
// The main keyboard's keys of + (with = on the same key) and -: laptops have no keypad.
constexpr UINT SC_OEM_PLUS = 0x0D;
constexpr UINT SC_OEM_MINUS = 0x0C;
constexpr UINT SC_ESCAPE = 0x01;

// The window message that carries a progress percentage in its first
// parameter (the framework's first user message 0x0400 plus 707).
constexpr UINT WM_PROCESS_INIT = 0x06C3;
