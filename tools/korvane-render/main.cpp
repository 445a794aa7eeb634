#include "tools/korvane-render/RenderTool.h"

#include <iostream>

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return RenderMain(args, std::cout, std::cerr);
}
