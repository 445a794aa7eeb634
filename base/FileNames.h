#pragma once
// Small text helpers for file names and switches that tools and the program
// compare without regard to case (".KVGL", "--Size 800X600").
#include <string>

// s with the ASCII letters in lower case; other bytes (umlauts in
// Windows-1252 or UTF-8) stay as they are.
std::string AsciiLower(std::string s);

// The extension of the path's last element with its dot, lower case
// (".png"); empty when the last element has none.
std::string LowerExtension(const std::string& path);
