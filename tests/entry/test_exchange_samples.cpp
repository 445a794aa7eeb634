// The hand-written sample exchange files load into a member data set that
// the painters can draw completely: every beam finds its nodes and both
// cross sections, every section its material, every support its node, and
// every free outline type its CROSS_POLY outline.
#include <gtest/gtest.h>

#include <cstdlib>

#include "entry/DIDidiVOEntry.h"
#include "base/MessageBox.h"

namespace {

// Holds what one sample must produce: the program type set by the file and the number of records
// in each list that varies between samples.
struct Sample {
    const char* file;
    LONG prg;
    std::size_t beams;
    std::size_t asl;
    std::size_t asb;
    std::size_t supports;
    std::size_t crossPolys;
};

const Sample kSamples[] = {
    {"column_reinforced.txt", PRG_HX3, 1, 6, 10, 0, 0}, {"column_round.txt", PRG_ZEPA, 1, 0, 0, 0, 0},
    {"frame_plane_steel.txt", PRG_KV, 3, 0, 0, 2, 0},   {"frame_spatial.txt", PRG_WNA, 9, 0, 0, 4, 0},
    {"frame_free_outline.txt", PRG_UML, 3, 0, 0, 2, 1},
};

// The sign of a type is ignored here, so -57 counts as a free outline just like 57.
bool IsFreeOutlineType(int type) {
    const int t = std::abs(type);
    return t == 57 || t == 59 || t == 111 || t == 112 || t == 221 || t == 222;
}

} // namespace

TEST(ExchangeSamples, EachLoadsIntoACompleteMember) {
    for (const Sample& s : kSamples) {
        SCOPED_TRACE(s.file);
        CMessageCapture messages;
        CDIDidiVOEntry entry(PRG_ZEPA);
        entry.SetAsciiFileName(std::string(KORVANE_SOURCE_DIR) + "/samples/exchange/" + s.file);
        ASSERT_TRUE(entry.ReadDataFromASCII());
        EXPECT_TRUE(messages.Messages().empty());

        const CEntryData& data = entry.GetEntryData();
        EXPECT_TRUE(data.IsValid());
        EXPECT_EQ(entry.GetPrgTyp(), s.prg);
        // The entry starts as PRG_ZEPA, which is also the type expected of column_round.txt. For
        // that sample the type alone would prove nothing; this flag shows that the file set it.
        EXPECT_TRUE(entry.EntryDataEx().IsPrgFromFile());
        EXPECT_EQ(data.VecBeams().size(), s.beams);
        EXPECT_EQ(data.VecAsL().size(), s.asl);
        EXPECT_EQ(data.VecAsB().size(), s.asb);
        EXPECT_EQ(data.VecSupports().size(), s.supports);
        EXPECT_EQ(entry.EntryDataEx().VecCrossPolys().size(), s.crossPolys);

        for (unsigned i = 0; i < data.VecBeams().size(); ++i) {
            CGLLine3D axis;
            ASSERT_TRUE(data.GetBeamLine(i, axis)) << "beam " << i;
            // More than 1 m rules out a beam whose ends fall on the same point, and also
            // coordinates scaled twice, where 300 cm would come out as 0.03.
            EXPECT_GT(axis.length(false), 1.0) << "beam " << i;
            for (int side : {eBeamStart, eBeamEnd}) {
                CGLCrossGeo geo;
                ASSERT_TRUE(data.GetCrossGeo(static_cast<int>(i), side, geo)) << "beam " << i;
                if (IsFreeOutlineType(geo.Type())) {
                    const CGLPoly3D* outline = entry.EntryDataEx().FindCrossPoly(geo.Number());
                    ASSERT_NE(outline, nullptr);
                    // A closed outline repeats its first point at the end, so even a triangle
                    // needs four.
                    ASSERT_GE(outline->size(), 4);
                    EXPECT_EQ((*outline)[0], (*outline)[outline->size() - 1]); // closed
                } else {
                    EXPECT_GT(geo.GetP(0), 0.0) << "beam " << i;
                }
                // GetCrossMatArt takes the number of a cross section, not a beam index and side as
                // GetCrossGeo does, so the number is first picked from the beam for the end being
                // checked.
                short kind = -1;
                EXPECT_TRUE(data.GetCrossMatArt(side == eBeamStart ? data.VecBeams()[i].CrossStart()
                                                                   : data.VecBeams()[i].CrossEnd(),
                                                kind))
                    << "beam " << i;
            }
        }
        for (const CGLSupport& support : data.VecSupports()) {
            // FindNode returns a position in VecNodes, not a node number. The assertion must come
            // before the position is used, because 0xFFFFFFFF would index far outside the list.
            const DWORD node = entry.FindNode(static_cast<int>(support.Num()));
            ASSERT_NE(node, 0xFFFFFFFFu);
            EXPECT_EQ(support.Pt1(), data.VecNodes()[node].Point());
        }
        for (const CAsLAsB& bar : data.VecAsL()) {
            EXPECT_GT(bar.Diameter(), 0.0);
            EXPECT_EQ(bar.Axis().size(), 2);
        }
        for (const CAsLAsB& bar : data.VecAsB()) {
            // Five points are four corners and the first one again, which closes the stirrup-like
            // loop. The size is asserted first because point 4 is read next.
            ASSERT_EQ(bar.Axis().size(), 5);
            EXPECT_EQ(bar.Axis()[0], bar.Axis()[4]);
        }
    }
}

