#pragma once
// Writing a .kvgl file for the desktop program: all or nothing. The bytes go
// to a temporary file in the target's folder, are flushed to the disk and
// renamed over the target; a failed or interrupted write leaves the old file
// as it was.
#include "model/GLDrawData.h"

#include <string>

// False when nothing was written; message then says why in German
// (Windows-1252), naming the file as shownName (empty: the path's bytes).
bool SaveModelFile(const std::string& path, const CGLDrawDataEx& model, std::string& message,
                   const std::string& shownName = {});
