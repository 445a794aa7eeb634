// Reading the model file; see KvglReader.h.
#include "modelfile/KvglReader.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <memory>
#include <type_traits>
#include <utility>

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

constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();
// Points and text are taken from the input in pieces of this size, so that a
// stream's read-ahead window never grows beyond it for one long polygon.
constexpr std::size_t kPiecePoints = 8192;
constexpr std::size_t kPieceBytes = 65536;

std::string Hex(std::uint32_t v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%08X", v);
    return buf;
}

// a * b, or the largest value when that does not fit.
std::size_t Mul(std::size_t a, std::size_t b) {
    return b != 0 && a > kNone / b ? kNone : a * b;
}

// What a block of n bytes takes from the allocator: a header, 16-byte steps,
// 32 bytes at least.
std::size_t Chunk(std::size_t n) {
    if (n == 0)
        return 0;
    if (n > kNone - 64)
        return kNone;
    return std::max<std::size_t>(32, (n + 8 + 15) & ~std::size_t{15});
}

std::string NumberName(double v) {
    if (std::isnan(v))
        return "NaN";
    return v > 0 ? "unendlich" : "minus unendlich";
}

std::string Megabytes(std::size_t bytes) {
    return Num(static_cast<long long>((bytes + (std::size_t{1} << 20) - 1) >> 20)) + " MB";
}

// Points straight from the file's bytes, decoded as they are copied into a
// polygon: the polygon grows by the points themselves, without zero-filled
// room that is then written over. Random access so that the insert can
// measure the range; only what the insert uses is there.
static_assert(sizeof(GL_POINT3D) == kPointSize && std::is_trivially_copyable_v<GL_POINT3D>);

// Whether any of n doubles stored at p is not finite. d - d is 0 for a
// finite d and NaN for an infinity or a NaN, and a NaN stays in a sum: four
// sums without a branch, so that the common case, all finite, costs little.
bool AnyNonFinite(const std::uint8_t* p, std::size_t n) {
    auto load = [](const std::uint8_t* q) {
        if constexpr (std::endian::native == std::endian::little) {
            double d = 0.0;
            std::memcpy(&d, q, 8);
            return d;
        } else {
            return CByteReader::LoadF64(q);
        }
    };
    double sum[4] = {0.0, 0.0, 0.0, 0.0};
    std::size_t i = 0;
    for (; i + 4 <= n; i += 4, p += 32) {
        for (std::size_t k = 0; k < 4; ++k) {
            const double d = load(p + 8 * k);
            sum[k] += d - d;
        }
    }
    for (; i < n; ++i, p += 8) {
        const double d = load(p);
        sum[0] += d - d;
    }
    return !(sum[0] + sum[1] + sum[2] + sum[3] == 0.0);
}

class CPointBytes {
public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = CGLPoint3D;
    using difference_type = std::ptrdiff_t;
    using pointer = const CGLPoint3D*;
    using reference = CGLPoint3D;

    explicit CPointBytes(const std::uint8_t* p) : m_p(p) {}
    CGLPoint3D operator*() const {
        if constexpr (std::endian::native == std::endian::little) {
            // The file's layout is the point's own: copied as it stands.
            CGLPoint3D p;
            std::memcpy(static_cast<GL_POINT3D*>(&p), m_p, kPointSize);
            return p;
        } else {
            return CGLPoint3D(CByteReader::LoadF64(m_p), CByteReader::LoadF64(m_p + 8),
                              CByteReader::LoadF64(m_p + 16));
        }
    }
    CPointBytes& operator++() {
        m_p += kPointSize;
        return *this;
    }
    CPointBytes operator++(int) {
        CPointBytes old = *this;
        m_p += kPointSize;
        return old;
    }
    CPointBytes& operator--() {
        m_p -= kPointSize;
        return *this;
    }
    CPointBytes& operator+=(difference_type n) {
        m_p += n * static_cast<difference_type>(kPointSize);
        return *this;
    }
    difference_type operator-(const CPointBytes& o) const {
        return (m_p - o.m_p) / static_cast<difference_type>(kPointSize);
    }
    bool operator==(const CPointBytes& o) const { return m_p == o.m_p; }

private:
    const std::uint8_t* m_p;
};

