// Writing the model file; see KvglWriter.h.
#include "modelfile/KvglWriter.h"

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

// Both the points of a polygon and the single points inside records go through here, so a change
// of order or width shifts every record that holds a point.
void PutPoint(CByteWriter& w, const GL_POINT3D& p) {
    w.F64(p.x);
    w.F64(p.y);
    w.F64(p.z);
}

} // namespace

// The count goes first, then the points. An empty polygon leaves just the count 0 and returns
// false; WriteSections ignores that result, because the count alone is a complete element.
bool PutPoly(CByteWriter& w, const CGLPoly3D& poly) {
    w.I32(poly.size());
    for (const CGLPoint3D& p : poly.VecPoly())
        PutPoint(w, p);
    return poly.size() > 0;
}

// The length is counted in bytes and no terminator follows: "Ab" becomes the count 2 and two
// bytes.
bool PutString(CByteWriter& w, const std::string& s) {
    w.I32(static_cast<std::int32_t>(s.size()));
    w.Bytes(s.data(), s.size());
    return !s.empty();
}

namespace {

// Beam and parapet share their record layout; only the number differs.
template <class Rec>
void PutBeamLike(CByteWriter& w, const Rec& r, DWORD storedNumber, const CGLPoly3D& axis,
                 const CGLPoly3D& section) {
    // The number comes in as an argument because a parapet's may carry extra bits that
    // GetParapetNumber does not return.
    w.I32(r.GetFloorNumber());
    w.U32(storedNumber);
    w.U16(r.GetCrossTyp());
    w.Zeros(2);
    w.I32(r.GetMatTyp());
    // Both sizes stand in the record and again in front of the points, where PutPoly writes them;
    // take them from the same polygons so that they agree.
    w.I32(axis.size());
    w.I32(section.size());
    PutPoint(w, r.GetCenterOfMass());
    w.F64(r.GetDistAxisOKD());
    PutPoly(w, axis);
    PutPoly(w, section);
}

// The outlines of a wall or column, after its record.
template <class Rec> void PutOutlines(CByteWriter& w, const Rec& r) {
    // No count is written here: the caller has already put PolysVectorSize() in the first field of
    // the record, and exactly that many polygons must follow.
    for (std::size_t i = 0; i < r.PolysVectorSize(); ++i)
        PutPoly(w, r[static_cast<int>(i)]);
}

// Count fields are signed 32-bit, so a list may hold at most 2147483647 entries.
std::int32_t Count(std::size_t n) {
    return static_cast<std::int32_t>(n);
}

// Checks what cannot be written or will not read back as it is; false when
// the model must not be written at all.
bool CheckBeforeWrite(const CGLDrawDataEx& m, CKvglReport& rep) {
    // The two storey checks refuse the model before a byte is written; the parapet check further
    // down only reports and lets the writing go on.
    const auto& storeys = m.FloorParam();
    if (storeys.empty()) {
        rep.Add(EKvglProblem::NotWritten, 1, 0,
                "Das Modell hat keine Geschosse; es wurde nichts geschrieben.");
        return false;
    }
    // Widened first so that extreme storey numbers cannot overflow. Upper 3 and lower -1 give 5
    // storeys; upper 1 and lower 4 give -2, which becomes 0 and never matches the non-empty list.
    long long expected = static_cast<long long>(m.FloorUpper()) - m.FloorLower() + 1;
    if (expected < 0)
        expected = 0;
    if (static_cast<long long>(storeys.size()) != expected) {
        // The reader takes upper - lower + 1 storey records; any other number
        // would shift every section after them.
        rep.Add(EKvglProblem::NotWritten, 1, 0,
                "Das Modell hat " + Num(static_cast<long long>(storeys.size())) +
                    " Geschosse, aber die Geschossspanne " + Num(m.FloorLower()) + " bis " +
                    Num(m.FloorUpper()) + " verlangt " + Num(expected) +
                    "; eine solche Datei wäre nicht lesbar. Es wurde nichts geschrieben.");
        return false;
    }
    for (const CGLParapetData& p : m.VecParapetData()) {
        // A number that shares bits with the mask loses them on reading. With the mask named in
        // the message, 1029 (0x405) shares bit 0x400 and comes back as 5, while numbers below 1024
        // share none.
        DWORD n = p.GetParapetNumber();
        if (n & kParapetMask) {
            DWORD back = n & ~kParapetMask;
            rep.Add(EKvglProblem::ParapetNumberMask, 7, 0,
                    "Brüstung Nr. " + Num(n) + " (Geschoss " + Num(p.GetFloorNumber()) +
                        "): die Nummer teilt Bits mit der Maske 0x04C4B400 und wird als Nr. " + Num(back) +
                        " mit Steuerwort 2 zurückgelesen.");
        }
    }
    return true;
}

// Sections follow each other without offsets or markers, so their order and each field's width are
// the format. Sections 1 to 12 are counted in the header; 13, 15, 16 and 17 write their own count
// in front, and 14 is two plain strings.
void WriteSections(CByteWriter& w, const CGLDrawDataEx& m) {
    const CGLBasementData& base = m.BasementData();

    // Header.
    w.I32(Count(m.FloorParam().size()));
    w.I32(m.FloorUpper());
    w.I32(m.FloorLower());
    w.U32(kVersion);
    w.U32(kKey);
    w.U32(m.PrgKey());
    w.I32(Count(m.PierData().size()));
    w.I32(Count(m.ColumnData().size()));
    w.I32(Count(m.BeamData().size()));
    // Parapets are counted before slabs and thickness records here, although their section comes
    // after both; the header order is not the section order.
    w.I32(Count(m.VecParapetData().size()));
    w.I32(Count(m.PlateData().size()));
    w.I32(Count(m.VecThickData().size()));
    w.I32(Count(m.VecSupports().size()));
    w.I32(Count(m.VecFreeWalls().size()));
    w.I32(Count(m.VecFreeColumns().size()));
    w.I32(Count(m.VecHorLoadData().size()));
    w.I32(Count(m.VecFMSCentres().size()));
    // This count also tells whether section 12 exists at all: with 0 polygons none of the
    // foundation record is written, not even its dependencies.
    w.I32(Count(base.VecPolys().size()));

    // 1 storeys
    for (const CGLFloorParam& f : m.FloorParam()) {
        w.I32(f.FloorNum);
        // Zero bytes after the 4-byte number bring the doubles to offset 8, which makes the record
        // 32 bytes long. The other runs of zeros fill records in the same way and count as part of
        // the layout.
        w.Zeros(4);
        w.F64(f.OKD);
        w.F64(f.Height);
        w.F64(f.PltThick);
    }
    // 2 walls
    for (const CGLPierData& p : m.PierData()) {
        // Must equal the number of outlines PutOutlines writes after the record; both use
        // PolysVectorSize().
        w.I32(Count(p.PolysVectorSize()));
        w.I32(p.GetFloorNumber());
        w.U32(p.GetPierNumber());
        w.I32(p.GetMatTyp());
        w.U32(p.Ctrl());
        PutOutlines(w, p);
    }
    // 3 columns
    for (const CGLColumnData& c : m.ColumnData()) {
        w.I32(Count(c.PolysVectorSize()));
        w.I32(c.GetFloorNumber());
        w.U32(c.GetColumnNumber());
        w.I32(c.GetCrossTyp());
        w.I32(c.GetMatTyp());
        w.Zeros(4);
        w.F64(c.GetRadius());
        w.F64(c.GetRadiusInn());
        w.F64(c.GetPhi());
        PutPoint(w, c.GetCenterPnt());
        w.U32(c.Ctrl());
        w.Zeros(4);
        // The number of cross-section values is fixed and does not depend on the cross type, so
        // the record keeps one size for all columns.
        for (int k = 0; k < kColumnCrossValues; ++k)
            w.F64(c.GetCrossGeo().GetP(k));
        w.Zeros(8);
        PutOutlines(w, c);
    }
    // 4 beams
    for (const CGLBeamData& b : m.BeamData())
        PutBeamLike(w, b, b.GetBeamNumber(), b.GetBeamAxisPoly(), b.GetBeamCrossPoly());
    // 5 slabs
    for (const CGLPlateData& s : m.PlateData()) {
        w.I32(s.GetFloorNumber());
        w.I32(s.GetMatTyp());
        // Counts the inner polygons only. The outer one is always written before them, as a bare
        // count 0 if it is empty.
        w.I32(s.Size_InnerPolys());
        PutPoly(w, s.OuterPoly());
        for (int i = 0; i < s.Size_InnerPolys(); ++i)
            PutPoly(w, s.InnerPoly(i));
    }
    // 6 thickness records
    for (const CGLThickData& t : m.VecThickData()) {
        w.I32(t.GetFloorNumber());
        w.U32(t.Ctrl());
        w.I32(Count(t.SizeRegions()));
        for (const CGLThickRegion& r : t.VecThickGerions()) {
            // The region number gets 16 bits, so only 0 to 65535 keep their value; six zero bytes
            // then fill the field up to 8.
            w.U16(static_cast<std::uint16_t>(r.GetNumber()));
            w.Zeros(6);
            w.F64(r.Thick());
            w.I32(r.Poly().size());
            w.I32(r.GetMatTyp());
            w.U32(r.Ctrl());
            w.Zeros(4);
            PutPoly(w, r.Poly());
            // The openings follow the outline as a list with its own count, so a region without
            // openings still writes a 0.
            PutList(w, r.VecOpenings());
        }
    }
    // 7 parapets
    for (const CGLParapetData& p : m.VecParapetData()) {
        DWORD n = p.GetParapetNumber();
        // The shared beam record has no field for a control word, so control bit 2 travels inside
        // the number: parapet 5 with that bit set is stored as 5 combined with the mask.
        if (p.Ctrl() & 2u)
            n |= kParapetMask;
        PutBeamLike(w, p, n, p.GetParapetAxisPoly(), p.GetParapetCrossPoly());
    }
    // 8 supports
    for (const CGLSupport& s : m.VecSupports()) {
        w.U32(s.Num());
        w.Zeros(4);
        PutPoint(w, s.Pt1());
        PutPoint(w, s.Pt2());
        // Ten doubles in a fixed order: forces, rotations, then the vector. Reordering the list
        // changes the file.
        for (double v :
             {s.Fx(), s.Fy(), s.Fz(), s.Phix(), s.Phiy(), s.Phiz(), s.Phiw(), s.Vecx(), s.Vecy(), s.Vecz()})
            w.F64(v);
        w.U32(s.Ctrl());
        w.Zeros(4);
    }
    // 9 free walls, free columns
    if (!m.VecFreeWalls().empty())
        PutList(w, m.VecFreeWalls());
    // PutList would write a count 0 even for an empty list, four bytes that this section leaves
    // out when the header count is 0. A list that is present has its count in both places.
    if (!m.VecFreeColumns().empty())
        PutList(w, m.VecFreeColumns());
    // 10 horizontal loads
    for (const CHorLoadData& h : m.VecHorLoadData()) {
        w.U32(h.Ctrl());
        w.U32(h.Num());
        w.U32(h.FloorNum());
        w.Zeros(4);
        w.F64(h.OKD());
        w.F64(h.FloorH());
        w.U32(h.LCNum());
        w.Zeros(4);
        // The order is Hy, X, Hx, Y, so each load stands before the coordinate of the other axis;
        // keep it when adding fields.
        w.F64(h.Hy());
        w.F64(h.X());
        w.F64(h.Hx());
        w.F64(h.Y());
        w.F64(h.Mz());
        // Each slab point takes 40 bytes: 24 for the coordinates, two 4-byte words, one validity
        // byte of 0 or 1 and seven zeros.
        for (const CControlledPoint3D* sp : {&h.SlabPointX(), &h.SlabPointY()}) {
            PutPoint(w, *sp);
            w.U32(sp->Ctrl());
            w.U32(sp->Num());
            w.U8(sp->Valid() ? 1 : 0);
            w.Zeros(7);
        }
        PutString(w, h.Name());
        PutString(w, h.FloorName());
        PutString(w, h.LCName());
    }
    // 11 centres
    for (const CFMSCentres& c : m.VecFMSCentres()) {
        w.U32(c.Ctrl());
        w.I32(c.FloorNum());
        w.F64(c.FloorHeight());
        PutPoint(w, c.PtCenterM());
        w.F64(c.FloorMass());
        PutPoint(w, c.PtCenterS());
        w.F64(c.FloorStiffness());
        PutString(w, c.FloorName());
    }
    // 12 foundation
    if (!base.VecPolys().empty()) {
        // The fixed part repeats the polygon count of the header and announces the dependencies
        // and inner indices, whose data follow in the same order after all the polygons.
        w.U32(base.Ctrl());
        w.I32(base.GetMatTyp());
        w.I32(Count(base.VecPolys().size()));
        w.I32(Count(base.VecObjDependency().size()));
        w.I32(Count(base.VecIdxInn().size()));
        w.Zeros(4);
        w.F64(base.Height());
        w.F64(base.OKF());
        for (const CGLPoly3D& p : base.VecPolys())
            PutPoly(w, p);
        for (const CObjectDependency& d : base.VecObjDependency()) {
            w.I32(d.Id());
            w.U32(d.Ctrl());
            // PutList writes the same count again right after this one; both belong to the layout.
            w.I32(Count(d.VecDependency().size()));
            PutList(w, d.VecDependency());
        }
        PutList(w, base.VecIdxInn());
    }
    // 13 storey names
    w.I32(Count(m.FloorNames().size()));
    // The names have a count of their own, and CheckBeforeWrite compares only the storey records
    // with the span, so the two numbers may differ.
    for (const std::string& s : m.FloorNames())
        PutString(w, s);
    // 14 position and project name
    PutString(w, m.PosName());
    // Both names are written even when empty, as a count 0, since nothing before them says whether
    // they are there.
    PutString(w, m.ProName());
    // 15 joints
    w.I32(Count(m.JointData().size()));
    for (const CGLJointData& j : m.JointData()) {
        w.I32(j.FloorNum());
        w.U32(j.Ctrl());
        w.U32(j.Num());
        w.Zeros(4);
        w.F64(j.Stiffness1());
        w.F64(j.Stiffness2());
        w.F64(j.PropReserved());
        w.F64(j.DistAxisOKD());
        w.F64(j.Radius());
        PutPoly(w, j.Axis());
    }
    // 16 wind pressures
    w.I32(Count(m.VecWindPressure().size()));
    for (const CWindPressureGL& p : m.VecWindPressure()) {
        w.U32(p.Ctrl());
        w.U32(p.NumLC());
        // Announces how many 24-byte level records follow the fixed part of this pressure.
        w.I32(Count(p.VecWindPressureLevel().size()));
        w.Zeros(4);
        PutPoint(w, p.RefLine().p1);
        PutPoint(w, p.RefLine().p2);
        w.F64(p.Hp());
        w.F64(p.Z());
        for (const CWindPressureLevelGL& l : p.VecWindPressureLevel()) {
            w.U32(l.ID());
            w.Zeros(4);
            w.F64(l.Height());
            w.F64(l.Pressure());
        }
    }
    // 17 wind stripes
    w.I32(Count(m.VecWindStripe().size()));
    for (const CWindStripeGL& s : m.VecWindStripe()) {
        // A stripe holds no nested list: 16 bytes of words and filling, then seven doubles, 72
        // bytes in all.
        w.U32(s.Ctrl());
        w.U32(s.NumLC());
        w.I32(s.FloorNum());
        w.U16(s.CtrlPos());
        w.Zeros(2);
        w.F64(s.Htot());
        w.F64(s.Height());
        w.F64(s.CoordBegin());
        w.F64(s.CoordEnd());
        w.F64(s.Pressure());
        w.F64(s.W());
        w.F64(s.CoordW());
    }
}

} // namespace

// Returns 1 only when the check passed and the writer finished without error. A refused model
// leaves the writer untouched, not even finished, and the reason is in the report.
long WriteModel(CByteWriter& w, const CGLDrawDataEx& m, CKvglReport& rep) {
    rep.Reset();
    if (!CheckBeforeWrite(m, rep))
        return 0;
    WriteSections(w, m);
    // The single Put calls are not checked on the way; a failed write shows up here.
    bool ok = w.Finish();
    // Set before the result is tested, so the report has the byte count after a failed write too.
    rep.SetSizes(w.Count(), w.Count());
    if (!ok) {
        rep.Add(
            EKvglProblem::WriteFailed, 0, 0,
            "Die Datei konnte nicht vollständig geschrieben werden (Schreibfehler, z. B. Datenträger voll).");
        return 0;
    }
    return 1;
}

} // namespace kvgl
