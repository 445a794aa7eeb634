// Hostile files: numbers that are not finite, counts that would make the
// reader allocate far more than the file holds. A NaN or an infinity is
// damage: its element is left out and reported with section and offset. The
// memory the reader takes stays within twice the file size plus 64 MB,
// measured with getrusage in a child process on sparse files.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "KvglFixture.h"
#include "modelfile/FileIOService.h"
#include "modelfile/KvglJson.h"
#include "tools/kvgl/KvglTool.h"

using namespace kvgltest;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

std::vector<std::uint8_t> Bytes(const CGLDrawDataEx& m) {
    std::vector<std::uint8_t> b;
    EXPECT_EQ(CFileIOService::WriteBuffer(m, b), 1);
    return b;
}

void PutF64(std::vector<std::uint8_t>& b, std::size_t at, double v) {
    std::memcpy(&b[at], &v, 8); // the test hosts are little-endian, as the file
}
void PutU32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

// The only place where the value stands in the file.
std::size_t OffsetOf(const std::vector<std::uint8_t>& b, double v) {
    std::uint8_t pattern[8];
    std::memcpy(pattern, &v, 8);
    std::size_t found = 0, hits = 0;
    for (std::size_t at = 0; at + 8 <= b.size(); ++at) {
        if (std::memcmp(&b[at], pattern, 8) == 0) {
            found = at;
            ++hits;
        }
    }
    EXPECT_EQ(hits, 1u) << "marker " << v;
    return found;
}

std::string WriteTemp(const std::string& name, const std::vector<std::uint8_t>& b) {
    const std::string path = TempPath(name);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(b.data()), static_cast<long>(b.size()));
    return path;
}

// Elements of each kind, in a fixed order.
std::vector<std::size_t> Counts(const CGLDrawDataEx& m) {
    std::size_t regions = 0;
    for (const CGLThickData& t : m.VecThickData())
        regions += t.SizeRegions();
    return {m.PierData().size(),
            m.ColumnData().size(),
            m.BeamData().size(),
            m.PlateData().size(),
            regions,
            m.VecParapetData().size(),
            m.VecSupports().size(),
            m.VecHorLoadData().size(),
            m.VecFMSCentres().size(),
            m.BasementData().VecPolys().size(),
            m.JointData().size(),
            m.VecWindPressure().size(),
            m.VecWindStripe().size(),
            m.FloorNames().size(),
            m.FloorParam().size()};
}
enum EKind {
    Walls,
    Columns,
    Beams,
    Slabs,
    Regions,
    Parapets,
    Supports,
    Loads,
    Centres,
    Foundation,
    Joints,
    Pressures,
    Stripes,
    Names,
    Storeys
};

// The full model with a value no other field holds in each place a case
// below makes not finite.
CGLDrawDataEx Marked() {
    CGLDrawDataEx m = FullModel();
    m.FloorParam()[2].OKD = 2020.5;
    m.FloorParam()[3].PltThick = 0.2525;
    CGLPoly3D outline = m.PlateData()[0].OuterPoly();
    outline[2].y = 1010.5;
    m.PlateData()[0].SetOuterPoly(outline);
    m.VecThickData()[0].ThickPoly(0).SetThick(0.4375);
    m.PierData()[0].VecPolys()[1][2].x = 3030.5;
    m.ColumnData()[0].SetCenterPnt(CGLPoint3D(2.5, 4040.5, 3.0));
    CGLPoly3D axis = m.BeamData()[0].GetBeamAxisPoly();
    axis[1].z = 6.0625;
    m.BeamData()[0].SetBeamAxisPoly(axis);
    m.VecSupports()[0].SetFz(6060.5);
    m.VecHorLoadData()[0].SetHx(5050.5);
    m.VecFMSCentres()[0].SetFloorMass(1234.5);
    m.BasementData().SetHeight(1.5625);
    m.JointData()[0].SetStiffness1(7070.5);
    m.VecWindPressure()[0].VecWindPressureLevel()[1].SetPressure(0.6875);
    m.VecWindStripe()[0].SetW(1.9375);
    return m;
}