class CKvglReader {
public:
    CKvglReader(CByteReader& r, CGLDrawDataEx& m, CKvglReport& rep) : m_r(r), m_m(m), m_rep(rep) {
        const std::size_t size = r.Size();
        const std::size_t scaled = Mul(size, kReadMemoryFactor);
        m_budget = scaled > kNone - kReadMemoryReserve ? kNone : scaled + kReadMemoryReserve;
    }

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

    // ------------------------------------------------------------ memory bound
    // Takes bytes from the memory budget before they are allocated. When the
    // budget would be passed, reading stops here: the report says why, and
    // the model keeps what was read before.
    bool Charge(std::size_t bytes, long long count, const char* what, std::size_t at) {
        if (m_memoryStopped)
            return false;
        if (bytes <= m_budget - m_used) {
            m_used += bytes;
            return true;
        }
        m_memoryStopped = true;
        m_rep.Add(
            EKvglProblem::MemoryLimit, m_section, at,
            "Abschnitt " + Num(m_section) + " (" + KvglSectionName(m_section) + ") bei Byte " +
                Num(static_cast<long long>(at)) + ": " + Num(count) + " " + what +
                " bräuchten mehr Speicher, als eine Modelldatei dieser Größe brauchen kann (höchstens " +
                Num(static_cast<long long>(kReadMemoryFactor)) + " mal ihre Größe und " +
                Megabytes(kReadMemoryReserve) + ", hier " + Megabytes(m_budget) +
                "). Die Datei ist zu groß oder beschädigt; sie wird ab dort nicht weiter gelesen.");
        // The end of reading is said here, not as a truncation.
        m_truncReported = true;
        m_stoppedAt = at;
        m_r.GiveUp();
        return false;
    }
    // Room for extra more entries in a list, charged before it is allocated.
    template <class V>
    bool Grow(V& list, std::size_t extra, long long count, const char* what, std::size_t at) {
        if (extra <= list.capacity() - list.size())
            return true;
        const std::size_t want = list.size() + extra;
        if (!Charge(Chunk(Mul(want, sizeof(typename V::value_type))), count, what, at))
            return false;
        list.reserve(want);
        return true;
    }
    // Appends an element; a list that is full grows by doubling, charged.
    template <class V, class T> bool Keep(V& list, T&& value) {
        if (list.size() == list.capacity() &&
            !Grow(list, std::max<std::size_t>(list.size(), 1), static_cast<long long>(list.size()) + 1,
                  "Elemente", m_r.Offset()))
            return false;
        list.push_back(std::forward<T>(value));
        return true;
    }
    // Room for a section's records: as many as its count says, at most as
    // many as the rest of the file can hold (and the last one read in part).
    template <class V> bool Reserve(V& list, std::size_t minEach, const char* what, std::size_t at) {
        if (m_count <= 0)
            return true;
        const std::size_t fit = m_r.Remaining() / minEach + 1;
        const std::size_t n = static_cast<std::size_t>(std::min<unsigned long long>(m_count, fit));
        return Grow(list, n, m_count, what, at);
    }

    // ------------------------------------------------------- finite numbers
    // Each element starts clean; the first number in it that is not finite
    // is remembered with its offset, and the element is then left out.
    void StartElement() { m_badAt = kNone; }
    void Note(double v, std::size_t at) {
        if (m_badAt == kNone && !std::isfinite(v)) {
            m_badAt = at;
            m_badValue = v;
        }
    }
    // The first point of n that holds a number that is not finite, noted
    // with the offset of its coordinate; at: the offset of the first point.
    void NoteNonFinite(const CGLPoint3D* p, std::size_t n, std::size_t at) {
        for (std::size_t i = 0; i < n; ++i) {
            if (std::isfinite(p[i].x) && std::isfinite(p[i].y) && std::isfinite(p[i].z))
                continue;
            const std::size_t pointAt = at + i * kPointSize;
            Note(p[i].x, pointAt);
            Note(p[i].y, pointAt + 8);
            Note(p[i].z, pointAt + 16);
            return;
        }
    }
    // A fixed-size record taken from the input in one piece: one bounds
    // check for the record instead of one per field. Numbers are noted for
    // the finiteness test with their offsets, as F64 does.
    class CRecord {
    public:
        CRecord(CKvglReader& reader, const std::uint8_t* p, std::size_t at)
            : m_rd(reader), m_p(p), m_at(at) {}
        std::uint16_t U16(std::size_t off) const {
            return static_cast<std::uint16_t>(m_p[off] | (m_p[off + 1] << 8));
        }
        std::uint32_t U32(std::size_t off) const { return CByteReader::LoadU32(m_p + off); }
        std::int32_t I32(std::size_t off) const { return static_cast<std::int32_t>(U32(off)); }
        double F64(std::size_t off) const {
            const double v = CByteReader::LoadF64(m_p + off);
            m_rd.Note(v, m_at + off);
            return v;
        }
        CGLPoint3D Point(std::size_t off) const {
            CGLPoint3D p;
            p.x = F64(off);
            p.y = F64(off + 8);
            p.z = F64(off + 16);
            return p;
        }

