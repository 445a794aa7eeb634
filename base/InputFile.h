#pragma once
// What a path given as input names, before anything opens it. Opening a FIFO
// that no program writes to, or reading /dev/zero, would never end: only
// ordinary files are read as files. Standard input ("-") and the anonymous
// pipe of a process substitution ("/dev/fd/63") are streams: they can be read
// once, so a caller reads them whole into memory and looks at the bytes there.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

enum class EInputKind {
    Missing,   // nothing of that name (or a path that cannot be looked at)
    Regular,   // an ordinary file
    Directory, // a folder
    Device,    // a character or block device (/dev/zero, a disk)
    NamedPipe, // a FIFO in the file system
    Stream,    // "-" or an anonymous pipe: read once into memory
    Other,     // a socket or anything else
};

EInputKind ClassifyInput(const std::string& path);

// Reads a stream input whole. False when it cannot be opened or read (the
// system's reason in *why, in the locale's encoding) or when it holds more
// than maxBytes (then *tooLarge is set and what was read is dropped).
bool ReadWholeStream(const std::string& path, std::vector<std::uint8_t>& bytes, std::size_t maxBytes,
                     std::string* why = nullptr, bool* tooLarge = nullptr);

// The largest stream the tools take into memory.
constexpr std::size_t kMaxStreamInputBytes = std::size_t{512} << 20;
