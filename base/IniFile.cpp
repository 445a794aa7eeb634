/*
 * Keeps an INI text as a list of lines and interprets them anew on each lookup, so lines that are
 * not understood pass through unchanged. SetText splits the text and notes its line ends, and Text
 * joins it again the same way. Get and Set both go from FindSection over SectionEnd to FindKey,
 * which rest on HeaderName and SplitKey. The two profile functions load the file afresh for each
 * call, so nothing is cached between them.
 */
#include "base/IniFile.h"

#include "base/AtomicFile.h"
#include "base/Text1252.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <system_error>

#if defined(__unix__) || defined(__APPLE__)
#include <unistd.h>
#endif

namespace {

constexpr std::size_t npos = static_cast<std::size_t>(-1);

// Lower case of ASCII and of the Windows-1252 capitals (À..Þ without ×, Š,
// Œ, Ž, Ÿ), so keys compare as the profile functions compare them.
unsigned char Fold(unsigned char c) {
    if (c >= 'A' && c <= 'Z') {
        return static_cast<unsigned char>(c + 32);
    }
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) {
        return static_cast<unsigned char>(c + 32);
    }
    // These capitals do not lie 32 below their small letters: 0x8A goes to 0x9A, but 0x9F to 0xFF.
    switch (c) {
    case 0x8A:
        return 0x9A;
    case 0x8C:
        return 0x9C;
    case 0x8E:
        return 0x9E;
    case 0x9F:
        return 0xFF;
    default:
        return c;
    }
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string Trim(const std::string& s) {
    std::size_t b = 0;
    std::size_t e = s.size();
    while (b < e && IsBlank(s[b])) {
        ++b;
    }
    while (e > b && IsBlank(s[e - 1])) {
        --e;
    }
    return s.substr(b, e - b);
}

// The section name of a header line, or nothing when the line is none.
std::optional<std::string> HeaderName(const std::string& line) {
    const std::string t = Trim(line);
    if (t.empty() || t.front() != '[') {
        return std::nullopt;
    }
    // Text after the bracket is ignored, and a missing bracket is tolerated: "[ Main ] x" and
    // "[Main" both give "Main". "[]" is a header with an empty name.
    const std::size_t close = t.find(']');
    return Trim(t.substr(1, close == std::string::npos ? std::string::npos : close - 1));
}

// Key and value of a "key=value" line.
bool SplitKey(const std::string& line, std::string& key, std::string& value) {
    // The first equals sign divides the line, so "a=b=c" has the key "a" and the value "b=c".
    const std::size_t eq = line.find('=');
    if (eq == std::string::npos) {
        return false;
    }
    key = Trim(line.substr(0, eq));
    // A commented-out setting such as ";Size=5" contains an equals sign too and must not be found
    // as a key.
    if (key.empty() || key.front() == ';') {
        return false;
    }
    value = Trim(line.substr(eq + 1));
    return true;
}

struct CFileCloser {
    void operator()(std::FILE* f) const {
        if (f != nullptr) {
            std::fclose(f);
        }
    }
};

} // namespace

