// The view settings file: where it is, reading it into the view, writing back
// what changed, and the colour accessors the settings feed.
#include "view/GrfView.h"

#include "base/IniFile.h"
#include "view/ViewSettings.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace {

// Keeps the view settings in an ini file and writes back just the values that differ from those
// last loaded. The directory and the snapshot are shared by every view in the process. SetUserPath
// sets the directory and runs PresetFromCFG, which applies the file to the view and then takes the
// snapshot; OnSaveConfig later compares the live values with it. Loading therefore has to come
// before saving, or the comparison has no meaningful base.
std::string g_settingsDirectory;
CViewSettingsValues g_snapshot;

#if defined(_WIN32)
constexpr char kSeparator = '\\';
#else
constexpr char kSeparator = '/';
#endif

bool IsDirectory(const std::string& dir) {
    std::error_code ec;
    // The error_code overload does not throw; a path that cannot be examined counts as no
    // directory.
    return std::filesystem::is_directory(std::filesystem::path(dir), ec);
}

// The user's home directory: the last place a settings file can go when
// neither the settings directory nor the working directory serves.
std::string HomeDirectory() {
#if defined(_WIN32)
    const char* home = std::getenv("USERPROFILE");
    return home != nullptr && *home != '\0' ? std::string(home) : std::string("c:\\");
#else
    const char* home = std::getenv("HOME");
    return home != nullptr && *home != '\0' ? std::string(home) : std::string("/");
#endif
}

std::string FormatInt(int v) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%d", v);
    return buffer;
}

} // namespace

const std::string& ViewSettingsDirectory() {
    return g_settingsDirectory;
}

void SetViewSettingsDirectory(const std::string& directory) {
    g_settingsDirectory = directory;
}

CViewSettingsValues& ViewSettingsSnapshot() {
    // A modifiable reference: changing a value here changes what OnSaveConfig takes for already
    // stored.
    return g_snapshot;
}

std::string CGrfView::BuildSettingsPath() const {
    std::string dir = g_settingsDirectory;
    // Three characters or fewer, such as an empty string or a bare "c:\", count as no directory
    // set.
    if (dir.size() <= 3 || !IsDirectory(dir)) {
        std::error_code ec;
        dir = std::filesystem::current_path(ec).string();
        if (ec || dir.empty() || !IsDirectory(dir)) {
            dir = HomeDirectory();
        }
        // The fallback is remembered, so a later change of the working directory does not move the
        // settings file.
        g_settingsDirectory = dir;
    }
    // dir is not empty here, since each branch above yields at least one character; back() on an
    // empty string would be undefined.
    if (dir.back() != '/' && dir.back() != kSeparator) {
        dir += kSeparator;
    }
    return dir + kSettingsFileName;
}

bool CGrfView::ReadSettingInt(const std::string& path, const char* key, int defaultValue, int& value) {
    if (path.empty()) {
        return false;
    }
    const CProfileRead r = ReadProfileString(path, kSettingsSection, key, FormatInt(defaultValue), 260);
    if (r.Value.empty() || r.FileError) {
        return false;
    }
    const auto parsed = ParseProfileInt(r.Value);
    if (!parsed) {
        return false;
    }
    // Written only after a successful parse: on every false return the caller's value is
    // untouched.
    value = *parsed;
    return true;
}

void CGrfView::ReadSettings() {
    const std::string path = BuildSettingsPath();
    auto read = [&](const char* key, int def) {
        int v = def;
        return ReadSettingInt(path, key, def, v) ? v : def;
    };
    // The Apply functions are used instead of the public setters, which would ask for a repaint
    // for each key.
    ApplyBackground(static_cast<COLORREF>(read(kKeyBackground, static_cast<int>(kDefaultBackground))));
    ApplyMarkColor(static_cast<COLORREF>(read(kKeyMarkColor, static_cast<int>(kDefaultMarkColor))));
    m_Renderer.SetMarkTransparency(
        static_cast<unsigned long>(ClampTransparency(read(kKeyMarkTransparency, kDefaultMarkTransparency))));
    State().SettingMarking(static_cast<unsigned long>(read(kKeyMarking, kDefaultMarking)));
    State().SetHorStiffness(read(kKeyInvolvement, kDefaultInvolvement) != 0);
    // The projection is rebuilt only when the mode really changes.
    if (const bool parallel = read(kKeyParallel, kDefaultParallel) != 0; parallel != m_bParallel) {
        m_bParallel = parallel;
        RefreshProjection();
    }

    std::error_code ec;
    if (!path.empty() && std::filesystem::exists(path, ec)) {
        // -1 stands for "not set": with a missing file, an unreadable number or -1 the flag keeps
        // its present value instead of taking a default. 0 switches it off, other numbers switch
        // it on.
        const CProfileRead r = ReadProfileString(path, kSettingsSection, kKeyHardware, "-1", 2048);
        if (!r.Value.empty()) {
            const auto v = ParseProfileInt(r.Value);
            if (v && *v != -1) {
                m_bHardwareAccelerator = *v != 0;
            }
        }
    }
}

