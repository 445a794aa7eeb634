#include <clocale>
#include <exception>
#include <iostream>
#include <new>

#include "tools/kvgl/KvglTool.h"

int main(int argc, char** argv) {
    // Lengths in the listing follow the user's number format; the JSON dump
    // does not depend on it.
    std::setlocale(LC_ALL, "");
    // The reader keeps within its memory bound, but the machine may have
    // less: no exception ends the tool without a word.
    try {
        std::vector<std::string> args(argv + 1, argv + argc);
        return KvglMain(args, std::cout, std::cerr);
    } catch (const std::bad_alloc&) {
        std::cerr << "kvgl: Der Speicher reicht nicht: die Datei ist zu groß, um sie zu lesen.\n";
        return kKvglNoMemory;
    } catch (const std::exception& e) {
        std::cerr << "kvgl: Die Datei ließ sich nicht lesen (" << e.what() << ").\n";
        return kKvglFailed;
    }
}
