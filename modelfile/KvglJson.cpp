#include "modelfile/KvglJson.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <utility>

#include "model/Model.h"
#include "base/Text1252.h"

std::string JsonString(const std::string& cp1252) {
    std::string utf8 = Cp1252ToUtf8(cp1252);
    std::string out;
    out.reserve(utf8.size() + 2);
    out += '"';
    for (char ch : utf8) {
        auto c = static_cast<unsigned char>(ch);
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        default:
            if (c < 0x20 || c == 0x7F) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04X", c);
                out += buf;
            } else {
                out += ch;
            }
        }
    }
    out += '"';
    return out;
}

std::string JsonNumber(double value) {
    // JSON has no NaN or infinity; they are written as strings so that
    // nothing is lost silently.
    if (std::isnan(value))
        return "\"NaN\"";
    if (std::isinf(value))
        return value > 0 ? "\"Infinity\"" : "\"-Infinity\"";
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, res.ptr);
}

const char* KvglProblemName(EKvglProblem kind) {
    switch (kind) {
    case EKvglProblem::ShortHeader:
        return "short_header";
    case EKvglProblem::ForeignKey:
        return "foreign_key";
    case EKvglProblem::NoStoreys:
        return "no_storeys";
    case EKvglProblem::NewerVersion:
        return "newer_version";
    case EKvglProblem::Truncated:
        return "truncated";
    case EKvglProblem::ReadError:
        return "read_error";
    case EKvglProblem::NegativeCount:
        return "negative_count";
    case EKvglProblem::CountTooLarge:
        return "count_too_large";
    case EKvglProblem::StoreyCountMismatch:
        return "storey_count_mismatch";
    case EKvglProblem::StoreyNumbers:
        return "storey_numbers";
    case EKvglProblem::CountMismatch:
        return "count_mismatch";
    case EKvglProblem::TrailingBytes:
        return "trailing_bytes";
    case EKvglProblem::ParapetNumberMask:
        return "parapet_number_mask";
    case EKvglProblem::WriteFailed:
        return "write_failed";
    case EKvglProblem::NotWritten:
        return "not_written";
    }
    return "unknown";
}

namespace {

// A small pretty-printer: objects and arrays on their own lines, points and
// integer lists on one line.
class CJson {
public:
    std::string out;

    void Open(const char* key, char bracket) {
        Key(key);
        out += bracket;
        m_first.push_back(true);
        ++m_depth;
    }
    void Close(char bracket) {
        --m_depth;
        bool empty = m_first.back();
        m_first.pop_back();
        if (!empty) {
            out += '\n';
            Indent();
        }
        out += bracket;
    }
    void Raw(const char* key, const std::string& value) {
        Key(key);
        out += value;
    }
    void Int(const char* key, long long v) { Raw(key, std::to_string(v)); }
    void Dbl(const char* key, double v) { Raw(key, JsonNumber(v)); }
    void Str(const char* key, const std::string& s) { Raw(key, JsonString(s)); }
    void Bool(const char* key, bool b) { Raw(key, b ? "true" : "false"); }
    void Point(const char* key, const GL_POINT3D& p) {
        Raw(key, "[" + JsonNumber(p.x) + ", " + JsonNumber(p.y) + ", " + JsonNumber(p.z) + "]");
    }
    void Poly(const char* key, const CGLPoly3D& poly) {
        Open(key, '[');
        for (const CGLPoint3D& p : poly.VecPoly())
            Point(nullptr, p);
        Close(']');
    }
    template <class T> void Ints(const char* key, const std::vector<T>& list) {
        std::string s = "[";
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (i)
                s += ", ";
            s += std::to_string(static_cast<long long>(list[i]));
        }
        Raw(key, s + "]");
    }

private:
    void Key(const char* key) {
        if (!m_first.empty()) {
            if (!m_first.back())
                out += ',';
            m_first.back() = false;
            out += '\n';
            Indent();
        }
        if (key) {
            out += JsonString(key);
            out += ": ";
        }
    }
    void Indent() { out.append(static_cast<std::size_t>(m_depth) * 2, ' '); }

    std::vector<bool> m_first;
    int m_depth = 0;
};

