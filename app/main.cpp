// korvane: the desktop viewer. "korvane [/CFG DIR] [/B] [FILE]" opens the
// model file (or exchange file) named on the command line; "korvane --help"
// says more. The program itself is CKorvaneApp.
#include "app/KorvaneApp.h"

#include <cstdio>
#include <exception>
#include <new>

int main(int argc, char* argv[]) {
    // Opening a file catches what its reading throws; anything else that
    // reaches this far ends the program with a word instead of an abort.
    try {
        return CKorvaneApp::Main(argc, argv);
    } catch (const std::bad_alloc&) {
        std::fputs("korvane: Der Speicher reicht nicht mehr; das Programm wird beendet.\n", stderr);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "korvane: Unerwarteter Fehler (%s); das Programm wird beendet.\n", e.what());
    }
    return 1;
}