TEST(KvglHostile, NumbersThatAreNotFiniteLeaveTheirElementOut) {
    const std::vector<std::uint8_t> base = Bytes(Marked());
    CGLDrawDataEx clean;
    CKvglReport cleanRep;
    ASSERT_EQ(CFileIOService::ReadBuffer(base.data(), base.size(), clean, &cleanRep), 1);
    ASSERT_TRUE(cleanRep.IsClean());
    const std::vector<std::size_t> cleanCounts = Counts(clean);

    const struct Case {
        const char* name;
        double marker;
        int section;
        const char* element; // part of the report text
        int kind;            // the count that drops by one; -1: none
    } cases[] = {
        {"storey level", 2020.5, 1, "Geschoss 1", -1},
        {"storey slab thickness", 0.2525, 1, "Geschoss 2", -1},
        {"wall point", 3030.5, 2, "Element 1", Walls},
        {"column centre", 4040.5, 3, "Element 1", Columns},
        {"beam axis point", 6.0625, 4, "Element 1", Beams},
        {"slab point", 1010.5, 5, "Element 1", Slabs},
        {"region thickness", 0.4375, 6, "Dickensatz 1, Bereich 1", Regions},
        {"support force", 6060.5, 8, "Element 1", Supports},
        {"load value", 5050.5, 10, "Element 1", Loads},
        {"storey mass", 1234.5, 11, "Element 1", Centres},
        {"foundation height", 1.5625, 12, "Fundament", -1},
        {"joint stiffness", 7070.5, 15, "Element 1", Joints},
        {"wind pressure", 0.6875, 16, "Element 1", Pressures},
        {"wind stripe", 1.9375, 17, "Element 1", Stripes},
    };
    for (const Case& c : cases) {
        for (double bad : {kNaN, kInf, -kInf}) {
            SCOPED_TRACE(std::string(c.name) + " " + std::to_string(bad));
            std::vector<std::uint8_t> b = base;
            const std::size_t at = OffsetOf(b, c.marker);
            PutF64(b, at, bad);
            CGLDrawDataEx m;
            CKvglReport rep;
            ASSERT_EQ(CFileIOService::ReadBuffer(b.data(), b.size(), m, &rep), 1);
            ASSERT_EQ(rep.Problems().size(), 1u);
            const CKvglProblemEntry& p = rep.Problems()[0];
            EXPECT_EQ(p.kind, EKvglProblem::NonFinite);
            EXPECT_EQ(p.section, c.section);
            EXPECT_EQ(p.offset, at);
            EXPECT_NE(p.text.find(c.element), std::string::npos) << p.text;
            EXPECT_NE(p.text.find("keine endliche Zahl"), std::string::npos) << p.text;
            EXPECT_NE(p.text.find("Byte " + std::to_string(at)), std::string::npos) << p.text;
            EXPECT_TRUE(rep.IsComplete());
            EXPECT_FALSE(rep.IsIntact());

            // Exactly that element is gone; what is drawn holds no such number.
            std::vector<std::size_t> expect = cleanCounts;
            if (c.kind >= 0)
                --expect[static_cast<std::size_t>(c.kind)];
            if (c.kind == Slabs)
                --expect[Names]; // the slab's storey name goes with it
            if (c.section == 12)
                expect[Foundation] = 0;
            EXPECT_EQ(Counts(m), expect);
            const std::string json = KvglToJson(m);
            EXPECT_EQ(json.find("NaN"), std::string::npos);
            EXPECT_EQ(json.find("Infinity"), std::string::npos);
            if (c.kind == Slabs) {
                // Name i still labels slab i.
                EXPECT_EQ(m.FloorNames().front(), clean.FloorNames()[1]);
            }
            if (c.section == 1) {
                for (const CGLFloorParam& f : m.FloorParam())
                    EXPECT_TRUE(std::isfinite(f.OKD) && std::isfinite(f.Height) && std::isfinite(f.PltThick));
            }

            // kvgl check fails on it and says where.
            const std::string path = WriteTemp("nonfinite.kvgl", b);
            std::ostringstream out, err;
            EXPECT_EQ(KvglMain({"check", path}, out, err), kKvglProblems);
            EXPECT_NE(out.str().find("keine endliche Zahl"), std::string::npos) << out.str();
            std::remove(path.c_str());
        }
    }
}

