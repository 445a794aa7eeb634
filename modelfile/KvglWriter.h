#pragma once
// Writing the model file: the whole model, and the encoders of the elements
// that carry their own counts (polygon, string, integer list), which the
// element helpers of CFileIOService write on their own as well. The layout is
// in modelfile/README.md, the shared sizes in KvglLayout.h. Used only inside
// modelfile/.
#include <cstdint>
#include <string>
#include <vector>

#include "geometry/GLPoly3D.h"
#include "model/GLDrawData.h"
#include "modelfile/ByteStream.h"
#include "modelfile/FileReport.h"

namespace kvgl {

// Each returns false for an empty element, after writing its count 0.
bool PutPoly(CByteWriter& w, const CGLPoly3D& poly);
bool PutString(CByteWriter& w, const std::string& s);
template <class T> bool PutList(CByteWriter& w, const std::vector<T>& list) {
    w.I32(static_cast<std::int32_t>(list.size()));
    for (T v : list)
        w.U32(static_cast<std::uint32_t>(v));
    return !list.empty();
}

// Checks the model, writes it and finishes the writer; the report is reset
// first. The result is that of CFileIOService::Write.
long WriteModel(CByteWriter& w, const CGLDrawDataEx& model, CKvglReport& report);

} // namespace kvgl
