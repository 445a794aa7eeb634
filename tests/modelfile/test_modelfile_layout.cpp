// The byte layout of the file, pinned by bytes built here by hand, and the
// little-endian field codec underneath.
#include <gtest/gtest.h>

#include <cstring>

#include "KvglFixture.h"
#include "modelfile/ByteStream.h"
#include "modelfile/FileIOService.h"

using namespace kvgltest;

namespace {

// Independent little-endian encoder for the expected bytes.
struct Bytes {
    std::vector<std::uint8_t> b;
    Bytes& u8(std::uint8_t v) {
        b.push_back(v);
        return *this;
    }
    Bytes& u16(std::uint16_t v) { return u8(v & 0xFF).u8(v >> 8); }
    Bytes& u32(std::uint32_t v) { return u16(v & 0xFFFF).u16(v >> 16); }
    Bytes& i32(std::int32_t v) { return u32(static_cast<std::uint32_t>(v)); }
    Bytes& f64(double d) {
        std::uint64_t u;
        std::memcpy(&u, &d, 8);
        return u32(static_cast<std::uint32_t>(u)).u32(static_cast<std::uint32_t>(u >> 32));
    }
    Bytes& pad(int n) {
        b.insert(b.end(), static_cast<std::size_t>(n), 0);
        return *this;
    }
    Bytes& pt(double x, double y, double z) { return f64(x).f64(y).f64(z); }
    Bytes& str(const std::string& s) {
        i32(static_cast<std::int32_t>(s.size()));
        b.insert(b.end(), s.begin(), s.end());
        return *this;
    }
};

} // namespace

TEST(KvglByteStream, WritesLittleEndianFieldByField) {
    CByteWriter w;
    w.U16(0x0102);
    w.U32(0x03040506);
    w.I32(-2);
    w.F64(1.0);
    w.Zeros(2);
    std::vector<std::uint8_t> expect = {0x02, 0x01, 0x06, 0x05, 0x04, 0x03, 0xFE, 0xFF, 0xFF, 0xFF,
                                        0,    0,    0,    0,    0,    0,    0xF0, 0x3F, 0,    0};
    EXPECT_EQ(w.Buffer(), expect);

    CByteReader r(expect.data(), expect.size());
    std::uint16_t a = 0;
    std::uint32_t b = 0;
    std::int32_t c = 0;
    double d = 0;
    EXPECT_TRUE(r.U16(a) && r.U32(b) && r.I32(c) && r.F64(d));
    EXPECT_EQ(a, 0x0102);
    EXPECT_EQ(b, 0x03040506u);
    EXPECT_EQ(c, -2);
    EXPECT_EQ(d, 1.0);
    EXPECT_EQ(r.Remaining(), 2u);
    // A read that does not fit takes nothing and leaves the target alone.
    EXPECT_FALSE(r.U32(b));
    EXPECT_EQ(b, 0x03040506u);
    EXPECT_EQ(r.Remaining(), 2u);
    EXPECT_TRUE(r.RanOut());
}

