#pragma once
// Packing of the 32-bit hide-list entries and element keys:
//
//   bits 24..31  storey number + 50
//   bits 16..23  element type code
//   bits  0..15  element number
//
// Only storeys -50..205 and element numbers 0..65535 fit. Packing anything else
// would silently give the entry of a different element (storey 206 wraps to
// storey -50, element 65537 to element 1), so MakeHideEntry refuses such
// values and the model's hide edits then return false and leave the lists as
// they were. An element outside the range therefore cannot be hidden one by
// one; hiding its whole storey still works when the storey is in range.
#include "base/WinTypes.h"

namespace HideList {

// Type codes of the six hide lists.
constexpr BYTE kTypePier = 2;
constexpr BYTE kTypeColumn = 3;
constexpr BYTE kTypeBeam = 4;
constexpr BYTE kTypeFloor = 5;
constexpr BYTE kTypeJoint = 6;
constexpr BYTE kTypeParapet = 9;

constexpr int kStoreyOffset = 50;
constexpr int kMinStorey = -50;
constexpr int kMaxStorey = 205;
constexpr DWORD kMaxNumber = 0xFFFF;

constexpr bool StoreyFits(int storey) {
    return storey >= kMinStorey && storey <= kMaxStorey;
}
constexpr bool NumberFits(DWORD number) {
    return number <= kMaxNumber;
}

// The entry for (storey, type, number); false (and entry untouched) when the
// storey or the number does not fit the layout.
constexpr bool MakeHideEntry(int storey, BYTE type, DWORD number, DWORD& entry) {
    if (!StoreyFits(storey) || !NumberFits(number)) {
        return false;
    }
    entry = (static_cast<DWORD>(storey + kStoreyOffset) << 24) | (static_cast<DWORD>(type) << 16) | number;
    return true;
}

constexpr int EntryStorey(DWORD entry) {
    return static_cast<int>(entry >> 24) - kStoreyOffset;
}
constexpr BYTE EntryType(DWORD entry) {
    return static_cast<BYTE>((entry >> 16) & 0xFF);
}
constexpr DWORD EntryNumber(DWORD entry) {
    return entry & 0xFFFF;
}

// Entries match on storey and number only; the type code is not compared.
constexpr bool EntryMatches(DWORD entry, int storey, DWORD number) {
    return EntryStorey(entry) == storey && EntryNumber(entry) == number;
}
constexpr bool EntryMatchesStorey(DWORD entry, int storey) {
    return EntryStorey(entry) == storey;
}

} // namespace HideList
