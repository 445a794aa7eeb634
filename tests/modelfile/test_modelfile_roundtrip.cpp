// Write then read: what the file keeps, what it drops, and the reader's
// results for the header cases.
#include <gtest/gtest.h>

#include <cstdio>

#include "KvglFixture.h"
#include "modelfile/FileIOService.h"
#include "modelfile/KvglJson.h"

using namespace kvgltest;

namespace {

// Encodes models built in memory and decodes them again, in a buffer or through a stdio stream,
// then compares fields, JSON dumps, report entries and return codes. Written and ReadBack form the
// buffer round trip and expect result 1; tests that want another result or the writer's report
// call WriteBuffer or ReadBuffer themselves. PutU32 patches header fields in bytes already
// written, which puts other versions, keys and storey counts before the reader. The stream tests
// go through CFileIOService over a CFileAccess, where the file position carries over from one call
// to the next.
std::vector<std::uint8_t> Written(const CGLDrawDataEx& m) {
    std::vector<std::uint8_t> out;
    EXPECT_EQ(CFileIOService::WriteBuffer(m, out), 1);
    return out;
}

// Decodes into a fresh model, so nothing from an earlier read can hide a missing field. A wrong
// result is recorded but does not stop the test, and the model is returned all the same; callers
// that index into it check sizes first where that matters. Without rep the problems found are not
// looked at.
CGLDrawDataEx ReadBack(const std::vector<std::uint8_t>& bytes, CKvglReport* rep = nullptr) {
    CGLDrawDataEx m;
    EXPECT_EQ(CFileIOService::ReadBuffer(bytes.data(), bytes.size(), m, rep), 1);
    return m;
}

// Overwrites four bytes in place, low byte first as the format wants: 0x80000000 becomes 00 00 00
// 80. The vector does not grow, so at + 4 must not exceed its size.
void PutU32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

} // namespace

TEST(KvglRoundTrip, EveryStoredFieldComesBack) {
    const CGLDrawDataEx m = FullModel();
    CKvglReport rep;
    CGLDrawDataEx back = ReadBack(Written(m), &rep);
    EXPECT_TRUE(rep.IsClean()) << (rep.Problems().empty() ? "" : rep.Problems()[0].text);
    EXPECT_TRUE(rep.IsComplete());
    // The dump lists every stored field; equal dumps mean equal fields.
    EXPECT_EQ(KvglToJson(back), KvglToJson(m));

    // A few fields looked at directly, so the check does not rest on the dump alone.
    ASSERT_EQ(back.FloorParam().size(), 6u);
    // Storeys run from -1 to 4, which makes the six records; the first record belongs to the
    // lowest storey, not to storey 0.
    EXPECT_EQ(back.FloorParam()[0].FloorNum, -1);
    EXPECT_EQ(back.FloorParam()[1].OKD, 0.1);
    EXPECT_EQ(back.FloorLower(), -1);
    EXPECT_EQ(back.FloorUpper(), 4);
    EXPECT_EQ(back.PrgKey(), 30745u);
    ASSERT_EQ(back.PierData().size(), 2u);
    EXPECT_EQ(back.PierData()[0].PolysVectorSize(), 2u);
    EXPECT_EQ(back.PierData()[0].Ctrl(), 3u);
    EXPECT_EQ(back.ColumnData()[0].GetCrossGeo().GetP(7), 0.8);
    EXPECT_EQ(back.ColumnData()[0].GetCrossGeo().Type(), 300);
    EXPECT_EQ(back.VecParapetData()[0].Ctrl(), 2u);
    EXPECT_EQ(back.VecParapetData()[0].GetParapetNumber(), 31u);
    EXPECT_EQ(back.VecParapetData()[1].Ctrl(), 0u);
    // Model strings keep their Windows-1252 bytes through the file; the change to UTF-8 happens
    // only in the JSON dump.
    EXPECT_EQ(back.VecHorLoadData()[0].LCName(), "LF 2 \x84Wind\x93 \x80");
    EXPECT_TRUE(back.VecHorLoadData()[0].SlabPointX().Valid());
    EXPECT_FALSE(back.VecHorLoadData()[0].SlabPointY().Valid());
    EXPECT_EQ(back.FloorNames(), m.FloorNames());
    EXPECT_EQ(back.PosName(), "Pos. 1 \xC4nderung");
    EXPECT_EQ(back.VecThickData()[0].ThickPoly(0).VecOpenings(), (std::vector<DWORD>{0, 1}));
    EXPECT_EQ(back.BasementData().VecObjDependency()[0].Id(), 0);
    EXPECT_EQ(back.BasementData().Ctrl(), 0x80000001u);
    EXPECT_TRUE(back.DoFreeWallsExist());
    EXPECT_EQ(back.VecFreeColumns(), (std::vector<DWORD>{11, 12}));
    EXPECT_EQ(back.VecWindPressure()[0], m.VecWindPressure()[0]);
    EXPECT_EQ(back.VecWindStripe()[0], m.VecWindStripe()[0]);
    EXPECT_EQ(back.VecFMSCentres()[0], m.VecFMSCentres()[0]);

    // Writing what was read gives the same bytes.
    EXPECT_EQ(Written(back), Written(m));
}

