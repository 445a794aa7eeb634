// libFuzzer target of the model reader, kept fast so it reaches many inputs
// and large ones: any bytes read as a model file must neither crash nor hang
// nor allocate without bound, and the stream reader (with a small window that
// is refilled many times) must come to the same result as the memory reader:
// the same return code, the same problems, and a model that writes the same
// bytes. fuzz_kvgl_json compares the two field by field on small inputs.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "modelfile/FileIOService.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CGLDrawDataEx model;
    CKvglReport report;
    const long rc = CFileIOService::ReadBuffer(data, size, model, &report);
    std::vector<std::uint8_t> written;
    const long wrote = CFileIOService::WriteBuffer(model, written);

    // A stream over the input's own bytes: no file system work per input.
    static const std::uint8_t empty = 0;
    if (std::FILE* f = fmemopen(const_cast<std::uint8_t*>(size ? data : &empty), size ? size : 1, "rb")) {
        if (size == 0)
            std::fgetc(f); // an empty stream: fmemopen needs one byte, read it away
        CGLDrawDataEx viaStream;
        CKvglReport streamReport;
        const std::size_t window = 1 + (size ? data[size - 1] % 97 : 0);
        const long rc2 = CFileIOService::ReadStream(f, viaStream, &streamReport, window);
        std::fclose(f);
        std::vector<std::uint8_t> written2;
        const long wrote2 = CFileIOService::WriteBuffer(viaStream, written2);
        if (rc2 != rc || streamReport.Problems().size() != report.Problems().size() || wrote2 != wrote ||
            written2 != written)
            std::abort();
    }

    if (wrote == 1) {
        CGLDrawDataEx again;
        if (CFileIOService::ReadBuffer(written.data(), written.size(), again) != 1 && rc == 1)
            std::abort();
    }
    return 0;
}