// One storey, one wall, one parapet, one support, one load, one centre, a
// foundation, names, a joint, a wind pressure and a stripe: every offset of
// those records as the format lays them down.
TEST(KvglLayout, RecordsLieAtTheirOffsetsWithZeroPadding) {
    CGLDrawDataEx m;
    m.SetPrgKey(0x11223344);
    AddStoreys(m, 0, 0);
    CGLPierData w(0, 5);
    w.SetMatTyp(6);
    w.SetCtrl(1);
    w.AppendPoly(CGLPoly3D{{1, 2, 3}});
    m.PierData().push_back(w);
    CGLParapetData p(0, 9, 0x1234);
    p.SetCtrl(2 | 4);
    p.SetMatTyp(-1);
    p.SetCenterOfMass(CGLPoint3D(1, 2, 3));
    p.SetDistAxisOKD(0.5);
    p.SetParapetAxisPoly(CGLPoly3D{{0, 0, 0}, {1, 0, 0}});
    m.VecParapetData().push_back(p);
    CGLSupport s;
    s.SetNum(3);
    s.SetName("not stored");
    s.SetPt1(CGLPoint3D(1, 1, 1));
    s.SetFz(9);
    s.SetVecz(10);
    s.SetCtrl(7);
    m.VecSupports().push_back(s);
    CHorLoadData h;
    h.SetNum(4);
    h.SetLCNum(2);
    h.SetHx(5);
    CControlledPoint3D sp(CGLPoint3D(1, 2, 3));
    sp.SetNum(8);
    h.SetSlabPointY(sp);
    h.SetLCName("LF");
    m.VecHorLoadData().push_back(h);
    CFMSCentres c(0);
    c.SetFloorMass(2);
    c.SetFloorName("E");
    m.VecFMSCentres().push_back(c);
    m.BasementData().SetCtrl(0x80000001);
    m.BasementData().VecPolys().push_back(CGLPoly3D{{0, 0, 0}});
    m.BasementData().SetHeight(1);
    m.FloorNames() = {"EG"};
    m.SetProName("P");
    CGLJointData j(0, 12, CGLJointData::eJointType1);
    j.SetRadius(0.1);
    m.JointData().push_back(j);
    CWindPressureGL wp(1, 2, {CWindPressureLevelGL(7, 1, 2)});
    wp.SetZ(3);
    m.VecWindPressure().push_back(wp);
    CWindStripeGL st(0, 2);
    st.SetCtrlPos(0xABCD);
    st.SetCoordW(4);
    m.VecWindStripe().push_back(st);

    Bytes e;
    // header
    e.i32(1).i32(0).i32(0).u32(20121211).u32(0xF0E0D0C0).u32(0x11223344);
    e.i32(1).i32(0).i32(0).i32(1).i32(0).i32(0).i32(1).i32(0).i32(0).i32(1).i32(1).i32(1);
    ASSERT_EQ(e.b.size(), 72u);
    // 1 storey
    e.i32(0).pad(4).f64(0).f64(3).f64(0.25);
    // 2 wall
    e.i32(1).i32(0).u32(5).i32(6).u32(1).i32(1).pt(1, 2, 3);
    // 7 parapet: number with the mask, cross type u16 + 2 padding
    e.i32(0).u32(9 | 0x04C4B400).u16(0x1234).pad(2).i32(-1).i32(2).i32(0).pt(1, 2, 3).f64(0.5);
    e.i32(2).pt(0, 0, 0).pt(1, 0, 0).i32(0);
    // 8 support (144 bytes, no name)
    e.u32(3).pad(4).pt(1, 1, 1).pt(0, 0, 0).f64(0).f64(0).f64(9);
    e.f64(0).f64(0).f64(0).f64(0).f64(0).f64(0).f64(10).u32(7).pad(4);
    // 10 horizontal load (160 bytes) and three strings
    e.u32(0).u32(4).u32(0).pad(4).f64(0).f64(0).u32(2).pad(4);
    e.f64(0).f64(0).f64(5).f64(0).f64(0);
    e.pt(0, 0, 0).u32(0).u32(0).u8(0).pad(7);
    e.pt(1, 2, 3).u32(0).u32(8).u8(1).pad(7);
    e.str("").str("").str("LF");
    // 11 centre (80 bytes) and name
    e.u32(0).i32(0).f64(0).pt(0, 0, 0).f64(2).pt(0, 0, 0).f64(0).str("E");
    // 12 foundation (40 bytes), polygons, dependencies, inner indices
    e.u32(0x80000001).i32(0).i32(1).i32(0).i32(0).pad(4).f64(1).f64(0);
    e.i32(1).pt(0, 0, 0).i32(0);
    // 13 names, 14 position and project
    e.i32(1).str("EG").str("").str("P");
    // 15 joint
    e.i32(1).i32(0).u32(1).u32(12).pad(4).f64(0).f64(0).f64(0).f64(0).f64(0.1).i32(0);
    // 16 wind pressure and its level
    e.i32(1).u32(1).u32(2).i32(1).pad(4).pt(0, 0, 0).pt(0, 0, 0).f64(0).f64(3);
    e.u32(7).pad(4).f64(1).f64(2);
    // 17 wind stripe
    e.i32(1).u32(0).u32(2).i32(0).u16(0xABCD).pad(2).f64(0).f64(0).f64(0).f64(0).f64(0).f64(0).f64(4);

    std::vector<std::uint8_t> out;
    ASSERT_EQ(CFileIOService::WriteBuffer(m, out), 1);
    EXPECT_EQ(out, e.b);
}

