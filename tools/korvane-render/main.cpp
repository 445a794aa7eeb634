#include "tools/korvane-render/RenderTool.h"
#include <clocale>

#include <exception>
#include <iostream>
#include <new>

int main(int argc, char** argv) {
    // Labels follow the user's number format, as in the window.
    std::setlocale(LC_ALL, "");
    // The reader keeps within its memory bound, but the machine may have
    // less: no exception ends the tool without a word.
    try {
        std::vector<std::string> args(argv + 1, argv + argc);
        return RenderMain(args, std::cout, std::cerr);
    } catch (const std::bad_alloc&) {
        std::cerr << "korvane-render: Der Speicher reicht nicht: die Datei ist zu groß, um sie zu lesen und "
                     "zu zeichnen.\n";
        return kRenderNoMemory;
    } catch (const std::exception& e) {
        std::cerr << "korvane-render: Die Datei ließ sich nicht lesen oder zeichnen (" << e.what() << ").\n";
        return kRenderFailed;
    }
}
