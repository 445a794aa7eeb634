// The exchange-file reader of CDIDidiVOEntry: line selection, C-style field
// scanning and the records each keyword line yields.
//
// Numbers are scanned as the C library scans them in the "C" locale, through
// a locale object of their own, so the process-wide locale (and with it the
// user's decimal comma in labels) is never switched.
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <locale.h>
#include <memory>

#include "base/InputFile.h"
#include "base/MessageBox.h"
#include "base/StringTable.h"
#include "entry/DIDidiVOEntry.h"
#include "geometry/GeoTools.h"

namespace {

constexpr unsigned kIdsNoFileName = 12804;
constexpr unsigned kIdsCannotOpen = 12805;

// ---- numbers in the "C" locale ------------------------------------------

#ifdef _WIN32
_locale_t CNumericLocale() {
    static const _locale_t loc = _create_locale(LC_ALL, "C");
    return loc;
}
float StrToFloatC(const char* s, char** end) {
    return _strtof_l(s, end, CNumericLocale());
}
#else
locale_t CNumericLocale() {
    static const locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return loc;
}
float StrToFloatC(const char* s, char** end) {
    const locale_t loc = CNumericLocale();
    if (loc == static_cast<locale_t>(nullptr)) {
        *end = const_cast<char*>(s); // no C locale object: nothing is taken as a number
        return 0.0f;
    }
    return strtof_l(s, end, loc);
}
#endif

// White space as the C locale knows it.
bool IsSpaceC(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Reads a real at s; false when there is none. Infinities and NaNs (and
// values too large for a float) are not taken as numbers: no member has
// such a coordinate, and they would poison every later computation.
bool ParseReal(const char* s, float& value, const char** end) {
    char* stop = nullptr;
    errno = 0;
    const float v = StrToFloatC(s, &stop);
    if (stop == s || !std::isfinite(v))
        return false;
    value = v;
    *end = stop;
    return true;
}

// Reads a decimal integer with optional sign at s; values beyond the 32-bit
// range are clamped to it.
bool ParseInt(const char* s, int& value, const char** end) {
    const char* p = s;
    bool negative = false;
    if (*p == '+' || *p == '-') {
        negative = *p == '-';
        ++p;
    }
    if (!IsDigit(*p))
        return false;
    long long v = 0;
    for (; IsDigit(*p); ++p) {
        if (v <= static_cast<long long>(INT_MAX) + 1)
            v = v * 10 + (*p - '0');
    }
    if (negative)
        v = -v;
    if (v > INT_MAX)
        v = INT_MAX;
    if (v < INT_MIN)
        v = INT_MIN;
    value = static_cast<int>(v);
    *end = p;
    return true;
}

// The fields of one line, taken one after another the way sscanf takes them:
// once a field does not match, it and every later field stay as they were
// (the callers start from zero).
class CFieldScan {
public:
    explicit CFieldScan(const char* line) : m_p(line) {}

    bool Skip() { // %*s
        std::string ignored;
        return Word(ignored);
    }
    bool Word(std::string& word) { // %s
        if (!Start())
            return false;
        const char* b = m_p;
        while (*m_p != '\0' && !IsSpaceC(*m_p))
            ++m_p;
        word.assign(b, static_cast<std::size_t>(m_p - b));
        return true;
    }
    bool Int(int& value) { // %d
        if (!Start())
            return false;
        const char* end = nullptr;
        if (!ParseInt(m_p, value, &end))
            return Fail();
        m_p = end;
        return true;
    }
    bool Real(float& value) { // %f
        if (!Start())
            return false;
        const char* end = nullptr;
        if (!ParseReal(m_p, value, &end))
            return Fail();
        m_p = end;
        return true;
    }

private:
    bool Start() {
        if (m_bFailed)
            return false;
        while (IsSpaceC(*m_p))
            ++m_p;
        if (*m_p == '\0')
            return Fail();
        return true;
    }
    bool Fail() {
        m_bFailed = true;
        return false;
    }

    const char* m_p;
    bool m_bFailed = false;
};

// The blank-separated tokens of a line (views into it).
std::vector<std::string_view> Tokens(const char* line) {
    std::vector<std::string_view> tokens;
    const char* p = line;
    for (;;) {
        while (IsSpaceC(*p))
            ++p;
        if (*p == '\0')
            break;
        const char* b = p;
        while (*p != '\0' && !IsSpaceC(*p))
            ++p;
        tokens.emplace_back(b, static_cast<std::size_t>(p - b));
    }
    return tokens;
}

// A whole token as one number (a token such as "12abc" is not a number).
// Tokens end at white space or at the line's end, so the scanners stop
// inside the token.
bool TokenReal(std::string_view token, float& value) {
    const char* end = nullptr;
    return ParseReal(token.data(), value, &end) && end == token.data() + token.size();
}
bool TokenInt(std::string_view token, int& value) {
    const char* end = nullptr;
    return ParseInt(token.data(), value, &end) && end == token.data() + token.size();
}

std::string TrimApostrophes(const std::string& s) {
    const std::size_t b = s.find_first_not_of('\'');
    if (b == std::string::npos)
        return {};
    const std::size_t e = s.find_last_not_of('\'');
    return s.substr(b, e - b + 1);
}

double Conv(float f) {
    return CGeoTools::Convert(f);
}

// A real read from the file as a node number: truncated toward zero to 16
// bits; values no 32-bit integer can hold give 0.
WORD TruncToWord(float f) {
    const double t = std::trunc(static_cast<double>(f));
    if (!(t > -2147483649.0 && t < 2147483648.0))
        return 0;
    return static_cast<WORD>(static_cast<long long>(t));
}

bool Missing(const char* line) {
    return line == nullptr || *line == '\0';
}

bool SkippedLine(const char* line) {
    const char c = line[0];
    return c == '\0' || c == ' ' || c == '@' || c == '\n' || c == '\r';
}

// Keywords in the order in which they are tested; the first one found
// anywhere in the line decides the record kind.
enum class EKind { PrgKey, FraCtrl, Mat, CrossI, CrossG, Beam, Node, AsL, AsB, CrossPoly, None };
struct SKeyword {
    const char* text;
    EKind kind;
};
constexpr SKeyword kKeywords[] = {
    {"PRGKEY ", EKind::PrgKey}, {"FRACTRL ", EKind::FraCtrl},
    {"MAT ", EKind::Mat},       {"CROSSI ", EKind::CrossI},
    {"CROSSG ", EKind::CrossG}, {"BEAM ", EKind::Beam},
    {"NODE ", EKind::Node},     {"BEW_ASL ", EKind::AsL},
    {"BEW_ASB ", EKind::AsB},   {"CROSS_POLY ", EKind::CrossPoly},
};
constexpr const char* kSupportKeyword = "SUPP ";

EKind SelectKind(const char* line) {
    for (const SKeyword& k : kKeywords) {
        if (std::strstr(line, k.text) != nullptr)
            return k.kind;
    }
    return EKind::None;
}

} // namespace

// ---- line sources ----------------------------------------------------------
// Both hand out lines the way fgets with a buffer of kMaxLine + 1 bytes does:
// at most kMaxLine bytes, up to and including a line feed; the rest of a
// longer line comes as the next line. A piece is then read as a C string, so
// anything after a NUL byte in it is ignored.

namespace {

class CFileSource {
public:
    explicit CFileSource(std::FILE* file) : m_pFile(file), m_Buffer(CDIDidiVOEntry::kMaxLine + 1, '\0') {}
    bool Next(std::string& line) {
        if (std::fgets(m_Buffer.data(), static_cast<int>(m_Buffer.size()), m_pFile) == nullptr)
            return false;
        line.assign(m_Buffer.data()); // up to the first NUL
        return true;
    }

private:
    std::FILE* m_pFile;
    std::string m_Buffer;
};

class CTextSource {
public:
    explicit CTextSource(std::string_view text) : m_Text(text) {}
    bool Next(std::string& line) {
        if (m_Pos >= m_Text.size())
            return false;
        const std::size_t avail = std::min(m_Text.size() - m_Pos, CDIDidiVOEntry::kMaxLine);
        const std::string_view window = m_Text.substr(m_Pos, avail);
        const std::size_t lf = window.find('\n');
        const std::size_t len = lf == std::string_view::npos ? avail : lf + 1;
        const std::string_view piece = window.substr(0, len);
        m_Pos += len;
        line.assign(piece.substr(0, piece.find('\0'))); // up to the first NUL
        return true;
    }

private:
    std::string_view m_Text;
    std::size_t m_Pos = 0;
};

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

} // namespace

// ---- reading ---------------------------------------------------------------

bool CDIDidiVOEntry::ReadDataFromASCII() {
    if (m_strAsciiFile.empty()) {
        ShowMessageBox(LoadStringResource(kIdsNoFileName), MB_OK);
        return false;
    }
    // Only ordinary files and streams: a FIFO nobody writes to would block
    // the open for ever, a device such as /dev/zero the reading.
    const EInputKind kind = ClassifyInput(m_strAsciiFile);
    std::unique_ptr<std::FILE, FileCloser> file(kind == EInputKind::Regular || kind == EInputKind::Stream
                                                    ? std::fopen(m_strAsciiFile.c_str(), "r")
                                                    : nullptr);
    if (!file) {
        ShowMessageBox(m_strAsciiFile + " " + LoadStringResource(kIdsCannotOpen), MB_OK);
        return false;
    }
    CFileSource source(file.get());
    ReadLines(source);
    // A file that opens but cannot be read (a folder, a device error) is no
    // empty member: say so instead of reporting success.
    if (std::ferror(file.get()) != 0) {
        ShowMessageBox(m_strAsciiFile + " " + LoadStringResource(kIdsCannotOpen), MB_OK);
        return false;
    }
    return true;
}

bool CDIDidiVOEntry::ReadDataFromText(std::string_view text) {
    CTextSource source(text);
    ReadLines(source);
    return true;
}

template <class Source> void CDIDidiVOEntry::ReadLines(Source& source) {
    // A fresh member: nothing of an earlier reading survives, the outlines
    // of its CROSS_POLY lines included.
    m_EntryData.clear();
    m_EntryEx.VecCrossPolys().clear();
    m_bReading = true;
    m_ReadNodesIndexed = 0;
    struct IndexEnd {
        CDIDidiVOEntry& entry;
        ~IndexEnd() {
            entry.m_bReading = false;
            entry.m_ReadNodeIndex.clear();
            entry.m_ReadNodeIndex.shrink_to_fit();
            entry.m_ReadNodesIndexed = 0;
        }
    } indexEnd{*this};
    bool prgFromFile = false;
    std::string line;
    while (source.Next(line)) {
        const char* text = line.c_str();
        if (SkippedLine(text))
            continue;
        ConvertSelectedLine(text, prgFromFile);
        m_EntryEx.SetReadFromAscii(true);
        m_EntryEx.SetPrgFromFile(prgFromFile);
        m_EntryEx.SetFraPrg(ChkFraASCII());
    }
}

void CDIDidiVOEntry::ConvertSelectedLine(const char* line, bool& prgFromFile) {
    const EKind kind = SelectKind(line);
    switch (kind) {
    case EKind::PrgKey: {
        int key = 0;
        ConvertLine_PrgKey(line, key);
        const bool column =
            key == PRG_KEY_JOX || key == PRG_KEY_WNA || key == PRG_KEY_KV || key == PRG_KEY_UML;
        m_ePrgTyp = column ? PRG_HX3 : static_cast<EProg>(key);
        prgFromFile = true;
        break;
    }
    case EKind::FraCtrl: {
        int c = 0;
        ConvertLine_INA(line, c);
        EProg prg = PRG_VENTRA;
        bool known = true;
        switch (c) {
        case 1:
        case 4:
            prg = PRG_JOX;
            break;
        case 2:
            prg = PRG_KV;
            break;
        case 3:
            prg = PRG_WNA;
            break;
        case 5:
            prg = PRG_UML;
            break;
        default:
            known = false;
        }
        if (known) {
            m_ePrgTyp = prg;
            prgFromFile = true;
        }
        break;
    }
    case EKind::Mat: {
        CMaterialData mat;
        ConvertLine_Mat(line, mat);
        m_EntryData.VecMaterials().push_back(mat);
        break;
    }
    case EKind::CrossI: {
        CGLCrossI cross;
        ConvertLine_CrossI(line, cross);
        m_EntryData.VecCrossI().push_back(cross);
        break;
    }
    case EKind::CrossG: {
        CGLCrossGeo geo;
        ConvertLine_CrossG(line, geo);
        m_EntryData.VecCrossGeo().push_back(geo);
        break;
    }
    case EKind::Beam: {
        CSingleBeam beam;
        ConvertLine_Beam(line, beam);
        m_EntryData.VecBeams().push_back(beam);
        break;
    }
    case EKind::Node: {
        CSingleNode node;
        ConvertLine_Node(line, node);
        m_EntryData.VecNodes().push_back(node);
        break;
    }
    case EKind::AsL:
    case EKind::AsB: {
        CAsLAsB bar;
        ConvertLine_AsLAsB(line, bar);
        (kind == EKind::AsL ? m_EntryData.VecAsL() : m_EntryData.VecAsB()).push_back(bar);
        break;
    }
    case EKind::CrossPoly: {
        LONG number = 0;
        std::vector<int> nodes;
        if (ConvertLine_CrossPoly(line, number, nodes))
            PushCrossPoly(number, nodes);
        break;
    }
    case EKind::None:
        break;
    }
    if (std::strstr(line, kSupportKeyword) != nullptr) {
        CGLSupport support;
        ConvertLine_Support(line, support);
        PushSupport(support);
    }
}

// ---- one line each -----------------------------------------------------------

bool CDIDidiVOEntry::ConvertLine_PrgKey(const char* line, int& key) const {
    if (Missing(line))
        return false;
    key = 0;
    CFieldScan scan(line);
    scan.Skip();
    scan.Int(key);
    return true;
}

bool CDIDidiVOEntry::ConvertLine_INA(const char* line, int& value) const {
    if (Missing(line))
        return false;
    int a = 0;
    int b = 0;
    value = 0;
    CFieldScan scan(line);
    scan.Skip();
    scan.Int(a);
    scan.Int(b);
    scan.Int(value);
    return true;
}

bool CDIDidiVOEntry::ConvertLine_Mat(const char* line, CMaterialData& mat) const {
    if (Missing(line))
        return false;
    int v[4] = {0, 0, 0, 0};
    CFieldScan scan(line);
    scan.Skip();
    for (int& x : v)
        scan.Int(x);
    mat = CMaterialData();
    mat.SetNumber(static_cast<short>(v[0]));
    mat.SetKind(static_cast<short>(v[1]));
    mat.SetCode3(static_cast<short>(v[2]));
    mat.SetCode4(static_cast<short>(v[3]));
    return true;
}

bool CDIDidiVOEntry::ConvertLine_CrossI(const char* line, CGLCrossI& cross) const {
    if (Missing(line))
        return false;
    int number = 0;
    int material = 0;
    float s[CGLCrossI::kValueCount] = {};
    std::string name;
    CFieldScan scan(line);
    scan.Skip();
    scan.Int(number);
    scan.Int(material);
    for (float& f : s)
        scan.Real(f);
    scan.Word(name);
    cross.clear();
    for (int i = 0; i < CGLCrossI::kValueCount; ++i)
        cross.SetValue(i, Conv(s[i]));
    cross.SetNum(static_cast<short>(number));
    cross.SetMatNum(static_cast<WORD>(material));
    cross.SetName(TrimApostrophes(name));
    return true;
}

bool CDIDidiVOEntry::ConvertLine_CrossG(const char* line, CGLCrossGeo& geo) const {
    if (Missing(line))
        return false;
    int number = 0;
    int type = 0;
    int variant = 0;
    float f[7] = {};
    std::string name;
    CFieldScan scan(line);
    scan.Skip();
    scan.Int(number);
    scan.Int(type);
    for (float& x : f)
        scan.Real(x);
    scan.Word(name);
    scan.Int(variant);
    geo.Clear();
    // The file gives flange width, flange thickness, height, web ... in this
    // order; the record keeps them where the profile generator reads them.
    static constexpr int kParam[7] = {3, 2, 0, 1, 5, 4, 6};
    for (int i = 0; i < 7; ++i)
        geo.SetP(kParam[i], Conv(f[i]) * m_dLengthFactor);
    geo.SetNumber(static_cast<WORD>(number));
    geo.SetType(static_cast<short>(type));
    geo.SetName(TrimApostrophes(name));
    geo.SetVariant(static_cast<WORD>(variant));
    return true;
}

bool CDIDidiVOEntry::ConvertLine_Beam(const char* line, CSingleBeam& beam) const {
    if (Missing(line))
        return false;
    int number = 0;
    int crossStart = 0;
    int crossEnd = 0;
    float nodeStart = 0.0f;
    float nodeEnd = 0.0f;
    float phi = 0.0f;
    float values[3] = {};
    int intValue = 0;
    int faces = 0;
    CFieldScan scan(line);
    scan.Skip();
    scan.Int(number);
    scan.Int(crossStart);
    scan.Int(crossEnd);
    scan.Real(nodeStart);
    scan.Real(nodeEnd);
    scan.Real(phi);
    for (float& v : values)
        scan.Real(v);
    scan.Int(intValue);
    scan.Int(faces);
    beam.clear();
    beam.SetNum(static_cast<WORD>(number));
    beam.SetCrossStart(static_cast<WORD>(crossStart));
    beam.SetCrossEnd(static_cast<WORD>(crossEnd));
    beam.SetNodeStart(TruncToWord(nodeStart));
    beam.SetNodeEnd(TruncToWord(nodeEnd));
    beam.SetPhi(Conv(phi));
    for (int i = 0; i < 3; ++i)
        beam.SetValue(i, Conv(values[i]));
    beam.SetIntValue(intValue);
    beam.SetFaceFlags(static_cast<WORD>(faces));
    return true;
}

bool CDIDidiVOEntry::ConvertLine_Node(const char* line, CSingleNode& node) const {
    if (Missing(line))
        return false;
    int number = 0;
    float xyz[3] = {};
    CFieldScan scan(line);
    scan.Skip();
    scan.Int(number);
    for (float& v : xyz)
        scan.Real(v);
    node.clear();
    node.SetNum(static_cast<short>(number));
    node.SetX(Conv(xyz[0]) * m_dLengthFactor);
    node.SetY(Conv(xyz[1]) * m_dLengthFactor);
    node.SetZ(Conv(xyz[2]) * m_dLengthFactor);
    return true;
}

bool CDIDidiVOEntry::ConvertLine_AsLAsB(const char* line, CAsLAsB& bar) const {
    if (Missing(line))
        return false;
    int number = 0;
    std::string name;
    float diameter = 0.0f;
    CFieldScan scan(line);
    scan.Skip();
    scan.Int(number);
    scan.Word(name);
    scan.Real(diameter);
    bar.clear();
    bar.SetNum(static_cast<short>(number));
    bar.SetName(name);
    bar.SetDiameter(Conv(diameter) * m_dLengthFactor);
    // The axis: every token after the fourth, in groups of x, y, z. The list
    // ends at the first token that is not a number; an incomplete last group
    // is dropped.
    const std::vector<std::string_view> tokens = Tokens(line);
    double xyz[3] = {};
    int filled = 0;
    for (std::size_t i = 4; i < tokens.size(); ++i) {
        float f = 0.0f;
        if (!TokenReal(tokens[i], f))
            break;
        xyz[filled++] = Conv(f) * m_dLengthFactor;
        if (filled == 3) {
            bar.Axis().append(CGLPoint3D(xyz[0], xyz[1], xyz[2]));
            filled = 0;
        }
    }
    return true;
}

bool CDIDidiVOEntry::ConvertLine_Support(const char* line, CGLSupport& support) const {
    if (Missing(line))
        return false;
    int number = 0;
    float v[9] = {};
    CFieldScan scan(line);
    scan.Skip();
    scan.Int(number);
    for (float& f : v)
        scan.Real(f);
    support.Clear();
    support.SetNum(static_cast<DWORD>(number));
    support.SetFx(Conv(v[0]));
    support.SetFy(Conv(v[1]));
    support.SetFz(Conv(v[2]));
    support.SetPhix(Conv(v[3]));
    support.SetPhiy(Conv(v[4]));
    support.SetPhiz(Conv(v[5]));
    support.SetVecx(Conv(v[6]));
    support.SetVecy(Conv(v[7]));
    support.SetVecz(Conv(v[8]));
    return true;
}

bool CDIDidiVOEntry::ConvertLine_CrossPoly(const char* line, LONG& number, std::vector<int>& nodes) const {
    if (Missing(line))
        return false;
    const std::vector<std::string_view> tokens = Tokens(line);
    if (tokens.size() < 2)
        return false;
    int n = 0;
    CFieldScan scan(line);
    scan.Skip();
    scan.Int(n);
    number = n;
    // The node numbers: every token after the second, up to the first token
    // that is not an integer.
    nodes.clear();
    for (std::size_t i = 2; i < tokens.size(); ++i) {
        int node = 0;
        if (!TokenInt(tokens[i], node))
            break;
        nodes.push_back(node);
    }
    return true;
}

std::string CDIDidiVOEntry::Prefix(int kind) {
    static constexpr const char* kPrefix[] = {"PRGKEY ", "MAT ",     "CROSSI ",  "CROSSG ",    "BEAM ",
                                              "NODE ",   "BEW_ASL ", "BEW_ASB ", "CROSS_POLY "};
    if (kind < 0 || kind >= static_cast<int>(std::size(kPrefix)))
        return {};
    return kPrefix[kind];
}
