#pragma once
// The command line of the desktop program, without any display: the model
// file, the settings folder and the two questions a Linux user asks.
//
//   korvane [/B] FILE.kvgl      the model named (the switch "/B" or "/b" is optional)
//   korvane /CFG DIR FILE.kvgl  DIR is the folder of the view settings file
//   korvane FILE                any other file (an exchange file of a member)
//   korvane --help | --version
#include <string>
#include <vector>

// The model path of the command line (args[0] is the program): of the
// arguments 1 to 9, a "/B" or "/b" names the argument after it, and an
// argument longer than 5 characters ending in ".kvgl" names itself. A switch
// never becomes a model path, so "/B /CFG DIR" names none. The scan ends at
// an empty argument. False (path untouched) when none is named.
bool ParseModelArgument(const std::vector<std::string>& args, std::string& modelPath);

// The folder after the first "/CFG" or "/cfg" among the arguments 1 to 9;
// empty when there is none. The scan ends at an empty argument.
std::string ParseConfigArgument(const std::vector<std::string>& args);

struct CCommandLine {
    bool Help = false;    // --help or -h: print the usage, start nothing
    bool Version = false; // --version: print the version, start nothing
    std::string ModelPath;
    std::string ConfigPath;
    // Arguments that are neither a switch nor a file to open (an unknown
    // "--option"), as given; the program names them and starts anyway.
    std::vector<std::string> Unknown;
};

// The whole command line: the two scans above, then, when no model file is
// named, the first argument that is neither a switch nor the folder of
// "/CFG" as the file to open (a file without ".kvgl" at its end, which the
// program reads as an exchange file, or a model file spelt ".KVGL"). After
// "--" every argument is a file.
CCommandLine ParseCommandLine(const std::vector<std::string>& args);

// What --help prints (UTF-8, German).
std::string CommandLineHelp();
