#include <iostream>

#include "tools/kvgl/KvglTool.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return KvglMain(args, std::cout, std::cerr);
}