TEST(ExchangeSamples, ReinforcedColumnInMetres) {
    CDIDidiVOEntry entry;
    entry.SetAsciiFileName(std::string(KORVANE_SOURCE_DIR) + "/samples/exchange/column_reinforced.txt");
    ASSERT_TRUE(entry.ReadDataFromASCII());
    const CEntryData& data = entry.GetEntryData();
    EXPECT_DOUBLE_EQ(data.VecNodes()[1].Z(), 3.0);
    EXPECT_DOUBLE_EQ(data.VecCrossGeo()[0].GetP(3), 0.3);
    EXPECT_DOUBLE_EQ(data.VecCrossGeo()[0].GetP(0), 0.4);
    EXPECT_DOUBLE_EQ(data.VecAsL()[0].Diameter(), 0.02);
    // The second point of the first bar shows that negative coordinates are scaled as well, and
    // that the bar ends at the 3 m height of the column's second node.
    EXPECT_EQ(data.VecAsL()[0].Axis()[1], CGLPoint3D(-0.11, -0.16, 3.0));
    EXPECT_EQ(entry.ViewTitle().substr(0, 5), "HX3: ");
}

TEST(ExchangeSamples, FreeOutlineHasItsArc) {
    CDIDidiVOEntry entry;
    entry.SetAsciiFileName(std::string(KORVANE_SOURCE_DIR) + "/samples/exchange/frame_free_outline.txt");
    ASSERT_TRUE(entry.ReadDataFromASCII());
    const CGLPoly3D* outline = entry.EntryDataEx().FindCrossPoly(4);
    ASSERT_NE(outline, nullptr);
    // 101, 102, 103, the arc's 24 further points up to 105, and 101 again.
    ASSERT_EQ(outline->size(), 3 + 24 + 1);
    // Looks for the highest y among all points, to see that the arc really rises to 0.5 m. The
    // arc's points are computed, so a small tolerance replaces an exact comparison.
    double top = 0.0;
    for (const CGLPoint3D& p : outline->VecPoly())
        top = std::max(top, p.y);
    EXPECT_NEAR(top, 0.5, 1e-9);
    // The full title is the program's short name followed by the file name in brackets, exactly as
    // the entry keeps it.
    EXPECT_EQ(entry.ViewTitle(), "UML: (" + entry.GetAsciiFileName() + ")");
}
