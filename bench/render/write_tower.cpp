// Writes the generated 50-storey tower (TowerModel.h) as a model file, for
// the benchmarks that run whole programs on it:  write_tower OUT.kvgl
#include "base/AtomicFile.h"
#include "modelfile/FileIOService.h"

#include "TowerModel.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "Aufruf: write_tower DATEI.kvgl\n");
        return 2;
    }
    CGLDrawDataEx model;
    benchtower::BuildTower(model);
    std::vector<std::uint8_t> bytes;
    std::string error;
    if (CFileIOService::WriteBuffer(model, bytes) < 1 || !WriteFileAtomic(argv[1], bytes, &error)) {
        std::fprintf(stderr, "write_tower: %s\n", error.c_str());
        return 5;
    }
    return 0;
}