// The sections the first layout test leaves empty: column with its section
// block, beam, slab with an opening, thickness region with its opening list,
// both free lists and a foundation with a dependency. Written bytes and the
// fields read back from those same hand-made bytes are both pinned, so a
// mistake made alike in writer and reader cannot hide behind a round trip.
TEST(KvglLayout, ElementSectionsLieAtTheirOffsets) {
    CGLDrawDataEx m;
    m.SetPrgKey(7);
    AddStoreys(m, 0, 0);
    CGLColumnData c(0, 11);
    c.SetCrossTyp(300);
    c.SetMatTyp(2);
    c.SetRadius(0.2);
    c.SetRadiusInn(0.1);
    c.SetPhi(0.5);
    c.SetCenterPnt(CGLPoint3D(1, 2, 3));
    c.SetCtrl(6);
    CGLCrossGeo geo = c.GetCrossGeo();
    for (int k = 0; k < 9; ++k)
        geo.SetP(k, k + 1.0); // P8 is not stored
    c.SetCrossGeo(geo);
    c.AppendPoly(CGLPoly3D{{4, 5, 6}});
    m.ColumnData().push_back(c);
    CGLBeamData b(0, 21, 5);
    b.SetMatTyp(1);
    b.SetBeamAxisPoly(CGLPoly3D{{0, 0, 0}, {1, 0, 0}});
    b.SetBeamCrossPoly(CGLPoly3D{{0, 0, 0}, {0, 1, 0}, {1, 1, 0}});
    b.SetCenterOfMass(CGLPoint3D(7, 8, 9));
    b.SetDistAxisOKD(-0.25);
    m.BeamData().push_back(b);
    CGLPlateData s(0);
    s.SetMatTyp(4);
    s.SetOuterPoly(CGLPoly3D{{0, 0, 0}});
    s.Append_InnerPolys(CGLPoly3D{{1, 1, 0}});
    m.PlateData().push_back(s);
    CGLThickData t(0);
    t.SetCtrl(3);
    CGLThickRegion r;
    r.SetNumber(7);
    r.SetThick(0.4);
    r.Poly() = CGLPoly3D{{2, 2, 0}};
    r.SetMatTyp(5);
    r.SetCtrl(1);
    r.VecOpenings() = {0, 2};
    t.AppendThickRegion(r);
    m.VecThickData().push_back(t);
    m.VecFreeWalls() = {3};
    m.VecFreeColumns() = {4, 5};
    CGLBasementData& f = m.BasementData();
    f.SetCtrl(0x80000002);
    f.SetMatTyp(1);
    f.VecPolys() = {CGLPoly3D{{0, 0, -1}}, CGLPoly3D{{1, 0, -1}}};
    CObjectDependency dep(0);
    dep.SetCtrl(9);
    dep.VecDependency() = {1};
    f.VecObjDependency().push_back(dep);
    f.VecIdxInn() = {1};
    f.SetHeight(0.8);
    f.SetOKF(-1);

    Bytes e;
    // header: columns, beams, slabs, thickness, free walls 1, free columns 2, foundation 2
    e.i32(1).i32(0).i32(0).u32(20121211).u32(0xF0E0D0C0).u32(7);
    e.i32(0).i32(1).i32(1).i32(0).i32(1).i32(1).i32(0).i32(1).i32(2).i32(0).i32(0).i32(2);
    ASSERT_EQ(e.b.size(), 72u);
    e.i32(0).pad(4).f64(0).f64(3).f64(0.25);
    // 3 column: 80-byte record, 72-byte section block, outlines
    e.i32(1).i32(0).u32(11).i32(300).i32(2).pad(4).f64(0.2).f64(0.1).f64(0.5).pt(1, 2, 3).u32(6).pad(4);
    for (int k = 1; k <= 8; ++k)
        e.f64(k);
    e.pad(8).i32(1).pt(4, 5, 6);
    // 4 beam: 56 bytes, axis, section
    e.i32(0).u32(21).u16(5).pad(2).i32(1).i32(2).i32(3).pt(7, 8, 9).f64(-0.25);
    e.i32(2).pt(0, 0, 0).pt(1, 0, 0).i32(3).pt(0, 0, 0).pt(0, 1, 0).pt(1, 1, 0);
    // 5 slab: 12 bytes, outline, openings
    e.i32(0).i32(4).i32(1).i32(1).pt(0, 0, 0).i32(1).pt(1, 1, 0);
    // 6 thickness record: 12 bytes, then a 32-byte region, its outline and opening list
    e.i32(0).u32(3).i32(1);
    e.u16(7).pad(6).f64(0.4).i32(1).i32(5).u32(1).pad(4).i32(1).pt(2, 2, 0).i32(2).u32(0).u32(2);
    // 9 free walls, free columns
    e.i32(1).u32(3).i32(2).u32(4).u32(5);
    // 12 foundation: 40 bytes, polygons, dependency, inner indices
    e.u32(0x80000002).i32(1).i32(2).i32(1).i32(1).pad(4).f64(0.8).f64(-1);
    e.i32(1).pt(0, 0, -1).i32(1).pt(1, 0, -1);
    e.i32(0).u32(9).i32(1).i32(1).u32(1);
    e.i32(1).u32(1);
    // 13 to 17 empty
    e.i32(0).i32(0).i32(0).i32(0).i32(0).i32(0);

    std::vector<std::uint8_t> out;
    ASSERT_EQ(CFileIOService::WriteBuffer(m, out), 1);
    EXPECT_EQ(out, e.b);

    CGLDrawDataEx back;
    CKvglReport rep;
    ASSERT_EQ(CFileIOService::ReadBuffer(e.b.data(), e.b.size(), back, &rep), 1);
    EXPECT_TRUE(rep.IsClean());
    ASSERT_EQ(back.ColumnData().size(), 1u);
    const CGLColumnData& bc = back.ColumnData()[0];
    EXPECT_EQ(bc.GetColumnNumber(), 11u);
    EXPECT_EQ(bc.GetCrossTyp(), 300);
    EXPECT_EQ(bc.GetMatTyp(), 2);
    EXPECT_EQ(bc.GetRadius(), 0.2);
    EXPECT_EQ(bc.GetRadiusInn(), 0.1);
    EXPECT_EQ(bc.GetPhi(), 0.5);
    EXPECT_EQ(bc.GetCenterPnt().z, 3.0);
    EXPECT_EQ(bc.Ctrl(), 6u);
    EXPECT_EQ(bc.GetCrossGeo().GetP(7), 8.0);
    EXPECT_EQ(bc.GetCrossGeo().GetP(8), 0.0);
    ASSERT_EQ(back.BeamData().size(), 1u);
    EXPECT_EQ(back.BeamData()[0].GetCrossTyp(), 5);
    EXPECT_EQ(back.BeamData()[0].GetDistAxisOKD(), -0.25);
    EXPECT_EQ(back.BeamData()[0].GetBeamCrossPoly().size(), 3);
    ASSERT_EQ(back.PlateData().size(), 1u);
    EXPECT_EQ(back.PlateData()[0].GetMatTyp(), 4);
    EXPECT_EQ(back.PlateData()[0].Size_InnerPolys(), 1);
    ASSERT_EQ(back.VecThickData().size(), 1u);
    ASSERT_EQ(back.VecThickData()[0].SizeRegions(), 1u);
    const CGLThickRegion& br = back.VecThickData()[0].ThickPoly(0);
    EXPECT_EQ(br.GetNumber(), 7);
    EXPECT_EQ(br.Thick(), 0.4);
    EXPECT_EQ(br.GetMatTyp(), 5);
    EXPECT_EQ(br.VecOpenings(), (std::vector<DWORD>{0, 2}));
    EXPECT_EQ(back.VecFreeColumns(), (std::vector<DWORD>{4, 5}));
    EXPECT_TRUE(back.DoFreeWallsExist());
    EXPECT_EQ(back.BasementData().VecObjDependency().at(0).Ctrl(), 9u);
    EXPECT_EQ(back.BasementData().VecIdxInn(), (std::vector<int>{1}));
    EXPECT_EQ(back.BasementData().OKF(), -1.0);
}