TEST(KvglHostile, TheReportListsAHundredProblemsAndCountsTheRest) {
    CGLDrawDataEx m = SmallModel();
    for (int i = 0; i < 300; ++i) {
        CGLPierData w(0, static_cast<DWORD>(i));
        w.AppendPoly(CGLPoly3D{{kNaN, 0, 0}});
        m.PierData().push_back(w);
    }
    const std::vector<std::uint8_t> b = Bytes(m);
    CGLDrawDataEx read;
    CKvglReport rep;
    ASSERT_EQ(CFileIOService::ReadBuffer(b.data(), b.size(), read, &rep), 1);
    EXPECT_EQ(rep.Problems().size(), CKvglReport::kMaxListed);
    EXPECT_EQ(rep.ProblemCount(), 300u);
    EXPECT_EQ(rep.UnlistedCount(), 200u);
    EXPECT_TRUE(rep.Has(EKvglProblem::NonFinite));
    EXPECT_FALSE(rep.IsClean());
    EXPECT_TRUE(read.PierData().empty());
    EXPECT_EQ(read.FloorNames().size(), 3u);
    EXPECT_NE(KvglToJson(read, &rep).find("\"unlistedProblems\": 200"), std::string::npos);

    const std::string path = WriteTemp("many.kvgl", b);
    std::ostringstream out, err;
    EXPECT_EQ(KvglMain({"check", path}, out, err), kKvglProblems);
    EXPECT_NE(out.str().find("300 Probleme"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("200 weitere"), std::string::npos) << out.str();
    std::remove(path.c_str());
}

// ---------------------------------------------------------------- memory

struct CChildRead {
    bool ok = false;
    long rc = 0;
    bool complete = false;
    bool memoryLimit = false;
    long grownKb = 0; // ru_maxrss after reading minus before
};

// Reads the file in a child process as the tools do (a stream of known length
// through the reader's window) and measures how far its resident size grew.
CChildRead ReadInChild(const std::string& path) {
    int fds[2];
    CChildRead r;
    if (::pipe(fds) != 0)
        return r;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        CChildRead c;
        rusage before{}, after{};
        ::getrusage(RUSAGE_SELF, &before);
        try {
            CFileAccess access;
            if (access.Open(path, "rb")) {
                CGLDrawDataEx model;
                CKvglReport rep;
                c.rc = CFileIOService(access).Read(model, rep);
                c.complete = rep.IsComplete();
                c.memoryLimit = rep.Has(EKvglProblem::MemoryLimit);
                ::getrusage(RUSAGE_SELF, &after);
                c.ok = true;
            }
        } catch (...) {
            ::_exit(2); // nothing may leave the reader; the test process must not go on here
        }
        c.grownKb = after.ru_maxrss - before.ru_maxrss;
        const ssize_t n = ::write(fds[1], &c, sizeof c);
        ::_exit(n == static_cast<ssize_t>(sizeof c) ? 0 : 1);
    }
    ::close(fds[1]);
    const bool got = ::read(fds[0], &r, sizeof r) == static_cast<ssize_t>(sizeof r);
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!got || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        r.ok = false;
    return r;
}

// head, then zeros up to size bytes without writing them (a sparse file).
std::string SparseFile(const std::string& name, const std::vector<std::uint8_t>& head, std::size_t size) {
    const std::string path = WriteTemp(name, head);
    EXPECT_EQ(::truncate(path.c_str(), static_cast<off_t>(size)), 0);
    return path;
}

