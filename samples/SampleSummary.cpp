/*
 * Builds a plain-text report on one building model by walking its element lists and appending
 * formatted lines to a single string. Elements are first tallied per storey number, then printed
 * as a table with one row per storey parameter entry. After that come totals by kind, taken from
 * the lists again and not from the table. The load cases are gathered last from the horizontal
 * loads, each with its sums. The model is only read, and its names are converted to UTF-8 on the
 * way out.
 */
#include "samples/SampleSummary.h"

#include <cstdarg>
#include <cstdio>
#include <map>
#include <set>

#include "base/Text1252.h"
#include "model/GLCrossGeo.h"

namespace {

// The attribute lets the compiler check the arguments against the format: parameter 2 is the
// format, the values start at 3.
void Appendf(std::string& out, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
void Appendf(std::string& out, const char* fmt, ...) {
    char buf[512];
    va_list args;
    va_start(args, fmt);
    const int n = std::vsnprintf(buf, sizeof buf, fmt, args);
    va_end(args);
    if (n > 0) {
        // vsnprintf returns the length the full text needs, not what it stored. A result of 600
        // therefore appends 511 bytes, the buffer without its terminator, and the rest is dropped.
        out.append(buf,
                   static_cast<std::size_t>(n) < sizeof buf ? static_cast<std::size_t>(n) : sizeof buf - 1);
    }
}

std::string U8(const std::string& cp1252) {
    return Cp1252ToUtf8(cp1252);
}

// Pads a UTF-8 text to `width` characters (not bytes), so that columns line up.
std::string Pad(const std::string& utf8, std::size_t width) {
    std::size_t chars = 0;
    for (unsigned char c : utf8) {
        // Bytes of the form 10xxxxxx continue a character and are not counted: "Süd" has 4 bytes
        // but 3 characters, so width 18 adds 15 spaces. A printf width would count bytes.
        if ((c & 0xC0) != 0x80) {
            ++chars;
        }
    }
    return chars >= width ? utf8 : utf8 + std::string(width - chars, ' ');
}

// The zero defaults matter: the map creates an entry on first access, and counting starts from
// there.
struct StoreyCounts {
    int walls = 0;
    int columns = 0;
    int beams = 0;
    int parapets = 0;
    int slabs = 0;
    int openings = 0;
    int joints = 0;
};

// The round test comes first, so the switch sees only types that are not round. The returned text
// is also the key under which columns are grouped.
const char* SectionKind(int crossTyp) {
    if (IsRoundCrossType(crossTyp)) {
        return crossTyp == kCrossTypeRoundTube ? "hollow round" : "round";
    }
    switch (crossTyp) {
    case 13:
    case 50:
    case 56:
        return "rectangular";
    default:
        return "outline";
    }
}

} // namespace

std::string SummarizeModel(const CGLDrawDataEx& m) {
    std::string out;
    Appendf(out, "%s\n", U8(m.ProName()).c_str());
    Appendf(out, "  position: %s\n", U8(m.PosName()).c_str());
    Appendf(out, "  program key %u, %s, storeys %d to %d\n", static_cast<unsigned>(m.PrgKey()),
            m.IsValid() ? "valid" : "not valid", m.FloorLower(), m.FloorUpper());

    // Storey name of a storey: the name of its first slab, as the spot elevations label it.
    std::map<int, std::string> storeyName;
    // Slabs and storey names are paired by index, so the loop ends with the shorter list. emplace
    // keeps an existing entry, which makes the first slab of a storey decide its name.
    for (std::size_t i = 0; i < m.PlateData().size() && i < m.FloorNames().size(); ++i) {
        storeyName.emplace(m.PlateData()[i].GetFloorNumber(), m.FloorNames()[i]);
    }
    std::map<int, StoreyCounts> counts;
    for (const CGLPierData& w : m.PierData()) {
        ++counts[w.GetFloorNumber()].walls;
    }
    for (const CGLColumnData& c : m.ColumnData()) {
        ++counts[c.GetFloorNumber()].columns;
    }
    for (const CGLBeamData& b : m.BeamData()) {
        ++counts[b.GetFloorNumber()].beams;
    }
    for (const CGLParapetData& p : m.VecParapetData()) {
        ++counts[p.GetFloorNumber()].parapets;
    }
    for (const CGLPlateData& p : m.PlateData()) {
        StoreyCounts& c = counts[p.GetFloorNumber()];
        ++c.slabs;
        c.openings += p.Size_InnerPolys();
    }
    for (const CGLJointData& j : m.JointData()) {
        ++counts[j.FloorNum()].joints;
    }

    Appendf(out, "  storey  %s    level  height  slab   walls cols beams parap. slabs open. joints\n",
            Pad("name", 18).c_str());
    for (const CGLFloorParam& f : m.FloorParam()) {
        // A storey without elements gets a row of zeros here. Elements on a storey number that has
        // no parameter entry get no row, but still count in the totals below.
        const StoreyCounts& c = counts[f.FloorNum];
        Appendf(out, "  %6d  %s %8.2f %7.2f %5.2f   %5d %4d %5d %6d %5d %5d %6d\n", f.FloorNum,
                Pad(U8(storeyName[f.FloorNum]), 18).c_str(), f.OKD, f.Height, f.PltThick, c.walls, c.columns,
                c.beams, c.parapets, c.slabs, c.openings, c.joints);
    }

    // Element kinds.
    int concreteWalls = 0, masonryWalls = 0, nonLoadBearingWalls = 0;
    for (const CGLPierData& w : m.PierData()) {
        // Each comparison adds 0 or 1. Walls of other materials appear only in the total, and the
        // load-bearing bit is counted independently of the material.
        concreteWalls += w.GetMatTyp() == 1;
        masonryWalls += w.GetMatTyp() == 6;
        nonLoadBearingWalls += (w.Ctrl() & 2) != 0;
    }
    Appendf(out, "  walls: %d (%d concrete, %d masonry, %d not load-bearing, %zu free)\n", m.SizePierData(),
            concreteWalls, masonryWalls, nonLoadBearingWalls, m.VecFreeWalls().size());
    std::map<std::string, int> sections;
    int nonLoadBearingColumns = 0;
    for (const CGLColumnData& c : m.ColumnData()) {
        ++sections[SectionKind(c.GetCrossTyp())];
        nonLoadBearingColumns += (c.Ctrl() & 2) != 0;
    }
    Appendf(out, "  columns: %d (", m.SizeColumnData());
    // The map yields only kinds that occur, in alphabetical order. Each ends in a comma because
    // another figure always follows, as in "5 (2 rectangular, 3 round, 1 not load-bearing".
    for (const auto& [kind, n] : sections) {
        Appendf(out, "%d %s, ", n, kind.c_str());
    }
    Appendf(out, "%d not load-bearing, %zu free)\n", nonLoadBearingColumns, m.VecFreeColumns().size());
    int upstand = 0;
    for (const CGLBeamData& b : m.BeamData()) {
        // Only type 51 counts as upstand; every other beam falls to downstand by subtraction.
        upstand += b.GetCrossTyp() == 51;
    }
    Appendf(out, "  beams: %d (%d downstand, %d upstand)\n", m.SizeBeamData(), m.SizeBeamData() - upstand,
            upstand);
    int masonryParapets = 0;
    for (const CGLParapetData& p : m.VecParapetData()) {
        masonryParapets += p.GetMatTyp() == 6;
    }
    Appendf(out, "  parapets: %zu (%d masonry)\n", m.VecParapetData().size(), masonryParapets);
    int openings = 0;
    for (const CGLPlateData& p : m.PlateData()) {
        openings += p.Size_InnerPolys();
    }
    std::size_t regions = 0;
    for (const CGLThickData& t : m.VecThickData()) {
        regions += t.SizeRegions();
    }
    Appendf(out, "  slabs: %d with %d openings, %zu thicker regions\n", m.SizePlateData(), openings, regions);
    // Joints count as one type when their whole Ctrl value is equal: values 4, 4 and 5 give "3 of
    // 2 types".
    std::set<DWORD> jointTypes;
    for (const CGLJointData& j : m.JointData()) {
        jointTypes.insert(j.Ctrl());
    }
    Appendf(out, "  joints: %d of %zu types\n", m.SizeJointData(), jointTypes.size());
    const CGLBasementData& f = m.BasementData();
    Appendf(out, "  foundation: %zu polygons, holes %zu, %.2f m deep, top at %.2f\n", f.VecPolys().size(),
            f.VecIdxInn().size(), f.Height(), f.OKF());
    Appendf(out, "  supports: %zu\n", m.VecSupports().size());

    // Load cases, in the order of their first appearance.
    std::vector<DWORD> order;
    std::map<DWORD, std::string> lcName;
    for (const CHorLoadData& h : m.VecHorLoadData()) {
        // emplace reports true only for a new number, so loads numbered 3, 1, 3 give the order 3,
        // 1, where the map alone would sort them. The name comes from the first load of the case.
        if (lcName.emplace(h.LCNum(), h.LCName()).second) {
            order.push_back(h.LCNum());
        }
    }
    Appendf(out, "  load cases: %zu\n", order.size());
    for (DWORD lc : order) {
        int loads = 0;
        double hx = 0.0, hy = 0.0;
        for (const CHorLoadData& h : m.VecHorLoadData()) {
            if (h.LCNum() == lc) {
                ++loads;
                // The sums keep their signs, so loads of +10 and -10 cancel to 0.0.
                hx += h.Hx();
                hy += h.Hy();
            }
        }
        int gradations = 0, stripes = 0;
        for (const CWindPressureGL& w : m.VecWindPressure()) {
            // Gradations and stripes are matched by load case number; a number that no horizontal
            // load carries is not listed at all.
            gradations += w.NumLC() == lc;
        }
        for (const CWindStripeGL& s : m.VecWindStripe()) {
            stripes += s.NumLC() == lc;
        }
        Appendf(out, "    %u \"%s\": %d loads, sum Hx %.1f kN, sum Hy %.1f kN, gradations %d, stripes %d\n",
                static_cast<unsigned>(lc), U8(lcName[lc]).c_str(), loads, hx, hy, gradations, stripes);
    }
    Appendf(out, "  centres of mass and stiffness: %zu storeys\n", m.VecFMSCentres().size());
    return out;
}
