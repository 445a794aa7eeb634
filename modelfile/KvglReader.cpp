// Reading the model file; see KvglReader.h.
#include "modelfile/KvglReader.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <set>

#include "model/FMSCentres.h"
#include "model/GLBasementData.h"
#include "model/GLBeamData.h"
#include "model/GLColumnData.h"
#include "model/GLJointData.h"
#include "model/GLParapetData.h"
#include "model/GLPierData.h"
#include "model/GLPlateData.h"
#include "model/GLSupport.h"
#include "model/GLThickData.h"
#include "model/HorLoadData.h"
#include "model/WindPressureGL.h"
#include "model/WindStripeGL.h"
#include "modelfile/KvglLayout.h"

namespace kvgl {

namespace {

std::string Hex(std::uint32_t v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%08X", v);
    return buf;
}

class CKvglReader {
public:
    CKvglReader(CByteReader& r, CGLDrawDataEx& m, CKvglReport& rep) : m_r(r), m_m(m), m_rep(rep) {}

    long Run();

private:
    // False once the data has ended; reports where, once.
    bool Alive() {
        if (!m_r.RanOut())
            return true;
        if (!m_truncReported) {
            m_truncReported = true;
            std::string where = "Die Datei endet vorzeitig in Abschnitt " + Num(m_section) + " (" +
                                KvglSectionName(m_section) + ")";
            // A loop that ran to its end has gone one past its last element.
            if (m_count > 0)
                where += " bei Element " + Num(std::min(m_elem + 1, m_count)) + " von " + Num(m_count);
            where += "; gelesen bis Byte " + Num(static_cast<long long>(m_r.Size())) + ".";
            m_rep.Add(EKvglProblem::Truncated, m_section, m_r.Size(), where);
        }
        return false;
    }

    // A count of elements that take at least minEach bytes each. A negative
    // count is reported and read as 0; a count that cannot fit into the rest
    // is reported, and the loop over it then ends with the data.
    long long Checked(std::int64_t n, std::size_t minEach, const char* what, std::size_t at) {
        if (n < 0) {
            m_rep.Add(EKvglProblem::NegativeCount, m_section, at,
                      std::string("Negative Anzahl ") + Num(n) + " (" + what + ") in Abschnitt " +
                          Num(m_section) + " (" + KvglSectionName(m_section) + ") bei Byte " +
                          Num(static_cast<long long>(at)) + "; als 0 gelesen.");
            return 0;
        }
        if (minEach > 0 && static_cast<std::uint64_t>(n) > m_r.Remaining() / minEach)
            TooLarge(n, what, at);
        return n;
    }
    void TooLarge(std::int64_t n, const char* what, std::size_t at) {
        // After the end of the data every further count is too large; the
        // truncation report says all there is to say.
        if (m_r.RanOut())
            return;
        m_rep.Add(EKvglProblem::CountTooLarge, m_section, at,
                  std::string("Anzahl ") + Num(n) + " (" + what + ") in Abschnitt " + Num(m_section) + " (" +
                      KvglSectionName(m_section) + ") bei Byte " + Num(static_cast<long long>(at)) +
                      " passt nicht in den Rest der Datei (" + Num(static_cast<long long>(m_r.Remaining())) +
                      " Bytes).");
    }
    void Mismatch(const std::string& text) {
        m_rep.Add(EKvglProblem::CountMismatch, m_section, m_r.Offset(), text);
    }

    bool Point(GL_POINT3D& p) {
        // Coordinate by coordinate, so a record used "as far as read" keeps
        // every coordinate that was there.
        bool a = m_r.F64(p.x);
        bool b = a && m_r.F64(p.y);
        return b && m_r.F64(p.z);
    }
    CGLPoint3D Point() {
        CGLPoint3D p;
        Point(p);
        return p;
    }

    // A polygon: count, then points, appended. False when the count cannot be
    // read or is below 1, or when the points run out (those there are kept).
    bool Poly(CGLPoly3D& poly) {
        std::size_t at = m_r.Offset();
        std::int32_t n = 0;
        if (!m_r.I32(n))
            return false;
        if (n < 1) {
            if (n < 0)
                Checked(n, kPointSize, "Polygonpunkte", at);
            return false;
        }
        std::size_t avail = m_r.Remaining() / kPointSize;
        std::size_t take = static_cast<std::size_t>(n);
        if (take > avail) {
            TooLarge(n, "Polygonpunkte", at);
            take = avail;
        }
        auto& pts = poly.VecPoly();
        const std::size_t first = pts.size();
        pts.resize(first + take);
        // One bounds check for all points, then coordinate by coordinate.
        const std::uint8_t* b = m_r.Take(take * kPointSize);
        CGLPoint3D* out = pts.data() + first;
        for (std::size_t i = 0; i < take; ++i, b += kPointSize) {
            out[i].x = CByteReader::LoadF64(b);
            out[i].y = CByteReader::LoadF64(b + 8);
            out[i].z = CByteReader::LoadF64(b + 16);
        }
        if (take < static_cast<std::size_t>(n)) {
            m_r.GiveUp();
            return false;
        }
        return true;
    }

