// Damaged and hostile files: counts that are negative or larger than the
// file, bytes left over, storey counts that disagree. The reader must stay
// quick and small, keep what it could read, and say what it found.
#include <gtest/gtest.h>

#include <climits>

#include "KvglFixture.h"
#include "modelfile/FileIOService.h"

using namespace kvgltest;

namespace {

// One of each counted thing, at offsets the cases below name.
CGLDrawDataEx DamageBase() {
    // Joints, wind stripes and the region's opening list stay empty, so their counts in the file
    // are 0 and a case can raise them from there. Adding or lengthening anything here shifts the
    // offsets behind it, and the case table has to move with them.
    CGLDrawDataEx m;
    AddStoreys(m, 0, 0);
    CGLPierData w(0, 1);
    w.AppendPoly(CGLPoly3D{{1, 2, 3}});
    m.PierData().push_back(w);
    CGLThickData t(0);
    CGLThickRegion r;
    r.Poly() = CGLPoly3D{{0, 0, 0}};
    t.AppendThickRegion(r);
    m.VecThickData().push_back(t);
    m.VecFreeWalls() = {7};
    m.BasementData().VecPolys() = {CGLPoly3D{{0, 0, 0}}};
    CObjectDependency d(0);
    d.VecDependency() = {0};
    m.BasementData().VecObjDependency().push_back(d);
    m.FloorNames() = {"EG"};
    m.VecWindPressure().push_back(CWindPressureGL(1, 2, {CWindPressureLevelGL(1, 0, 1)}));
    return m;
}

// Lowest byte first: 01 00 00 00 gives 1. The top byte is widened to unsigned before the shift,
// because a byte promotes to int and 0x80 << 24 does not fit a signed int. Four bytes must exist
// from at onwards.
std::uint32_t GetU32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}
void PutU32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

// A lower bound on the bytes the model must have come from: elements, plus one for each outline,
// region, dependency, wind pressure and name. Whatever is counted takes at least one byte in the
// file, a point 24 and a character of a name one. For the intact base the sum is 16 against 462
// bytes.
std::size_t PointCount(const CGLDrawDataEx& m) {
    std::size_t n = 0;
    for (const auto& w : m.PierData())
        for (std::size_t i = 0; i < w.PolysVectorSize(); ++i)
            n += static_cast<std::size_t>(w[static_cast<int>(i)].size()) + 1;
    for (const auto& t : m.VecThickData())
        for (const auto& r : t.VecThickGerions())
            n += static_cast<std::size_t>(r.Poly().size()) + r.CountOpenings() + 1;
    for (const auto& p : m.BasementData().VecPolys())
        n += static_cast<std::size_t>(p.size()) + 1;
    for (const auto& d : m.BasementData().VecObjDependency())
        n += d.VecDependency().size() + 1;
    for (const auto& w : m.VecWindPressure())
        n += w.VecWindPressureLevel().size() + 1;
    for (const auto& s : m.FloorNames())
        n += s.size() + 1;
    return n + m.PierData().size() + m.VecFreeWalls().size() + m.FloorParam().size() + m.JointData().size() +
           m.VecWindStripe().size() + m.PlateData().size() + m.ColumnData().size() + m.BeamData().size() +
           m.VecParapetData().size() + m.VecSupports().size() + m.VecHorLoadData().size() +
           m.VecFMSCentres().size();
}

struct DamageCase {
    const char* name;
    std::size_t offset;
    std::uint32_t original; // what the intact file holds there
    std::uint32_t value;
    // Must be among the reported problems; further kinds are allowed, since one wrong count can
    // make later sections read the wrong bytes.
    EKvglProblem expect;
};

} // namespace

