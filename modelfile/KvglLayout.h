#pragma once
// What the writer and the reader of the model file must agree on: the format
// constants and the fixed size of every record (field by field in
// modelfile/README.md). The file has no section markers, so a size that
// differs between the two shifts everything after it; keeping them here once
// is what stops that. Code outside modelfile/ uses CFileIOService and the
// constants it repeats.
#include <cstddef>
#include <cstdint>
#include <string>

#include "model/GLColumnData.h"

namespace kvgl {

inline constexpr std::uint32_t kVersion = 20121211;
// Files before this version have no opening lists in their thickness regions.
inline constexpr std::uint32_t kVersionOpenings = 20121211;
inline constexpr std::uint32_t kKey = 0xF0E0D0C0;
// Marks a non-load-bearing parapet in the stored number (decimal 80000000).
inline constexpr std::uint32_t kParapetMask = 0x04C4B400;

inline constexpr std::size_t kHeaderSize = 72;
inline constexpr std::size_t kPointSize = 24;

// Fixed record sizes of the sections (the smallest each element can take).
inline constexpr std::size_t kStoreySize = 32;
inline constexpr std::size_t kWallSize = 20;
inline constexpr std::size_t kColumnSize = 80;
inline constexpr std::size_t kColumnBlockSize = 72;
// The section values of a column that the file keeps (P0..P7).
inline constexpr int kColumnCrossValues = CGLColumnData::kStoredCrossValues;
inline constexpr std::size_t kBeamSize = 56;
inline constexpr std::size_t kSlabSize = 12;
inline constexpr std::size_t kThickSize = 12;
inline constexpr std::size_t kRegionSize = 32;
inline constexpr std::size_t kSupportSize = 144;
inline constexpr std::size_t kHorLoadSize = 160;
inline constexpr std::size_t kCentreSize = 80;
inline constexpr std::size_t kDependencySize = 12;
inline constexpr std::size_t kJointSize = 56;
inline constexpr std::size_t kWindPressureSize = 80;
inline constexpr std::size_t kWindLevelSize = 24;
inline constexpr std::size_t kWindStripeSize = 72;

// Reading a file of n bytes takes at most kReadMemoryFactor * n +
// kReadMemoryReserve bytes of memory for the model it builds: the reader
// charges every block it allocates against that budget and refuses a count
// whose elements would pass it, before allocating. A real model takes less
// than 1.6 times its file size; only counts of empty elements (a wall without
// outlines, an outline without points) cost more memory than file bytes.
inline constexpr std::size_t kReadMemoryFactor = 2;
inline constexpr std::size_t kReadMemoryReserve = std::size_t{64} << 20;

// A number in a report text.
inline std::string Num(long long v) {
    return std::to_string(v);
}

} // namespace kvgl