CViewSettingsValues CGrfView::CurrentSettings() const {
    CViewSettingsValues v;
    v.Background = static_cast<int>(m_BkColor);
    v.Involvement = State().HorStiffness() ? 1 : 0;
    v.Marking = static_cast<int>(State().GetMarkingCtrl());
    v.MarkColor = static_cast<int>(GetMarkColor());
    v.MarkTransparency = static_cast<int>(GetMarkTransparency());
    v.Hardware = m_bHardwareAccelerator ? 1 : 0;
    v.Parallel = m_bParallel ? 1 : 0;
    return v;
}

void CGrfView::PresetFromCFG() {
    ReadSettings();
    // Taken from the live state, not from the file's text. A colour stored as 0x1FFFFFF is masked
    // to 0xFFFFFF on reading, and the snapshot holds the masked value, so it does not count as a
    // change.
    g_snapshot = CurrentSettings();
}

// Returns true in every case; whether the save worked is told by m_strSettingsError, which is
// empty on success.
bool CGrfView::OnSaveConfig() {
    const std::string path = BuildSettingsPath();
    const CViewSettingsValues now = CurrentSettings();
    const struct {
        const char* key;
        int value;
        int last;
    } keys[] = {
        {kKeyBackground, now.Background, g_snapshot.Background},
        {kKeyInvolvement, now.Involvement, g_snapshot.Involvement},
        {kKeyMarking, now.Marking, g_snapshot.Marking},
        {kKeyMarkColor, now.MarkColor, g_snapshot.MarkColor},
        {kKeyMarkTransparency, now.MarkTransparency, g_snapshot.MarkTransparency},
        {kKeyHardware, now.Hardware, g_snapshot.Hardware},
        {kKeyParallel, now.Parallel, g_snapshot.Parallel},
    };
    bool changed = false;
    CIniFile ini;
    // One read and one write for all keys: the file is replaced whole or not
    // at all. A file that cannot be read is not overwritten.
    if (path.empty() || ini.Load(path) == CIniFile::ELoad::Failed) {
        m_strSettingsError = "Die Einstellungsdatei kann nicht gelesen werden.";
        return true;
    }
    for (const auto& k : keys) {
        if (k.value != k.last) {
            // Set goes into the freshly loaded file, so unchanged keys keep what the file holds
            // now, even if someone else wrote it since the snapshot.
            ini.Set(kSettingsSection, k.key, FormatInt(k.value));
            changed = true;
        }
    }
    m_strSettingsError.clear();
    // Without a change nothing is written, and a missing file is not created.
    if (changed) {
        // Silent for the user; the reason is kept for whoever asks.
        ini.Save(path, &m_strSettingsError);
    }
    return true;
}

void CGrfView::SetUserPath(const std::string& directory) {
    g_settingsDirectory = directory;
    // Reloading replaces the view's current settings, including changes not yet saved. A directory
    // that does not exist is replaced by the fallback in BuildSettingsPath.
    PresetFromCFG();
}

void CGrfView::ApplyBackground(COLORREF color) {
    // A COLORREF has its three colour bytes in the low 24 bits; the high byte is dropped so that
    // equal colours compare equal.
    m_BkColor = color & 0xFFFFFF;
    m_Renderer.SetBackgroundColor(m_BkColor);
}

void CGrfView::ApplyMarkColor(COLORREF color) {
    m_MarkColor = color & 0xFFFFFF;
    m_Renderer.SetMarkColor(m_MarkColor);
}

void CGrfView::SetBackgroundColor(COLORREF color) {
    ApplyBackground(color);
    Invalidate(false);
}

void CGrfView::SetMarkColor(COLORREF color) {
    ApplyMarkColor(color);
    Invalidate(false);
}

COLORREF CGrfView::GetMarkColor() const {
    return static_cast<COLORREF>(m_Renderer.GetMarkColor());
}

void CGrfView::SetMarkTransparency(long percent) {
    m_Renderer.SetMarkTransparency(static_cast<unsigned long>(ClampTransparency(percent)));
    Invalidate(false);
}

long CGrfView::GetMarkTransparency() const {
    // Rounded: (1 - alpha) * 100 of a stored 45 is 44.999..., which
    // truncation would turn into 44.
    return std::lround((1.0 - m_Renderer.MarkColor().Alpha()) * 100.0);
}
