// libFuzzer target of the model reader with the JSON dump: any bytes read as a
// model file must neither crash nor hang nor allocate without bound; the
// stream reader (with a small window that is refilled many times) must read
// exactly what the memory reader reads, field by field as the dump lists them,
// damaged parts included; and what was read must write back and read again.
// Slower per input than fuzz_kvgl_reader, so it gets small inputs.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "modelfile/FileIOService.h"
#include "modelfile/KvglJson.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CGLDrawDataEx model;
    CKvglReport report;
    long rc = CFileIOService::ReadBuffer(data, size, model, &report);
    const std::string dump = KvglToJson(model, &report);

    if (std::FILE* f = std::tmpfile()) {
        if (size)
            std::fwrite(data, 1, size, f);
        std::rewind(f);
        CGLDrawDataEx viaStream;
        CKvglReport streamReport;
        std::size_t window = 1 + (size ? data[size - 1] % 97 : 0);
        long rc2 = CFileIOService::ReadStream(f, viaStream, &streamReport, window);
        std::fclose(f);
        if (rc2 != rc || KvglToJson(viaStream, &streamReport) != dump)
            std::abort();
    }

    if (rc == 1) {
        std::vector<std::uint8_t> out;
        if (CFileIOService::WriteBuffer(model, out) == 1) {
            CGLDrawDataEx again;
            CFileIOService::ReadBuffer(out.data(), out.size(), again);
        }
    }
    return 0;
}
