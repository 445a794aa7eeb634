#include "base/FileNames.h"

#include <gtest/gtest.h>

TEST(FileNames, LowerExtensionOfTheLastElement) {
    const struct {
        const char* path;
        const char* ext;
    } cases[] = {
        {"bild.PNG", ".png"},      {"/a/b/Haus.KvGl", ".kvgl"}, {"ordner.neu/datei", ""},
        {"ohne", ""},              {"./x.tar.GZ", ".gz"},       {"Geb\xc3\xa4ude.BMP", ".bmp"},
        {"ende.", "."},            {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LowerExtension(c.path), c.ext) << c.path;
    // Only ASCII letters change: the bytes of an umlaut stay as they are.
    EXPECT_EQ(AsciiLower("GR\xc3\x96SSE 800X600"), "gr\xc3\x96sse 800x600");
}
