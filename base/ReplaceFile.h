#pragma once
// Writing a whole file so that it is either complete or not there: the bytes
// go to a new file beside the target, which replaces the target only once it
// is complete. A failure leaves an old file of that name as it was.
#include <cstddef>
#include <cstdint>
#include <string>

// False on any failure, with the system's reason (strerror, in the locale's
// language and encoding) in *why when why is given. The new file takes the
// permissions of the file it replaces, or the usual ones for a new file.
bool WriteFileReplacing(const std::string& path, const std::uint8_t* data, std::size_t size,
                        std::string* why = nullptr);