    private:
        CKvglReader& m_rd;
        const std::uint8_t* m_p;
        std::size_t m_at;
    };
    // The record of `size` bytes at the read position, or nullptr (and the
    // rest of the data given up) when it is not all there.
    const std::uint8_t* TakeRecord(std::size_t size) {
        const std::uint8_t* p = m_r.Has(size) ? m_r.Take(size) : nullptr;
        if (p == nullptr)
            m_r.GiveUp();
        return p;
    }

    bool F64(double& v) {
        const std::size_t at = m_r.Offset();
        if (!m_r.F64(v))
            return false;
        Note(v, at);
        return true;
    }
    // True when the current element held a number that is not finite; the
    // report names the element (element() gives its name, "Element n" by
    // default, made only then) and what becomes of it.
    bool Damaged(const char* outcome = "das Element wird weggelassen") {
        return Damaged([this] { return "Element " + Num(m_elem + 1); }, outcome);
    }
    template <class Name> bool Damaged(Name element, const char* outcome) {
        if (m_badAt == kNone)
            return false;
        m_rep.Add(EKvglProblem::NonFinite, m_section, m_badAt,
                  "Abschnitt " + Num(m_section) + " (" + KvglSectionName(m_section) + "), " + element() +
                      ": bei Byte " + Num(static_cast<long long>(m_badAt)) + " steht keine endliche Zahl (" +
                      NumberName(m_badValue) + "); " + outcome + ".");
        return true;
    }

    bool Point(GL_POINT3D& p) {
        // Coordinate by coordinate, so a record used "as far as read" keeps
        // every coordinate that was there.
        bool a = F64(p.x);
        bool b = a && F64(p.y);
        return b && F64(p.z);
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
        if (!Grow(pts, take, n, "Polygonpunkte", at))
            return false;
        // One bounds check per piece; the points are decoded as they are
        // appended, then looked at for numbers that are not finite.
        std::size_t done = 0;
        while (done < take) {
            const std::size_t piece = std::min(kPiecePoints, take - done);
            const std::size_t pieceAt = m_r.Offset();
            const std::uint8_t* b = m_r.Take(piece * kPointSize);
            if (b == nullptr)
                break; // a stream shorter than its length said
            pts.insert(pts.end(), CPointBytes(b), CPointBytes(b + piece * kPointSize));
            if (m_badAt == kNone && AnyNonFinite(b, 3 * piece))
                NoteNonFinite(pts.data() + first + done, piece, pieceAt);
            done += piece;
        }
        if (done < static_cast<std::size_t>(n)) {
            m_r.GiveUp();
            return false;
        }
        return true;
    }

