// The JSON dump: escaping, Windows-1252 to UTF-8, doubles that read back.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>

#include "KvglFixture.h"
#include "modelfile/KvglJson.h"

// Pins the exact text that JsonString and JsonNumber return, then the order of sections in a whole
// KvglToJson dump. Strings go in as Windows-1252 bytes and come out quoted as UTF-8, so 0xFC
// becomes C3 BC. Numbers are parsed back with strtod and must give the same double.
TEST(KvglJson, StringsAreConvertedAndEscaped) {
    EXPECT_EQ(JsonString("a\"b\\c"), "\"a\\\"b\\\\c\"");
    EXPECT_EQ(JsonString("\n\t\x01\x7F"), "\"\\n\\t\\u0001\\u007F\"");
    EXPECT_EQ(JsonString("M\xFCller \x80"), "\"M\xC3\xBCller \xE2\x82\xAC\"");
    EXPECT_EQ(JsonString(std::string("a\0b", 3)), "\"a\\u0000b\"");
}

TEST(KvglJson, DoublesReadBackExactly) {
    const double values[] = {0.1, 1.0 / 3.0, -2.5e-300, 1e308, 6.02214076e23, 5e-324, -0.0, 3.0};
    for (double v : values) {
        std::string s = JsonNumber(v);
        EXPECT_EQ(std::strtod(s.c_str(), nullptr), v) << s;
        // -0.0 == 0.0 is true, so the comparison above cannot notice a lost minus sign; only the
        // sign bit shows it.
        EXPECT_EQ(std::signbit(std::strtod(s.c_str(), nullptr)), std::signbit(v));
    }
    EXPECT_EQ(JsonNumber(3.0), "3");
    EXPECT_EQ(JsonNumber(std::numeric_limits<double>::quiet_NaN()), "\"NaN\"");
    EXPECT_EQ(JsonNumber(-std::numeric_limits<double>::infinity()), "\"-Infinity\"");
}

TEST(KvglJson, KeyOrderIsFixed) {
    std::string j = KvglToJson(kvgltest::FullModel());
    const char* keys[] = {"\"storeys\"",     "\"walls\"",           "\"columns\"",       "\"beams\"",
                          "\"slabs\"",       "\"thickness\"",       "\"parapets\"",      "\"supports\"",
                          "\"freeWalls\"",   "\"horizontalLoads\"", "\"centres\"",       "\"foundation\"",
                          "\"storeyNames\"", "\"joints\"",          "\"windPressures\"", "\"windStripes\""};
    std::size_t last = 0;
    // find searches from the start each time, so the first occurrence of each key must lie behind
    // that of the key before it.
    for (const char* k : keys) {
        std::size_t at = j.find(k);
        ASSERT_NE(at, std::string::npos) << k;
        EXPECT_GT(at, last) << k;
        last = at;
    }
}
