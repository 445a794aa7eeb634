/*
 * Checks how exchange text turns into records: single lines go through the ConvertLine methods,
 * and whole texts go through ReadDataFromText, or through ReadDataFromASCII by way of a temporary
 * file. A reading fills the entry, and the tests then look at its lists through GetEntryData and
 * EntryDataEx, next to the program type and view title the same entry holds. Order within a text
 * matters, because supports and outlines take their positions from node lines that came before
 * them. Tests that expect messages for the user create a CMessageCapture before the reading and
 * inspect what it collected.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>

#include "base/MessageBox.h"
#include "base/StringTable.h"
#include "base/Text1252.h"
#include "entry/DIDidiVOEntry.h"

namespace {

namespace fs = std::filesystem;

// Writes text into a file of its own under the temporary folder.
class TempFile {
public:
    // The random number keeps test processes running side by side apart, and the counter separates
    // files within one process. Binary mode leaves "\r\n" and NUL bytes as the test wrote them.
    // The stream is a temporary, so it is flushed and closed at the end of its statement, before a
    // reader opens the path.
    explicit TempFile(const std::string& text, const std::string& name = "exchange.txt") {
        static int counter = 0;
        m_Path = fs::temp_directory_path() / ("korvane_entry_" + std::to_string(std::random_device{}()) +
                                              "_" + std::to_string(++counter) + "_" + name);
        std::ofstream(m_Path, std::ios::binary) << text;
    }
    // The error_code overload reports a failed removal without throwing, since an exception
    // leaving a destructor would end the test program.
    ~TempFile() {
        std::error_code ec;
        fs::remove(m_Path, ec);
    }
    std::string Path() const { return m_Path.string(); }

private:
    fs::path m_Path;
};

// The file exists until this function returns, so callers can check what was read but cannot read
// the same path a second time.
bool ReadFile(CDIDidiVOEntry& entry, const std::string& text) {
    TempFile file(text);
    entry.SetAsciiFileName(file.Path());
    return entry.ReadDataFromASCII();
}

} // namespace

// ---- single lines ---------------------------------------------------------------

TEST(ExchangeLines, NodeInCentimetresBecomesMetres) {
    CDIDidiVOEntry entry;
    CSingleNode node;
    ASSERT_TRUE(entry.ConvertLine_Node("NODE 3 100 200 300\n", node));
    EXPECT_EQ(node.Num(), 3);
    EXPECT_DOUBLE_EQ(node.X(), 1.0);
    EXPECT_DOUBLE_EQ(node.Y(), 2.0);
    EXPECT_DOUBLE_EQ(node.Z(), 3.0);
    // Reals are read in single precision and rounded back to their digits.
    ASSERT_TRUE(entry.ConvertLine_Node("NODE 4 12.34 -0.5 1e2", node));
    // As a float, 12.34 is about 12.3400002, and a hundredth of that would miss 0.1234 by far more
    // than the few units in the last place EXPECT_DOUBLE_EQ allows. The check therefore fails if
    // the rounding back to decimal digits is dropped.
    EXPECT_DOUBLE_EQ(node.X(), 0.1234);
    EXPECT_DOUBLE_EQ(node.Y(), -0.005);
    EXPECT_DOUBLE_EQ(node.Z(), 1.0);
}

TEST(ExchangeLines, BeamNodesAreTruncatedAndFaceFlagsKept) {
    CDIDidiVOEntry entry;
    CSingleBeam beam;
    // Node numbers may be written as reals and lose their fraction without rounding, so 4.9 names
    // node 4 and not 5. The face flags are the eleventh and last number, after five fields that
    // are zero here.
    ASSERT_TRUE(entry.ConvertLine_Beam("BEAM 1 1 1 3.0 4.9 0 0 0 0 0 6", beam));
    EXPECT_EQ(beam.Num(), 1);
    EXPECT_EQ(beam.CrossStart(), 1);
    EXPECT_EQ(beam.CrossEnd(), 1);
    EXPECT_EQ(beam.NodeStart(), 3);
    EXPECT_EQ(beam.NodeEnd(), 4);
    EXPECT_EQ(beam.FaceFlags(), 6);

    ASSERT_TRUE(entry.ConvertLine_Beam("BEAM 2 3 4 1 2 12.5 1.5 2.5 3.5 -7 2", beam));
    EXPECT_DOUBLE_EQ(beam.Phi(), 12.5);
    EXPECT_DOUBLE_EQ(beam.Value(0), 1.5);
    EXPECT_DOUBLE_EQ(beam.Value(2), 3.5);
    EXPECT_EQ(beam.IntValue(), -7);
    EXPECT_EQ(beam.FaceFlags(), 2);
}

TEST(ExchangeLines, CrossGeoParametersInTheirPlaces) {
    CDIDidiVOEntry entry;
    CGLCrossGeo geo;
    ASSERT_TRUE(entry.ConvertLine_CrossG("CROSSG 1 2 30 40 0 0 0 0 0 'R30' 0", geo));
    EXPECT_EQ(geo.Number(), 1);
    EXPECT_EQ(geo.Type(), 2);
    EXPECT_DOUBLE_EQ(geo.GetP(3), 0.3);
    EXPECT_DOUBLE_EQ(geo.GetP(2), 0.4);
    EXPECT_EQ(geo.Name(), "R30");

    // The same object is filled again, now with a negative type, which keeps its sign, and a name
    // in doubled quotes, which are stripped just like single ones.
    ASSERT_TRUE(entry.ConvertLine_CrossG("CROSSG 7 -21 1 2 3 4 5 6 7 ''HEB200'' 3", geo));
    // Entry i is the slot that takes the line's dimension i. The third dimension, 3 cm, goes to
    // slot where[2] = 0 as 0.03, while the first two go to slots 3 and 2, as 30 and 40 did in the
    // line above.
    const int where[7] = {3, 2, 0, 1, 5, 4, 6};
    for (int i = 0; i < 7; ++i)
        EXPECT_DOUBLE_EQ(geo.GetP(where[i]), (i + 1) * 0.01) << i;
    // The line has seven dimensions, so slots 7 to 11 have no field and must come out as zero, as
    // must the angle and the flag.
    for (int p = 7; p < 12; ++p)
        EXPECT_EQ(geo.GetP(p), 0.0);
    EXPECT_EQ(geo.Type(), -21);
    EXPECT_EQ(geo.Name(), "HEB200");
    EXPECT_EQ(geo.Variant(), 3);
    EXPECT_EQ(geo.Angle(), 0.0);
    EXPECT_EQ(geo.Flag(), 0u);
}

TEST(ExchangeLines, CrossISectionValuesUnscaled) {
    CDIDidiVOEntry entry;
    CGLCrossI cross;
    // Unlike the CROSSG dimensions these nine values are not divided by 100: the last stays 900
    // and does not become 9. The name follows them, and its non-ASCII letter must come through
    // unchanged.
    ASSERT_TRUE(entry.ConvertLine_CrossI("CROSSI 4 2 1 2 3 4 5 6 7 8 900 'Stütze'", cross));
    EXPECT_EQ(cross.Num(), 4);
    EXPECT_EQ(cross.MatNum(), 2);
    EXPECT_DOUBLE_EQ(cross.Value(0), 1.0);
    EXPECT_DOUBLE_EQ(cross.Value(8), 900.0);
    EXPECT_EQ(cross.Name(), "Stütze");
}

TEST(ExchangeLines, ReinforcementAxisInGroupsOfThree) {
    CDIDidiVOEntry entry;
    CAsLAsB bar;
    // Seven numbers follow the diameter. They make two whole points, and the leftover 5 is dropped
    // because it cannot fill a third. Diameter and coordinates are both scaled, 1.6 to 0.016 and
    // 300 to 3.
    ASSERT_TRUE(entry.ConvertLine_AsLAsB("BEW_ASL 1 d16 1.6 0 0 0 0 0 300 5", bar));
    EXPECT_EQ(bar.Num(), 1);
    EXPECT_EQ(bar.Name(), "d16");
    EXPECT_DOUBLE_EQ(bar.Diameter(), 0.016);
    ASSERT_EQ(bar.Axis().size(), 2);
    EXPECT_EQ(bar.Axis()[0], CGLPoint3D(0, 0, 0));
    EXPECT_EQ(bar.Axis()[1], CGLPoint3D(0, 0, 3));
}

TEST(ExchangeLines, SupportMaterialAndKeys) {
    CDIDidiVOEntry entry;
    CGLSupport s;
    // The nine values after the number are stored as written, without the centimetre scaling of
    // nodes. Phiw has no field on the line and must be zero.
    ASSERT_TRUE(entry.ConvertLine_Support("SUPP 12 1 2 3 4 5 6 7 8 9.5", s));
    EXPECT_EQ(s.Num(), 12u);
    EXPECT_DOUBLE_EQ(s.Fx(), 1.0);
    EXPECT_DOUBLE_EQ(s.Phix(), 4.0);
    EXPECT_DOUBLE_EQ(s.Phiz(), 6.0);
    EXPECT_DOUBLE_EQ(s.Vecx(), 7.0);
    EXPECT_DOUBLE_EQ(s.Vecz(), 9.5);
    EXPECT_EQ(s.Phiw(), 0.0);

    CMaterialData m;
    ASSERT_TRUE(entry.ConvertLine_Mat("MAT 2 1 30 -4", m));
    EXPECT_EQ(m.Number(), 2);
    EXPECT_EQ(m.Kind(), 1);
    EXPECT_EQ(m.Code3(), 30);
    EXPECT_EQ(m.Code4(), -4);
    // No field of the MAT line supplies the brick length; 0.25 is what the record holds after a
    // conversion.
    EXPECT_DOUBLE_EQ(m.GetBrickLength(), 0.25);

    int key = -1;
    ASSERT_TRUE(entry.ConvertLine_PrgKey("PRGKEY 3500", key));
    EXPECT_EQ(key, 3500);
    int c = -1;
    // Of the three numbers, the third is the one handed back; it later decides the program type.
    ASSERT_TRUE(entry.ConvertLine_INA("FRACTRL 7 8 4", c));
    EXPECT_EQ(c, 4);

    LONG number = 0;
    std::vector<int> nodes;
    // The outline number comes first and the node list runs to the end of the line, with no count
    // in front of it. A line without even the outline number is refused.
    ASSERT_TRUE(entry.ConvertLine_CrossPoly("CROSS_POLY 5 1 2 3", number, nodes));
    EXPECT_EQ(number, 5);
    EXPECT_EQ(nodes, (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(entry.ConvertLine_CrossPoly("CROSS_POLY", number, nodes));
}

TEST(ExchangeLines, MissingEmptyAndShortLines) {
    CDIDidiVOEntry entry;
    // Starting with non-zero values shows two things: a null or empty line leaves the node
    // untouched, while an accepted line overwrites old coordinates with 0 where its fields are
    // missing.
    CSingleNode node(9, 1, 1, 1);
    EXPECT_FALSE(entry.ConvertLine_Node(nullptr, node));
    EXPECT_FALSE(entry.ConvertLine_Node("", node));
    EXPECT_EQ(node.Num(), 9); // unchanged
    // Fields missing at the end, or after a field that does not match, are 0.
    ASSERT_TRUE(entry.ConvertLine_Node("NODE 5 100", node));
    EXPECT_EQ(node.Num(), 5);
    EXPECT_DOUBLE_EQ(node.X(), 1.0);
    EXPECT_EQ(node.Y(), 0.0);
    ASSERT_TRUE(entry.ConvertLine_Node("NODE 6 100 abc 300", node));
    EXPECT_DOUBLE_EQ(node.X(), 1.0);
    EXPECT_EQ(node.Y(), 0.0);
    EXPECT_EQ(node.Z(), 0.0);
    // A bare keyword still counts as a converted line and gives number 0, whereas a bare
    // CROSS_POLY returns false.
    ASSERT_TRUE(entry.ConvertLine_Node("NODE", node));
    EXPECT_EQ(node.Num(), 0);
}

// ---- damaged lists (the list stops at the first token that is no number) ------

TEST(ExchangeDamaged, NonNumberTokenEndsTheCoordinateList) {
    CDIDidiVOEntry entry;
    CAsLAsB bar;
    ASSERT_TRUE(entry.ConvertLine_AsLAsB("BEW_ASB 2 b8 0.8 0 0 0 100 0 0 x 100 100 0", bar));
    ASSERT_EQ(bar.Axis().size(), 2);
    EXPECT_EQ(bar.Axis()[1], CGLPoint3D(1, 0, 0));
    // A token must be a number as a whole. "0abc" ends the list after five numbers, which make one
    // point, and the remaining two are dropped. In the next line "inf" ends it after two numbers,
    // so there is no point at all.
    ASSERT_TRUE(entry.ConvertLine_AsLAsB("BEW_ASB 2 b8 0.8 0 0 0 100 0 0abc 100", bar));
    EXPECT_EQ(bar.Axis().size(), 1);
    ASSERT_TRUE(entry.ConvertLine_AsLAsB("BEW_ASB 2 b8 0.8 0 0 inf 1 2 3", bar));
    EXPECT_EQ(bar.Axis().size(), 0);
}

TEST(ExchangeDamaged, NonIntegerTokenEndsTheNodeList) {
    CDIDidiVOEntry entry;
    LONG number = 0;
    std::vector<int> nodes;
    ASSERT_TRUE(entry.ConvertLine_CrossPoly("CROSS_POLY 5 1 2 zwei 3 4", number, nodes));
    EXPECT_EQ(nodes, (std::vector<int>{1, 2}));
    // List entries are not truncated as a beam's node fields are: 2.5 ends the list, and the 3
    // behind it is not read.
    ASSERT_TRUE(entry.ConvertLine_CrossPoly("CROSS_POLY 5 1 2.5 3", number, nodes));
    EXPECT_EQ(nodes, (std::vector<int>{1}));
}

TEST(ExchangeDamaged, OverlongNumbersAndNonFiniteValuesGiveZero) {
    CDIDidiVOEntry entry;
    CSingleNode node;
    ASSERT_TRUE(entry.ConvertLine_Node("NODE 99999999999999999999 nan 1e50 -inf", node));
    EXPECT_EQ(node.X(), 0.0);
    EXPECT_EQ(node.Y(), 0.0);
    EXPECT_EQ(node.Z(), 0.0);
    CSingleBeam beam;
    // Both reals lie outside the range of a 32-bit int, which ends at about 2.1e9. Converting them
    // directly would be undefined in C++, so the expected node number is 0.
    ASSERT_TRUE(entry.ConvertLine_Beam("BEAM 1 1 1 1e30 -3e9 0 0 0 0 0 6", beam));
    EXPECT_EQ(beam.NodeStart(), 0);
    EXPECT_EQ(beam.NodeEnd(), 0);
}

TEST(ExchangeDamaged, MegabyteLinesAndBinaryGarbage) {
    // A 3 MB coordinate list: only its first 9799 characters belong to the
    // BEW_ASL line; the rest are lines without a keyword.
    std::string list = "BEW_ASL 1 d 1 ";
    while (list.size() < 3'000'000)
        list += "1 ";
    // A 2 MB number: far beyond a float, so no number.
    const std::string digits = "NODE 7 " + std::string(2'000'000, '9') + "\n";
    // A fixed seed makes mt19937 give the same bytes on every run, so a failure can be repeated.
    std::mt19937 random(5);
    std::string garbage(1'000'000, '\0');
    for (char& c : garbage)
        c = static_cast<char>(random() & 0xFF);

    CDIDidiVOEntry entry;
    ASSERT_TRUE(entry.ReadDataFromText(list + "\n" + digits + garbage));
    const CEntryData& data = entry.GetEntryData();
    // At least one is asked for, not exactly one, because the random bytes at the end might happen
    // to form further keyword lines.
    ASSERT_GE(data.VecAsL().size(), 1u);
    // The 14 characters are the head "BEW_ASL 1 d 1 ". The remaining 9785 hold 4893 ones with
    // blanks between them, which gives 1631 points.
    const std::size_t tokensInPiece = (CDIDidiVOEntry::kMaxLine - 14 + 1) / 2; // "1 1 ... 1"
    EXPECT_EQ(data.VecAsL()[0].Axis().size(), static_cast<int>(tokensInPiece / 3));
    ASSERT_GE(data.VecNodes().size(), 1u);
    EXPECT_EQ(data.VecNodes()[0].Num(), 7);
    EXPECT_EQ(data.VecNodes()[0].X(), 0.0);
}

// ---- whole files ------------------------------------------------------------------

TEST(ExchangeFile, LineSelection) {
    CDIDidiVOEntry entry(PRG_ZEPA);
    const std::string text = "@ comment NODE 1 0 0 0\n"
                             " NODE 2 0 0 0\n"
                             "\n"
                             "\r\n"
                             "NODE 3 100 200 300\r\n"
                             "XNODE 4 0 0 100\n"
                             "UNKNOWN 5 6 7\n"
                             "NODE 5 0 0 0 SUPP\n" // "SUPP" without a blank: no support
                             "SUPP 3 1 1 1 0 0 0 0 0 0\n"
                             "CROSSG 1 2 30 40 0 0 0 0 0 'R' 0 NODE 9\n"; // CROSSG comes first
    ASSERT_TRUE(ReadFile(entry, text));
    const CEntryData& data = entry.GetEntryData();
    // Nodes 3, 4 and 5 remain. Node 1 stands behind "@", node 2 behind a leading blank, and node 9
    // on a line already taken as CROSSG. "XNODE" counts because the keyword may stand inside the
    // line.
    ASSERT_EQ(data.VecNodes().size(), 3u);
    EXPECT_EQ(data.VecNodes()[0].Num(), 3);
    EXPECT_DOUBLE_EQ(data.VecNodes()[0].Z(), 3.0);
    EXPECT_EQ(data.VecNodes()[1].Num(), 4);
    EXPECT_EQ(data.VecNodes()[2].Num(), 5);
    ASSERT_EQ(data.VecSupports().size(), 1u);
    EXPECT_EQ(data.VecSupports()[0].Pt1(), CGLPoint3D(1, 2, 3));
    ASSERT_EQ(data.VecCrossGeo().size(), 1u);
    // No PRGKEY or FRACTRL: read, but the program type is not from the file.
    EXPECT_TRUE(entry.EntryDataEx().IsReadFromAscii());
    EXPECT_FALSE(entry.EntryDataEx().IsPrgFromFile());
    EXPECT_EQ(entry.GetPrgTyp(), PRG_ZEPA);
    EXPECT_EQ(entry.ViewTitle().substr(0, 2), "  ");
}

TEST(ExchangeFile, SupportOnAKeywordLineIsReadAsWell) {
    CDIDidiVOEntry entry;
    ASSERT_TRUE(entry.ReadDataFromText("NODE 1 100 0 0 SUPP 1 1 1\n"));
    EXPECT_EQ(entry.GetEntryData().VecNodes().size(), 1u);
    ASSERT_EQ(entry.GetEntryData().VecSupports().size(), 1u);
    // The support's fields are read from the line's start, like every line.
    EXPECT_EQ(entry.GetEntryData().VecSupports()[0].Num(), 1u);
    // The node's x of 100 is taken as the support's first value and stays unscaled, although the
    // same field gives the node 1 m.
    EXPECT_DOUBLE_EQ(entry.GetEntryData().VecSupports()[0].Fx(), 100.0);
}

TEST(ExchangeFile, ProgramTypeFromTheFile) {
    struct Case {
        std::string text;
        LONG prg;
        bool fromFile;
        bool frame;
    };
    // Keys 3500, 3100 and 3700 all lead to 30630, while 30850 is kept as it is. The third FRACTRL
    // number picks the frame program for 1 to 5. A 6 changes nothing, so the type given to the
    // constructor stays and does not count as read from the file.
    const std::vector<Case> cases = {
        {"PRGKEY 3500\n", 30630, true, false},
        {"PRGKEY 3100\n", 30630, true, false},
        {"PRGKEY 30850\n", 30850, true, false},
        {"FRACTRL 0 0 4\n", 31, true, true},
        {"FRACTRL 0 0 1\n", 31, true, true},
        {"FRACTRL 0 0 2\n", 35, true, true},
        {"FRACTRL 0 0 3\n", 33, true, true},
        {"FRACTRL 0 0 5\n", 37, true, true},
        {"FRACTRL 0 0 6\n", 30410, false, false},
        {"FRACTRL 0 0 4\nPRGKEY 3700\n", 30630, true, false}, // a later line wins
        {"PRGKEY 3700\nFRACTRL 1 1 2\n", 35, true, true},
        {"NODE 1 0 0 0\n", 30410, false, false},
    };
    for (const Case& c : cases) {
        CDIDidiVOEntry entry(PRG_ZEPA);
        ASSERT_TRUE(entry.ReadDataFromText(c.text));
        EXPECT_EQ(entry.GetPrgTyp(), c.prg) << c.text;
        EXPECT_EQ(entry.EntryDataEx().IsPrgFromFile(), c.fromFile) << c.text;
        EXPECT_EQ(entry.EntryDataEx().IsFraPrg(), c.frame) << c.text;
        EXPECT_TRUE(entry.EntryDataEx().IsReadFromAscii()) << c.text;
    }
}

TEST(ExchangeFile, EmptyFileGivesNoRecords) {
    CDIDidiVOEntry entry;
    // An empty file is no failure, so the call returns true, but IsReadFromAscii stays false
    // because nothing was taken from it.
    ASSERT_TRUE(ReadFile(entry, ""));
    EXPECT_FALSE(entry.GetEntryData().IsValid());
    EXPECT_FALSE(entry.EntryDataEx().IsReadFromAscii());
}

TEST(ExchangeFile, SecondReadingReplacesTheFirstMember) {
    CDIDidiVOEntry entry;
    const std::string first = "NODE 1 0 0 0\nNODE 2 0 0 100\nCROSSI 1 1 0 0 0 0 0 0 0 0 0 A\n"
                              "SUPP 1 1 1 1 0 0 0 0 0 0\nCROSS_POLY 1 1 2 2\n";
    ASSERT_TRUE(entry.ReadDataFromText(first));
    ASSERT_EQ(entry.GetEntryData().VecSupports().size(), 1u);
    // The second text has no SUPP or CROSS_POLY line, so a list that was not cleared would still
    // show the first member's support or outline.
    ASSERT_TRUE(entry.ReadDataFromText("NODE 1 0 0 0\nCROSSI 2 1 0 0 0 0 0 0 0 0 0 B\n"));
    const CEntryData& data = entry.GetEntryData();
    EXPECT_EQ(data.VecNodes().size(), 1u);
    EXPECT_TRUE(data.VecSupports().empty());
    ASSERT_EQ(data.VecCrossI().size(), 1u);
    EXPECT_EQ(data.VecCrossI()[0].Name(), "B");
    EXPECT_TRUE(entry.EntryDataEx().VecCrossPolys().empty());
}

TEST(ExchangeFile, CrossPolyNamingMissingNodesGivesTheMessage) {
    CMessageCapture messages;
    CDIDidiVOEntry entry;
    ASSERT_TRUE(
        entry.ReadDataFromText("CROSS_POLY 4 1 2 2\nNODE 1 0 0 0\nNODE 2 100 0 0\nCROSS_POLY 4 1 2 2\n"));
    // The first line comes before its nodes: no nodes at all, no outline.
    ASSERT_EQ(entry.EntryDataEx().VecCrossPolys().size(), 1u);
    EXPECT_EQ(entry.EntryDataEx().FindCrossPoly(4)->size(), 2);
    EXPECT_TRUE(messages.Messages().empty());
    // Now one node is known but node 2 is not, and that brings the message. In the text above, the
    // first outline met no nodes at all and was passed over silently.
    ASSERT_TRUE(entry.ReadDataFromText("NODE 1 0 0 0\nCROSS_POLY 4 1 2 2\n"));
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].text, "CROSS_POLY-Data from ASCII-File not correctly");
}

TEST(ExchangeFile, NoFileNameOrUnreadableFileTellsTheUserAndKeepsTheData) {
    CMessageCapture messages;
    CDIDidiVOEntry entry;
    // This node is put in by hand as a marker: it must survive the failed readings, so old data
    // may not be cleared before the file has proved readable.
    entry.GetEntryData().VecNodes().emplace_back(1, 0, 0, 0);
    EXPECT_FALSE(entry.ReadDataFromASCII());
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].text, LoadStringResource(12804));
    EXPECT_EQ(messages.Messages()[0].type, MB_OK);

    const std::string missing = (fs::temp_directory_path() / "korvane_no_such_dir" / "stab.txt").string();
    entry.SetAsciiFileName(missing);
    EXPECT_FALSE(entry.ReadDataFromASCII());
    ASSERT_EQ(messages.Messages().size(), 2u);
    EXPECT_EQ(messages.Messages()[1].text, missing + " " + LoadStringResource(12805));
    EXPECT_EQ(entry.GetEntryData().VecNodes().size(), 1u);
    EXPECT_FALSE(entry.EntryDataEx().IsReadFromAscii());

    // A folder opens on some systems but cannot be read: no silent success.
    entry.SetAsciiFileName(fs::temp_directory_path().string());
    EXPECT_FALSE(entry.ReadDataFromASCII());
    EXPECT_EQ(messages.Messages().size(), 3u);
}

TEST(ExchangeFile, MessagesNameWhatIsWrong) {
    // The resource strings are in code page 1252, where "ö" is one byte. They are converted first
    // so that the search text, with its two-byte UTF-8 "ö", can match.
    EXPECT_NE(Cp1252ToUtf8(LoadStringResource(12804)).find("Austauschdatei"), std::string::npos);
    EXPECT_NE(Cp1252ToUtf8(LoadStringResource(12805)).find("geöffnet"), std::string::npos);
}

TEST(ExchangeFile, LongLinesAreReadInPiecesOf9799Characters) {
    // The first piece is cut right after the keyword line's 9799th character;
    // the rest of the line is read as a line of its own.
    std::string head = "NODE 1 100 0 0";
    std::string line = head + std::string(CDIDidiVOEntry::kMaxLine - head.size(), ' ');
    ASSERT_EQ(line.size(), 9799u);
    // NODE 2 continues the first full piece without a line feed, so it would be lost if the line
    // were not cut there. The second full piece is followed by its line feed, which is left over
    // as an empty line.
    const std::string text = line + "NODE 2 200 0 0\n" + line + "\nNODE 3 300 0 0\n";
    CDIDidiVOEntry fromText;
    ASSERT_TRUE(fromText.ReadDataFromText(text));
    CDIDidiVOEntry fromFile;
    ASSERT_TRUE(ReadFile(fromFile, text));
    for (const CDIDidiVOEntry* entry : {&fromText, &fromFile}) {
        const auto& nodes = entry->GetEntryData().VecNodes();
        ASSERT_EQ(nodes.size(), 4u);
        EXPECT_EQ(nodes[0].Num(), 1);
        EXPECT_EQ(nodes[1].Num(), 2);
        EXPECT_EQ(nodes[2].Num(), 1);
        EXPECT_EQ(nodes[3].Num(), 3); // the lone line feed after the second piece is skipped
    }
}

TEST(ExchangeFile, NulByteEndsTheLineItStandsIn) {
    const char raw[] = "NODE 1 100\0 200 300\nNODE 2 0 0 0\n";
    // The length is passed because construction from the pointer alone would stop at the first
    // NUL. Subtracting 1 drops the terminator the compiler adds to the literal.
    const std::string text(raw, sizeof raw - 1);
    CDIDidiVOEntry fromText;
    ASSERT_TRUE(fromText.ReadDataFromText(text));
    CDIDidiVOEntry fromFile;
    ASSERT_TRUE(ReadFile(fromFile, text));
    for (const CDIDidiVOEntry* entry : {&fromText, &fromFile}) {
        const auto& nodes = entry->GetEntryData().VecNodes();
        ASSERT_EQ(nodes.size(), 2u);
        EXPECT_DOUBLE_EQ(nodes[0].X(), 1.0);
        EXPECT_EQ(nodes[0].Y(), 0.0);
        EXPECT_EQ(nodes[1].Num(), 2);
    }
}

TEST(ExchangeFile, NumbersIgnoreTheUsersDecimalComma) {
    const char* previous = std::setlocale(LC_ALL, nullptr);
    // A copy is needed, as a later setlocale call may overwrite the string the pointer refers to.
    const std::string saved = previous != nullptr ? previous : "C";
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr)
        GTEST_SKIP() << "locale de_DE.UTF-8 is not installed";
    // Without a decimal comma actually in force, the checks below would pass and prove nothing.
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");

    CDIDidiVOEntry entry;
    ASSERT_TRUE(entry.ReadDataFromText("NODE 1 12.5 -0.25 1,5\nBEW_ASL 1 d 1.2 0.5 1.5 2.5\n"));
    const CSingleNode& node = entry.GetEntryData().VecNodes().at(0);
    EXPECT_DOUBLE_EQ(node.X(), 0.125);
    EXPECT_DOUBLE_EQ(node.Y(), -0.0025);
    EXPECT_DOUBLE_EQ(node.Z(), 0.01); // "1,5" is 1 followed by something else, as in "C"
    const CAsLAsB& bar = entry.GetEntryData().VecAsL().at(0);
    EXPECT_DOUBLE_EQ(bar.Diameter(), 0.012);
    ASSERT_EQ(bar.Axis().size(), 1);
    EXPECT_DOUBLE_EQ(bar.Axis()[0].y, 0.015);

    // The user's numeric locale is left as it was.
    EXPECT_STREQ(std::localeconv()->decimal_point, ",");
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%.1f", 2.5);
    EXPECT_STREQ(buffer, "2,5");
    // The locale belongs to the whole process, so it is put back for the tests that run after this
    // one.
    std::setlocale(LC_ALL, saved.c_str());
}

namespace {

// Supports take the position of the node they name while the file is read:
// the first node of that 16-bit number that came before the support line,
// the same whether the reader searches or uses its index.
TEST(ExchangeFile, SupportsFindTheFirstEarlierNodeOfTheirNumber) {
    struct Case {
        const char* name;
        const char* text;
        CGLPoint3D expected;
    };
    // Numbers are compared in 16 bits: 65537 is 65536 + 1 and finds node 1, and node -2 has the
    // same bits as 65534. In "between" the second support also gets the first node 4, at z 1 m,
    // although a later one at 9 m stands before it.
    const Case cases[] = {
        {"first of two", "NODE 7 100 0 0\nNODE 7 200 0 0\nSUPP 7 1 1 1 0 0 0 0 0 0\n", CGLPoint3D(1, 0, 0)},
        {"16-bit wrap", "NODE 1 300 0 0\nSUPP 65537 1 1 1 0 0 0 0 0 0\n", CGLPoint3D(3, 0, 0)},
        {"negative node number", "NODE -2 0 400 0\nSUPP 65534 1 1 1 0 0 0 0 0 0\n", CGLPoint3D(0, 4, 0)},
        // A node after the support is not found; the support stays at the origin.
        {"node after", "SUPP 9 1 1 1 0 0 0 0 0 0\nNODE 9 500 0 0\n", CGLPoint3D(0, 0, 0)},
        {"between", "NODE 4 0 0 100\nSUPP 4 1 1 1 0 0 0 0 0 0\nNODE 4 0 0 900\nSUPP 4 1 1 1 0 0 0 0 0 0\n",
         CGLPoint3D(0, 0, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDIDidiVOEntry entry;
        ASSERT_TRUE(entry.ReadDataFromText(c.text));
        const auto& supports = entry.GetEntryData().VecSupports();
        ASSERT_FALSE(supports.empty());
        for (const CGLSupport& s : supports)
            EXPECT_EQ(s.Pt1(), c.expected);
    }
}

// After a reading the host may change the nodes; later pushes see the change.
TEST(ExchangeFile, PushSupportAfterReadingSeesTheHostsNodes) {
    CDIDidiVOEntry entry;
    ASSERT_TRUE(entry.ReadDataFromText("NODE 1 100 0 0\n"));
    // Renumbering behind the reader's back makes an index kept from the reading stale. The push
    // must find the node under 2, and a search for 1 must give 0xFFFFFFFF, the value for not
    // found.
    entry.GetEntryData().VecNodes().front().SetNum(2);
    CGLSupport s;
    s.SetNum(2);
    entry.PushSupport(s);
    EXPECT_EQ(entry.GetEntryData().VecSupports().back().Pt1(), CGLPoint3D(1, 0, 0));
    EXPECT_EQ(entry.FindNode(1), 0xFFFFFFFFu);
}

} // namespace
