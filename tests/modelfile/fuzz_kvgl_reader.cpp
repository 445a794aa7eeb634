// libFuzzer target: any bytes read as a model file must neither crash nor
// hang nor allocate without bound, and must write back without trouble.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "modelfile/FileIOService.h"
#include "modelfile/KvglJson.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CGLDrawDataEx model;
    CKvglReport report;
    long rc = CFileIOService::ReadBuffer(data, size, model, &report);
    if (rc == 1) {
        // What was read must survive the dump and a second round.
        (void)KvglToJson(model, &report);
        std::vector<std::uint8_t> out;
        if (CFileIOService::WriteBuffer(model, out) == 1) {
            CGLDrawDataEx again;
            CFileIOService::ReadBuffer(out.data(), out.size(), again);
        }
    }
    return 0;
}