void Header(CJson& j, const CKvglHeader& h) {
    j.Open("header", '{');
    j.Int("storeys", h.storeys);
    j.Int("upper", h.upper);
    j.Int("lower", h.lower);
    j.Int("version", h.version);
    j.Int("key", h.key);
    j.Int("prgKey", h.prgKey);
    j.Int("walls", h.walls);
    j.Int("columns", h.columns);
    j.Int("beams", h.beams);
    j.Int("parapets", h.parapets);
    j.Int("slabs", h.slabs);
    j.Int("thickness", h.thickness);
    j.Int("supports", h.supports);
    j.Int("freeWalls", h.freeWalls);
    j.Int("freeColumns", h.freeColumns);
    j.Int("horLoads", h.horLoads);
    j.Int("centres", h.centres);
    j.Int("foundationPolys", h.foundationPolys);
    j.Close('}');
}

template <class Rec> void BeamFields(CJson& j, const Rec& r) {
    j.Int("FloorNumber", r.GetFloorNumber());
    j.Int("CrossTyp", r.GetCrossTyp());
    j.Int("MatTyp", r.GetMatTyp());
    j.Point("CenterOfMass", r.GetCenterOfMass());
    j.Dbl("DistAxisOKD", r.GetDistAxisOKD());
}

void ControlledPoint(CJson& j, const char* key, const CControlledPoint3D& p) {
    j.Open(key, '{');
    j.Point("Point", p);
    j.Int("Ctrl", p.Ctrl());
    j.Int("Num", p.Num());
    j.Bool("Valid", p.Valid());
    j.Close('}');
}

} // namespace

