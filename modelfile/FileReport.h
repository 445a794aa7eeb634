#pragma once
// What reading or writing a model file found: the header as stored, where the
// data ended, and every problem with a German text for the user. Read's result
// code alone cannot tell a complete file from a truncated one; this can.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The 72-byte header as it stands in the file.
struct CKvglHeader {
    std::int32_t storeys = 0; // number of storey records
    std::int32_t upper = 0;
    std::int32_t lower = 0;
    std::uint32_t version = 0;
    std::uint32_t key = 0;
    std::uint32_t prgKey = 0;
    std::int32_t walls = 0;
    std::int32_t columns = 0;
    std::int32_t beams = 0;
    std::int32_t parapets = 0;
    std::int32_t slabs = 0;
    std::int32_t thickness = 0;
    std::int32_t supports = 0;
    std::int32_t freeWalls = 0;
    std::int32_t freeColumns = 0;
    std::int32_t horLoads = 0;
    std::int32_t centres = 0;
    std::int32_t foundationPolys = 0;
};

enum class EKvglProblem {
    ShortHeader,         // fewer than 72 bytes
    ForeignKey,          // identification key neither 0xF0E0D0C0 nor 0
    NoStoreys,           // header storey count 0
    NewerVersion,        // version above the one this reader knows
    Truncated,           // the data ended inside a section
    ReadError,           // the stream reported an error while reading
    NegativeCount,       // a count below 0
    CountTooLarge,       // a count that needs more bytes than remain
    StoreyCountMismatch, // storey count differs from upper - lower + 1
    StoreyNumbers,       // storey records do not cover lower..upper once each
    CountMismatch,       // a repeated count differs from what follows it
    TrailingBytes,       // bytes after the last wind stripe
    ParapetNumberMask,   // a parapet number that does not survive the mask 0x04C4B400
    WriteFailed,         // the stream refused bytes
    NotWritten,          // the model cannot be written (nothing was written)
    NonFinite,           // a number that is NaN or infinite: its element is left out
    MemoryLimit,         // reading on would pass the memory bound: reading stopped there
};

struct CKvglProblemEntry {
    EKvglProblem kind;
    int section = 0;        // 0 header, 1..17 the sections in file order
    std::size_t offset = 0; // byte offset in the file where it was found
    std::string text;       // German, Windows-1252
};

class CKvglReport {
public:
    // Clears everything before a new read or write.
    void Reset() { *this = CKvglReport(); }

    bool HeaderRead() const { return m_headerRead; }
    const CKvglHeader& Header() const { return m_header; }
    std::size_t FileSize() const { return m_fileSize; }
    std::size_t BytesUsed() const { return m_bytesUsed; }

    // All the data the header and the counts promise were there.
    bool IsComplete() const;
    // Complete, and nothing read was left out of the model as damaged (a
    // number that is not finite): the model holds all the file holds.
    bool IsIntact() const { return IsComplete() && !Has(EKvglProblem::NonFinite); }
    // No count contradicts another and nothing is left over.
    bool IsConsistent() const;
    // Neither incomplete, inconsistent nor warned about.
    bool IsClean() const { return ProblemCount() == 0; }
    // The first kMaxListed problems; a hostile file could name one per
    // element, and the report must not grow with the file.
    const std::vector<CKvglProblemEntry>& Problems() const { return m_problems; }
    static constexpr std::size_t kMaxListed = 100;
    // All problems found, listed or not.
    std::size_t ProblemCount() const { return m_problems.size() + m_unlisted; }
    std::size_t UnlistedCount() const { return m_unlisted; }
    bool Has(EKvglProblem kind) const { return (m_kinds >> static_cast<unsigned>(kind)) & 1u; }

    // Filled by the reader and the writer.
    void SetHeader(const CKvglHeader& header) {
        m_header = header;
        m_headerRead = true;
    }
    void SetSizes(std::size_t fileSize, std::size_t bytesUsed) {
        m_fileSize = fileSize;
        m_bytesUsed = bytesUsed;
    }
    // text is UTF-8 source text; it is kept as Windows-1252.
    void Add(EKvglProblem kind, int section, std::size_t offset, const std::string& utf8Text);

private:
    bool m_headerRead = false;
    CKvglHeader m_header;
    std::size_t m_fileSize = 0;
    std::size_t m_bytesUsed = 0;
    std::vector<CKvglProblemEntry> m_problems;
    std::size_t m_unlisted = 0;
    std::uint32_t m_kinds = 0; // bit per EKvglProblem found
};

// German name of section 1..17 (0: the header), UTF-8.
const char* KvglSectionName(int section);
