#pragma once
// The view settings file DIDidiVO.ini: names, defaults and the process-wide
// state that every view shares (the settings directory and the values as
// they stood after the last read, so a write skips what did not change).
// The file itself is read and written with base/IniFile.h; the view's side
// (PresetFromCFG, OnSaveConfig, BuildSettingsPath) is GrfView_Settings.cpp.
#include "base/WinTypes.h"

#include <string>

constexpr const char* kSettingsFileName = "DIDidiVO.ini";
constexpr const char* kSettingsSection = "DIDidiVO";
// The key names as the file has always spelt them.
constexpr const char* kKeyBackground = "Background";
constexpr const char* kKeyMarkColor = "MarkingColor";
constexpr const char* kKeyMarkTransparency = "MarkingTranparency";
constexpr const char* kKeyMarking = "Marking";
constexpr const char* kKeyInvolvement = "InvolvementAtHL";
constexpr const char* kKeyHardware = "HardwareaccelerationGL";
// Newer keys.
constexpr const char* kKeyParallel = "ParallelProjection";

constexpr COLORREF kDefaultBackground = 0xFFFFFF;
constexpr COLORREF kDefaultMarkColor = 7818337; // RGB(97, 76, 119)
constexpr int kDefaultMarkTransparency = 45;
constexpr int kDefaultMarking = 3; // walls and columns
constexpr int kDefaultInvolvement = 1;
constexpr int kDefaultParallel = 0; // perspective

// The values as the file holds them.
struct CViewSettingsValues {
    int Background = static_cast<int>(kDefaultBackground);
    int Involvement = kDefaultInvolvement;
    int Marking = kDefaultMarking;
    int MarkColor = static_cast<int>(kDefaultMarkColor);
    int MarkTransparency = kDefaultMarkTransparency;
    int Hardware = 1;
    int Parallel = kDefaultParallel;
    bool operator==(const CViewSettingsValues&) const = default;
};

// The settings directory (initially empty); SetUserPath and the desktop's
// "/CFG" argument set it, BuildSettingsPath replaces it by the directory it
// chose.
const std::string& ViewSettingsDirectory();
void SetViewSettingsDirectory(const std::string& directory);

// The values after the last read (shared by all views of the process).
CViewSettingsValues& ViewSettingsSnapshot();

// Transparency in percent as the view accepts it: clamped to 0..100.
inline int ClampTransparency(long long percent) {
    return percent < 0 ? 0 : (percent > 100 ? 100 : static_cast<int>(percent));
}
