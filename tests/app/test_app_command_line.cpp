// The command line of the desktop program and the rules for titles and
// paths, without a display.
#include "app/CommandLine.h"
#include "app/KorvaneDoc.h"
#include "base/Text1252.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

struct CLineCase {
    CLineCase(std::vector<std::string> a, std::string m, std::string c, bool h = false, bool v = false,
              std::vector<std::string> u = {})
        : args(std::move(a)), model(std::move(m)), config(std::move(c)), help(h), version(v),
          unknown(std::move(u)) {}
    std::vector<std::string> args; // without the program
    std::string model;
    std::string config;
    bool help;
    bool version;
    std::vector<std::string> unknown;
};

TEST(CommandLine, ModelPathSettingsFolderAndOptions) {
    const std::string deep = "/home/anna/Projekte/Halle/halle.kvgl";
    const CLineCase cases[] = {
        {{"/b", deep}, deep, ""},
        {{"/B", deep}, deep, ""},
        {{deep}, deep, ""},
        {{"a.kvgl"}, "a.kvgl", ""},
        {{"/CFG", "/etc/korvane", deep}, deep, "/etc/korvane"},
        {{"/cfg", "/etc/korvane", "/b", deep}, deep, "/etc/korvane"},
        {{"/b", deep, "/CFG", "cfg"}, deep, "cfg"},
        // A switch after "/B" is no path: the scan goes on with it.
        {{"/B", "/CFG", "cfg", deep}, deep, "cfg"},
        {{"/B", "/CFG", "cfg"}, "", "cfg"},
        {{"/B"}, "", ""},
        // The folder after "/CFG" is never the model, even with its name.
        {{"/CFG", "alt.kvgl"}, "", "alt.kvgl"},
        // "/B" takes what follows, model file or not; a plain file is taken
        // as any program here takes it (an exchange file, a name in capitals).
        {{"/b", "stuetze.txt"}, "stuetze.txt", ""},
        {{"stuetze.txt"}, "stuetze.txt", ""},
        {{"HALLE.KVGL"}, "HALLE.KVGL", ""},
        {{"/CFG", "cfg", "stuetze.txt"}, "stuetze.txt", "cfg"},
        {{"--", "--seltsam.txt"}, "--seltsam.txt", ""},
        {{"--help"}, "", "", true},
        {{"-h", deep}, deep, "", true},
        {{"--version"}, "", "", false, true},
        {{"--vollbild", deep}, deep, "", false, false, {"--vollbild"}},
        {{}, "", ""},
    };
    for (const CLineCase& c : cases) {
        std::vector<std::string> args{"korvane"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        std::string joined;
        for (const std::string& a : c.args)
            joined += " " + a;
        const CCommandLine line = ParseCommandLine(args);
        EXPECT_EQ(line.ModelPath, c.model) << joined;
        EXPECT_EQ(line.ConfigPath, c.config) << joined;
        EXPECT_EQ(line.Help, c.help) << joined;
        EXPECT_EQ(line.Version, c.version) << joined;
        EXPECT_EQ(line.Unknown, c.unknown) << joined;
    }
}

TEST(CommandLine, TheSwitchScanLooksAtNineArgumentsAndStopsAtAnEmptyOne) {
    std::vector<std::string> args{"korvane"};
    for (int i = 0; i < 9; ++i)
        args.push_back("x" + std::to_string(i)); // neither switch nor model
    args.push_back("spaet.kvgl");
    std::string path;
    EXPECT_FALSE(ParseModelArgument(args, path));
    args.erase(args.begin() + 9);
    EXPECT_TRUE(ParseModelArgument(args, path));
    EXPECT_EQ(path, "spaet.kvgl");

    path.clear();
    EXPECT_FALSE(ParseModelArgument({"korvane", "", "leer.kvgl"}, path));
    EXPECT_EQ(ParseConfigArgument({"korvane", "", "/CFG", "d"}), "");
    // ".kvgl" alone is too short, and must stand at the end.
    EXPECT_FALSE(ParseModelArgument({"korvane", ".kvgl"}, path));
    EXPECT_FALSE(ParseModelArgument({"korvane", "a.kvgl.bak"}, path));
}

TEST(DocumentTitle, PositionAndProjectEachWhenGiven) {
    const struct {
        const char* position;
        const char* project;
        const char* title;
    } cases[] = {
        {"A", "B", "Position: A ( Projekt: B )"},
        {"Decke über EG", "", "Position: Decke über EG"},
        {"", "Halle 3", " ( Projekt: Halle 3 )"},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Cp1252ToUtf8(DocTitle(Utf8ToCp1252(c.position), Utf8ToCp1252(c.project))), c.title)
            << c.position << "|" << c.project;
    }
}

TEST(DocumentPaths, SaveNameAndTheLengthRulesOnTheAbsolutePath) {
    EXPECT_EQ(DefaultModelFileName("A", "B"), "QVxOGL_A(B).kvgl");
    // Windows-1252 names become UTF-8 file names; a "/" would name a folder.
    EXPECT_EQ(DefaultModelFileName(Utf8ToCp1252("Pos/Süd"), ""), "QVxOGL_Pos_Süd().kvgl");

    // "a.kvgl" in the working folder is a long absolute path and counts as one.
    const std::string absolute = AbsolutePath("a.kvgl");
    EXPECT_EQ(absolute, (std::filesystem::current_path() / "a.kvgl").string());
    EXPECT_GE(absolute.size(), kMinLoadPath);
    EXPECT_EQ(AbsolutePath("/tmp/x.kvgl"), "/tmp/x.kvgl");
    EXPECT_EQ(AbsolutePath(""), "");
}

} // namespace
