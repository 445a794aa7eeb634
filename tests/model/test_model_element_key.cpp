// The element key layout that hide lists, free lists, selection and pick
// names share: packing and unpacking at the edges of the range.
#include <gtest/gtest.h>

#include "model/ElementKey.h"

TEST(ElementKey, PackUnpackRoundTrip) {
    struct Case {
        int storey;
        DWORD kind;
        DWORD number;
        DWORD key;
    };
    const Case cases[] = {
        {-50, ElementKey::kHidePier, 0, 0x00020000u},
        {-1, ElementKey::kHidePier, 7, 0x31020007u},
        {0, ElementKey::kKindColumn, 1, 0x32030001u},
        {2, ElementKey::kHideFloor, 0, 0x34050000u},
        {1, ElementKey::kKindWindStripe, 65535, 0x3308FFFFu},
        {205, ElementKey::kHideParapet, 65535, 0xFF09FFFFu},
        {205, 0xFF, 0, 0xFFFF0000u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "storey " << c.storey << " kind " << c.kind << " number " << c.number);
        EXPECT_EQ(ElementKey::Pack(c.storey, c.kind, c.number), c.key);
        EXPECT_EQ(ElementKey::Storey(c.key), c.storey);
        EXPECT_EQ(ElementKey::Kind(c.key), c.kind);
        EXPECT_EQ(ElementKey::Number(c.key), c.number);
        EXPECT_TRUE(ElementKey::Matches(c.key, c.storey, c.number));
        DWORD checked = 0;
        EXPECT_TRUE(ElementKey::PackChecked(c.storey, static_cast<BYTE>(c.kind), c.number, checked));
        EXPECT_EQ(checked, c.key);
    }
}

// Outside the range Pack keeps the low bits (the painters' and pick names'
// behaviour); PackChecked refuses, so a hide edit cannot alias another element.
TEST(ElementKey, OutOfRangeWrapsOrIsRefused) {
    struct Case {
        int storey;
        DWORD number;
        DWORD wrapped;
    };
    const Case cases[] = {
        {206, 1, 0x00030001u},      // storey 206 lands on storey -50
        {-51, 1, 0xFF030001u},      // storey -51 lands on storey 205
        {-1, 0x10005, 0x31030005u}, // only the low 16 bits of the number
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "storey " << c.storey << " number " << c.number);
        EXPECT_EQ(ElementKey::Pack(c.storey, ElementKey::kKindColumn, c.number), c.wrapped);
        DWORD key = 0x12345678u;
        EXPECT_FALSE(ElementKey::PackChecked(c.storey, ElementKey::kKindColumn, c.number, key));
        EXPECT_EQ(key, 0x12345678u) << "left untouched";
    }
}
