#pragma once
// The program's own settings (visual style and the like) in the user's
// configuration folder, under the name "x3DKorvane". Reading goes through
// QSettings; writing goes to a temporary file beside the settings file that
// replaces it only when complete (base/AtomicFile.h), so a crash while saving
// leaves the old settings.
#include <QString>
#include <QVariant>

#include <functional>
#include <string>

class QSettings;

// The settings file: <configuration folder>/x3DKorvane/Korvane.conf, where
// the recent-file list is kept too.
QString AppSettingsPath();
QVariant ReadAppSetting(const QString& key, const QVariant& fallback = {});
// False (error: a German sentence naming the file) when it cannot be written.
bool WriteAppSetting(const QString& key, const QVariant& value, std::string* error = nullptr);
// Any settings file: every key it held, changed by 'change', into a
// temporary file beside it that replaces it when complete. False (error as
// above, the file as it was) when that fails.
bool WriteSettingsFile(const QString& path, const std::function<void(QSettings&)>& change,
                       std::string* error = nullptr);