bool CIniFile::SameName(const std::string& a, const std::string& b) {
    // Fold maps one byte to one byte, so names of different length can never match.
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (Fold(static_cast<unsigned char>(a[i])) != Fold(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

void CIniFile::SetText(const std::string& text) {
    m_lines.clear();
    m_newline = "\n";
    m_finalNewline = true;
    if (text.empty()) {
        return;
    }
    // The first line end decides for the whole text; a file with mixed ends is written back with
    // this one throughout.
    const std::size_t firstLf = text.find('\n');
    if (firstLf != std::string::npos && firstLf > 0 && text[firstLf - 1] == '\r') {
        m_newline = "\r\n";
    }
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t lf = text.find('\n', start);
        // The last line has no line feed. "a\r\nb" gives the lines "a" and "b" and clears
        // m_finalNewline, so Text adds nothing after "b".
        if (lf == std::string::npos) {
            lf = text.size();
            m_finalNewline = false;
        }
        std::size_t end = lf;
        if (end > start && text[end - 1] == '\r') {
            --end;
        }
        m_lines.push_back(text.substr(start, end - start));
        start = lf + 1;
    }
}

std::string CIniFile::Text() const {
    std::string out;
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        out += m_lines[i];
        if (i + 1 < m_lines.size() || m_finalNewline) {
            out += m_newline;
        }
    }
    return out;
}

CIniFile::ELoad CIniFile::Load(const std::string& path, std::string* error) {
    // Emptied first, so that each early return below leaves an empty profile instead of the
    // previous file's lines.
    SetText(std::string());
    std::error_code ec;
    const std::filesystem::path p(path);
    const auto status = std::filesystem::status(p, ec);
    if (!std::filesystem::exists(status)) {
        return ELoad::Missing;
    }
    // Checked before opening, since opening a FIFO could block until some program writes to it.
    if (!std::filesystem::is_regular_file(status)) {
        if (error != nullptr) {
            *error = "Die Einstellungsdatei \"" + path + "\" ist keine Datei.";
        }
        return ELoad::Failed;
    }
    std::unique_ptr<std::FILE, CFileCloser> f(std::fopen(path.c_str(), "rb"));
    if (!f) {
        if (error != nullptr) {
            *error = "Die Einstellungsdatei \"" + path + "\" kann nicht gelesen werden.";
        }
        return ELoad::Failed;
    }
    std::string text;
    char buffer[4096];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, f.get())) > 0) {
        // Tested before the append, so text never grows beyond the limit; a file of exactly
        // kMaxBytes is still accepted.
        if (text.size() + n > kMaxBytes) {
            if (error != nullptr) {
                *error = "Die Einstellungsdatei \"" + path + "\" ist zu groß.";
            }
            return ELoad::Failed;
        }
        text.append(buffer, n);
    }
    // fread returns 0 at the end and on an error alike. Without this test a partly read file would
    // pass as complete, and a later Save would cut off the rest.
    if (std::ferror(f.get()) != 0) {
        if (error != nullptr) {
            *error = "Die Einstellungsdatei \"" + path + "\" kann nicht gelesen werden.";
        }
        return ELoad::Failed;
    }
    SetText(text);
    return ELoad::Ok;
}

bool CIniFile::Save(const std::string& path, std::string* error) const {
    const auto fail = [&](const std::string& why) {
        if (error != nullptr) {
            *error = "Die Einstellungsdatei \"" + path + "\" wurde nicht geschrieben: " + why;
        }
        return false;
    };
    const std::string text = Text();
    std::string why;
    if (!WriteFileReplacing(path, reinterpret_cast<const std::uint8_t*>(text.data()), text.size(), &why)) {
        return fail(Utf8ToCp1252(why) + ".");
    }
    return true;
}

std::size_t CIniFile::FindSection(const std::string& section) const {
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        const auto name = HeaderName(m_lines[i]);
        if (name && SameName(*name, section)) {
            return i;
        }
    }
    return npos;
}

std::size_t CIniFile::SectionEnd(std::size_t h) const {
    std::size_t i = h + 1;
    while (i < m_lines.size() && !HeaderName(m_lines[i])) {
        ++i;
    }
    return i;
}

std::size_t CIniFile::FindKey(std::size_t begin, std::size_t end, const std::string& key) const {
    std::string k;
    std::string v;
    for (std::size_t i = begin; i < end; ++i) {
        if (SplitKey(m_lines[i], k, v) && SameName(k, key)) {
            return i;
        }
    }
    return npos;
}

std::optional<std::string> CIniFile::Get(const std::string& section, const std::string& key) const {
    const std::size_t h = FindSection(section);
    if (h == npos) {
        return std::nullopt;
    }
    // Only the first section of this name is searched; a key that stands in a later section of the
    // same name is not found.
    const std::size_t i = FindKey(h + 1, SectionEnd(h), key);
    if (i == npos) {
        return std::nullopt;
    }
    std::string k;
    std::string v;
    SplitKey(m_lines[i], k, v);
    // The length test keeps a lone quote as the value. Quotes must match, and blanks inside them
    // survive because trimming came earlier.
    if (v.size() >= 2 && ((v.front() == '"' && v.back() == '"') || (v.front() == '\'' && v.back() == '\''))) {
        v = v.substr(1, v.size() - 2);
    }
    return v;
}

