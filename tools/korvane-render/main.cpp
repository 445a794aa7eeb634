#include "tools/korvane-render/RenderTool.h"
#include <clocale>

#include <iostream>

int main(int argc, char** argv) {
    // Labels follow the user's number format, as in the window.
    std::setlocale(LC_ALL, "");
    std::vector<std::string> args(argv + 1, argv + argc);
    return RenderMain(args, std::cout, std::cerr);
}