    bool String(std::string& s) {
        s.clear();
        std::size_t at = m_r.Offset();
        std::int32_t n = 0;
        if (!m_r.I32(n))
            return false;
        if (n <= 0) {
            if (n < 0)
                Checked(n, 1, "Textlänge", at);
            return false;
        }
        if (!m_r.Has(static_cast<std::size_t>(n)))
            TooLarge(n, "Textlänge", at);
        return m_r.BytesUpTo(static_cast<std::size_t>(n), s) == static_cast<std::size_t>(n);
    }

    template <class T> bool List(std::vector<T>& list, const char* what) {
        std::size_t at = m_r.Offset();
        std::int32_t n = 0;
        if (!m_r.I32(n))
            return false;
        if (n <= 0) {
            if (n < 0)
                Checked(n, 4, what, at);
            return false;
        }
        std::size_t avail = m_r.Remaining() / 4;
        std::size_t take = static_cast<std::size_t>(n);
        if (take > avail) {
            TooLarge(n, what, at);
            take = avail;
        }
        list.reserve(list.size() + take);
        for (std::size_t i = 0; i < take; ++i) {
            std::uint32_t v = 0;
            m_r.U32(v);
            list.push_back(static_cast<T>(v));
        }
        if (take < static_cast<std::size_t>(n)) {
            m_r.GiveUp();
            return false;
        }
        return true;
    }

    // Reads the i32 count that opens a section (13, 15 to 17) and begins the
    // section with it; false once the data has ended.
    bool OpenCounted(int section, std::size_t minEach, const char* what) {
        Begin(section, 0);
        const std::size_t at = m_r.Offset();
        std::int32_t n = 0;
        if (!Alive() || !m_r.I32(n))
            return false;
        BeginCounted(section, n, minEach, what, at);
        return true;
    }
    void BeginCounted(int section, std::int64_t n, std::size_t minEach, const char* what, std::size_t at) {
        Begin(section, 0);
        m_count = Checked(n, minEach, what, at);
    }
    // Room for as many records as the rest of the file can hold at most.
    template <class T> void Reserve(std::vector<T>& list, std::size_t minEach) {
        std::size_t fit = m_r.Remaining() / minEach;
        list.reserve(list.size() + static_cast<std::size_t>(std::min<unsigned long long>(m_count, fit)));
    }
    void Begin(int section, long long count) {
        m_section = section;
        m_count = count;
        m_elem = 0;
    }

    bool Header();
    void Storeys();
    void Walls();
    void Columns();
    void Beams();
    void Slabs();
    void Thickness();
    void Parapets();
    void Supports();
    void FreeLists();
    // One free list, present when its header count is not 0.
    void FreeList(std::int32_t headerCount, std::vector<DWORD>& list, const char* what);
    void HorLoads();
    void Centres();
    void Foundation();
    void Names();
    void ProjectNames();
    void Joints();
    void WindPressures();
    void WindStripes();

    // The n outlines that follow a wall or column record.
    template <class Rec> void Outlines(Rec& rec, std::int32_t n, const char* what, std::size_t at) {
        const long long count = Checked(n, 4, what, at);
        for (long long j = 0; j < count && !m_r.RanOut(); ++j) {
            m_scratch.clear();
            Poly(m_scratch);
            rec.AppendPoly(m_scratch);
        }
    }
    template <class Rec> bool BeamLike(Rec& rec, std::uint32_t& number, CGLPoly3D& axis, CGLPoly3D& section);

