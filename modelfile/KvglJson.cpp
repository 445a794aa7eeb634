/*
 * Turns a model, and the report on its file if there is one, into indented JSON text. KvglToJson
 * sets up one CJson, which owns the output string and places commas, line breaks and indentation.
 * CJsonFields picks the JSON form of a value from its type and calls itself again for list
 * elements and the fields of nested records, all through that same CJson. The order of the calls
 * in KvglToJson is the order of the keys in the output, so moving one changes every dump.
 */
#include "modelfile/KvglJson.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <type_traits>

#include "base/Text1252.h"
#include "model/FieldWalk.h"
#include "model/Model.h"

std::string JsonString(const std::string& cp1252) {
    // Converted before escaping: every byte of a multi-byte UTF-8 character is 0x80 or above, so
    // the loop below can go byte by byte without mistaking part of a character for a quote or
    // backslash.
    std::string utf8 = Cp1252ToUtf8(cp1252);
    std::string out;
    out.reserve(utf8.size() + 2);
    out += '"';
    for (char ch : utf8) {
        // Where char is signed, a UTF-8 byte such as 0xC3 would be negative, pass the test for c <
        // 0x20 and be escaped as a control character.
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
    // Without a precision, to_chars gives the shortest text that reads back to the same double,
    // whatever the locale: 2.5 stays 2.5, never 2,5. It writes no terminating zero, so the string
    // is built from the end pointer.
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, res.ptr);
}

// These names go into the dump as the "kind" of a problem, so renaming one makes dumps of the same
// file differ. A new enumerator needs a case here, or it comes out as "unknown".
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
    case EKvglProblem::NonFinite:
        return "non_finite";
    case EKvglProblem::MemoryLimit:
        return "memory_limit";
    }
    return "unknown";
}

namespace {

// A small pretty-printer: objects and arrays on their own lines, points and
// number lists on one line.
class CJson {
public:
    std::string out;

    void Open(const char* key, char bracket) {
        // Before the push, so that the comma and line break are settled by the enclosing bracket
        // and not by the one being opened.
        Key(key);
        out += bracket;
        m_first.push_back(true);
        ++m_depth;
    }
    void Close(char bracket) {
        // Lowered before Indent, so that the closing bracket lines up with the line that opened
        // it. A bracket with nothing inside closes on the same line, as [] or {}. Each Close needs
        // its Open: back() on an empty stack is undefined.
        --m_depth;
        bool empty = m_first.back();
        m_first.pop_back();
        if (!empty) {
            out += '\n';
            Indent();
        }
        out += bracket;
    }
    // The value goes out unescaped and must already be valid JSON; plain text belongs in Str.
    void Raw(const char* key, const std::string& value) {
        Key(key);
        out += value;
    }
    // long long holds the whole range of the unsigned 32-bit header fields: the key 0xF0E0D0C0 is
    // written as 4041265344, not as a negative number.
    void Int(const char* key, long long v) { Raw(key, std::to_string(v)); }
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
    // A list of numbers on one line.
    template <class List> void Numbers(const char* key, const List& list) {
        std::string s = "[";
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (i)
                s += ", ";
            s += Number(list[i]);
        }
        Raw(key, s + "]");
    }
    // Static, so that CJsonLine can format its numbers the same way without a CJson of its own.
    template <class T> static std::string Number(T v) {
        if constexpr (std::is_floating_point_v<T>)
            return JsonNumber(v);
        else
            return std::to_string(static_cast<long long>(v));
    }

private:
    // Starts a new entry: a comma unless it is the first in its bracket, then a new line and the
    // indentation. Two Int calls after the root's Open give {, a line with "a": 1 and, after a
    // comma, a line with "b": 2. The root has no enclosing bracket and gets no separator; array
    // elements pass a null key and get only the separator.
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

    // One entry per open bracket, innermost last; true until something is written inside it.
    std::vector<bool> m_first;
    int m_depth = 0;
};

// The counts are what the file claims. They can differ from the lengths of the arrays further
// down, for example when an element with a number that is not finite was left out of the model.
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

// Short records that read best on one line: {"ID": 1, "Height": 2.5, ...}.
template <class T> inline constexpr bool kOneLine = std::is_same_v<T, CWindPressureLevelGL>;

// The scalar fields of a one-line record.
class CJsonLine {
public:
    std::string out = "{";

