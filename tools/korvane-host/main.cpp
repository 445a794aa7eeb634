// korvane-host [--program N] FILE: starts the viewer as a design program
// does. A model file (.kvgl) is read and handed over with program type N
// (default 30745) through Start_OmrixOpenGL_ex1; any other file is taken as
// an exchange file and handed to Start_ColumnOpenGL. RestoreFrame is called
// first, as the host contract asks, and every result is printed.
//
// Exit code: 0 when the viewer was shown, 1 when nothing was shown, 2 for a
// wrong command line or a model file that cannot be read.
#include "base/Text1252.h"
#include "entry/DIDidiVOEntry.h"
#include "host/HostEntry.h"
#include "model/GLDrawData.h"
#include "modelfile/FileAccess.h"
#include "modelfile/FileIOService.h"

#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>

namespace {
int Usage() {
    std::fprintf(stderr, "Aufruf: korvane-host [--program N] DATEI\n"
                         "  DATEI: Modelldatei (.kvgl) oder Austauschdatei eines Stabs\n");
    return 2;
}

bool IsModelFile(const std::string& path) {
    const std::string ext = ".kvgl";
    const bool named =
        path.size() >= ext.size() && path.compare(path.size() - ext.size(), ext.size(), ext) == 0;
    return named || CFileIOService::HasModelKey(path);
}

int Run(int argc, char** argv) {
    unsigned long program = 30745;
    std::string path;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--program" && i + 1 < argc) {
            char* end = nullptr;
            program = std::strtoul(argv[++i], &end, 10);
            if (end == nullptr || *end != '\0' || program > 65535) {
                return Usage();
            }
        } else if (path.empty() && !arg.empty() && arg[0] != '-') {
            path = arg;
        } else {
            return Usage();
        }
    }
    if (path.empty()) {
        return Usage();
    }

    const int open = RestoreFrame();
    std::printf("RestoreFrame: %d\n", open);
    if (open != 0) {
        return 0; // a viewer is open already and has been brought forward
    }
    int shown = 0;
    if (IsModelFile(path)) {
        const std::string why = CFileIOService::WhyNotReadable(path, path);
        CFileAccess access;
        if (!why.empty() || !access.Open(path, "rb")) {
            const std::string text =
                why.empty() ? "Die Datei " + path + " kann nicht geöffnet werden." : Cp1252ToUtf8(why);
            std::fprintf(stderr, "%s\n", text.c_str());
            return 2;
        }
        CGLDrawDataEx model;
        const long read = CFileIOService(access).Read(model);
        access.Close();
        if (read < 1) {
            std::fprintf(stderr, "%s ist keine lesbare Modelldatei.\n", path.c_str());
            return 2;
        }
        model.SetValid(true);
        model.SetDataProjectionCenters();
        shown = Start_OmrixOpenGL_ex1(&model, static_cast<std::uint16_t>(program));
        std::printf("Start_OmrixOpenGL_ex1(%lu): %d\n", program, shown);
    } else {
        shown = Start_ColumnOpenGL(path);
        std::printf("Start_ColumnOpenGL: %d\n", shown);
    }
    std::printf("RestoreFrame: %d\n", RestoreFrame());
    std::printf("GetInternalVersion_DIDidiVO: %lu\n",
                static_cast<unsigned long>(GetInternalVersion_DIDidiVO()));
    std::printf("Bibliothek: %s\n", KorvaneLibraryVersion());
    return shown == 1 ? 0 : 1;
}
} // namespace

int main(int argc, char** argv) {
    try {
        return Run(argc, argv);
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "korvane-host: nicht genug Arbeitsspeicher.\n");
    } catch (...) {
        std::fprintf(stderr, "korvane-host: unerwarteter Fehler.\n");
    }
    return 2;
}
