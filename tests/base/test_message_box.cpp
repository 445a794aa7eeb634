/*
 * Checks that a message capture stands in for the message box service, answers with its own fixed
 * button, records text and type, and gives way to the earlier service when it ends; also that
 * string ids yield their texts.
 */
#include "base/MessageBox.h"
#include "base/StringTable.h"
#include "base/Text1252.h"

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
        // Still one: the message shown under the inner capture did not reach this one.
        EXPECT_EQ(outer.Messages().size(), 1u);
    }
    EXPECT_EQ(GetMessageBoxService(), before);
}

TEST(StringTable, KnownAndUnknownIds) {
    // The ids the core reports with all have a German text.
    for (unsigned id : {12803u, 12804u, 12805u, 12806u, 12847u})
        EXPECT_FALSE(LoadStringResource(id).empty()) << id;
    EXPECT_EQ(Cp1252ToUtf8(LoadStringResource(57345)), "Bereit");
    EXPECT_TRUE(LoadStringResource(1).empty());
}
