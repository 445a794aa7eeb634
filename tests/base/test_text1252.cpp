/*
 * Checks the conversion between Windows-1252 and UTF-8 both ways: each single byte must survive
 * the round trip, known characters must match, and a character the code page lacks becomes a
 * question mark.
 */
#include "base/Text1252.h"

#include <gtest/gtest.h>

TEST(Text1252, EveryByteSurvivesTheRoundTrip) {
    for (int b = 0; b < 256; ++b) {
        const std::string one(1, static_cast<char>(b));
        EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(one)), one) << "byte " << b;
    }
}

TEST(Text1252, KnownCharacters) {
    struct Case {
        const char* cp1252;
        const char* utf8;
    } cases[] = {
        {"\xE4\xF6\xFC\xDF", "äöüß"},
        {"kN/m\xB2", "kN/m²"},
        {"\x80", "€"},
        {"\x84Gr\xFC\xDF\x93", "„Grüß“"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Cp1252ToUtf8(c.cp1252), c.utf8);
        EXPECT_EQ(Utf8ToCp1252(c.utf8), c.cp1252);
    }
}

TEST(Text1252, UnrepresentableAndBrokenInput) {
    // The literal is split because b would otherwise count as a further hex digit of the escape.
    EXPECT_EQ(Utf8ToCp1252("a\xE2\x88\x9E" "b"), "a?b"); // infinity sign
    EXPECT_EQ(Utf8ToCp1252("\xC3"), "\xC3");               // cut sequence kept as a byte
    EXPECT_EQ(Cp1252ToUnicode(0x81), 0x81u);
}