    // n bytes of text into s (emptied first), in pieces; whatever is there
    // when the data ends. Charged as the string will hold it.
    bool Text(std::size_t n, std::string& s, std::size_t at) {
        s.clear();
        const std::size_t take = std::min(n, m_r.Remaining());
        if (take > s.capacity()) {
            // A string grows to at least twice its former room.
            const std::size_t room = std::max(take, Mul(s.capacity(), 2));
            if (!Charge(Chunk(room + 1), static_cast<long long>(n), "Textzeichen", at))
                return false;
            s.reserve(take);
        }
        std::size_t done = 0;
        while (done < take) {
            const std::size_t piece = std::min(kPieceBytes, take - done);
            const std::uint8_t* b = m_r.Take(piece);
            if (b == nullptr)
                break;
            s.append(reinterpret_cast<const char*>(b), piece);
            done += piece;
        }
        if (done < n) {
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
        return Text(static_cast<std::size_t>(n), s, at);
    }
    // A string read into the reader's own buffer, then copied by a setter:
    // the copy is charged as well.
    template <class Set> void StringTo(Set set) {
        const std::size_t at = m_r.Offset();
        String(m_text);
        if (m_text.size() > std::string().capacity() &&
            !Charge(Chunk(m_text.size() + 1), static_cast<long long>(m_text.size()), "Textzeichen", at))
            return;
        set(m_text);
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
        if (!Grow(list, take, n, what, at))
            return false;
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
        m_countAt = at;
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

    // The n outlines that follow a wall or column record, read straight into
    // the record's list.
    void Outlines(std::vector<CGLPoly3D>& polys, std::int32_t n, const char* what, std::size_t at) {
        const long long count = Checked(n, 4, what, at);
        if (count <= 0)
            return;
        const std::size_t fit = m_r.Remaining() / 4 + 1;
        if (!Grow(polys, static_cast<std::size_t>(std::min<unsigned long long>(count, fit)), count, what, at))
            return;
        for (long long j = 0; j < count && !m_r.RanOut(); ++j) {
            CGLPoly3D poly;
            Poly(poly);
            if (!Keep(polys, std::move(poly)))
                return;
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
    std::size_t m_countAt = 0; // offset of the current section's count
    bool m_truncReported = false;
    // The memory bound: what may be allocated in all, what has been.
    std::size_t m_budget = 0;
    std::size_t m_used = 0;
    bool m_memoryStopped = false;
    std::size_t m_stoppedAt = 0;
    // The first number of the current element that is not finite.
    std::size_t m_badAt = kNone;
    double m_badValue = 0.0;
    // Slabs left out, by their place in the file: the storey names that
    // belong to them go as well.
    std::vector<bool> m_slabLeftOut;
    // Text that a setter copies; reused, so each string costs one allocation.
    std::string m_text;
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
    m_rep.SetSizes(m_r.Size(), m_memoryStopped ? m_stoppedAt : m_r.RanOut() ? m_r.Size() : m_r.Offset());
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
    // Room for the records and for the list of their numbers checked below.
    const std::size_t fit =
        static_cast<std::size_t>(std::min<unsigned long long>(n, m_r.Remaining() / kStoreySize));
    std::vector<int> numbers;
    if (!Grow(list, fit, n, "Geschosssätze", 4) || !Grow(numbers, fit, n, "Geschosssätze", 4))
        return;
    for (; m_elem < n && Alive(); ++m_elem) {
        if (!m_r.Has(kStoreySize)) {
            m_r.GiveUp();
            continue;
        }
        StartElement();
        CGLFloorParam f{};
        m_r.I32(f.FloorNum);
        m_r.Skip(4);
        F64(f.OKD);
        F64(f.Height);
        F64(f.PltThick);
        // A storey cannot be left out (the storeys cover lower..upper, and
        // everything refers to them by number): what is not finite reads as 0.
        if (Damaged([&] { return "Geschoss " + Num(f.FloorNum); }, "als 0 gelesen"))
            for (double* v : {&f.OKD, &f.Height, &f.PltThick})
                if (!std::isfinite(*v))
                    *v = 0.0;
        list.push_back(f);
        numbers.push_back(f.FloorNum);
    }
    // A complete model holds each storey number from lower to upper once.
    std::sort(numbers.begin(), numbers.end());
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        const int num = numbers[i];
        if (num < m_h.lower || num > m_h.upper || (i > 0 && numbers[i - 1] == num)) {
            m_rep.Add(EKvglProblem::StoreyNumbers, 1, kHeaderSize,
                      "Die Geschosssätze decken die Geschosse " + Num(m_h.lower) + " bis " + Num(m_h.upper) +
                          " nicht je einmal ab (Geschoss " + Num(num) + ").");
            break;
        }
    }
}

void CKvglReader::Walls() {
    BeginCounted(2, m_h.walls, kWallSize, "Wände", 24);
    // One write access: the model counts each as a change.
    auto& list = m_m.PierData();
    if (!Reserve(list, kWallSize, "Wände", 24))
        return;
    for (; m_elem < m_count && Alive(); ++m_elem) {
        const std::size_t at = m_r.Offset();
        const std::uint8_t* b = TakeRecord(kWallSize);
        if (b == nullptr)
            continue;
        StartElement();
        const CRecord rec(*this, b, at);
        CGLPierData w(rec.I32(4), rec.U32(8));
        w.SetMatTyp(rec.I32(12));
        w.SetCtrl(rec.U32(16));
        Outlines(w.VecPolys(), rec.I32(0), "Umrisse einer Wand", at);
        if (!Damaged())
            Keep(list, std::move(w));
    }
}

void CKvglReader::Columns() {
    BeginCounted(3, m_h.columns, kColumnSize + kColumnBlockSize, "Stützen", 28);
    auto& list = m_m.ColumnData();
    if (!Reserve(list, kColumnSize + kColumnBlockSize, "Stützen", 28))
        return;
    for (; m_elem < m_count && Alive(); ++m_elem) {
        const std::size_t at = m_r.Offset();
        const std::uint8_t* b = TakeRecord(kColumnSize);
        if (b == nullptr)
            continue;
        StartElement();
        const CRecord rec(*this, b, at);
        const std::int32_t n = rec.I32(0);
        CGLColumnData c(rec.I32(4), rec.U32(8));
        c.SetCrossTyp(rec.I32(12));
        c.SetMatTyp(rec.I32(16));
        c.SetRadius(rec.F64(24));
        c.SetRadiusInn(rec.F64(32));
        c.SetPhi(rec.F64(40));
        c.SetCenterPnt(rec.Point(48));
        c.SetCtrl(rec.U32(72));
        // The first eight section values; the rest of the section geometry
        // keeps the state the column gave it.
        CGLCrossGeo geo = c.GetCrossGeo();
        const std::size_t blockAt = m_r.Offset();
        if (const std::uint8_t* block = m_r.Has(kColumnBlockSize) ? m_r.Take(kColumnBlockSize) : nullptr) {
            const CRecord values(*this, block, blockAt);
            for (int k = 0; k < kColumnCrossValues; ++k)
                geo.SetP(k, values.F64(8 * static_cast<std::size_t>(k)));
        } else {
            // Cut short: the values that are there.
            for (int k = 0; k < kColumnCrossValues; ++k) {
                double v = 0.0;
                if (F64(v))
                    geo.SetP(k, v);
            }
            m_r.Skip(8);
        }
        c.SetCrossGeo(std::move(geo));
        Outlines(c.VecPolys(), n, "Umrisse einer Stütze", at);
        if (!Damaged())
            Keep(list, std::move(c));
    }
}

template <class Rec>
bool CKvglReader::BeamLike(Rec& rec, std::uint32_t& number, CGLPoly3D& axis, CGLPoly3D& section) {
    const std::size_t at = m_r.Offset();
    const std::uint8_t* b = TakeRecord(kBeamSize);
    if (b == nullptr)
        return false;
    StartElement();
    const CRecord fields(*this, b, at);
    number = fields.U32(4);
    const std::int32_t nAxis = fields.I32(16), nSection = fields.I32(20);
    rec.SetFloorNumber(fields.I32(0));
    rec.SetCrossTyp(fields.U16(8));
    rec.SetMatTyp(fields.I32(12));
    rec.SetCenterOfMass(fields.Point(24));
    rec.SetDistAxisOKD(fields.F64(48));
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
    auto& list = m_m.BeamData();
    if (!Reserve(list, kBeamSize + 8, "Unterzüge", 32))
        return;
    for (; m_elem < m_count && Alive(); ++m_elem) {
        CGLBeamData b;
        std::uint32_t number = 0;
        CGLPoly3D axis, section;
        if (!BeamLike(b, number, axis, section))
            continue;
        b.SetBeamNumber(number);
        b.SetBeamAxisPoly(std::move(axis));
        b.SetBeamCrossPoly(std::move(section));
        if (!Damaged())
            Keep(list, std::move(b));
    }
}

void CKvglReader::Slabs() {
    BeginCounted(5, m_h.slabs, kSlabSize + 4, "Decken", 40);
    auto& list = m_m.PlateData();
    if (!Reserve(list, kSlabSize + 4, "Decken", 40) || !Reserve(m_slabLeftOut, kSlabSize + 4, "Decken", 40))
        return;
    for (; m_elem < m_count && Alive(); ++m_elem) {
        // A slab is kept with whatever of its record could be read.
        StartElement();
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
        s.SetOuterPoly(std::move(outer));
        long long openings = m_r.RanOut() ? 0 : Checked(n, 4, "Öffnungen einer Decke", at);
        if (openings > 0) {
            const std::size_t fit = m_r.Remaining() / 4 + 1;
            if (!Grow(s.VecInnerPolys(),
                      static_cast<std::size_t>(std::min<unsigned long long>(openings, fit)), openings,
                      "Öffnungen einer Decke", at))
                openings = 0;
        }
        for (long long j = 0; j < openings && !m_r.RanOut(); ++j) {
            CGLPoly3D opening;
            Poly(opening);
            if (!Keep(s.VecInnerPolys(), std::move(opening)))
                break;
        }
        // Its storey name goes with a slab that is left out.
        const bool damaged = Damaged();
        if (!Keep(m_slabLeftOut, damaged))
            break;
        if (!damaged)
            Keep(list, std::move(s));
    }
}

void CKvglReader::Thickness() {
    BeginCounted(6, m_h.thickness, kThickSize, "Dickenbereiche", 44);
    auto& records = m_m.VecThickData();
    if (!Reserve(records, kThickSize, "Dickenbereiche", 44))
        return;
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
        auto& list = t.VecThickGerions();
        if (regions > 0) {
            const std::size_t fit = m_r.Remaining() / (kRegionSize + 4) + 1;
            if (!Grow(list, static_cast<std::size_t>(std::min<unsigned long long>(regions, fit)), regions,
                      "Bereiche eines Dickensatzes", at))
                regions = 0;
        }
        for (long long j = 0; j < regions && !m_r.RanOut(); ++j) {
            if (!m_r.Has(kRegionSize)) {
                m_r.GiveUp();
                break;
            }
            // The region is the element: one that holds a number that is
            // not finite is left out, its thickness record stays.
            StartElement();
            std::uint16_t number = 0;
            double thick = 0.0;
            std::int32_t nPts = 0, mat = 0;
            std::uint32_t rctrl = 0;
            m_r.U16(number);
            m_r.Skip(6);
            F64(thick);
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
            if (!Damaged([&] { return "Dickensatz " + Num(m_elem + 1) + ", Bereich " + Num(j + 1); },
                         "der Bereich wird weggelassen") &&
                !Keep(list, std::move(r)))
                break;
        }
        Keep(records, std::move(t));
    }
}

void CKvglReader::Parapets() {
    BeginCounted(7, m_h.parapets, kBeamSize + 8, "Brüstungen", 36);
    auto& list = m_m.VecParapetData();
    if (!Reserve(list, kBeamSize + 8, "Brüstungen", 36))
        return;
    for (; m_elem < m_count && Alive(); ++m_elem) {
        CGLParapetData p;
        std::uint32_t stored = 0;
        CGLPoly3D axis, section;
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
        p.SetParapetAxisPoly(std::move(axis));
        p.SetParapetCrossPoly(std::move(section));
        if (!Damaged())
            Keep(list, std::move(p));
    }
}

void CKvglReader::Supports() {
    BeginCounted(8, m_h.supports, kSupportSize, "Auflager", 48);
    auto& list = m_m.VecSupports();
    if (!Reserve(list, kSupportSize, "Auflager", 48))
        return;
    for (; m_elem < m_count && Alive(); ++m_elem) {
        // Kept with whatever of the record could be read.
        StartElement();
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
            F64(d);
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
        if (!Damaged())
            Keep(list, std::move(s));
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
    auto& list = m_m.VecHorLoadData();
    if (!Reserve(list, kHorLoadSize + 12, "Horizontallasten", 60))
        return;
    for (; m_elem < m_count && Alive(); ++m_elem) {
        // Kept with whatever of the record could be read.
        StartElement();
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
        if (F64(d))
            h.SetOKD(d);
        if (F64(d))
            h.SetFloorH(d);
        if (m_r.U32(u))
            h.SetLCNum(u);
        m_r.Skip(4);
        if (F64(d))
            h.SetHy(d);
        if (F64(d))
            h.SetX(d);
        if (F64(d))
            h.SetHx(d);
        if (F64(d))
            h.SetY(d);
        if (F64(d))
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
        if (!m_r.RanOut())
            StringTo([&](const std::string& s) { h.SetName(s); });
        if (!m_r.RanOut())
            StringTo([&](const std::string& s) { h.SetFloorName(s); });
        if (!m_r.RanOut())
            StringTo([&](const std::string& s) { h.SetLCName(s); });
        if (!Damaged())
            Keep(list, std::move(h));
    }
}

void CKvglReader::Centres() {
    BeginCounted(11, m_h.centres, kCentreSize + 4, "Mittelpunktsätze", 64);
    auto& list = m_m.VecFMSCentres();
    if (!Reserve(list, kCentreSize + 4, "Mittelpunktsätze", 64))
        return;
    for (; m_elem < m_count && Alive(); ++m_elem) {
        // Kept with whatever of the record could be read.
        StartElement();
        CFMSCentres c;
        std::uint32_t ctrl = 0;
        if (!m_r.U32(ctrl))
            continue;
        c.SetCtrl(ctrl);
        std::int32_t storey = 0;
        if (m_r.I32(storey))
            c.SetFloorNum(storey);
        double d = 0.0;
        if (F64(d))
            c.SetFloorHeight(d);
        c.SetPtCenterM(Point());
        if (F64(d))
            c.SetFloorMass(d);
        c.SetPtCenterS(Point());
        if (F64(d))
            c.SetFloorStiffness(d);
        if (!m_r.RanOut())
            StringTo([&](const std::string& s) { c.SetFloorName(s); });
        if (!Damaged())
            Keep(list, std::move(c));
    }
}

void CKvglReader::Foundation() {
    Begin(12, 0);
    if (m_h.foundationPolys == 0 || !Alive())
        return;
    // Kept with whatever of the record could be read; the foundation is one
    // element, left out as a whole when a number in it is not finite.
    StartElement();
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
    F64(height);
    F64(okf);
    b.SetCtrl(ctrl);
    b.SetMatTyp(mat);
    b.SetHeight(height);
    b.SetOKF(okf);
    auto leaveOutIfDamaged = [&] {
        Begin(12, 0);
        if (Damaged([] { return std::string("Fundament"); }, "das Fundament wird weggelassen"))
            b = CGLBasementData();
    };
    if (m_r.RanOut()) {
        Alive();
        leaveOutIfDamaged();
        return;
    }
    if (p != m_h.foundationPolys)
        Mismatch("Der Kopf nennt " + Num(m_h.foundationPolys) + " Fundamentpolygone, der Fundamentsatz " +
                 Num(p) + ".");
    BeginCounted(12, p, 4, "Fundamentpolygone", at + 8);
    if (Reserve(b.VecPolys(), 4, "Fundamentpolygone", at + 8)) {
        for (; m_elem < m_count && Alive(); ++m_elem) {
            CGLPoly3D poly;
            Poly(poly);
            if (!Keep(b.VecPolys(), std::move(poly)))
                break;
        }
    }
    BeginCounted(12, d, kDependencySize + 4, "Abhängigkeiten", at + 12);
    if (Reserve(b.VecObjDependency(), kDependencySize + 4, "Abhängigkeiten", at + 12)) {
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
                             ", die Liste hat " + Num(static_cast<long long>(dep.VecDependency().size())) +
                             ".");
            }
            if (!Keep(b.VecObjDependency(), std::move(dep)))
                break;
        }
    }
    Begin(12, 0);
    if (Alive()) {
        List(b.VecIdxInn(), "innere Indizes");
        if (!m_r.RanOut() && static_cast<long long>(b.VecIdxInn().size()) != nInner)
            Mismatch("Der Fundamentsatz nennt " + Num(nInner) + " innere Indizes, die Liste hat " +
                     Num(static_cast<long long>(b.VecIdxInn().size())) + ".");
    }
    leaveOutIfDamaged();
}

