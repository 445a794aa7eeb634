#pragma once
// Reading a .kvgl file for the viewer, with the message the user is to see.
#include "model/GLDrawData.h"

#include <string>

enum class EModelLoad {
    Loaded,               // read completely
    LoadedIncomplete,     // read, but the file is damaged or cut short: shown as far as read
    IdentificationFailed, // the reader returned 0 or -1 (no model file, key unknown)
    CannotOpen,           // missing, a folder, not readable, or too large for the memory: nothing read
};

struct CModelLoadResult {
    EModelLoad Status = EModelLoad::CannotOpen;
    long ReaderResult = 0;    // what CFileIOService::Read returned
    std::string Message;      // Windows-1252; empty when there is nothing to tell
    unsigned MessageType = 0; // MB_* icon of the message
};

// Clears model and reads the file at path (bytes of the local file name) into
// it. Nothing else is changed; the caller decides what to do with the model.
// shownName is the file name as the messages show it (Windows-1252); empty:
// the path's bytes. Local file names are UTF-8, so a name with umlauts needs
// it to read right in a message.
CModelLoadResult LoadModelFile(const std::string& path, CGLDrawDataEx& model,
                               const std::string& shownName = {});
