// Fuzz target of the exchange-file reader: any bytes (binary garbage, NUL
// bytes, overlong lines, broken numbers) must read without a crash, without a
// read past a buffer and with memory bounded by the input. The reader's
// records are then walked the way the painters walk them.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "entry/DIDidiVOEntry.h"
#include "tests/support/SilentMessages.h"

// Messages are expected (CROSS_POLY over missing nodes); they are dropped.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SilenceMessages();

    CDIDidiVOEntry entry(PRG_ZEPA);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    entry.ReadDataFromText(text);

    const CEntryData& d = entry.GetEntryData();
    for (unsigned i = 0; i < d.VecBeams().size(); ++i) {
        CGLLine3D line;
        CGLCrossGeo geo;
        short kind = 0;
        d.GetBeamLine(i, line);
        d.GetCrossGeo(static_cast<int>(i), eBeamEnd, geo);
        d.GetCrossMatArt(d.VecBeams()[i].CrossStart(), kind);
    }
    for (const CCrossPolyData& c : entry.EntryDataEx().VecCrossPolys())
        (void)entry.EntryDataEx().FindCrossPoly(c.Num);
    (void)entry.ViewTitle();

    // A second reading into the same entry starts from nothing.
    entry.ReadDataFromText(text.substr(size / 2));
    return 0;
}
