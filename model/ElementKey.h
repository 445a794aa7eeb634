#pragma once
// The 32-bit element key, shared by the hide lists, the free lists, the
// selection list and the pick names:
//
//   bits 24..31  storey number + 50
//   bits 16..23  kind (hide lists: type code)
//   bits  0..15  element number
//
// Only storeys -50..205 and element numbers 0..65535 survive the packing.
// Pack keeps the low bits of whatever it is given (a storey outside the range
// wraps, a number loses its high bits), as the painters and pick names do;
// PackChecked refuses such values, so that a hide edit cannot hit the entry
// of another element that shares the bits (storey 206 would be storey -50,
// element 65537 element 1). The model's hide edits then return false and
// leave the lists as they were; hiding the whole storey still works when the
// storey is in range.
#include "base/WinTypes.h"

namespace ElementKey {

// Type codes of the six hide lists.
constexpr BYTE kHidePier = 2;
constexpr BYTE kHideColumn = 3;
constexpr BYTE kHideBeam = 4;
constexpr BYTE kHideFloor = 5;
constexpr BYTE kHideJoint = 6;
constexpr BYTE kHideParapet = 9;

// Kinds of the selection keys and pick names (and of the free lists).
constexpr BYTE kKindPier = 1;
constexpr BYTE kKindColumn = 3;
constexpr BYTE kKindJoint = 6;
constexpr BYTE kKindWindStripe = 8;
// Kinds of the element pick only: beams and parapets as their hide-list
// type codes; slabs and the foundation, which have no hide list, their own.
constexpr BYTE kKindBeam = 4;
constexpr BYTE kKindParapet = 9;
constexpr BYTE kKindSlab = 10;
constexpr BYTE kKindFoundation = 11;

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

// The key of (storey, kind, number), keeping the low bits of each part.
// Unsigned arithmetic: a storey outside the range wraps instead of overflowing.
constexpr DWORD Pack(int storey, DWORD kind, DWORD number) {
    return ((static_cast<DWORD>(storey) + static_cast<DWORD>(kStoreyOffset)) << 24) | ((kind & 0xFFU) << 16) |
           (number & kMaxNumber);
}

// As Pack; false (and key untouched) when the storey or the number does not fit.
constexpr bool PackChecked(int storey, BYTE kind, DWORD number, DWORD& key) {
    if (!StoreyFits(storey) || !NumberFits(number)) {
        return false;
    }
    key = Pack(storey, kind, number);
    return true;
}

constexpr int Storey(DWORD key) {
    return static_cast<int>(key >> 24) - kStoreyOffset;
}
constexpr BYTE Kind(DWORD key) {
    return static_cast<BYTE>((key >> 16) & 0xFFU);
}
constexpr DWORD Number(DWORD key) {
    return key & kMaxNumber;
}

// Hide-list entries match on storey and number only; the kind is not compared.
constexpr bool Matches(DWORD key, int storey, DWORD number) {
    return Storey(key) == storey && Number(key) == number;
}
constexpr bool MatchesStorey(DWORD key, int storey) {
    return Storey(key) == storey;
}

} // namespace ElementKey
