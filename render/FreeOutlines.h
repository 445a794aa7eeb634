#pragma once
// The free cross-section outlines the painters hand to the profile generator:
// those of the current entry, or none outside a host call. Not part of the
// public interface.
#include "entry/DIDidiVOEntry.h"
#include "member/CrossPoly.h"

inline const CCrossPolyList* CurrentFreeOutlines() {
    const CDIDidiVOEntry* entry = GetCurrentEntry();
    return entry != nullptr ? &entry->EntryDataEx().VecCrossPolys() : nullptr;
}
