#pragma once
// CIniFile: a private profile (INI) file kept line by line.
//
// The layout is that of Windows private profile files: "[section]" lines,
// "key=value" lines, anything else (comments, blank lines) kept as it is.
// Sections and keys are found regardless of case (ASCII and the Latin
// letters of Windows-1252), the first one of a name wins, and values are
// returned without the blanks around them. Setting a key rewrites only its
// own line (or adds one), so other sections, other keys and comments survive
// a write. Texts are Windows-1252 bytes.
//
// Save writes a temporary file beside the target and renames it over the
// target only when it is complete: a failed write leaves the old file as it
// was. Files larger than kMaxBytes are not read (a settings file is a few
// hundred bytes; a huge one is not ours to load into memory).
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

class CIniFile {
public:
    static constexpr std::size_t kMaxBytes = 1U << 20;

    enum class ELoad {
        Ok,      // read
        Missing, // no such file (an empty profile)
        Failed,  // exists but cannot be read, is a folder or is too large
    };

    // Reads the file; on anything but Ok the profile is empty. error receives
    // a German sentence for Failed.
    ELoad Load(const std::string& path, std::string* error = nullptr);
    // Writes the profile through a temporary file in the same folder; false
    // (old file untouched, German reason in error) when that fails.
    bool Save(const std::string& path, std::string* error = nullptr) const;

    // The value of the key in the section, blanks around it removed and one
    // pair of enclosing quotes too; nothing when the section or key is missing.
    std::optional<std::string> Get(const std::string& section, const std::string& key) const;
    // Sets the key's value (adding the section and the key when needed).
    void Set(const std::string& section, const std::string& key, const std::string& value);

    // The text as it would be written.
    std::string Text() const;
    void SetText(const std::string& text);

    // Case-insensitive comparison as the profile uses it.
    static bool SameName(const std::string& a, const std::string& b);

private:
    // Index of the section's header line, or npos.
    std::size_t FindSection(const std::string& section) const;
    // End of the section starting at header index h (the next header or the end).
    std::size_t SectionEnd(std::size_t h) const;
    // Index of the key's line inside [begin, end), or npos.
    std::size_t FindKey(std::size_t begin, std::size_t end, const std::string& key) const;

    std::vector<std::string> m_lines; // without line ends
    std::string m_newline = "\n";
    bool m_finalNewline = true;
};

// The private-profile calls of Windows on one file: read one key's string
// (default when the file, section or key is missing) and write one key.
// found: whether the key was in the file; fileMissing: the file did not
// exist or could not be read (what the platform reports as an error).
struct CProfileRead {
    std::string Value;
    bool Found = false;
    bool FileError = false;
};
CProfileRead ReadProfileString(const std::string& path, const std::string& section, const std::string& key,
                               const std::string& defaultValue, std::size_t bufferSize = 260);
bool WriteProfileString(const std::string& path, const std::string& section, const std::string& key,
                        const std::string& value, std::string* error = nullptr);

// Parses the leading integer of text as "%d" does (blanks, sign, digits;
// anything after the digits is ignored). Values beyond int are clamped.
std::optional<int> ParseProfileInt(const std::string& text);
