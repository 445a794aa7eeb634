// Read and write throughput of the model file on a large generated building,
// each against a raw fread/fwrite of the same bytes in the same run (the
// counter "vs_raw" is raw time / model time: 1 would be as fast as raw I/O).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "model/Model.h"
#include "modelfile/FileIOService.h"

namespace {

CGLPoly3D Ring(double x, double y, double z, int n) {
    CGLPoly3D p;
    for (int i = 0; i < n; ++i)
        p.append(CGLPoint3D(x + 0.01 * i, y + 0.02 * i, z));
    return p;
}

// 60 storeys, about 60,000 elements, some 30 MB.
const CGLDrawDataEx& LargeBuilding() {
    static const CGLDrawDataEx model = [] {
        CGLDrawDataEx m;
        const int storeys = 60;
        m.SetFloorLower(-2);
        m.SetFloorUpper(storeys - 3);
        for (int s = -2; s < storeys - 2; ++s) {
            m.FloorParam().push_back(CGLFloorParam{s, 3.0 * s, 3.0, 0.25});
            double z = 3.0 * s;
            for (int i = 0; i < 300; ++i) {
                CGLPierData w(s, static_cast<DWORD>(i));
                w.AppendPoly(Ring(i, 0, z, 20));
                w.AppendPoly(Ring(i, 1, z, 20));
                m.PierData().push_back(w);
            }
            for (int i = 0; i < 300; ++i) {
                CGLColumnData c(s, static_cast<DWORD>(i));
                c.SetCrossTyp(1);
                c.SetCenterPnt(CGLPoint3D(i, 5, z));
                c.AppendPoly(Ring(i, 5, z, 8));
                m.ColumnData().push_back(c);
            }
            for (int i = 0; i < 200; ++i) {
                CGLBeamData b(s, static_cast<DWORD>(i), 1);
                b.SetBeamAxisPoly(Ring(i, 7, z, 10));
                b.SetBeamCrossPoly(Ring(0, 0, 0, 10));
                m.BeamData().push_back(b);
            }
            for (int i = 0; i < 50; ++i) {
                CGLParapetData p(s, static_cast<DWORD>(i), 1);
                p.SetParapetAxisPoly(Ring(i, 9, z, 4));
                p.SetParapetCrossPoly(Ring(0, 0, 0, 4));
                m.VecParapetData().push_back(p);
            }
            CGLPlateData slab(s);
            slab.SetOuterPoly(Ring(0, 0, z, 40));
            for (int i = 0; i < 50; ++i)
                slab.Append_InnerPolys(Ring(i, 2, z, 4));
            m.PlateData().push_back(slab);
            m.FloorNames().push_back("Geschoss " + std::to_string(s));
            for (int i = 0; i < 20; ++i) {
                CGLJointData j(s, static_cast<DWORD>(i), CGLJointData::eJointType1);
                j.SetAxis(Ring(i, 3, z, 2));
                m.JointData().push_back(j);
            }
        }
        return m;
    }();
    return model;
}

const std::string& LargeFile() {
    static const std::string path = [] {
        std::string p = "/tmp/bench_kvgl_large.kvgl";
        CFileAccess access;
        access.Open(p, "wb");
        CFileIOService io(access);
        io.Write(LargeBuilding());
        return p;
    }();
    return path;
}

double Seconds(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

void BM_KvglRead(benchmark::State& state) {
    const std::string& path = LargeFile();
    std::vector<char> raw;
    double rawTime = 0, readTime = 0;
    std::size_t bytes = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        std::FILE* f = std::fopen(path.c_str(), "rb");
        std::fseek(f, 0, SEEK_END);
        raw.resize(static_cast<std::size_t>(std::ftell(f)));
        std::rewind(f);
        bytes = std::fread(raw.data(), 1, raw.size(), f);
        std::fclose(f);
        auto t1 = std::chrono::steady_clock::now();
        CGLDrawDataEx m;
        CFileAccess access;
        access.Open(path, "rb");
        CFileIOService io(access);
        benchmark::DoNotOptimize(io.Read(m));
        access.Close();
        auto t2 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(raw.data());
        rawTime += Seconds(t0, t1);
        readTime += Seconds(t1, t2);
        state.SetIterationTime(Seconds(t1, t2));
    }
    double n = static_cast<double>(state.iterations());
    state.counters["MB"] = static_cast<double>(bytes) / 1e6;
    state.counters["model_MB_per_s"] = static_cast<double>(bytes) * n / readTime / 1e6;
    state.counters["raw_MB_per_s"] = static_cast<double>(bytes) * n / rawTime / 1e6;
    state.counters["vs_raw"] = rawTime / readTime;
    state.counters["elements"] =
        static_cast<double>(LargeBuilding().PierData().size() + LargeBuilding().ColumnData().size() +
                            LargeBuilding().BeamData().size() + LargeBuilding().VecParapetData().size() +
                            LargeBuilding().PlateData().size() + LargeBuilding().JointData().size());
}
BENCHMARK(BM_KvglRead)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_KvglWrite(benchmark::State& state) {
    const CGLDrawDataEx& m = LargeBuilding();
    std::vector<std::uint8_t> image;
    CFileIOService::WriteBuffer(m, image);
    const std::string path = "/tmp/bench_kvgl_write.kvgl";
    double rawTime = 0, writeTime = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        std::FILE* f = std::fopen(path.c_str(), "wb");
        std::fwrite(image.data(), 1, image.size(), f);
        std::fclose(f);
        auto t1 = std::chrono::steady_clock::now();
        CFileAccess access;
        access.Open(path, "wb");
        CFileIOService io(access);
        benchmark::DoNotOptimize(io.Write(m));
        access.Close();
        auto t2 = std::chrono::steady_clock::now();
        rawTime += Seconds(t0, t1);
        writeTime += Seconds(t1, t2);
        state.SetIterationTime(Seconds(t1, t2));
    }
    double n = static_cast<double>(state.iterations());
    state.counters["MB"] = static_cast<double>(image.size()) / 1e6;
    state.counters["model_MB_per_s"] = static_cast<double>(image.size()) * n / writeTime / 1e6;
    state.counters["raw_MB_per_s"] = static_cast<double>(image.size()) * n / rawTime / 1e6;
    state.counters["vs_raw"] = rawTime / writeTime;
    std::remove(path.c_str());
}
BENCHMARK(BM_KvglWrite)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

BENCHMARK_MAIN();