TEST(KvglRoundTrip, SmallModelWithThreeStoreysAndEmptyName) {
    CGLDrawDataEx back = ReadBack(Written(SmallModel()));
    ASSERT_EQ(back.FloorParam().size(), 3u);
    EXPECT_EQ(back.FloorParam()[2].FloorNum, 2);
    EXPECT_EQ(back.PrgKey(), 4711u);
    // The empty name is a zero length and keeps its place in the list.
    EXPECT_EQ(back.FloorNames(), (std::vector<std::string>{"EG", "", "DG"}));
}

// What the format does not store is dropped, and only that.
TEST(KvglRoundTrip, WhatTheFormatDoesNotStoreIsDropped) {
    // Sets fields that the file has no place for next to ones it keeps, so that a default value
    // after reading shows the field was dropped and not just never set.
    CGLDrawDataEx m = SmallModel();
    m.SetValid(true);
    m.VecHideFloor() = {1};
    m.VecHidePier() = {2};
    m.VecHideCol() = {3};
    m.VecHideBeam() = {4};
    m.VecHideParapet() = {5};
    m.VecHideJoint() = {6};
    m.VisiState().Walls = true;
    CGLSupport s;
    s.SetName("Lager A");
    m.VecSupports().push_back(s);
    CGLColumnData c(0, 1);
    c.SetCrossTyp(7);
    CGLCrossGeo geo = c.GetCrossGeo();
    // The column's section block holds eight values, P0 to P7. P8 and P11 lie beyond them and must
    // read back as 0.
    geo.SetP(8, 1.5);
    geo.SetP(11, 2.5);
    geo.SetAngle(30);
    geo.SetNumber(4);
    geo.SetName("HEB 200");
    geo.SetVariant(2);
    geo.SetFlag(1);
    c.SetCrossGeo(geo);
    m.ColumnData().push_back(c);
    CGLParapetData p(0, 1, 0);
    // 2 | 1 | 8 is 11. Only bit 2 has a place in the file, carried by the mask in the parapet
    // number, so 2 comes back.
    p.SetCtrl(2 | 1 | 8);
    m.VecParapetData().push_back(p);
    // A foundation without polygons is not stored at all.
    m.BasementData().SetMatTyp(3);
    m.BasementData().SetHeight(2);
    m.BasementData().VecIdxInn() = {1};
    // The free flags are not stored: a list that is there sets them.
    m.SetFreeColumnsExist(true);

    CGLDrawDataEx back = ReadBack(Written(m));
    EXPECT_FALSE(back.IsValid());
    EXPECT_TRUE(back.VecHideFloor().empty());
    EXPECT_TRUE(back.VecHidePier().empty());
    EXPECT_TRUE(back.VecHideCol().empty());
    EXPECT_TRUE(back.VecHideBeam().empty());
    EXPECT_TRUE(back.VecHideParapet().empty());
    EXPECT_TRUE(back.VecHideJoint().empty());
    EXPECT_EQ(back.VisiState(), CVisibilityState());
    EXPECT_EQ(back.VecSupports()[0].Name(), "");
    const CGLCrossGeo& g = back.ColumnData()[0].GetCrossGeo();
    EXPECT_EQ(g.GetP(8), 0.0);
    EXPECT_EQ(g.GetP(11), 0.0);
    EXPECT_EQ(g.Angle(), 0.0);
    EXPECT_EQ(g.Number(), 0);
    EXPECT_EQ(g.Name(), "");
    EXPECT_EQ(g.Variant(), 0);
    EXPECT_EQ(g.Flag(), 0u);
    EXPECT_EQ(g.Type(), 7); // follows the column's cross type
    EXPECT_EQ(back.VecParapetData()[0].Ctrl(), 2u);
    EXPECT_EQ(back.BasementData().GetMatTyp(), 0);
    EXPECT_EQ(back.BasementData().Height(), 0.0);
    EXPECT_TRUE(back.BasementData().VecIdxInn().empty());
    EXPECT_FALSE(back.DoFreeColumnsExist());
    // The projection centres are the model's own business, not the file's.
    EXPECT_TRUE(back.ProjectionCentersMgr().empty());
}

