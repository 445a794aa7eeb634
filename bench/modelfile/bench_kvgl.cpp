// Read and write throughput of the model file, each against raw file I/O of
// the same bytes in the same run.
//
// Read: CFileIOService::Read of a whole model (a new model, the file opened,
// read, closed, the model freed again) against a raw read of the same file
// in the reader's own piece size (256 KiB: open, fread piece by piece into
// one buffer, close). Each iteration times both, alternating which runs
// first; the figures are medians. Counters:
//   read_ms, raw_ms  median times
//   vs_raw           raw_ms / read_ms (1 would be as fast as the raw read;
//                    the aim is at least 0.5)
//   cpu_vs_raw       the same from the thread's CPU time (user and system),
//                    which a machine busy with other work disturbs less
//   MB               file size
// Files: the generated 50-storey tower of the render benchmarks (many small
// elements, small polygons), a file of large polygons (long wall outlines
// and slab outlines with openings) and a mixed building.
//
// Write: CFileIOService::Write against one fwrite of the same bytes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "model/Model.h"
#include "modelfile/FileIOService.h"

#include "../render/TowerModel.h"

namespace {

constexpr std::size_t kPiece = 256 * 1024; // the reader's window (CFileIOService::Read)

CGLPoly3D Ring(double x, double y, double z, int n) {
    CGLPoly3D p;
    for (int i = 0; i < n; ++i)
        p.append(CGLPoint3D(x + 0.01 * i, y + 0.02 * i, z));
    return p;
}

// 60 storeys, about 60,000 elements with polygons of 2 to 40 points, some 30 MB.
void BuildMixed(CGLDrawDataEx& m) {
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
}

// 20 storeys, each with 30 walls of two 1,000-point outlines and a slab of a
// 4,000-point outline with 10 openings of 500 points: some 33 MB, almost
// all of it points.
void BuildLargePolygons(CGLDrawDataEx& m) {
    const int storeys = 20;
    m.SetFloorLower(1);
    m.SetFloorUpper(storeys);
    for (int s = 1; s <= storeys; ++s) {
        const double z = 3.0 * s;
        m.FloorParam().push_back(CGLFloorParam{s, z, 3.0, 0.25});
        for (int i = 0; i < 30; ++i) {
            CGLPierData w(s, static_cast<DWORD>(i + 1));
            w.SetMatTyp(1);
            w.AppendPoly(Ring(i, 0, z, 1000));
            w.AppendPoly(Ring(i, 1, z, 1000));
            m.PierData().push_back(w);
        }
        CGLPlateData slab(s);
        slab.SetMatTyp(1);
        slab.SetOuterPoly(Ring(0, 0, z, 4000));
        for (int i = 0; i < 10; ++i)
            slab.Append_InnerPolys(Ring(i, 2, z, 500));
        m.PlateData().push_back(slab);
        m.FloorNames().push_back("Geschoss " + std::to_string(s));
    }
    m.SetValid(true);
}

// The files the benchmarks wrote, removed when the program ends.
std::vector<std::string>& Written() {
    static std::vector<std::string> paths;
    return paths;
}

std::string WriteModel(const char* name, void (*build)(CGLDrawDataEx&)) {
    const std::string path = (std::filesystem::temp_directory_path() / name).string();
    Written().push_back(path);
    CGLDrawDataEx m;
    build(m);
    CFileAccess access;
    access.Open(path, "wb");
    CFileIOService io(access);
    io.Write(m);
    access.Close();
    return path;
}

double Seconds(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

// CPU time of this thread, user and system.
double ThreadSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + 1e-9 * static_cast<double>(ts.tv_nsec);
}

struct Times {
    double wall = 0.0;
    double cpu = 0.0;
};

double Median(std::vector<double> v) {
    if (v.empty())
        return 0.0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

// Open, read the whole file in pieces of the reader's size, close.
Times RawRead(const std::string& path, std::vector<char>& buf, std::size_t& bytes) {
    const double c0 = ThreadSeconds();
    const auto t0 = std::chrono::steady_clock::now();
    std::FILE* f = std::fopen(path.c_str(), "rb");
    bytes = 0;
    if (f != nullptr) {
        std::size_t n = 0;
        while ((n = std::fread(buf.data(), 1, buf.size(), f)) > 0)
            bytes += n;
        std::fclose(f);
    }
    benchmark::DoNotOptimize(buf.data());
    return {Seconds(t0, std::chrono::steady_clock::now()), ThreadSeconds() - c0};
}

// A new model, the file read into it, the model freed: what opening a file
// costs a program that then lets the model go.
Times ModelRead(const std::string& path, long& rc) {
    const double c0 = ThreadSeconds();
    const auto t0 = std::chrono::steady_clock::now();
    {
        auto m = std::make_unique<CGLDrawDataEx>();
        CFileAccess access;
        access.Open(path, "rb");
        CFileIOService io(access);
        rc = io.Read(*m);
        access.Close();
        benchmark::DoNotOptimize(m.get());
    }
    return {Seconds(t0, std::chrono::steady_clock::now()), ThreadSeconds() - c0};
}

void ReadVsRaw(benchmark::State& state, const std::string& path) {
    std::vector<char> buf(kPiece);
    std::vector<double> raw, read, rawCpu, readCpu;
    std::size_t bytes = 0;
    long rc = 0;
    // Once each, so that both find the file in the page cache.
    RawRead(path, buf, bytes);
    ModelRead(path, rc);
    bool rawFirst = false;
    for (auto _ : state) {
        rawFirst = !rawFirst;
        Times r, m;
        if (rawFirst) {
            r = RawRead(path, buf, bytes);
            m = ModelRead(path, rc);
        } else {
            m = ModelRead(path, rc);
            r = RawRead(path, buf, bytes);
        }
        raw.push_back(r.wall);
        read.push_back(m.wall);
        rawCpu.push_back(r.cpu);
        readCpu.push_back(m.cpu);
        state.SetIterationTime(m.wall);
    }
    if (rc != 1)
        state.SkipWithError("the model file was not read");
    const double rawMed = Median(raw), readMed = Median(read);
    const double rawCpuMed = Median(rawCpu), readCpuMed = Median(readCpu);
    state.counters["MB"] = static_cast<double>(bytes) / 1e6;
    state.counters["raw_ms"] = rawMed * 1e3;
    state.counters["read_ms"] = readMed * 1e3;
    state.counters["vs_raw"] = readMed > 0 ? rawMed / readMed : 0.0;
    state.counters["cpu_vs_raw"] = readCpuMed > 0 ? rawCpuMed / readCpuMed : 0.0;
}

void BM_KvglReadTower(benchmark::State& state) {
    static const std::string path = WriteModel("bench_kvgl_tower.kvgl", benchtower::BuildTower);
    ReadVsRaw(state, path);
}
BENCHMARK(BM_KvglReadTower)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_KvglReadLargePolygons(benchmark::State& state) {
    static const std::string path = WriteModel("bench_kvgl_polygons.kvgl", BuildLargePolygons);
    ReadVsRaw(state, path);
}
BENCHMARK(BM_KvglReadLargePolygons)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_KvglReadMixed(benchmark::State& state) {
    static const std::string path = WriteModel("bench_kvgl_large.kvgl", BuildMixed);
    ReadVsRaw(state, path);
}
BENCHMARK(BM_KvglReadMixed)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_KvglWrite(benchmark::State& state) {
    CGLDrawDataEx m;
    BuildMixed(m);
    std::vector<std::uint8_t> image;
    CFileIOService::WriteBuffer(m, image);
    const std::string path = (std::filesystem::temp_directory_path() / "bench_kvgl_write.kvgl").string();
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

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const std::string& path : Written())
        std::remove(path.c_str());
    return 0;
}