// The value is written as given, without quotes. Since Get trims, a caller that needs outer blanks
// kept must pass the value already quoted.
void CIniFile::Set(const std::string& section, const std::string& key, const std::string& value) {
    std::size_t h = FindSection(section);
    if (h == npos) {
        // A blank line keeps the new section apart from what was there.
        if (!m_lines.empty() && !Trim(m_lines.back()).empty()) {
            m_lines.emplace_back();
        }
        m_lines.push_back("[" + section + "]");
        m_lines.push_back(key + "=" + value);
        m_finalNewline = true;
        return;
    }
    const std::size_t end = SectionEnd(h);
    const std::size_t i = FindKey(h + 1, end, key);
    if (i != npos) {
        // The key keeps the spelling the file has.
        std::string k;
        std::string v;
        SplitKey(m_lines[i], k, v);
        // Blanks around the equals sign are lost here: "Size = 5" set to 7 becomes "Size=7".
        m_lines[i] = k + "=" + value;
        return;
    }
    // After the section's last non-blank line, before the blanks that part it
    // from the next section.
    std::size_t at = end;
    // Stops right behind the header when the section is empty. With "[A]", "x=1", a blank line and
    // "[B]", at goes from 3 to 2, so the new key follows "x=1".
    while (at > h + 1 && Trim(m_lines[at - 1]).empty()) {
        --at;
    }
    m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(at), key + "=" + value);
    // m_lines has grown by one, so this holds only when the new line became the last; it then gets
    // a line end even if the old last line had none.
    if (at == m_lines.size() - 1) {
        m_finalNewline = true;
    }
}

CProfileRead ReadProfileString(const std::string& path, const std::string& section, const std::string& key,
                               const std::string& defaultValue, std::size_t bufferSize) {
    CProfileRead r;
    CIniFile ini;
    // A missing file counts as a file error here, just like an unreadable one.
    if (ini.Load(path) != CIniFile::ELoad::Ok) {
        r.FileError = true;
        r.Value = defaultValue;
    } else if (auto v = ini.Get(section, key)) {
        r.Found = true;
        r.Value = *v;
    } else {
        r.Value = defaultValue;
    }
    // As a buffer of bufferSize characters holds it (one for the terminator).
    if (bufferSize == 0) {
        r.Value.clear();
    } else if (r.Value.size() > bufferSize - 1) {
        // One place is left for the terminator: the default of 260 keeps at most 259 bytes.
        r.Value.resize(bufferSize - 1);
    }
    return r;
}

bool WriteProfileString(const std::string& path, const std::string& section, const std::string& key,
                        const std::string& value, std::string* error) {
    CIniFile ini;
    // A missing file is fine and gets created by Save. Going on after Failed would replace a file
    // that could not be read with one holding just this key.
    if (ini.Load(path, error) == CIniFile::ELoad::Failed) {
        return false;
    }
    ini.Set(section, key, value);
    return ini.Save(path, error);
}

std::optional<int> ParseProfileInt(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])) != 0) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // At least one digit is required: " -12px" gives -12, while "-" and "px" give nothing.
    if (i >= text.size() || text[i] < '0' || text[i] > '9') {
        return std::nullopt;
    }
    long long v = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        // Stops accumulating once v exceeds 2147483648, so long long cannot overflow; further
        // digits are skipped. The extra 1 lets "-2147483648" through exactly, and 99999999999
        // stops at 9999999999 and is clamped to 2147483647 below.
        if (v <= static_cast<long long>(INT_MAX) + 1) {
            v = v * 10 + (text[i] - '0');
        }
        ++i;
    }
    if (negative) {
        v = -v;
    }
    if (v > INT_MAX) {
        return INT_MAX;
    }
    if (v < INT_MIN) {
        return INT_MIN;
    }
    return static_cast<int>(v);
}
