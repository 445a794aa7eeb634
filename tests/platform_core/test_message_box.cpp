/*
 * Tests that a message capture answers boxes with its preset button and hands back to the service
 * before it, and that string resources are looked up by number.
 */
#include "platform/core/MessageBox.h"
#include "platform/core/StringTable.h"
#include "platform/core/Text1252.h"

#include <gtest/gtest.h>

TEST(MessageBox, CaptureRecordsAndRestoresThePreviousService) {
    IMessageBoxService* before = GetMessageBoxService();
    {
        CMessageCapture outer(IDYES);
        {
            CMessageCapture inner(IDNO);
            EXPECT_EQ(ShowMessageBox(Utf8ToCp1252("Datei fehlt: Ä"), MB_YESNO), IDNO);
            ASSERT_EQ(inner.Messages().size(), 1u);
            EXPECT_EQ(inner.Messages()[0].Utf8(), "Datei fehlt: Ä");
            EXPECT_EQ(inner.Messages()[0].type, MB_YESNO);
        }
        EXPECT_EQ(ShowMessageBox("x"), IDYES);
        // A count of 1 shows that the box answered by the inner capture was not recorded here too.
        EXPECT_EQ(outer.Messages().size(), 1u);
    }
    EXPECT_EQ(GetMessageBoxService(), before);
}

TEST(StringTable, KnownAndUnknownIds) {
    EXPECT_EQ(Cp1252ToUtf8(LoadStringResource(12805)), "kann nicht geöffnet werden.");
    EXPECT_FALSE(LoadStringResource(12803).empty());
    // An unknown id gives an empty string.
    EXPECT_TRUE(LoadStringResource(1).empty());
}
