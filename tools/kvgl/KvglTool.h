#pragma once
// The kvgl command-line tool as a function, so that tests run it in-process.
#include <ostream>
#include <string>
#include <vector>

// Exit codes of the tool.
enum EKvglExit {
    kKvglOk = 0,
    kKvglProblems = 1,   // check: the file is incomplete or inconsistent
    kKvglUsage = 2,      // wrong command line
    kKvglCannotOpen = 3, // missing, unreadable or a folder
    kKvglForeign = 4,    // not a model file (too short, foreign key, no storeys)
    kKvglWriteError = 5, // samples: a file could not be written
    kKvglNoMemory = 6,   // the memory ran out while reading (main catches std::bad_alloc)
    kKvglFailed = 7,     // any other exception reached main
};

// args without the program name. Output is UTF-8.
int KvglMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
