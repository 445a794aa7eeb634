// The sample members get outlines at both ends of every beam, placed as the
// member painter places them: across the axis at its two ends, no larger than
// the section, and round the reinforcement of the column.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "entry/DIDidiVOEntry.h"
#include "member/ProfilGeo.h"
#include "base/MessageBox.h"

namespace {

const char* const kSamples[] = {"column_reinforced.txt", "column_round.txt", "frame_plane_steel.txt",
                                "frame_spatial.txt", "frame_free_outline.txt"};

// Axis and end outlines of one beam; `a` belongs to `axis.p1` and `b` to `axis.p2`, point by
// point.
struct Placed {
    CGLLine3D axis;
    CGLPoly3D a, b;
};

// The outlines of every beam of a sample, by the painter's choice of form.
std::vector<Placed> PlaceSample(CDIDidiVOEntry& entry, const char* file) {
    std::vector<Placed> placed;
    entry.SetAsciiFileName(std::string(KORVANE_SOURCE_DIR) + "/samples/exchange/" + file);
    EXPECT_TRUE(entry.ReadDataFromASCII());
    const CEntryData& data = entry.GetEntryData();
    // Built after the read and given the address of the entry's own outline list, so the entry has
    // to stay alive while beams are placed.
    const CProfilGeo pg(&entry.EntryDataEx().VecCrossPolys());
    for (unsigned i = 0; i < data.VecBeams().size(); ++i) {
        Placed p;
        CGLCrossGeo g1, g2;
        EXPECT_TRUE(data.GetBeamLine(i, p.axis));
        EXPECT_TRUE(data.GetCrossGeo(static_cast<int>(i), 0, g1));
        EXPECT_TRUE(data.GetCrossGeo(static_cast<int>(i), 1, g2));
        // `Phi()` is in degrees while the placing functions take radians: 90 becomes 1.5708.
        const double rot = data.VecBeams()[i].Phi() * 3.14159265359 / 180.0;
        // Frame entries use the frame form. The others use the column and plain form, where flag 1
        // is passed only for `PRG_ZEPA` and 0 for every other program type.
        const int made = entry.ChkFraASCII() ? pg.GenerBeamCrossPolysFra(1, p.axis, g1, g2, rot, p.a, p.b)
                                             : pg.GenerBeamCrossPolys(entry.GetPrgTyp() == PRG_ZEPA ? 1 : 0,
                                                                      p.axis, g1, g2, rot, p.a, p.b);
        // A fatal assertion cannot be used in a function that returns a value, so a failing beam
        // is reported and still appended; index i in the result stays beam i of the entry.
        EXPECT_NE(made, 0) << file << " beam " << i;
        placed.push_back(p);
    }
    return placed;
}

// Largest absolute value among parameters 0 to 5 of all sections, or 0 without sections.
double Largest(const CEntryData& data) {
    double s = 0.0;
    for (const CGLCrossGeo& g : data.VecCrossGeo())
        for (int k = 0; k < 6; ++k)
            s = std::max(s, std::fabs(g.GetP(k)));
    return s;
}

TEST(ProfilSamples, EveryBeamHasOutlinesAcrossBothEnds) {
    for (const char* file : kSamples) {
        SCOPED_TRACE(file);
        CMessageCapture messages;
        CDIDidiVOEntry entry;
        const std::vector<Placed> placed = PlaceSample(entry, file);
        ASSERT_FALSE(placed.empty());
        // Free outlines are up to 0.6 m here; no point lies further from its
        // end of the axis than the largest section extent.
        const double reach = std::max(Largest(entry.GetEntryData()), 0.6);
        for (const Placed& p : placed) {
            ASSERT_GT(p.a.size(), 2);
            EXPECT_EQ(p.a.size(), p.b.size());
            // (dx, dy, dz) has length 1, so each dot product below is a distance from the end's
            // normal plane. For an axis from (0,0,0) to (0,0,3) it is (0,0,1) and the product is
            // the height difference alone.
            const double L = p.axis.length(false);
            const CGLPoint3D s(p.axis.p1), e(p.axis.p2);
            const double dx = (e.x - s.x) / L, dy = (e.y - s.y) / L, dz = (e.z - s.z) / L;
            for (int i = 0; i < p.a.size(); ++i) {
                const CGLPoint3D& q = p.a[i];
                const CGLPoint3D& r = p.b[i];
                EXPECT_NEAR((q.x - s.x) * dx + (q.y - s.y) * dy + (q.z - s.z) * dz, 0.0, 1e-9);
                EXPECT_NEAR((r.x - e.x) * dx + (r.y - e.y) * dy + (r.z - e.z) * dz, 0.0, 1e-9);
                // A centred 0.3 by 0.5 rectangle has its corners about 0.29 from the axis, well
                // inside a reach of 0.6.
                EXPECT_LT(q.Distance(s), reach);
                EXPECT_LT(r.Distance(e), reach);
            }
        }
    }
}

TEST(ProfilSamples, ColumnSectionEnclosesItsReinforcement) {
    CDIDidiVOEntry entry;
    const std::vector<Placed> placed = PlaceSample(entry, "column_reinforced.txt");
    ASSERT_EQ(placed.size(), 1u);
    // The limits start inverted so that the first point sets both. Only plan coordinates of the
    // start outline are used.
    double xlo = 1e9, xhi = -1e9, ylo = 1e9, yhi = -1e9;
    for (const CGLPoint3D& q : placed[0].a) {
        xlo = std::min(xlo, q.x);
        xhi = std::max(xhi, q.x);
        ylo = std::min(ylo, q.y);
        yhi = std::max(yhi, q.y);
    }
    const CEntryData& data = entry.GetEntryData();
    ASSERT_FALSE(data.VecAsL().empty());
    int points = 0;
    for (const auto* bars : {&data.VecAsL(), &data.VecAsB()})
        for (const CAsLAsB& bar : *bars)
            for (const CGLPoint3D& q : bar.Axis()) {
                EXPECT_GT(q.x, xlo);
                EXPECT_LT(q.x, xhi);
                EXPECT_GT(q.y, ylo);
                EXPECT_LT(q.y, yhi);
                ++points;
            }
    // Bars without axis points would pass the loops unchecked; this makes sure something was
    // compared.
    EXPECT_GT(points, 0);
}

} // namespace
