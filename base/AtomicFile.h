#pragma once
// Writing a file so that it is either complete or not there: the bytes go to a
// temporary file in the target's folder (same file system, so the rename is
// atomic) and replace the target only when every byte was written and the
// file closed. On any failure the temporary file is removed and a file of the
// target's name stays as it was.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Writes bytes to path. False on any failure, with the system's reason
// (strerror, in the locale's language and encoding) in *why when why is given.
// The new file takes the permissions of the file it replaces, or the usual
// ones for a new file. Writers that hold their bytes in memory use this;
// CAtomicFile below serves those whose library opens the file itself.
bool WriteFileReplacing(const std::string& path, const std::uint8_t* data, std::size_t size,
                        std::string* why = nullptr);

// The same, for callers that show the user a sentence: on failure error holds
// a German sentence that names the file and the reason (Windows-1252 when path
// is, i.e. the bytes of the name).
bool WriteFileAtomic(const std::string& path, const void* data, std::size_t size,
                     std::string* error = nullptr);
bool WriteFileAtomic(const std::string& path, const std::vector<std::uint8_t>& bytes,
                     std::string* error = nullptr);

// For writers that need a file name of their own (libraries that open the
// file themselves): a temporary name beside the target, removed again unless
// Commit() moved it over the target.
class CAtomicFile {
public:
    explicit CAtomicFile(std::string target);
    ~CAtomicFile();
    CAtomicFile(const CAtomicFile&) = delete;
    CAtomicFile& operator=(const CAtomicFile&) = delete;

    // False when no temporary file can be made in the target's folder (the
    // folder is missing or not writable).
    bool Open();
    const std::string& TempPath() const { return m_temp; }
    const std::string& Target() const { return m_target; }
    // Renames the finished temporary file over the target. False when the
    // temporary file is empty-handed (missing) or the rename fails.
    bool Commit();
    // Removes the temporary file (also done by the destructor without Commit).
    void Discard();

private:
    std::string m_target;
    std::string m_temp;
    bool m_committed = false;
};

// The German message for a file that could not be written, with the system's
// reason (UTF-8, as strerror gives it here) when one is known.
std::string FileNotWrittenMessage(const std::string& path, const std::string& reason = {});