    template <class T> void operator()(const char* key, const T& v) {
        static_assert(fieldwalk::kScalar<T>, "a one-line record holds numbers only");
        // Longer than the opening brace means that a field is already there. The closing brace is
        // added by CJsonFields after the walk.
        if (out.size() > 1)
            out += ", ";
        out += JsonString(key) + ": " + CJson::Number(v);
    }
    template <class T> void Unstored(const char*, const T&) {}
};

// Writes what the model file keeps of a record, through the record's walk;
// fields the file does not keep are left out, so that the dump of a model and
// the dump of the file written from it are the same.
class CJsonFields {
public:
    explicit CJsonFields(CJson& j) : m_j(j) {}

    template <class T> void operator()(const char* key, const T& v) {
        using namespace fieldwalk;
        // Has to come before the number branch, because Number would write a bool as 0 or 1.
        if constexpr (std::is_same_v<T, bool>) {
            m_j.Bool(key, v);
        } else if constexpr (kScalar<T>) {
            m_j.Raw(key, CJson::Number(v));
        } else if constexpr (kPoint<T>) {
            m_j.Point(key, v);
        } else if constexpr (kPoly<T>) {
            m_j.Poly(key, v);
        } else if constexpr (kString<T>) {
            m_j.Str(key, v);
        } else if constexpr (kNumberList<T>) {
            m_j.Numbers(key, v);
        } else if constexpr (kList<T>) {
            m_j.Open(key, '[');
            for (const auto& e : v)
                (*this)(nullptr, e);
            m_j.Close(']');
        } else if constexpr (kOneLine<T>) {
            CJsonLine line;
            VisitFields(v, line);
            m_j.Raw(key, line.out + "}");
        } else {
            // What matched no branch above is taken for a record, so its type needs a VisitFields
            // overload or this does not compile.
            m_j.Open(key, '{');
            VisitFields(v, *this);
            m_j.Close('}');
        }
    }
    template <class T> void Unstored(const char*, const T&) {}

private:
    CJson& m_j;
};

} // namespace

std::string KvglToJson(const CGLDrawDataEx& m, const CKvglReport* report) {
    CJson j;
    j.Open(nullptr, '{');
    // A file shorter than its header leaves HeaderRead false; the dump then has no "header" but
    // still has the model and the problems.
    if (report && report->HeaderRead())
        Header(j, report->Header());
    j.Int("PrgKey", m.PrgKey());
    j.Int("FloorLower", m.FloorLower());
    j.Int("FloorUpper", m.FloorUpper());

    CJsonFields f(j);
    f("storeys", m.FloorParam());
    f("walls", m.PierData());
    f("columns", m.ColumnData());
    f("beams", m.BeamData());
    f("slabs", m.PlateData());
    f("thickness", m.VecThickData());
    f("parapets", m.VecParapetData());
    f("supports", m.VecSupports());
    f("freeWalls", m.VecFreeWalls());
    f("freeColumns", m.VecFreeColumns());
    f("horizontalLoads", m.VecHorLoadData());
    f("centres", m.VecFMSCentres());
    // The file has no foundation without polygons.
    if (m.BasementData().VecPolys().empty())
        j.Raw("foundation", "null");
    else
        f("foundation", m.BasementData());
    f("storeyNames", m.FloorNames());
    f("PosName", m.PosName());
    f("ProName", m.ProName());
    f("joints", m.JointData());
    f("windPressures", m.VecWindPressure());
    f("windStripes", m.VecWindStripe());

    if (report) {
        // Both come from the bits of the kinds found, so they also count problems missing from the
        // list below.
        j.Bool("complete", report->IsComplete());
        j.Bool("consistent", report->IsConsistent());
        j.Open("problems", '[');
        for (const CKvglProblemEntry& p : report->Problems()) {
            j.Open(nullptr, '{');
            j.Str("kind", KvglProblemName(p.kind));
            j.Int("section", p.section);
            j.Int("offset", static_cast<long long>(p.offset));
            // The report keeps its texts as Windows-1252, which is what Str expects; UTF-8 passed
            // here would be converted twice.
            j.Str("text", p.text);
            j.Close('}');
        }
        j.Close(']');
        // Only the first problems are listed; a file cannot make the dump grow with them.
        if (report->UnlistedCount() > 0)
            j.Int("unlistedProblems", static_cast<long long>(report->UnlistedCount()));
    }
    j.Close('}');
    j.out += '\n';
    return j.out;
}
