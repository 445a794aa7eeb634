#include <clocale>
#include <iostream>

#include "tools/kvgl/KvglTool.h"

int main(int argc, char** argv) {
    // Lengths in the listing follow the user's number format; the JSON dump
    // does not depend on it.
    std::setlocale(LC_ALL, "");
    std::vector<std::string> args(argv + 1, argv + argc);
    return KvglMain(args, std::cout, std::cerr);
}
