#pragma once
// korvane-render as a function, so tests run it in-process: a model file
// (.kvgl) or an exchange file (member) drawn by the view in a standard view
// into a PNG or BMP file, without any display.
#include <ostream>
#include <string>
#include <vector>

enum ERenderExit {
    kRenderOk = 0,
    kRenderUsage = 2,      // wrong command line
    kRenderCannotOpen = 3, // missing, unreadable or a folder
    kRenderForeign = 4,    // neither a model file nor an exchange file with member data
    kRenderWriteError = 5, // the picture could not be written
    kRenderNoContext = 6,  // no headless GL context
    kRenderDamaged = 7,    // the picture of a damaged or incomplete model file was written
    kRenderNoMemory = 8,   // the memory ran out (main catches std::bad_alloc)
    kRenderFailed = 9,     // any other exception reached main
};

// The largest width and height of a picture (--size).
constexpr int kRenderMaxSide = 8192;

// args without the program name; messages (UTF-8) go to err.
int RenderMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
