#pragma once
// The render switches korvane-render can turn on (--show) and off (--hide),
// by names a script can write.
#include <string>

class CGrfView;

// Sets the named switches (comma-separated) of the view on or off. False
// (nothing changed) when a name is unknown; unknown then holds it.
bool ApplyRenderSwitches(CGrfView& view, const std::string& names, bool on, std::string& unknown);

// Whether every name of the list is a switch; unknown receives the first that is not.
bool CheckRenderSwitches(const std::string& names, std::string& unknown);

// The names with their meaning, one per line, for --help.
std::string RenderSwitchHelp();