void CKvglReader::Names() {
    if (!OpenCounted(13, 4, "Geschossnamen"))
        return;
    auto& names = m_m.FloorNames();
    if (!Reserve(names, 4, "Geschossnamen", m_countAt))
        return;
    for (; m_elem < m_count && Alive(); ++m_elem) {
        // An empty name is a zero length and still takes its place.
        std::string s;
        String(s);
        // Name i labels slab i: the name of a slab left out goes with it.
        const std::size_t i = static_cast<std::size_t>(m_elem);
        if (i < m_slabLeftOut.size() && m_slabLeftOut[i])
            continue;
        if (!Keep(names, std::move(s)))
            break;
    }
}

void CKvglReader::ProjectNames() {
    Begin(14, 0);
    if (Alive())
        StringTo([&](const std::string& s) { m_m.SetPosName(s); });
    if (Alive())
        StringTo([&](const std::string& s) { m_m.SetProName(s); });
}

void CKvglReader::Joints() {
    if (!OpenCounted(15, kJointSize + 4, "Fugen"))
        return;
    auto& list = m_m.JointData();
    if (!Reserve(list, kJointSize + 4, "Fugen", m_countAt))
        return;
    for (; m_elem < m_count && Alive(); ++m_elem) {
        const std::size_t at = m_r.Offset();
        const std::uint8_t* b = TakeRecord(kJointSize);
        if (b == nullptr)
            continue;
        StartElement();
        const CRecord rec(*this, b, at);
        CGLJointData j;
        j.SetFloorNum(rec.I32(0));
        j.SetCtrl(rec.U32(4));
        j.SetNum(rec.U32(8));
        j.SetStiffness1(rec.F64(16));
        j.SetStiffness2(rec.F64(24));
        j.SetPropReserved(rec.F64(32));
        j.SetDistAxisOKD(rec.F64(40));
        j.SetRadius(rec.F64(48));
        Poly(j.Axis());
        if (!Damaged())
            Keep(list, std::move(j));
    }
}