// The number of free walls stands twice in the file, in the header at 52 and before the list at
// 228. Raising the first to 3 gives a mismatch; raising the second to the maximum fails against
// the bytes that are left.
TEST(KvglDamage, CorruptCountsAreCheckedAgainstTheRestOfTheFile) {
    const std::vector<std::uint8_t> base = [] {
        std::vector<std::uint8_t> b;
        CFileIOService::WriteBuffer(DamageBase(), b);
        return b;
    }();
    // Pins the layout before an offset is used. If the base model or the format changes size, the
    // test stops here and the table has to be worked out again.
    ASSERT_EQ(base.size(), 462u);
    // The largest positive 32-bit int, so a test for a negative sign lets it pass and the
    // comparison with the remaining bytes has to stop it. At 20 bytes a wall record it would ask
    // for about 43 GB.
    const std::uint32_t huge = 0x7FFFFFFF;
    const DamageCase cases[] = {
        {"corrupt_count_walls_negative", 24, 1, static_cast<std::uint32_t>(-5), EKvglProblem::NegativeCount},
        {"corrupt_count_walls_huge", 24, 1, huge, EKvglProblem::CountTooLarge},
        {"corrupt_count_storey_span", 4, 0, huge, EKvglProblem::CountTooLarge},
        {"corrupt_count_storey_mismatch", 0, 1, 2, EKvglProblem::StoreyCountMismatch},
        {"corrupt_count_wall_outlines", 104, 1, huge, EKvglProblem::CountTooLarge},
        {"corrupt_count_polygon_points_huge", 124, 1, huge, EKvglProblem::CountTooLarge},
        {"corrupt_count_polygon_points_negative", 124, 1, 0x80000000u, EKvglProblem::NegativeCount},
        {"corrupt_count_regions", 160, 1, huge, EKvglProblem::CountTooLarge},
        {"corrupt_count_region_points", 180, 1, 2, EKvglProblem::CountMismatch},
        {"corrupt_count_opening_list", 224, 0, huge, EKvglProblem::CountTooLarge},
        {"corrupt_count_free_walls", 228, 1, huge, EKvglProblem::CountTooLarge},
        {"corrupt_count_free_walls_header", 52, 1, 3, EKvglProblem::CountMismatch},
        {"corrupt_count_foundation_header", 68, 1, 2, EKvglProblem::CountMismatch},
        {"corrupt_count_foundation_polys", 244, 1, huge, EKvglProblem::CountTooLarge},
        {"corrupt_count_dependencies", 248, 1, huge, EKvglProblem::CountTooLarge},
        {"corrupt_count_dependency_entries", 316, 1, huge, EKvglProblem::CountTooLarge},
        {"corrupt_count_storey_names", 328, 1, huge, EKvglProblem::CountTooLarge},
        {"corrupt_count_string_length", 332, 2, huge, EKvglProblem::CountTooLarge},
        {"corrupt_count_string_length_negative", 332, 2, static_cast<std::uint32_t>(-1),
         EKvglProblem::NegativeCount},
        {"corrupt_count_joints", 346, 0, huge, EKvglProblem::CountTooLarge},
        {"corrupt_count_wind_pressures", 350, 1, huge, EKvglProblem::CountTooLarge},
        {"corrupt_count_wind_levels", 362, 1, huge, EKvglProblem::CountTooLarge},
        {"corrupt_count_wind_stripes", 458, 0, huge, EKvglProblem::CountTooLarge},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint8_t> b = base;
        ASSERT_EQ(GetU32(b, c.offset), c.original);
        PutU32(b, c.offset, c.value);
        CGLDrawDataEx m;
        CKvglReport rep;
        // The return code says that a header could be read, not that the file is sound; the damage
        // shows in the report.
        EXPECT_EQ(CFileIOService::ReadBuffer(b.data(), b.size(), m, &rep), 1);
        EXPECT_TRUE(rep.Has(c.expect));
        EXPECT_FALSE(rep.IsClean());
        // Nothing beyond what the bytes could hold was made up.
        EXPECT_LE(PointCount(m), b.size());
    }
}

// The span runs from the int at offset 8 up to the one at offset 4. Here it covers 2^32 storeys,
// more than 32 bits can hold, so a width computed in int would overflow.
TEST(KvglDamage, StoreySpanOfTheWholeIntegerRangeEndsWithTheData) {
    std::vector<std::uint8_t> b;
    CFileIOService::WriteBuffer(SmallModel(), b);
    PutU32(b, 4, static_cast<std::uint32_t>(INT_MAX));
    PutU32(b, 8, static_cast<std::uint32_t>(INT_MIN));
    CGLDrawDataEx m;
    CKvglReport rep;
    EXPECT_EQ(CFileIOService::ReadBuffer(b.data(), b.size(), m, &rep), 1);
    // Storeys are 32-byte records after the 72-byte header, so the rest of the file is read as
    // storeys, bytes of later sections included, and an incomplete remainder is dropped.
    EXPECT_EQ(m.FloorParam().size(), (b.size() - 72) / 32);
    EXPECT_TRUE(rep.Has(EKvglProblem::Truncated));
    EXPECT_FALSE(rep.IsComplete());
}

TEST(KvglDamage, TrailingBytesAreReported) {
    std::vector<std::uint8_t> b;
    CFileIOService::WriteBuffer(SmallModel(), b);
    b.push_back(0);
    CGLDrawDataEx m;
    CKvglReport rep;
    EXPECT_EQ(CFileIOService::ReadBuffer(b.data(), b.size(), m, &rep), 1);
    // Complete and consistent are separate verdicts: nothing was missing, yet a byte the format
    // does not account for makes the file inconsistent.
    EXPECT_TRUE(rep.IsComplete());
    EXPECT_FALSE(rep.IsConsistent());
    EXPECT_TRUE(rep.Has(EKvglProblem::TrailingBytes));
    EXPECT_EQ(m.FloorNames().size(), 3u);
}

