// Reading exchange files of growing size: an 8 MB file must take about eight
// times as long as a 1 MB file of the same kind, not 64 times. The counter
// "per_MB_vs_1MB" is (time per megabyte) / (time per megabyte of the 1 MB
// file of the same kind, measured in the same run): near 1 means linear.
#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <string>

#include "base/MessageBox.h"
#include "entry/DIDidiVOEntry.h"

namespace {

// Nodes, then free outlines through them, until the text has 'bytes' bytes.
std::string CrossPolyFile(std::size_t bytes) {
    std::string text;
    const int nodes = static_cast<int>(bytes / 200);
    for (int i = 1; i <= nodes; ++i)
        text += "NODE " + std::to_string(i) + " " + std::to_string(i % 977) + " " + std::to_string(i % 613) +
                " 0\n";
    unsigned seed = 7;
    for (int k = 1; text.size() < bytes; ++k) {
        text += "CROSS_POLY " + std::to_string(k);
        for (int j = 0; j < 30; ++j) {
            seed = seed * 1103515245u + 12345u;
            text += " " + std::to_string(1 + (seed >> 8) % static_cast<unsigned>(nodes));
        }
        text += "\n";
    }
    return text;
}

// A chain of beams between consecutive nodes, with supports at every tenth.
std::string BeamFile(std::size_t bytes) {
    std::string text = "CROSSG 1 14 30 0 40 0 0 0 0 'R' 0\n";
    const int nodes = static_cast<int>(bytes / 60);
    for (int i = 1; i <= nodes; ++i)
        text += "NODE " + std::to_string(i) + " " + std::to_string(i * 10) + " 0 0\n";
    for (int i = 1; text.size() < bytes; ++i) {
        const int a = 1 + (i - 1) % (nodes - 1);
        text += "BEAM " + std::to_string(i) + " 1 1 " + std::to_string(a) + " " + std::to_string(a + 1) +
                " 0 0 0 0 0 6\n";
        if (i % 10 == 0)
            text += "SUPP " + std::to_string(a) + " 1 1 1 0 0 0 0 0 0\n";
    }
    return text;
}

double SecondsToRead(const std::string& text) {
    CMessageCapture quiet;
    CDIDidiVOEntry entry;
    const auto t0 = std::chrono::steady_clock::now();
    const bool ok = entry.ReadDataFromText(text);
    const auto t1 = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(ok);
    return std::chrono::duration<double>(t1 - t0).count();
}

template <std::string (*Make)(std::size_t)> void BM_Read(benchmark::State& state) {
    const std::size_t megabytes = static_cast<std::size_t>(state.range(0));
    const std::string small = Make(1u << 20);
    const std::string large = Make(megabytes << 20);
    double smallTime = 0, largeTime = 0;
    bool smallFirst = true;
    for (auto _ : state) {
        // Alternate which file is read first, so neither always gets a warm cache.
        double s = 0, l = 0;
        if (smallFirst) {
            s = SecondsToRead(small);
            l = SecondsToRead(large);
        } else {
            l = SecondsToRead(large);
            s = SecondsToRead(small);
        }
        smallFirst = !smallFirst;
        smallTime += s;
        largeTime += l;
        state.SetIterationTime(l);
    }
    const double perMBSmall = smallTime / (static_cast<double>(small.size()) / (1u << 20));
    const double perMBLarge = largeTime / (static_cast<double>(large.size()) / (1u << 20));
    state.counters["per_MB_vs_1MB"] = perMBLarge / perMBSmall;
    state.counters["MB_per_s"] = static_cast<double>(large.size()) / (1u << 20) /
                                 (largeTime / static_cast<double>(state.iterations()));
}

} // namespace

BENCHMARK(BM_Read<CrossPolyFile>)
    ->Name("ReadCrossPolys")
    ->Arg(8)
    ->Iterations(2)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Read<BeamFile>)
    ->Name("ReadBeamsAndSupports")
    ->Arg(8)
    ->Iterations(2)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