// One parapet before and after the round trip: number and ctrl go in, numberBack and ctrlBack are
// expected out, and warned tells whether the writer must report ParapetNumberMask.
struct ParapetCase {
    const char* name;
    DWORD number;
    DWORD ctrl;
    DWORD numberBack;
    DWORD ctrlBack;
    bool warned;
};

// The file has no field for control bit 2: the writer ORs the mask 0x04C4B400 into the number
// instead, and the reader takes the mask's bits out again. Numbers up to 1023 use bits 0 to 9 and
// never touch the mask, whose lowest bit is 10. 0x800 is bit 11, which the mask leaves free, so
// that number survives as well.
TEST(KvglRoundTrip, ParapetNumberAndMask) {
    const ParapetCase cases[] = {
        {"flagged_small_number", 1023, 2, 1023, 2, false},
        {"other_bits_only", 17, 1 | 4 | 8, 17, 0, false},
        {"plain", 5, 0, 5, 0, false},
        // 1024 is bit 10, one of the mask's bits: it cannot come back.
        {"number_shares_mask_bit", 1024, 0, 0, 2, true},
        {"flagged_number_shares_mask_bit", 0x400 | 3, 2, 3, 2, true},
        {"large_number_outside_mask", 0x800, 2, 0x800, 2, false},
    };
    for (const ParapetCase& c : cases) {
        SCOPED_TRACE(c.name);
        CGLDrawDataEx m = SmallModel();
        CGLParapetData p(1, c.number, 0);
        p.SetCtrl(c.ctrl);
        m.VecParapetData().push_back(p);
        std::vector<std::uint8_t> out;
        CKvglReport wrep;
        ASSERT_EQ(CFileIOService::WriteBuffer(m, out, &wrep), 1);
        // The warning depends on the number alone, not on the flag. With 0x403 and the flag set,
        // bit 10 merges into the mask and 3 comes back; with 1024 and no flag, the reader sees a
        // mask bit and returns number 0 with the flag set.
        EXPECT_EQ(wrep.Has(EKvglProblem::ParapetNumberMask), c.warned);
        CGLDrawDataEx back = ReadBack(out);
        EXPECT_EQ(back.VecParapetData()[0].GetParapetNumber(), c.numberBack);
        EXPECT_EQ(back.VecParapetData()[0].Ctrl(), c.ctrlBack);
    }
}