std::string KvglToJson(const CGLDrawDataEx& m, const CKvglReport* report) {
    CJson j;
    j.Open(nullptr, '{');
    if (report && report->HeaderRead())
        Header(j, report->Header());
    j.Int("PrgKey", m.PrgKey());
    j.Int("FloorLower", m.FloorLower());
    j.Int("FloorUpper", m.FloorUpper());

    j.Open("storeys", '[');
    for (const CGLFloorParam& f : m.FloorParam()) {
        j.Open(nullptr, '{');
        j.Int("FloorNum", f.FloorNum);
        j.Dbl("OKD", f.OKD);
        j.Dbl("Height", f.Height);
        j.Dbl("PltThick", f.PltThick);
        j.Close('}');
    }
    j.Close(']');

    j.Open("walls", '[');
    for (const CGLPierData& w : m.PierData()) {
        j.Open(nullptr, '{');
        j.Int("FloorNumber", w.GetFloorNumber());
        j.Int("PierNumber", w.GetPierNumber());
        j.Int("MatTyp", w.GetMatTyp());
        j.Int("Ctrl", w.Ctrl());
        j.Open("Polys", '[');
        for (std::size_t i = 0; i < w.PolysVectorSize(); ++i)
            j.Poly(nullptr, w[static_cast<int>(i)]);
        j.Close(']');
        j.Close('}');
    }
    j.Close(']');

    j.Open("columns", '[');
    for (const CGLColumnData& c : m.ColumnData()) {
        j.Open(nullptr, '{');
        j.Int("FloorNumber", c.GetFloorNumber());
        j.Int("ColumnNumber", c.GetColumnNumber());
        j.Int("CrossTyp", c.GetCrossTyp());
        j.Int("MatTyp", c.GetMatTyp());
        j.Dbl("Radius", c.GetRadius());
        j.Dbl("RadiusInn", c.GetRadiusInn());
        j.Dbl("Phi", c.GetPhi());
        j.Point("CenterPnt", c.GetCenterPnt());
        j.Int("Ctrl", c.Ctrl());
        std::string geo = "[";
        for (int k = 0; k < 8; ++k)
            geo += (k ? ", " : "") + JsonNumber(c.GetCrossGeo().GetP(k));
        j.Raw("CrossGeoP0toP7", geo + "]");
        j.Open("Polys", '[');
        for (std::size_t i = 0; i < c.PolysVectorSize(); ++i)
            j.Poly(nullptr, c[static_cast<int>(i)]);
        j.Close(']');
        j.Close('}');
    }
    j.Close(']');

    j.Open("beams", '[');
    for (const CGLBeamData& b : m.BeamData()) {
        j.Open(nullptr, '{');
        j.Int("BeamNumber", b.GetBeamNumber());
        BeamFields(j, b);
        j.Poly("BeamAxisPoly", b.GetBeamAxisPoly());
        j.Poly("BeamCrossPoly", b.GetBeamCrossPoly());
        j.Close('}');
    }
    j.Close(']');

    j.Open("slabs", '[');
    for (const CGLPlateData& s : m.PlateData()) {
        j.Open(nullptr, '{');
        j.Int("FloorNumber", s.GetFloorNumber());
        j.Int("MatTyp", s.GetMatTyp());
        j.Poly("OuterPoly", s.OuterPoly());
        j.Open("InnerPolys", '[');
        for (int i = 0; i < s.Size_InnerPolys(); ++i)
            j.Poly(nullptr, s.InnerPoly(i));
        j.Close(']');
        j.Close('}');
    }
    j.Close(']');

    j.Open("thickness", '[');
    for (const CGLThickData& t : m.VecThickData()) {
        j.Open(nullptr, '{');
        j.Int("FloorNumber", t.GetFloorNumber());
        j.Int("Ctrl", t.Ctrl());
        j.Open("Regions", '[');
        for (const CGLThickRegion& r : t.VecThickGerions()) {
            j.Open(nullptr, '{');
            j.Int("Number", r.GetNumber());
            j.Dbl("Thick", r.Thick());
            j.Int("MatTyp", r.GetMatTyp());
            j.Int("Ctrl", r.Ctrl());
            j.Poly("Poly", r.Poly());
            j.Ints("Openings", r.VecOpenings());
            j.Close('}');
        }
        j.Close(']');
        j.Close('}');
    }
    j.Close(']');

    j.Open("parapets", '[');
    for (const CGLParapetData& p : m.VecParapetData()) {
        j.Open(nullptr, '{');
        j.Int("ParapetNumber", p.GetParapetNumber());
        j.Int("Ctrl", p.Ctrl());
        BeamFields(j, p);
        j.Poly("ParapetAxisPoly", p.GetParapetAxisPoly());
        j.Poly("ParapetCrossPoly", p.GetParapetCrossPoly());
        j.Close('}');
    }
    j.Close(']');

    j.Open("supports", '[');
    for (const CGLSupport& s : m.VecSupports()) {
        j.Open(nullptr, '{');
        j.Int("Num", s.Num());
        j.Point("Pt1", s.Pt1());
        j.Point("Pt2", s.Pt2());
        const std::pair<const char*, double> values[] = {
            {"Fx", s.Fx()},     {"Fy", s.Fy()},     {"Fz", s.Fz()},     {"Phix", s.Phix()},
            {"Phiy", s.Phiy()}, {"Phiz", s.Phiz()}, {"Phiw", s.Phiw()}, {"Vecx", s.Vecx()},
            {"Vecy", s.Vecy()}, {"Vecz", s.Vecz()}};
        for (const auto& [k, v] : values)
            j.Dbl(k, v);
        j.Int("Ctrl", s.Ctrl());
        j.Close('}');
    }
    j.Close(']');

    j.Ints("freeWalls", m.VecFreeWalls());
    j.Ints("freeColumns", m.VecFreeColumns());

    j.Open("horizontalLoads", '[');
    for (const CHorLoadData& h : m.VecHorLoadData()) {
        j.Open(nullptr, '{');
        j.Int("Ctrl", h.Ctrl());
        j.Int("Num", h.Num());
        j.Int("FloorNum", h.FloorNum());
        j.Dbl("OKD", h.OKD());
        j.Dbl("FloorH", h.FloorH());
        j.Int("LCNum", h.LCNum());
        j.Dbl("Hy", h.Hy());
        j.Dbl("X", h.X());
        j.Dbl("Hx", h.Hx());
        j.Dbl("Y", h.Y());
        j.Dbl("Mz", h.Mz());
        ControlledPoint(j, "SlabPointX", h.SlabPointX());
        ControlledPoint(j, "SlabPointY", h.SlabPointY());
        j.Str("Name", h.Name());
        j.Str("FloorName", h.FloorName());
        j.Str("LCName", h.LCName());
        j.Close('}');
    }
    j.Close(']');

    j.Open("centres", '[');
    for (const CFMSCentres& c : m.VecFMSCentres()) {
        j.Open(nullptr, '{');
        j.Int("Ctrl", c.Ctrl());
        j.Int("FloorNum", c.FloorNum());
        j.Dbl("FloorHeight", c.FloorHeight());
        j.Point("PtCenterM", c.PtCenterM());
        j.Dbl("FloorMass", c.FloorMass());
        j.Point("PtCenterS", c.PtCenterS());
        j.Dbl("FloorStiffness", c.FloorStiffness());
        j.Str("FloorName", c.FloorName());
        j.Close('}');
    }
    j.Close(']');

    const CGLBasementData& b = m.BasementData();
    if (b.VecPolys().empty()) {
        j.Raw("foundation", "null");
    } else {
        j.Open("foundation", '{');
        j.Int("Ctrl", b.Ctrl());
        j.Int("MatTyp", b.GetMatTyp());
        j.Dbl("Height", b.Height());
        j.Dbl("OKF", b.OKF());
        j.Open("Polys", '[');
        for (const CGLPoly3D& p : b.VecPolys())
            j.Poly(nullptr, p);
        j.Close(']');
        j.Open("ObjDependency", '[');
        for (const CObjectDependency& d : b.VecObjDependency()) {
            j.Open(nullptr, '{');
            j.Int("Id", d.Id());
            j.Int("Ctrl", d.Ctrl());
            j.Ints("Dependency", d.VecDependency());
            j.Close('}');
        }
        j.Close(']');
        j.Ints("IdxInn", b.VecIdxInn());
        j.Close('}');
    }

    j.Open("storeyNames", '[');
    for (const std::string& s : m.FloorNames())
        j.Str(nullptr, s);
    j.Close(']');
    j.Str("PosName", m.PosName());
    j.Str("ProName", m.ProName());

    j.Open("joints", '[');
    for (const CGLJointData& jt : m.JointData()) {
        j.Open(nullptr, '{');
        j.Int("FloorNum", jt.FloorNum());
        j.Int("Ctrl", jt.Ctrl());
        j.Int("Num", jt.Num());
        j.Dbl("Stiffness1", jt.Stiffness1());
        j.Dbl("Stiffness2", jt.Stiffness2());
        j.Dbl("PropReserved", jt.PropReserved());
        j.Dbl("DistAxisOKD", jt.DistAxisOKD());
        j.Dbl("Radius", jt.Radius());
        j.Poly("Axis", jt.Axis());
        j.Close('}');
    }
    j.Close(']');

    j.Open("windPressures", '[');
    for (const CWindPressureGL& p : m.VecWindPressure()) {
        j.Open(nullptr, '{');
        j.Int("Ctrl", p.Ctrl());
        j.Int("NumLC", p.NumLC());
        j.Point("RefLineP1", p.RefLine().p1);
        j.Point("RefLineP2", p.RefLine().p2);
        j.Dbl("Hp", p.Hp());
        j.Dbl("Z", p.Z());
        j.Open("Levels", '[');
        for (const CWindPressureLevelGL& l : p.VecWindPressureLevel())
            j.Raw(nullptr, "{\"ID\": " + std::to_string(l.ID()) + ", \"Height\": " + JsonNumber(l.Height()) +
                               ", \"Pressure\": " + JsonNumber(l.Pressure()) + "}");
        j.Close(']');
        j.Close('}');
    }
    j.Close(']');

    j.Open("windStripes", '[');
    for (const CWindStripeGL& s : m.VecWindStripe()) {
        j.Open(nullptr, '{');
        j.Int("Ctrl", s.Ctrl());
        j.Int("NumLC", s.NumLC());
        j.Int("FloorNum", s.FloorNum());
        j.Int("CtrlPos", s.CtrlPos());
        j.Dbl("Htot", s.Htot());
        j.Dbl("Height", s.Height());
        j.Dbl("CoordBegin", s.CoordBegin());
        j.Dbl("CoordEnd", s.CoordEnd());
        j.Dbl("Pressure", s.Pressure());
        j.Dbl("W", s.W());
        j.Dbl("CoordW", s.CoordW());
        j.Close('}');
    }
    j.Close(']');

    if (report) {
        j.Bool("complete", report->IsComplete());
        j.Bool("consistent", report->IsConsistent());
        j.Open("problems", '[');
        for (const CKvglProblemEntry& p : report->Problems()) {
            j.Open(nullptr, '{');
            j.Str("kind", KvglProblemName(p.kind));
            j.Int("section", p.section);
            j.Int("offset", static_cast<long long>(p.offset));
            j.Str("text", p.text);
            j.Close('}');
        }
        j.Close(']');
    }
    j.Close('}');
    j.out += '\n';
    return j.out;
}