    CByteReader& m_r;
    CGLDrawDataEx& m_m;
    CKvglReport& m_rep;
    CKvglHeader m_h;
    int m_section = 0;
    long long m_count = 0;
    long long m_elem = 0;
    bool m_truncReported = false;
    // Reused for polygons that the records take by copy, so that each
    // polygon costs one allocation, not two.
    CGLPoly3D m_scratch;
    CGLPoly3D m_scratch2;
};

bool CKvglReader::Header() {
    CKvglHeader& h = m_h;
    m_r.I32(h.storeys);
    m_r.I32(h.upper);
    m_r.I32(h.lower);
    m_r.U32(h.version);
    m_r.U32(h.key);
    m_r.U32(h.prgKey);
    for (std::int32_t* c : {&h.walls, &h.columns, &h.beams, &h.parapets, &h.slabs, &h.thickness, &h.supports,
                            &h.freeWalls, &h.freeColumns, &h.horLoads, &h.centres, &h.foundationPolys})
        m_r.I32(*c);
    return !m_r.RanOut();
}

long CKvglReader::Run() {
    // A model filled before must not leave anything behind, not even the
    // foundation height that Clear keeps.
    m_m.Clear();
    m_m.BasementData() = CGLBasementData();

    if (!m_r.Has(kHeaderSize)) {
        m_rep.Add(EKvglProblem::ShortHeader, 0, 0,
                  "Die Datei ist kürzer als der 72 Byte lange Kopf einer Modelldatei (" +
                      Num(static_cast<long long>(m_r.Size())) + " Bytes).");
        m_rep.SetSizes(m_r.Size(), 0);
        return 0;
    }
    Header();
    m_rep.SetHeader(m_h);
    m_rep.SetSizes(m_r.Size(), m_r.Offset());
    if (m_h.key != kKey && m_h.key != 0) {
        m_rep.Add(EKvglProblem::ForeignKey, 0, 16,
                  "Die Kennung " + Hex(m_h.key) +
                      " ist keine Kennung einer Modelldatei (erwartet 0xF0E0D0C0).");
        return -1;
    }
    m_m.SetPrgKey(m_h.prgKey);
    if (m_h.storeys == 0) {
        m_rep.Add(EKvglProblem::NoStoreys, 0, 0, "Der Kopf nennt 0 Geschosse; das Modell ist leer.");
        return 0;
    }
    if (m_h.version > kVersion)
        m_rep.Add(EKvglProblem::NewerVersion, 0, 12,
                  "Formatversion " + Num(m_h.version) + " ist neuer als die bekannte Version 20121211.");

    // After each section the end of the data, if it came there, is reported
    // for that section, not for whichever later one first looks.
    for (void (CKvglReader::*section)() :
         {&CKvglReader::Storeys, &CKvglReader::Walls, &CKvglReader::Columns, &CKvglReader::Beams,
          &CKvglReader::Slabs, &CKvglReader::Thickness, &CKvglReader::Parapets, &CKvglReader::Supports,
          &CKvglReader::FreeLists, &CKvglReader::HorLoads, &CKvglReader::Centres, &CKvglReader::Foundation,
          &CKvglReader::Names, &CKvglReader::ProjectNames, &CKvglReader::Joints, &CKvglReader::WindPressures,
          &CKvglReader::WindStripes}) {
        (this->*section)();
        Alive();
    }

    if (Alive() && m_r.Remaining() > 0)
        m_rep.Add(EKvglProblem::TrailingBytes, 17, m_r.Offset(),
                  Num(static_cast<long long>(m_r.Remaining())) +
                      " Bytes nach dem letzten Windstreifen (ab Byte " +
                      Num(static_cast<long long>(m_r.Offset())) + ") gehören zu keinem Abschnitt.");
    m_rep.SetSizes(m_r.Size(), m_r.RanOut() ? m_r.Size() : m_r.Offset());
    return 1;
}

void CKvglReader::Storeys() {
    long long n = static_cast<long long>(m_h.upper) - m_h.lower + 1;
    if (n < 0)
        n = 0;
    Begin(1, n);
    m_m.SetFloorLower(m_h.lower);
    m_m.SetFloorUpper(m_h.upper);
    if (m_h.storeys != n)
        m_rep.Add(EKvglProblem::StoreyCountMismatch, 0, 0,
                  "Der Kopf nennt " + Num(m_h.storeys) + " Geschosse, die Spanne " + Num(m_h.lower) +
                      " bis " + Num(m_h.upper) + " ergibt " + Num(n) + "; gelesen werden " + Num(n) +
                      " Geschosssätze.");
    if (static_cast<unsigned long long>(n) > m_r.Remaining() / kStoreySize)
        TooLarge(n, "Geschosssätze", 0);
    auto& list = m_m.FloorParam();
    list.reserve(static_cast<std::size_t>(std::min<unsigned long long>(n, m_r.Remaining() / kStoreySize)));
    for (; m_elem < n && Alive(); ++m_elem) {
        if (!m_r.Has(kStoreySize)) {
            m_r.GiveUp();
            continue;
        }
        CGLFloorParam f{};
        m_r.I32(f.FloorNum);
        m_r.Skip(4);
        m_r.F64(f.OKD);
        m_r.F64(f.Height);
        m_r.F64(f.PltThick);
        list.push_back(f);
    }
    // A complete model holds each storey number from lower to upper once.
    std::set<int> seen;
    for (const CGLFloorParam& f : list) {
        if (f.FloorNum < m_h.lower || f.FloorNum > m_h.upper || !seen.insert(f.FloorNum).second) {
            m_rep.Add(EKvglProblem::StoreyNumbers, 1, kHeaderSize,
                      "Die Geschosssätze decken die Geschosse " + Num(m_h.lower) + " bis " + Num(m_h.upper) +
                          " nicht je einmal ab (Geschoss " + Num(f.FloorNum) + ").");
            break;
        }
    }
}

void CKvglReader::Walls() {
    BeginCounted(2, m_h.walls, kWallSize, "Wände", 24);
    Reserve(m_m.PierData(), kWallSize);
    for (; m_elem < m_count && Alive(); ++m_elem) {
        if (!m_r.Has(kWallSize)) {
            m_r.GiveUp();
            continue;
        }
        std::size_t at = m_r.Offset();
        std::int32_t n = 0, storey = 0, mat = 0;
        std::uint32_t number = 0, ctrl = 0;
        m_r.I32(n);
        m_r.I32(storey);
        m_r.U32(number);
        m_r.I32(mat);
        m_r.U32(ctrl);
        CGLPierData w(storey, number);
        w.SetMatTyp(mat);
        w.SetCtrl(ctrl);
        Outlines(w, n, "Umrisse einer Wand", at);
        m_m.PierData().push_back(std::move(w));
    }
}

void CKvglReader::Columns() {
    BeginCounted(3, m_h.columns, kColumnSize + kColumnBlockSize, "Stützen", 28);
    Reserve(m_m.ColumnData(), kColumnSize + kColumnBlockSize);
    for (; m_elem < m_count && Alive(); ++m_elem) {
        if (!m_r.Has(kColumnSize)) {
            m_r.GiveUp();
            continue;
        }
        std::size_t at = m_r.Offset();
        std::int32_t n = 0, storey = 0, cross = 0, mat = 0;
        std::uint32_t number = 0, ctrl = 0;
        double radius = 0.0, inner = 0.0, phi = 0.0;
        m_r.I32(n);
        m_r.I32(storey);
        m_r.U32(number);
        m_r.I32(cross);
        m_r.I32(mat);
        m_r.Skip(4);
        m_r.F64(radius);
        m_r.F64(inner);
        m_r.F64(phi);
        CGLPoint3D centre = Point();
        m_r.U32(ctrl);
        m_r.Skip(4);
        CGLColumnData c(storey, number);
        c.SetCrossTyp(cross);
        c.SetMatTyp(mat);
        c.SetRadius(radius);
        c.SetRadiusInn(inner);
        c.SetPhi(phi);
        c.SetCenterPnt(centre);
        c.SetCtrl(ctrl);
        // The first eight section values; the rest of the section geometry
        // keeps the state the column gave it.
        CGLCrossGeo geo = c.GetCrossGeo();
        for (int k = 0; k < kColumnCrossValues; ++k) {
            double v = 0.0;
            if (m_r.F64(v))
                geo.SetP(k, v);
        }
        m_r.Skip(8);
        c.SetCrossGeo(geo);
        Outlines(c, n, "Umrisse einer Stütze", at);
        m_m.ColumnData().push_back(std::move(c));
    }
}

template <class Rec>
bool CKvglReader::BeamLike(Rec& rec, std::uint32_t& number, CGLPoly3D& axis, CGLPoly3D& section) {
    if (!m_r.Has(kBeamSize)) {
        m_r.GiveUp();
        return false;
    }
    std::int32_t storey = 0, mat = 0, nAxis = 0, nSection = 0;
    std::uint16_t cross = 0;
    double dist = 0.0;
    m_r.I32(storey);
    m_r.U32(number);
    m_r.U16(cross);
    m_r.Skip(2);
    m_r.I32(mat);
    m_r.I32(nAxis);
    m_r.I32(nSection);
    CGLPoint3D com = Point();
    m_r.F64(dist);
    rec.SetFloorNumber(storey);
    rec.SetCrossTyp(cross);
    rec.SetMatTyp(mat);
    rec.SetCenterOfMass(com);
    rec.SetDistAxisOKD(dist);
    bool axisOk = Poly(axis) || axis.size() == 0;
    bool sectionOk = !m_r.RanOut() && (Poly(section) || section.size() == 0);
    if (axisOk && sectionOk && !m_r.RanOut() && (nAxis != axis.size() || nSection != section.size()))
        Mismatch("Element " + Num(m_elem + 1) + " in Abschnitt " + Num(m_section) + " (" +
                 KvglSectionName(m_section) + "): gespeicherte Punktzahlen " + Num(nAxis) + "/" +
                 Num(nSection) + ", die Polygone haben " + Num(axis.size()) + "/" + Num(section.size()) +
                 " Punkte.");
    return true;
}

void CKvglReader::Beams() {
    BeginCounted(4, m_h.beams, kBeamSize + 8, "Unterzüge", 32);
    Reserve(m_m.BeamData(), kBeamSize + 8);
    for (; m_elem < m_count && Alive(); ++m_elem) {
        CGLBeamData b;
        std::uint32_t number = 0;
        CGLPoly3D& axis = m_scratch;
        CGLPoly3D& section = m_scratch2;
        axis.clear();
        section.clear();
        if (!BeamLike(b, number, axis, section))
            continue;
        b.SetBeamNumber(number);
        b.SetBeamAxisPoly(axis);
        b.SetBeamCrossPoly(section);
        m_m.BeamData().push_back(std::move(b));
    }
}

void CKvglReader::Slabs() {
    BeginCounted(5, m_h.slabs, kSlabSize + 4, "Decken", 40);
    Reserve(m_m.PlateData(), kSlabSize + 4);
    for (; m_elem < m_count && Alive(); ++m_elem) {
        // A slab is kept with whatever of its record could be read.
        std::size_t at = m_r.Offset();
        std::int32_t storey = 0, mat = 0, n = 0;
        if (!m_r.I32(storey))
            continue;
        m_r.I32(mat);
        m_r.I32(n);
        CGLPlateData s(storey);
        s.SetMatTyp(mat);
        CGLPoly3D outer;
        if (!m_r.RanOut())
            Poly(outer);
        s.SetOuterPoly(outer);
        long long openings = m_r.RanOut() ? 0 : Checked(n, 4, "Öffnungen einer Decke", at);
        for (long long j = 0; j < openings && !m_r.RanOut(); ++j) {
            m_scratch.clear();
            Poly(m_scratch);
            s.Append_InnerPolys(m_scratch);
        }
        m_m.PlateData().push_back(std::move(s));
    }
}

void CKvglReader::Thickness() {
    BeginCounted(6, m_h.thickness, kThickSize, "Dickenbereiche", 44);
    bool withOpenings = m_h.version >= kVersionOpenings;
    for (; m_elem < m_count && Alive(); ++m_elem) {
        if (!m_r.Has(kThickSize)) {
            m_r.GiveUp();
            continue;
        }
        std::size_t at = m_r.Offset();
        std::int32_t storey = 0, n = 0;
        std::uint32_t ctrl = 0;
        m_r.I32(storey);
        m_r.U32(ctrl);
        m_r.I32(n);
        CGLThickData t(storey);
        t.SetCtrl(ctrl);
        long long regions = Checked(n, kRegionSize + 4, "Bereiche eines Dickensatzes", at);
        for (long long j = 0; j < regions && !m_r.RanOut(); ++j) {
            if (!m_r.Has(kRegionSize)) {
                m_r.GiveUp();
                break;
            }
            std::uint16_t number = 0;
            double thick = 0.0;
            std::int32_t nPts = 0, mat = 0;
            std::uint32_t rctrl = 0;
            m_r.U16(number);
            m_r.Skip(6);
            m_r.F64(thick);
            m_r.I32(nPts);
            m_r.I32(mat);
            m_r.U32(rctrl);
            m_r.Skip(4);
            CGLThickRegion r;
            r.SetNumber(number);
            r.SetThick(thick);
            r.SetMatTyp(mat);
            r.SetCtrl(rctrl);
            Poly(r.Poly());
            if (!m_r.RanOut() && nPts != r.Poly().size())
                Mismatch("Dickensatz " + Num(m_elem + 1) + ", Bereich " + Num(number) +
                         ": gespeicherte Punktzahl " + Num(nPts) + ", der Umriss hat " +
                         Num(r.Poly().size()) + " Punkte.");
            if (withOpenings && !m_r.RanOut())
                List(r.VecOpenings(), "Öffnungsliste");
            t.AppendThickRegion(r);
        }
        m_m.VecThickData().push_back(std::move(t));
    }
}

void CKvglReader::Parapets() {
    BeginCounted(7, m_h.parapets, kBeamSize + 8, "Brüstungen", 36);
    Reserve(m_m.VecParapetData(), kBeamSize + 8);
    for (; m_elem < m_count && Alive(); ++m_elem) {
        CGLParapetData p;
        std::uint32_t stored = 0;
        CGLPoly3D& axis = m_scratch;
        CGLPoly3D& section = m_scratch2;
        axis.clear();
        section.clear();
        if (!BeamLike(p, stored, axis, section))
            continue;
        DWORD number = stored;
        DWORD ctrl = 0;
        if (stored & kParapetMask) {
            number = stored & ~kParapetMask;
            ctrl = 2;
            // The writer sets every bit of the mask; a number with only some
            // of them was a plain number that this rule cannot give back.
            if ((stored & kParapetMask) != kParapetMask)
                m_rep.Add(EKvglProblem::ParapetNumberMask, 7, m_r.Offset(),
                          "Brüstung " + Num(m_elem + 1) + ": die gespeicherte Nummer " + Num(stored) +
                              " enthält nur einen Teil der Maske 0x04C4B400; gelesen als Nr. " + Num(number) +
                              " mit Steuerwort 2.");
        }
        p.SetParapetNumber(number);
        p.SetCtrl(ctrl);
        p.SetParapetAxisPoly(axis);
        p.SetParapetCrossPoly(section);
        m_m.VecParapetData().push_back(std::move(p));
    }
}

void CKvglReader::Supports() {
    BeginCounted(8, m_h.supports, kSupportSize, "Auflager", 48);
    for (; m_elem < m_count && Alive(); ++m_elem) {
        // Kept with whatever of the record could be read.
        CGLSupport s;
        std::uint32_t number = 0;
        if (!m_r.U32(number))
            continue;
        s.SetNum(number);
        m_r.Skip(4);
        s.SetPt1(Point());
        s.SetPt2(Point());
        double v[10] = {};
        for (double& d : v)
            m_r.F64(d);
        s.SetFx(v[0]);
        s.SetFy(v[1]);
        s.SetFz(v[2]);
        s.SetPhix(v[3]);
        s.SetPhiy(v[4]);
        s.SetPhiz(v[5]);
        s.SetPhiw(v[6]);
        s.SetVecx(v[7]);
        s.SetVecy(v[8]);
        s.SetVecz(v[9]);
        std::uint32_t ctrl = 0;
        m_r.U32(ctrl);
        m_r.Skip(4);
        s.SetCtrl(ctrl);
        m_m.VecSupports().push_back(std::move(s));
    }
}

void CKvglReader::FreeLists() {
    Begin(9, 0);
    FreeList(m_h.freeWalls, m_m.VecFreeWalls(), "freie Wände");
    m_m.SetFreeWallsExist(!m_m.VecFreeWalls().empty());
    FreeList(m_h.freeColumns, m_m.VecFreeColumns(), "freie Stützen");
    m_m.SetFreeColumnsExist(!m_m.VecFreeColumns().empty());
}

void CKvglReader::FreeList(std::int32_t headerCount, std::vector<DWORD>& list, const char* what) {
    if (headerCount == 0 || !Alive())
        return;
    List(list, what);
    if (!m_r.RanOut() && static_cast<long long>(list.size()) != headerCount)
        Mismatch("Der Kopf nennt " + Num(headerCount) + " " + what + ", die Liste hat " +
                 Num(static_cast<long long>(list.size())) + ".");
}

void CKvglReader::HorLoads() {
    BeginCounted(10, m_h.horLoads, kHorLoadSize + 12, "Horizontallasten", 60);
    for (; m_elem < m_count && Alive(); ++m_elem) {
        // Kept with whatever of the record could be read.
        CHorLoadData h;
        std::uint32_t u = 0;
        double d = 0.0;
        if (!m_r.U32(u))
            continue;
        h.SetCtrl(u);
        if (m_r.U32(u))
            h.SetNum(u);
        if (m_r.U32(u))
            h.SetFloorNum(u);
        m_r.Skip(4);
        if (m_r.F64(d))
            h.SetOKD(d);
        if (m_r.F64(d))
            h.SetFloorH(d);
        if (m_r.U32(u))
            h.SetLCNum(u);
        m_r.Skip(4);
        if (m_r.F64(d))
            h.SetHy(d);
        if (m_r.F64(d))
            h.SetX(d);
        if (m_r.F64(d))
            h.SetHx(d);
        if (m_r.F64(d))
            h.SetY(d);
        if (m_r.F64(d))
            h.SetMz(d);
        for (int k = 0; k < 2; ++k) {
            CControlledPoint3D sp;
            Point(sp);
            if (m_r.U32(u))
                sp.SetCtrl(u);
            if (m_r.U32(u))
                sp.SetNum(u);
            std::uint8_t valid = 0;
            m_r.U8(valid);
            sp.SetValid(valid != 0);
            m_r.Skip(7);
            if (k == 0)
                h.SetSlabPointX(sp);
            else
                h.SetSlabPointY(sp);
        }
        std::string s;
        if (!m_r.RanOut()) {
            String(s);
            h.SetName(s);
        }
        if (!m_r.RanOut()) {
            String(s);
            h.SetFloorName(s);
        }
        if (!m_r.RanOut()) {
            String(s);
            h.SetLCName(s);
        }
        m_m.VecHorLoadData().push_back(std::move(h));
    }
}

void CKvglReader::Centres() {
    BeginCounted(11, m_h.centres, kCentreSize + 4, "Mittelpunktsätze", 64);
    for (; m_elem < m_count && Alive(); ++m_elem) {
        // Kept with whatever of the record could be read.
        CFMSCentres c;
        std::uint32_t ctrl = 0;
        if (!m_r.U32(ctrl))
            continue;
        c.SetCtrl(ctrl);
        std::int32_t storey = 0;
        if (m_r.I32(storey))
            c.SetFloorNum(storey);
        double d = 0.0;
        if (m_r.F64(d))
            c.SetFloorHeight(d);
        c.SetPtCenterM(Point());
        if (m_r.F64(d))
            c.SetFloorMass(d);
        c.SetPtCenterS(Point());
        if (m_r.F64(d))
            c.SetFloorStiffness(d);
        if (!m_r.RanOut()) {
            std::string s;
            String(s);
            c.SetFloorName(s);
        }
        m_m.VecFMSCentres().push_back(std::move(c));
    }
}

void CKvglReader::Foundation() {
    Begin(12, 0);
    if (m_h.foundationPolys == 0 || !Alive())
        return;
    // Kept with whatever of the record could be read.
    CGLBasementData& b = m_m.BasementData();
    std::size_t at = m_r.Offset();
    std::uint32_t ctrl = 0;
    std::int32_t mat = 0, p = 0, d = 0, nInner = 0;
    double height = 0.0, okf = 0.0;
    m_r.U32(ctrl);
    m_r.I32(mat);
    m_r.I32(p);
    m_r.I32(d);
    m_r.I32(nInner);
    m_r.Skip(4);
    m_r.F64(height);
    m_r.F64(okf);
    b.SetCtrl(ctrl);
    b.SetMatTyp(mat);
    b.SetHeight(height);
    b.SetOKF(okf);
    if (m_r.RanOut()) {
        Alive();
        return;
    }
    if (p != m_h.foundationPolys)
        Mismatch("Der Kopf nennt " + Num(m_h.foundationPolys) + " Fundamentpolygone, der Fundamentsatz " +
                 Num(p) + ".");
    BeginCounted(12, p, 4, "Fundamentpolygone", at + 8);
    for (; m_elem < m_count && Alive(); ++m_elem) {
        CGLPoly3D poly;
        Poly(poly);
        b.VecPolys().push_back(std::move(poly));
    }
    BeginCounted(12, d, kDependencySize + 4, "Abhängigkeiten", at + 12);
    for (; m_elem < m_count && Alive(); ++m_elem) {
        CObjectDependency dep;
        std::int32_t id = 0;
        if (!m_r.I32(id))
            continue;
        dep.SetId(id);
        std::uint32_t dctrl = 0;
        std::int32_t nEntries = 0;
        m_r.U32(dctrl);
        m_r.I32(nEntries);
        dep.SetCtrl(dctrl);
        if (!m_r.RanOut()) {
            List(dep.VecDependency(), "Einträge einer Abhängigkeit");
            if (!m_r.RanOut() && static_cast<long long>(dep.VecDependency().size()) != nEntries)
                Mismatch("Abhängigkeit " + Num(m_elem + 1) + ": gespeicherte Anzahl " + Num(nEntries) +
                         ", die Liste hat " + Num(static_cast<long long>(dep.VecDependency().size())) + ".");
        }
        b.VecObjDependency().push_back(std::move(dep));
    }
    Begin(12, 0);
    if (Alive()) {
        List(b.VecIdxInn(), "innere Indizes");
        if (!m_r.RanOut() && static_cast<long long>(b.VecIdxInn().size()) != nInner)
            Mismatch("Der Fundamentsatz nennt " + Num(nInner) + " innere Indizes, die Liste hat " +
                     Num(static_cast<long long>(b.VecIdxInn().size())) + ".");
    }
}

void CKvglReader::Names() {
    if (!OpenCounted(13, 4, "Geschossnamen"))
        return;
    auto& names = m_m.FloorNames();
    for (; m_elem < m_count && Alive(); ++m_elem) {
        // An empty name is a zero length and still takes its place.
        std::string s;
        String(s);
        names.push_back(std::move(s));
    }
}

void CKvglReader::ProjectNames() {
    Begin(14, 0);
    std::string s;
    if (Alive()) {
        String(s);
        m_m.SetPosName(s);
    }
    if (Alive()) {
        String(s);
        m_m.SetProName(s);
    }
}

void CKvglReader::Joints() {
    if (!OpenCounted(15, kJointSize + 4, "Fugen"))
        return;
    Reserve(m_m.JointData(), kJointSize + 4);
    for (; m_elem < m_count && Alive(); ++m_elem) {
        if (!m_r.Has(kJointSize)) {
            m_r.GiveUp();
            continue;
        }
        CGLJointData j;
        std::int32_t storey = 0;
        std::uint32_t ctrl = 0, number = 0;
        double s1 = 0.0, s2 = 0.0, res = 0.0, dist = 0.0, radius = 0.0;
        m_r.I32(storey);
        m_r.U32(ctrl);
        m_r.U32(number);
        m_r.Skip(4);
        m_r.F64(s1);
        m_r.F64(s2);
        m_r.F64(res);
        m_r.F64(dist);
        m_r.F64(radius);
        j.SetFloorNum(storey);
        j.SetCtrl(ctrl);
        j.SetNum(number);
        j.SetStiffness1(s1);
        j.SetStiffness2(s2);
        j.SetPropReserved(res);
        j.SetDistAxisOKD(dist);
        j.SetRadius(radius);
        Poly(j.Axis());
        m_m.JointData().push_back(std::move(j));
    }
}

void CKvglReader::WindPressures() {
    if (!OpenCounted(16, kWindPressureSize, "Winddrucksätze"))
        return;
    for (; m_elem < m_count && Alive(); ++m_elem) {
        if (!m_r.Has(kWindPressureSize)) {
            m_r.GiveUp();
            continue;
        }
        std::size_t recAt = m_r.Offset();
        CWindPressureGL p;
        std::uint32_t ctrl = 0, lc = 0;
        std::int32_t k = 0;
        double hp = 0.0, z = 0.0;
        m_r.U32(ctrl);
        m_r.U32(lc);
        m_r.I32(k);
        m_r.Skip(4);
        CGLLine3D line;
        Point(line.p1);
        Point(line.p2);
        m_r.F64(hp);
        m_r.F64(z);
        p.SetCtrl(ctrl);
        p.SetNumLC(lc);
        p.SetRefLine(line);
        p.SetHp(hp);
        p.SetZ(z);
        long long levels = Checked(k, kWindLevelSize, "Druckstufen", recAt + 8);
        auto& vec = p.VecWindPressureLevel();
        vec.reserve(
            static_cast<std::size_t>(std::min<unsigned long long>(levels, m_r.Remaining() / kWindLevelSize)));
        for (long long j = 0; j < levels && !m_r.RanOut(); ++j) {
            if (!m_r.Has(kWindLevelSize)) {
                m_r.GiveUp();
                break;
            }
            std::uint32_t id = 0;
            double height = 0.0, pressure = 0.0;
            m_r.U32(id);
            m_r.Skip(4);
            m_r.F64(height);
            m_r.F64(pressure);
            vec.emplace_back(id, height, pressure);
        }
        m_m.VecWindPressure().push_back(std::move(p));
    }
}

void CKvglReader::WindStripes() {
    if (!OpenCounted(17, kWindStripeSize, "Windstreifen"))
        return;
    auto& list = m_m.VecWindStripe();
    list.reserve(
        static_cast<std::size_t>(std::min<unsigned long long>(m_count, m_r.Remaining() / kWindStripeSize)));
    for (; m_elem < m_count && Alive(); ++m_elem) {
        if (!m_r.Has(kWindStripeSize)) {
            m_r.GiveUp();
            continue;
        }
        CWindStripeGL s;
        std::uint32_t ctrl = 0, lc = 0;
        std::int32_t storey = 0;
        std::uint16_t pos = 0;
        double v[7]{};
        m_r.U32(ctrl);
        m_r.U32(lc);
        m_r.I32(storey);
        m_r.U16(pos);
        m_r.Skip(2);
        for (double& d : v)
            m_r.F64(d);
        s.SetCtrl(ctrl);
        s.SetNumLC(lc);
        s.SetFloorNum(storey);
        s.SetCtrlPos(pos);
        s.SetHtot(v[0]);
        s.SetHeight(v[1]);
        s.SetCoordBegin(v[2]);
        s.SetCoordEnd(v[3]);
        s.SetPressure(v[4]);
        s.SetW(v[5]);
        s.SetCoordW(v[6]);
        list.push_back(s);
    }
}

// Reads a stream from its position to its end. The buffer grows only with
// bytes that actually arrived, so a stream cannot make it allocate more than
// it delivers.
struct CSlurped {
    std::unique_ptr<std::uint8_t[]> data;
    std::size_t size = 0;
    bool ok = true;
};

CSlurped Slurp(std::FILE* f) {
    CSlurped out;
    if (!f) {
        out.ok = false;
        return out;
    }
    // A seekable file is read in one go into a buffer of its size (not
    // zero-filled first); a pipe grows its buffer with what arrives.
    long pos = std::ftell(f);
    long end = -1;
    if (pos >= 0 && std::fseek(f, 0, SEEK_END) == 0) {
        end = std::ftell(f);
        std::fseek(f, pos, SEEK_SET);
    }
    std::size_t cap = end > pos ? static_cast<std::size_t>(end - pos) : 0;
    std::size_t size = 0;
    std::unique_ptr<std::uint8_t[]> buf(new std::uint8_t[cap + 1]);
    for (;;) {
        if (size == cap) {
            // Full: one more byte (into the spare one) tells whether the
            // stream has ended, without growing the buffer for nothing.
            if (std::fread(buf.get() + size, 1, 1, f) == 0)
                break;
            ++size;
            // Grown only by what actually came, so a stream cannot make the
            // buffer larger than about twice its content.
            std::size_t grown = cap < 65536 ? 65536 : cap * 2;
            std::unique_ptr<std::uint8_t[]> bigger(new std::uint8_t[grown + 1]);
            std::memcpy(bigger.get(), buf.get(), size);
            buf = std::move(bigger);
            cap = grown;
        }
        std::size_t n = std::fread(buf.get() + size, 1, cap - size, f);
        size += n;
        if (n == 0 || std::ferror(f) || std::feof(f))
            break;
    }
    out.ok = !std::ferror(f);
    out.data = std::move(buf);
    out.size = size;
    return out;
}

// Reads exactly n bytes from a stream in bounded steps; false when fewer came.
bool ReadExact(std::FILE* f, std::size_t n, std::vector<std::uint8_t>& out) {
    out.clear();
    if (!f)
        return false;
    std::uint8_t chunk[1 << 16]{};
    while (out.size() < n) {
        std::size_t want = std::min(sizeof chunk, n - out.size());
        std::size_t got = std::fread(chunk, 1, want, f);
        out.insert(out.end(), chunk, chunk + got);
        if (got < want)
            return false;
    }
    return true;
}

bool ReadCount(std::FILE* f, std::int32_t& n) {
    std::vector<std::uint8_t> b;
    if (!ReadExact(f, 4, b))
        return false;
    CByteReader r(b.data(), b.size());
    return r.I32(n);
}

// A count and that many elements of `each` bytes: false when the count cannot
// be read or is below 1; otherwise the bytes that came, and whether all did.
bool ReadCounted(std::FILE* f, std::size_t each, std::vector<std::uint8_t>& bytes, bool& whole) {
    std::int32_t n = 0;
    if (!ReadCount(f, n) || n < 1)
        return false;
    whole = ReadExact(f, static_cast<std::size_t>(n) * each, bytes);
    return true;
}

// One element written by put straight to the stream: false for an empty

} // namespace

long ReadModel(CByteReader& r, CGLDrawDataEx& model, CKvglReport& report) {
    CKvglReader reader(r, model, report);
    return reader.Run();
}

long ReadModelFrom(std::FILE* f, CGLDrawDataEx& model, CKvglReport& rep, std::size_t window) {
    rep.Reset();
    long pos = f ? std::ftell(f) : -1;
    long end = -1;
    if (pos >= 0 && std::fseek(f, 0, SEEK_END) == 0) {
        end = std::ftell(f);
        if (std::fseek(f, pos, SEEK_SET) != 0)
            end = -1;
    }
    long rc;
    std::size_t got;
    bool failed;
    if (end >= pos && pos >= 0) {
        // A file of known length is read through a small window while it is
        // parsed: no copy of the whole file, and the bounds are known.
        CByteReader r(f, static_cast<std::size_t>(end - pos), window);
        rc = ReadModel(r, model, rep);
        got = r.Offset();
        failed = r.StreamError();
    } else {
        CSlurped data = Slurp(f);
        CByteReader r(data.data.get(), data.size);
        rc = ReadModel(r, model, rep);
        got = data.size;
        failed = !data.ok;
    }
    if (failed)
        rep.Add(EKvglProblem::ReadError, 0, got,
                "Beim Lesen der Datei ist nach " + Num(static_cast<long long>(got)) +
                    " Bytes ein Fehler aufgetreten.");
    return rc;
}

bool ReadPolyFrom(std::FILE* f, CGLPoly3D& poly) {
    std::vector<std::uint8_t> b;
    bool whole = false;
    if (!ReadCounted(f, kPointSize, b, whole))
        return false;
    for (std::size_t at = 0; at + kPointSize <= b.size(); at += kPointSize)
        poly.append(CGLPoint3D(CByteReader::LoadF64(&b[at]), CByteReader::LoadF64(&b[at + 8]),
                               CByteReader::LoadF64(&b[at + 16])));
    return whole;
}

bool ReadStringFrom(std::FILE* f, std::string& text) {
    text.clear();
    std::vector<std::uint8_t> b;
    bool whole = false;
    if (!ReadCounted(f, 1, b, whole))
        return false;
    text.assign(b.begin(), b.end());
    return whole;
}

bool ReadWordsFrom(std::FILE* f, std::vector<std::uint32_t>& words) {
    std::vector<std::uint8_t> b;
    bool whole = false;
    if (!ReadCounted(f, 4, b, whole))
        return false;
    for (std::size_t at = 0; at + 4 <= b.size(); at += 4)
        words.push_back(CByteReader::LoadU32(&b[at]));
    return whole;
}

} // namespace kvgl