TEST(KvglRoundTrip, OldVersionHasNoOpeningListsInThicknessRegions) {
    CGLDrawDataEx m;
    AddStoreys(m, 0, 0);
    CGLThickData t(0);
    CGLThickRegion r;
    r.SetNumber(1);
    r.Poly() = Square(0, 0, 0, 1);
    t.AppendThickRegion(r);
    t.AppendThickRegion(r);
    m.VecThickData().push_back(t);
    std::vector<std::uint8_t> now = Written(m);

    // The same file as the older version wrote it: no opening counts.
    std::vector<std::uint8_t> old = now;
    // Header 72, one storey record 32 and the thickness record 12 put the first region at 116. Its
    // 32 bytes, the point count of 4 and four points of 24 bytes lead to its opening count at 248;
    // the second count follows at 384. Another storey or another corner in the outline would move
    // these offsets.
    const std::size_t region1 = 72 + 32 + 12;
    const std::size_t list1 = region1 + 32 + 4 + 4 * 24;
    const std::size_t list2 = list1 + 4 + 32 + 4 + 4 * 24;
    // The later count goes first; erasing at list1 before would shift list2 by four bytes. Both
    // lists are empty, so the four bytes of the count are all there is to remove.
    old.erase(old.begin() + static_cast<long>(list2), old.begin() + static_cast<long>(list2) + 4);
    old.erase(old.begin() + static_cast<long>(list1), old.begin() + static_cast<long>(list1) + 4);
    // Offset 12 holds the version. 20121210 is one below the version the writer puts there, the
    // nearest value that must still be read without opening lists.
    PutU32(old, 12, 20121210);

    CKvglReport rep;
    CGLDrawDataEx back = ReadBack(old, &rep);
    EXPECT_TRUE(rep.IsClean());
    ASSERT_EQ(back.VecThickData().size(), 1u);
    EXPECT_EQ(back.VecThickData()[0].SizeRegions(), 2u);
    EXPECT_EQ(back.VecThickData()[0].ThickPoly(1).Poly().size(), 4);

    // The version is compared as an unsigned number: one with the top bit
    // set is newer, not older, and has the opening lists.
    std::vector<std::uint8_t> high = now;
    // As a signed number this would be negative and count as older. The reader would then skip the
    // opening lists and lose its place.
    PutU32(high, 12, 0x80000000u);
    CKvglReport rep3;
    back = ReadBack(high, &rep3);
    EXPECT_FALSE(rep3.Has(EKvglProblem::Truncated));
    EXPECT_TRUE(rep3.Has(EKvglProblem::NewerVersion));
    EXPECT_EQ(back.VecThickData().at(0).SizeRegions(), 2u);
    EXPECT_EQ(back.VecThickData()[0].ThickPoly(1).Poly().size(), 4);

    // The current file read as the older version would lose its place.
    PutU32(now, 12, 20121210);
    // The opening counts are still in these bytes, so the second region would start at the first
    // count, four bytes early. ReadBack still expects result 1: such damage shows in the report,
    // not in the return value.
    CKvglReport rep2;
    ReadBack(now, &rep2);
    EXPECT_FALSE(rep2.IsClean());
}