TEST(KvglHostile, MemoryStaysWithinTwiceTheFileSizeAndSixtyFourMegabytes) {
    constexpr std::size_t kMB = std::size_t{1} << 20;
    const std::uint32_t huge = 0x7FFFFFFF;
    // One wall with one outline, a slab with one opening, a name: the counts
    // the cases below blow up. Offsets as the layout lays them down.
    CGLDrawDataEx m;
    AddStoreys(m, 0, 0);
    CGLPierData w(0, 1);
    w.AppendPoly(CGLPoly3D{{1, 2, 3}});
    m.PierData().push_back(w);
    CGLPlateData s(0);
    s.SetOuterPoly(CGLPoly3D{{0, 0, 0}});
    s.Append_InnerPolys(CGLPoly3D{{0, 0, 0}});
    m.PlateData().push_back(s);
    m.VecFreeWalls() = {7};
    m.FloorNames() = {"EG"};
    m.VecWindPressure().push_back(CWindPressureGL(1, 2, {CWindPressureLevelGL(1, 0, 1)}));
    const std::vector<std::uint8_t> base = Bytes(m);
    const std::size_t wall = 72 + 32, slab = wall + 20 + 4 + 24;
    const std::size_t names = slab + 12 + 4 + 24 + 4 + 24 + 8; // after slab and free list
    ASSERT_EQ(base[names], 1);                                 // one storey name

    const struct Case {
        const char* name;
        std::size_t offset; // of the count made huge
        std::uint32_t value;
        std::size_t size;
        bool refused; // MemoryLimit before anything big is allocated
    } cases[] = {
        // The two files that made the tools use gigabytes or end in std::bad_alloc.
        {"2 GB, wall count", 24, huge, 2048 * kMB, true},
        {"2 GB, outline count", wall, huge, 2048 * kMB, true},
        {"wall count", 24, huge, 256 * kMB, true},
        {"outline count", wall, huge, 256 * kMB, true},
        {"slab count", 40, huge, 256 * kMB, true},
        {"slab openings", slab + 8, huge, 256 * kMB, true},
        {"thickness records", 44, huge, 256 * kMB, true},
        {"storey names", names, huge, 256 * kMB, true},
        // Counts whose elements cost no more memory than file: read as far
        // as the zeros go, within the bound.
        {"outline points", wall + 20, huge, 256 * kMB, false},
        {"storey span", 4, huge, 256 * kMB, false},
        {"free walls", slab + 12 + 4 + 24 + 4 + 24, huge, 256 * kMB, false},
        {"name length", names + 4, huge, 256 * kMB, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint8_t> head = base;
        PutU32(head, c.offset, c.value);
        const std::string path = SparseFile("sparse.kvgl", head, c.size);
        const CChildRead r = ReadInChild(path);
        std::remove(path.c_str());
        ASSERT_TRUE(r.ok);
        EXPECT_EQ(r.rc, 1);
        EXPECT_FALSE(r.complete);
        EXPECT_EQ(r.memoryLimit, c.refused);
        const long boundKb = static_cast<long>((2 * c.size + 64 * kMB) / 1024);
        EXPECT_LE(r.grownKb, boundKb);
        if (c.refused) {
            EXPECT_LT(r.grownKb, 16 * 1024);
        } else {
            // Read, not refused: the zeros reached the model.
            EXPECT_GT(r.grownKb, static_cast<long>(c.size / 2 / 1024));
        }
    }
}

// A tool run with little address space: its exit code and what it said.
struct CToolRun {
    int code = -1;
    std::string err;
};

[[maybe_unused]] CToolRun RunLimited(const std::vector<std::string>& argv, std::size_t addressSpace) {
    CToolRun r;
    int fds[2];
    if (::pipe(fds) != 0)
        return r;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(fds[1], 2);
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        ::close(fds[0]);
        rlimit lim{};
        lim.rlim_cur = lim.rlim_max = addressSpace;
        ::setrlimit(RLIMIT_AS, &lim);
        std::vector<char*> args;
        for (const std::string& a : argv)
            args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        ::execv(args[0], args.data());
        ::_exit(127);
    }
    ::close(fds[1]);
    char buf[512];
    for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;)
        r.err.append(buf, static_cast<std::size_t>(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return r;
}

TEST(KvglHostile, RenderDrawsUnderAnAddressSpaceLimit) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "an address-space limit and the address sanitizer do not go together";
#else
    // Mesa's rasteriser reserves a stack and a heap arena per thread, one
    // thread per core; under ulimit -v that used to crash inside Mesa while
    // the context was made. A small model must draw under every such limit.
    const std::string path = WriteTemp("limited.kvgl", Bytes(FullModel()));
    const std::string png = TempPath("limited.png");
    for (const std::size_t megabytes : {600, 1000, 1500, 2000}) {
        SCOPED_TRACE(megabytes);
        std::remove(png.c_str());
        const CToolRun render = RunLimited({KORVANE_RENDER_PATH, path, "-o", png}, megabytes << 20);
        EXPECT_EQ(render.code, 0) << render.err;
        EXPECT_EQ(::access(png.c_str(), F_OK), 0);
    }
    std::remove(png.c_str());
    std::remove(path.c_str());
#endif
}

TEST(KvglHostile, ToolsSayTheFileIsTooLargeWhenTheMemoryRunsOut) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "an address-space limit and the address sanitizer do not go together";
#else
    // A sound file of 1 GB: one wall whose outline holds 44 million points
    // (zeros, a sparse file). The reader's bound allows it; a process limited
    // to 700 MB of address space cannot hold it and gets std::bad_alloc.
    CGLDrawDataEx m;
    AddStoreys(m, 0, 0);
    CGLPierData w(0, 1);
    w.AppendPoly(CGLPoly3D{{0, 0, 0}});
    m.PierData().push_back(w);
    std::vector<std::uint8_t> b = Bytes(m);
    const std::size_t count = 72 + 32 + 20, size = std::size_t{1} << 30;
    PutU32(b, count, static_cast<std::uint32_t>((size - count - 4) / 24));
    b.resize(count + 4);
    const std::string path = SparseFile("large.kvgl", b, size);
    const std::string png = TempPath("large.png");
    const std::size_t limit = std::size_t{700} << 20;

    const CToolRun kvgl = RunLimited({KVGL_PATH, "check", path}, limit);
    EXPECT_EQ(kvgl.code, kKvglNoMemory) << kvgl.err;
    EXPECT_NE(kvgl.err.find("Der Speicher reicht nicht: die Datei ist zu groß"), std::string::npos)
        << kvgl.err;

    const CToolRun render = RunLimited({KORVANE_RENDER_PATH, path, "-o", png}, limit);
    EXPECT_EQ(render.code, 8) << render.err; // kRenderNoMemory
    EXPECT_NE(render.err.find("Der Speicher reicht nicht: die Datei ist zu groß"), std::string::npos)
        << render.err;
    EXPECT_NE(::access(png.c_str(), F_OK), 0);
    std::remove(path.c_str());
#endif
}

} // namespace
