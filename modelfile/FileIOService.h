#pragma once
// Writer and reader of the "kvgl" model file: a 72-byte header and 17
// sections in fixed order, little-endian, field by field (the layout is
// described in modelfile/README.md). The service neither opens nor closes the
// stream; it reads and writes through the one its CFileAccess holds. It is
// the façade: the writer lives in KvglWriter.cpp, the reader in
// KvglReader.cpp, the sizes both rely on in KvglLayout.h.
//
// Reading is safe on damaged files: every count is checked against the bytes
// that remain before anything is allocated or looped over, and what could be
// read is kept. The optional report says whether the file was complete and
// consistent.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "base/WinTypes.h"
#include "geometry/GLPoly3D.h"
#include "model/GLDrawData.h"
#include "modelfile/FileAccess.h"
#include "modelfile/FileReport.h"
#include "modelfile/KvglLayout.h"

class CFileIOService {
public:
    // The format constants (KvglLayout.h holds them for writer and reader).
    static constexpr DWORD kVersion = kvgl::kVersion;
    // Files before this version have no opening lists in their thickness regions.
    static constexpr DWORD kVersionOpenings = kvgl::kVersionOpenings;
    static constexpr DWORD kKey = kvgl::kKey;
    // Marks a non-load-bearing parapet in the stored number (decimal 80000000).
    static constexpr DWORD kParapetMask = kvgl::kParapetMask;
    static constexpr std::size_t kHeaderSize = kvgl::kHeaderSize;

    explicit CFileIOService(CFileAccess& access) : m_access(access) {}

    // 1: written completely. 0: nothing written because the model has no
    // storey records (or cannot be written, see the report), or the stream
    // reported an error (the file is then incomplete).
    long Write(const CGLDrawDataEx& model) const;
    long Write(const CGLDrawDataEx& model, CKvglReport& report) const;

    // 1: read (possibly incompletely; the report tells). 0: header shorter than
    // 72 bytes or storey count 0. -1: identification key neither 0xF0E0D0C0 nor 0.
    // Reads from the stream's position to its end.
    long Read(CGLDrawDataEx& model) const;
    long Read(CGLDrawDataEx& model, CKvglReport& report) const;

    // The same on memory, for tools, tests and fuzzing.
    static long ReadBuffer(const std::uint8_t* data, std::size_t size, CGLDrawDataEx& model,
                           CKvglReport* report = nullptr);
    // Read from a stream with a chosen read-ahead window (tests compare it
    // with the memory reader); Read uses 256 KiB.
    static long ReadStream(std::FILE* stream, CGLDrawDataEx& model, CKvglReport* report, std::size_t window);
    static long WriteBuffer(const CGLDrawDataEx& model, std::vector<std::uint8_t>& out,
                            CKvglReport* report = nullptr);

    // For programs that name a file by its path. Empty when path is an
    // ordinary file that opens for reading, or a stream (base/InputFile.h)
    // for the caller to read into memory; otherwise why not (missing, a
    // folder, a device, a named pipe, or the system's reason), in German
    // (Windows-1252), naming it as shownName. Never blocks.
    static std::string WhyNotReadable(const std::string& path, const std::string& shownName);
    // The file at path begins with a header whose identification key Read
    // accepts (0xF0E0D0C0 or 0): it is to be read as a model file. Only for
    // ordinary files; a stream is looked at in memory with the overload.
    static bool HasModelKey(const std::string& path);
    static bool HasModelKey(const std::uint8_t* data, std::size_t size);
    // The file at path is to be read as a model file: its name ends in
    // ".kvgl" (any case) or its header has the key. Anything else a viewer
    // takes is an exchange file of a member.
    static bool IsModelFile(const std::string& path);

    // Element helpers on the bound stream. Writers return false for an empty
    // polygon, string or list (after writing the count 0) and when the stream
    // reports an error. ReadPoly3D appends to the polygon and returns false
    // when the count cannot be read or is below 1 (or the points are
    // incomplete); ReadString empties the target first and returns false for
    // an empty (or incomplete) string; the list readers append and return false
    // when the count cannot be read or is 0 (or the entries are incomplete).
    bool WritePoly3D(const CGLPoly3D& poly) const;
    bool ReadPoly3D(CGLPoly3D& poly) const;
    bool WriteString(const std::string& text) const;
    bool ReadString(std::string& text) const;
    bool WriteVectorINT(const std::vector<int>& list) const;
    bool WriteVectorDWORD(const std::vector<DWORD>& list) const;
    bool WriteVectorLONG(const std::vector<LONG>& list) const;
    bool ReadVectorINT(std::vector<int>& list) const;
    bool ReadVectorDWORD(std::vector<DWORD>& list) const;
    bool ReadVectorLONG(std::vector<LONG>& list) const;

private:
    template <class T> bool WriteList(const std::vector<T>& list) const;
    template <class T> bool ReadList(std::vector<T>& list) const;

    CFileAccess& m_access;
};
