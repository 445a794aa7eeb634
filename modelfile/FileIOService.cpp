// The façade of the model file: binds the stream and hands the work to the
// writer (KvglWriter.cpp) and the reader (KvglReader.cpp).
#include "modelfile/FileIOService.h"

#include "modelfile/ByteStream.h"
#include "modelfile/KvglReader.h"
#include "modelfile/KvglWriter.h"

namespace {

// One element written by put straight to the stream: false for an empty
// element (its count 0 is written all the same) and when the stream fails.
template <class Put> bool WriteElement(const CFileAccess& access, Put put) {
    CByteWriter w(access.Stream());
    const bool nonEmpty = put(w);
    // Finish comes first so that the buffered bytes, an empty element's count included, reach the
    // stream whatever the other two say. IsOpen is asked as well because a writer without a stream
    // merely collects in memory and would report success.
    return w.Finish() && access.IsOpen() && nonEmpty;
}

} // namespace

long CFileIOService::WriteBuffer(const CGLDrawDataEx& model, std::vector<std::uint8_t>& out,
                                 CKvglReport* report) {
    CKvglReport local;
    CByteWriter w;
    long rc = kvgl::WriteModel(w, model, report ? *report : local);
    // The writer has no stream, so it still holds everything. out is replaced whatever rc is; its
    // former contents are lost on failure too.
    out = w.Buffer();
    return rc;
}

long CFileIOService::Write(const CGLDrawDataEx& model) const {
    CKvglReport rep;
    return Write(model, rep);
}

long CFileIOService::Write(const CGLDrawDataEx& model, CKvglReport& report) const {
    std::FILE* f = m_access.Stream();
    // Without this check a writer on a null stream would gather the model in memory and never
    // report a failed write.
    if (!f) {
        report.Reset();
        report.Add(EKvglProblem::WriteFailed, 0, 0, "Es ist keine Datei zum Schreiben geöffnet.");
        return 0;
    }
    CByteWriter w(f);
    return kvgl::WriteModel(w, model, report);
}

long CFileIOService::ReadBuffer(const std::uint8_t* data, std::size_t size, CGLDrawDataEx& model,
                                CKvglReport* report) {
    CKvglReport local;
    CKvglReport& rep = report ? *report : local;
    rep.Reset();
    // Gives the reader a valid address when data is null. The size is then forced to 0, whatever
    // the caller passed, so the first field read runs out instead of touching memory.
    static const std::uint8_t none = 0;
    CByteReader r(data ? data : &none, data ? size : 0);
    return kvgl::ReadModel(r, model, rep);
}

long CFileIOService::Read(CGLDrawDataEx& model) const {
    // Dropped on return: this overload's caller gets 1 for a complete and for an incomplete model
    // alike.
    CKvglReport rep;
    return Read(model, rep);
}

long CFileIOService::Read(CGLDrawDataEx& model, CKvglReport& report) const {
    return ReadStream(m_access.Stream(), model, &report, 256 * 1024);
}

long CFileIOService::ReadStream(std::FILE* f, CGLDrawDataEx& model, CKvglReport* report, std::size_t window) {
    CKvglReport local;
    return kvgl::ReadModelFrom(f, model, report ? *report : local, window);
}

// ---------------------------------------------------------------- element helpers

bool CFileIOService::WritePoly3D(const CGLPoly3D& poly) const {
    return WriteElement(m_access, [&](CByteWriter& w) { return kvgl::PutPoly(w, poly); });
}

bool CFileIOService::ReadPoly3D(CGLPoly3D& poly) const {
    return kvgl::ReadPolyFrom(m_access.Stream(), poly);
}

bool CFileIOService::WriteString(const std::string& text) const {
    return WriteElement(m_access, [&](CByteWriter& w) { return kvgl::PutString(w, text); });
}

bool CFileIOService::ReadString(std::string& text) const {
    return kvgl::ReadStringFrom(m_access.Stream(), text);
}

template <class T> bool CFileIOService::WriteList(const std::vector<T>& list) const {
    return WriteElement(m_access, [&](CByteWriter& w) { return kvgl::PutList(w, list); });
}

template <class T> bool CFileIOService::ReadList(std::vector<T>& list) const {
    // Entries are read as raw 32-bit words and converted one by one, so a single reader serves all
    // three element types; the word 0xFFFFFFFF becomes -1 in a list of int.
    std::vector<std::uint32_t> words;
    const bool whole = kvgl::ReadWordsFrom(m_access.Stream(), words);
    // Runs even when whole is false: the entries that did arrive are appended behind what the list
    // already held, so a caller that wants all or nothing must restore the list itself.
    for (std::uint32_t v : words)
        list.push_back(static_cast<T>(v));
    return whole;
}

bool CFileIOService::WriteVectorINT(const std::vector<int>& list) const {
    return WriteList(list);
}
bool CFileIOService::WriteVectorDWORD(const std::vector<DWORD>& list) const {
    return WriteList(list);
}
bool CFileIOService::WriteVectorLONG(const std::vector<LONG>& list) const {
    return WriteList(list);
}
bool CFileIOService::ReadVectorINT(std::vector<int>& list) const {
    return ReadList(list);
}
bool CFileIOService::ReadVectorDWORD(std::vector<DWORD>& list) const {
    return ReadList(list);
}
bool CFileIOService::ReadVectorLONG(std::vector<LONG>& list) const {
    return ReadList(list);
}