TEST(KvglDamage, TruncatedSlabIsKeptWithWhatWasReadButNoPhantomsFollow) {
    CGLDrawDataEx full = SmallModel();
    CGLPlateData s(1);
    s.SetMatTyp(5);
    s.SetOuterPoly(Square(0, 0, 0, 1));
    full.PlateData() = {s, s, s};
    std::vector<std::uint8_t> b;
    CFileIOService::WriteBuffer(full, b);
    // Cut inside the first slab's outline: storey and material were read.
    const std::size_t slab = 72 + 3 * 32;
    // The cut comes 48 bytes into the first slab: 12 for its record, 4 for the point count, 24 for
    // the first point and 8 of the second. The offset holds because this model has no walls,
    // columns or beams between the storeys and the slabs.
    b.resize(slab + 12 + 4 + 24 + 8);
    CGLDrawDataEx m;
    CKvglReport rep;
    EXPECT_EQ(CFileIOService::ReadBuffer(b.data(), b.size(), m, &rep), 1);
    // Three slabs were written and one is left: the broken one stays with its single whole point,
    // and no empty slabs are added for the other two.
    ASSERT_EQ(m.PlateData().size(), 1u);
    EXPECT_EQ(m.PlateData()[0].GetMatTyp(), 5);
    EXPECT_EQ(m.PlateData()[0].OuterPoly().size(), 1);
    EXPECT_TRUE(rep.Has(EKvglProblem::Truncated));
    EXPECT_EQ(rep.Problems().back().section, 5);
}

TEST(KvglDamage, TruncatedWallIsSkippedAndTheLoopStops) {
    CGLDrawDataEx full = SmallModel();
    full.PierData() = {CGLPierData(0, 1), CGLPierData(0, 2)};
    std::vector<std::uint8_t> b;
    CFileIOService::WriteBuffer(full, b);
    // Walls without outlines take 20 bytes each, so the second starts at 188 and the cut falls at
    // 198. A wall cut in this fixed part is left out, unlike a slab cut in its outline.
    b.resize(72 + 3 * 32 + 20 + 10); // inside the second wall's record
    CGLDrawDataEx m;
    CKvglReport rep;
    EXPECT_EQ(CFileIOService::ReadBuffer(b.data(), b.size(), m, &rep), 1);
    ASSERT_EQ(m.PierData().size(), 1u);
    EXPECT_EQ(m.PierData()[0].GetPierNumber(), 1u);
    EXPECT_TRUE(m.FloorNames().empty());
}

// The report names the section in which the data ended, also when the cut
// lies in a section's last element or in the count that opens it.
TEST(KvglDamage, TruncationIsReportedInTheSectionWhereTheDataEnds) {
    CGLDrawDataEx full;
    AddStoreys(full, 0, 0);
    CGLPierData w(0, 1);
    w.AppendPoly(CGLPoly3D{{1, 2, 3}});
    full.PierData().push_back(w);
    full.VecFreeWalls() = {7};
    full.FloorNames() = {"EG"};
    CGLJointData j(0, 3, CGLJointData::eJointType1);
    j.Axis().append(CGLPoint3D(1, 1, 1));
    full.JointData().push_back(j);
    std::vector<std::uint8_t> b;
    ASSERT_EQ(CFileIOService::WriteBuffer(full, b), 1);
    // header 72, storey to 104, wall to 152, free walls to 160, names to 170,
    // position and project to 178, joint to 266, two empty counts to 274
    ASSERT_EQ(b.size(), 274u);
    // A cut inside a count names just the section: 162 splits the name count at 160 to 164. A cut
    // inside a record names the element too: 200 lies in the joint, 182 to 266. At 156 the free
    // wall count is whole and its one entry is missing, which still belongs to section 9.
    const struct {
        std::size_t cut;
        int section;
        const char* where; // part of the text
    } cases[] = {
        {100, 1, "Element 1 von 1"},  {140, 2, "Element 1 von 1"},  {156, 9, "Abschnitt 9"},
        {162, 13, "Abschnitt 13"},    {172, 14, "Abschnitt 14"},    {180, 15, "Abschnitt 15"},
        {200, 15, "Element 1 von 1"}, {250, 15, "Element 1 von 1"}, {268, 16, "Abschnitt 16"},
        {272, 17, "Abschnitt 17"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cut);
        CGLDrawDataEx m;
        CKvglReport rep;
        EXPECT_EQ(CFileIOService::ReadBuffer(b.data(), c.cut, m, &rep), 1);
        int reports = 0;
        for (const CKvglProblemEntry& p : rep.Problems()) {
            if (p.kind != EKvglProblem::Truncated)
                continue;
            ++reports;
            EXPECT_EQ(p.section, c.section);
            EXPECT_NE(p.text.find(c.where), std::string::npos) << p.text;
        }
        // The sections behind the cut find no data either, and must not add truncation reports of
        // their own.
        EXPECT_EQ(reports, 1);
    }
}

TEST(KvglDamage, ShortHeaderAndEmptyInput) {
    for (std::size_t n : {0u, 1u, 71u}) {
        std::vector<std::uint8_t> b(n, 0);
        CGLDrawDataEx m;
        // A marker value: a read that fails on the header has to leave the caller's model as it
        // was, so the key must still be 5 afterwards.
        m.SetPrgKey(5);
        CKvglReport rep;
        EXPECT_EQ(CFileIOService::ReadBuffer(b.data(), b.size(), m, &rep), 0);
        EXPECT_EQ(m.PrgKey(), 5u);
        EXPECT_TRUE(rep.Has(EKvglProblem::ShortHeader));
    }
    CGLDrawDataEx m;
    // Null with size 0 counts as empty input, and the report may be left out.
    EXPECT_EQ(CFileIOService::ReadBuffer(nullptr, 0, m), 0);
}