TEST(KvglLayout, OptionalSectionsAreLeftOutWhenTheirCountsAreZero) {
    CGLDrawDataEx m = SmallModel();
    m.SetFreeWallsExist(true); // a flag without numbers writes no list
    std::vector<std::uint8_t> out;
    ASSERT_EQ(CFileIOService::WriteBuffer(m, out), 1);
    // header, 3 storeys, names (count + 3 strings), two names, three zero counts
    EXPECT_EQ(out.size(), 72u + 3 * 32 + 4 + (4 + 2) + 4 + (4 + 2) + 4 + 4 + 4 + 4 + 4);
}

// The stream reader refills a small window; whatever the window size, it must
// read the same fields as the reader over memory, and stop where the stream ends.
TEST(KvglByteStream, WindowedStreamReadsLikeMemory) {
    CByteWriter w;
    for (int i = 0; i < 50; ++i) {
        w.U8(static_cast<std::uint8_t>(i));
        w.U16(static_cast<std::uint16_t>(i * 7));
        w.I32(-i);
        w.F64(i * 0.5);
        w.Zeros(static_cast<std::size_t>(i % 5));
        w.Bytes("abcdefghijklmnopqrstuvwxyz", static_cast<std::size_t>(i % 27));
    }
    const std::vector<std::uint8_t> bytes = w.Buffer();
    std::FILE* f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), f);

    auto readAll = [](CByteReader& r) {
        std::string trace;
        for (int i = 0; i < 50; ++i) {
            std::uint8_t a = 0;
            std::uint16_t b = 0;
            std::int32_t c = 0;
            double d = 0;
            std::string s;
            bool ok = r.U8(a) && r.U16(b) && r.I32(c) && r.F64(d) && r.Skip(static_cast<std::size_t>(i % 5));
            const std::uint8_t* p = r.Take(static_cast<std::size_t>(i % 27));
            ok = ok && (i % 27 == 0 || p != nullptr);
            if (p)
                s.assign(reinterpret_cast<const char*>(p), static_cast<std::size_t>(i % 27));
            trace += std::to_string(ok) + ":" + std::to_string(a) + "," + std::to_string(b) + "," +
                     std::to_string(c) + "," + std::to_string(d) + "," + s + ";";
        }
        return trace;
    };
    CByteReader mem(bytes.data(), bytes.size());
    const std::string expect = readAll(mem);
    EXPECT_FALSE(mem.RanOut());
    for (std::size_t window : {1u, 3u, 8u, 13u, 64u, 100000u}) {
        SCOPED_TRACE(window);
        std::rewind(f);
        CByteReader r(f, bytes.size(), window);
        EXPECT_EQ(readAll(r), expect);
        EXPECT_FALSE(r.RanOut());
        EXPECT_EQ(r.Remaining(), 0u);
    }
    // A stream shorter than its length said runs out where it ends.
    std::rewind(f);
    CByteReader shortened(f, bytes.size() + 10, 16);
    readAll(shortened);
    std::uint32_t v = 0;
    EXPECT_FALSE(shortened.U32(v));
    EXPECT_TRUE(shortened.RanOut());
    std::fclose(f);
}
