#pragma once
// Reading the model file: the whole model from memory or from a stream, and
// the elements that carry their own counts (polygon, string, integer list),
// which the element helpers of CFileIOService read on their own as well.
// Every count is checked against the bytes that remain before anything is
// allocated or looped over (modelfile/README.md). Used only inside modelfile/.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "geometry/GLPoly3D.h"
#include "model/GLDrawData.h"
#include "modelfile/ByteStream.h"
#include "modelfile/FileReport.h"

namespace kvgl {

// Reads the model from r into model (cleared first) and fills the report,
// which the caller has reset. The result is that of CFileIOService::Read.
long ReadModel(CByteReader& r, CGLDrawDataEx& model, CKvglReport& report);

// From the stream's position to its end: a stream of known length through a
// read-ahead window of the given size, any other one (a pipe) read whole
// first. Resets the report; a stream error is reported.
long ReadModelFrom(std::FILE* stream, CGLDrawDataEx& model, CKvglReport& report, std::size_t window);

// One element straight from a stream (no bounds known). ReadPolyFrom appends
// the points; ReadStringFrom replaces the text; ReadWordsFrom appends the
// entries. Each returns false when the count cannot be read or is below 1, or
// when fewer entries came than it promised (those that came are kept).
bool ReadPolyFrom(std::FILE* stream, CGLPoly3D& poly);
bool ReadStringFrom(std::FILE* stream, std::string& text);
bool ReadWordsFrom(std::FILE* stream, std::vector<std::uint32_t>& words);

} // namespace kvgl
