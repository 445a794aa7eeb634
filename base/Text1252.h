#pragma once
// 8-bit text of the model, the exchange file and the fixed UI texts is
// Windows-1252. The core keeps it as bytes; these helpers convert at the edges
// (JSON output, Qt, FreeType glyph look-up).
#include <string>
#include <string_view>

// Unicode code point of one Windows-1252 byte. The five bytes that code page
// leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to themselves.
char32_t Cp1252ToUnicode(unsigned char byte);

std::string Cp1252ToUtf8(std::string_view text);

// Characters Windows-1252 cannot hold become '?'. Invalid UTF-8 bytes are
// taken as Windows-1252 bytes as they are, so nothing is silently dropped.
std::string Utf8ToCp1252(std::string_view text);
