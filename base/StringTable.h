#pragma once
// String resources referred to by number. Texts are returned as
// Windows-1252 bytes; an unknown id gives an empty string.
#include <string>

const std::string& LoadStringResource(unsigned id);