void CKvglReader::WindPressures() {
    if (!OpenCounted(16, kWindPressureSize, "Winddrucksätze"))
        return;
    auto& list = m_m.VecWindPressure();
    if (!Reserve(list, kWindPressureSize, "Winddrucksätze", m_countAt))
        return;
    for (; m_elem < m_count && Alive(); ++m_elem) {
        if (!m_r.Has(kWindPressureSize)) {
            m_r.GiveUp();
            continue;
        }
        StartElement();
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
        F64(hp);
        F64(z);
        p.SetCtrl(ctrl);
        p.SetNumLC(lc);
        p.SetRefLine(line);
        p.SetHp(hp);
        p.SetZ(z);
        long long levels = Checked(k, kWindLevelSize, "Druckstufen", recAt + 8);
        auto& vec = p.VecWindPressureLevel();
        if (levels > 0 && !Grow(vec,
                                static_cast<std::size_t>(
                                    std::min<unsigned long long>(levels, m_r.Remaining() / kWindLevelSize)),
                                levels, "Druckstufen", recAt + 8))
            levels = 0;
        for (long long j = 0; j < levels && !m_r.RanOut(); ++j) {
            if (!m_r.Has(kWindLevelSize)) {
                m_r.GiveUp();
                break;
            }
            std::uint32_t id = 0;
            double height = 0.0, pressure = 0.0;
            m_r.U32(id);
            m_r.Skip(4);
            F64(height);
            F64(pressure);
            vec.emplace_back(id, height, pressure);
        }
        if (!Damaged())
            Keep(list, std::move(p));
    }
}

void CKvglReader::WindStripes() {
    if (!OpenCounted(17, kWindStripeSize, "Windstreifen"))
        return;
    auto& list = m_m.VecWindStripe();
    if (!Reserve(list, kWindStripeSize, "Windstreifen", m_countAt))
        return;
    for (; m_elem < m_count && Alive(); ++m_elem) {
        if (!m_r.Has(kWindStripeSize)) {
            m_r.GiveUp();
            continue;
        }
        StartElement();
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
            F64(d);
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
        if (!Damaged())
            Keep(list, s);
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