TEST(KvglRead, HeaderCases) {
    std::vector<std::uint8_t> good = Written(SmallModel());
    struct Case {
        const char* name;
        std::uint32_t key;
        std::int32_t storeys;
        // 1 means read, 0 that the header gives no storeys, -1 that the key is foreign.
        long result;
        // 99 is the value set before reading, so a foreign key leaves the model's own key alone.
        // With a storey count of zero the file's 4711 has already been taken over, although the
        // rest is cleared.
        DWORD prgKeyAfter;
        std::size_t storeysAfter;
    };
    const Case cases[] = {
        {"key_written", 0xF0E0D0C0, 3, 1, 4711, 3},
        {"key_zero_reads_alike", 0, 3, 1, 4711, 3},
        {"foreign_key", 0x12345678, 3, -1, 99, 0},
        {"storey_count_zero", 0xF0E0D0C0, 0, 0, 4711, 0},
        // A negative count does not stop the reading; the span decides.
        {"storey_count_negative", 0xF0E0D0C0, -3, 1, 4711, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint8_t> b = good;
        PutU32(b, 16, c.key);
        PutU32(b, 0, static_cast<std::uint32_t>(c.storeys));
        // Starts from a filled model so that leftovers would show. Even a successful read must
        // replace its six storeys with the three from the file.
        CGLDrawDataEx m = FullModel();
        m.SetPrgKey(99);
        EXPECT_EQ(CFileIOService::ReadBuffer(b.data(), b.size(), m), c.result);
        EXPECT_EQ(m.PrgKey(), c.prgKeyAfter);
        EXPECT_EQ(m.FloorParam().size(), c.storeysAfter);
        // Both failure results leave an emptied model behind, not the old contents.
        if (c.result < 1) {
            // cleared
            EXPECT_TRUE(m.PierData().empty());
            EXPECT_TRUE(m.FloorNames().empty());
            EXPECT_TRUE(m.BasementData().VecPolys().empty());
            EXPECT_EQ(m.BasementData().Height(), 0.0);
        }
    }
}

TEST(KvglWrite, NothingWrittenWithoutStoreysOrWithAWrongStoreyList) {
    CGLDrawDataEx empty;
    std::vector<std::uint8_t> out;
    EXPECT_EQ(CFileIOService::WriteBuffer(empty, out), 0);
    EXPECT_TRUE(out.empty());

    // Four storey numbers but three records: the reader would take the
    // fourth from the walls and lose its place.
    CGLDrawDataEx gap = SmallModel();
    // SmallModel holds storeys 0 to 2; raising the upper bound to 3 without adding a record makes
    // the span four.
    gap.SetFloorUpper(3);
    CKvglReport rep;
    EXPECT_EQ(CFileIOService::WriteBuffer(gap, out, &rep), 0);
    EXPECT_TRUE(out.empty());
    EXPECT_TRUE(rep.Has(EKvglProblem::NotWritten));

    // Through a stream: the stream stays untouched.
    std::FILE* f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    CFileAccess access(f);
    CFileIOService io(access);
    EXPECT_EQ(io.Write(empty), 0);
    EXPECT_EQ(std::ftell(f), 0);
}

TEST(KvglWrite, StreamErrorsGiveZero) {
    CGLDrawDataEx m = FullModel();
    {
        // disk full
        CFileAccess access;
        // Linux offers this device, on which writes fail for lack of space; where it cannot be
        // opened the case is skipped. stdio may hold bytes back in its buffer, so the error can
        // appear as late as the flush, and Write must still return 0.
        if (access.Open("/dev/full", "wb")) {
            CFileIOService io(access);
            CKvglReport rep;
            EXPECT_EQ(io.Write(m, rep), 0);
            EXPECT_TRUE(rep.Has(EKvglProblem::WriteFailed));
        }
    }
    {
        // a stream opened for reading only
        CFileAccess access;
        // Any existing file will do, because a stream opened with "rb" refuses writes and the file
        // keeps its contents.
        ASSERT_TRUE(access.Open(SourcePath("tests/modelfile/KvglFixture.h"), "rb"));
        CFileIOService io(access);
        EXPECT_EQ(io.Write(m), 0);
    }
    {
        // no stream at all
        CFileAccess access;
        CFileIOService io(access);
        EXPECT_EQ(io.Write(m), 0);
    }
}

TEST(KvglStream, WriteAndReadThroughTheFileAccess) {
    const std::string path = TempPath("stream_test.kvgl");
    const CGLDrawDataEx m = FullModel();
    {
        // The writing access has its own scope and is closed before the file is opened again.
        // Close is checked too, since buffered bytes may reach the file only then.
        CFileAccess access;
        ASSERT_TRUE(access.Open(path, "w")); // binary is added
        CFileIOService io(access);
        EXPECT_EQ(io.Write(m), 1);
        EXPECT_TRUE(access.Close());
    }
    CFileAccess access;
    ASSERT_TRUE(access.Open(path, "rb"));
    CFileIOService io(access);
    CGLDrawDataEx back;
    CKvglReport rep;
    EXPECT_EQ(io.Read(back, rep), 1);
    EXPECT_TRUE(rep.IsClean());
    // Equal sizes show that the reader went through the file to its last byte and left nothing
    // over.
    EXPECT_EQ(rep.FileSize(), rep.BytesUsed());
    EXPECT_EQ(KvglToJson(back), KvglToJson(m));
    std::remove(path.c_str());
}

TEST(KvglStream, ElementHelpersAndTheirResults) {
    std::FILE* f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    CFileAccess access(f);
    CFileIOService io(access);
    EXPECT_TRUE(io.WritePoly3D(Square(0, 0, 0, 1)));
    // False here means that the polygon was empty, not that writing failed: a zero count still
    // goes into the file, and the reads below rely on it. WriteString and the vector helpers do
    // the same.
    EXPECT_FALSE(io.WritePoly3D(CGLPoly3D()));
    EXPECT_TRUE(io.WriteString("ab\xE4"));
    EXPECT_FALSE(io.WriteString(""));
    EXPECT_TRUE(io.WriteVectorINT({-1, 2}));
    EXPECT_FALSE(io.WriteVectorDWORD({}));
    EXPECT_TRUE(io.WriteVectorLONG({7}));
    // C requires a repositioning call between writing and reading on the same stream; this one
    // also takes the reads back to the first polygon.
    std::rewind(f);

    CGLPoly3D poly{{9, 9, 9}};
    EXPECT_TRUE(io.ReadPoly3D(poly));
    // One point was there and the square adds four. The file's points therefore begin at index 1,
    // and poly[2] is the square's second corner.
    EXPECT_EQ(poly.size(), 5); // appended
    EXPECT_EQ(poly[2], CGLPoint3D(1, 0, 0));
    EXPECT_EQ(poly[3], CGLPoint3D(1, 1, 0));
    // Reads the zero count of the empty polygon. It adds no points but uses up its four bytes, so
    // the string comes next.
    EXPECT_FALSE(io.ReadPoly3D(poly));
    std::string s = "old";
    EXPECT_TRUE(io.ReadString(s));
    EXPECT_EQ(s, "ab\xE4");
    // ReadString replaces its target, unlike the polygon and list helpers, which append. An empty
    // string gives false and still clears the old text.
    s = "old";
    EXPECT_FALSE(io.ReadString(s));
    EXPECT_EQ(s, "");
    std::vector<int> ints{5};
    EXPECT_TRUE(io.ReadVectorINT(ints));
    EXPECT_EQ(ints, (std::vector<int>{5, -1, 2}));
    std::vector<DWORD> dw;
    EXPECT_FALSE(io.ReadVectorDWORD(dw));
    std::vector<LONG> longs;
    EXPECT_TRUE(io.ReadVectorLONG(longs));
    EXPECT_EQ(longs, (std::vector<LONG>{7}));
    // At the end: nothing to read.
    EXPECT_FALSE(io.ReadVectorLONG(longs));
    EXPECT_FALSE(io.ReadString(s));

    // A polygon or list cut short keeps what came and says it is incomplete.
    std::FILE* g = std::tmpfile();
    ASSERT_NE(g, nullptr);
    CFileAccess cutAccess(g);
    CFileIOService cut(cutAccess);
    // 41 bytes in all. The polygon promises three points, but after its count and one point only
    // 13 bytes are left, too few for the 24 of a second.
    const std::uint8_t bytes[] = {3, 0, 0, 0, 0, 0,    0, 0, 0, 0, 0xF0, 0x3F, 0,    0,
                                  0, 0, 0, 0, 0, 0x40, 0, 0, 0, 0, 0,    0,    0x08, 0x40,
                                  0, 0, 0, 0, 2, 0,    0, 0, 9, 0, 0,    0,    1};
    std::fwrite(bytes, 1, sizeof bytes, g);
    std::rewind(g);
    CGLPoly3D part;
    EXPECT_FALSE(cut.ReadPoly3D(part));
    ASSERT_EQ(part.size(), 1);
    EXPECT_EQ(part[0], CGLPoint3D(1, 2, 3));
    // Goes to offset 32, behind the polygon's count, its one whole point and four filler bytes.
    // fseek also clears the end-of-file state that the cut read may have left. The list promises
    // two values, but after the first only one byte remains, so 9 is kept and the result is false.
    std::fseek(g, 4 + 24 + 4, SEEK_SET);
    std::vector<DWORD> few;
    EXPECT_FALSE(cut.ReadVectorDWORD(few));
    EXPECT_EQ(few, (std::vector<DWORD>{9}));
}
