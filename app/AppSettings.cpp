/*
 * Reads and writes single settings by key, with no QSettings object kept between calls. A write
 * copies the old keys into a temporary file, applies the caller's change there and commits only
 * once Qt reports no error.
 */
#include "app/AppSettings.h"

#include "base/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

QString AppSettingsPath() {
    // Serves only to let Qt work out the path; the values go through other objects that open it as
    // INI.
    const QSettings where(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("x3DKorvane"),
                          QStringLiteral("Korvane"));
    return where.fileName();
}

QVariant ReadAppSetting(const QString& key, const QVariant& fallback) {
    const QSettings settings(AppSettingsPath(), QSettings::IniFormat);
    return settings.value(key, fallback);
}

bool WriteAppSetting(const QString& key, const QVariant& value, std::string* error) {
    return WriteSettingsFile(
        AppSettingsPath(), [&](QSettings& settings) { settings.setValue(key, value); }, error);
}

bool WriteSettingsFile(const QString& path, const std::function<void(QSettings&)>& change,
                       std::string* error) {
    const std::string target = QFile::encodeName(path).toStdString();
    QDir().mkpath(QFileInfo(path).absolutePath());
    CAtomicFile file(target);
    if (!file.Open()) {
        if (error != nullptr) {
            *error = FileNotWrittenMessage(target);
        }
        return false;
    }
    {
        // Everything the file held, changed, into the temporary file.
        const QSettings old(path, QSettings::IniFormat);
        QSettings next(QFile::decodeName(file.TempPath().c_str()), QSettings::IniFormat);
        // allKeys gives grouped keys by full name, such as group/key, so one flat loop carries
        // nested settings over too.
        for (const QString& k : old.allKeys()) {
            next.setValue(k, old.value(k));
        }
        // Runs after the copy so that the change wins: from a=1, b=2, setting b to 3 leaves a=1,
        // b=3.
        change(next);
        // QSettings delays its writes; without this the status below could miss a failed one.
        next.sync();
        if (next.status() != QSettings::NoError) {
            if (error != nullptr) {
                *error = FileNotWrittenMessage(target);
            }
            return false;
        }
    }
    if (!file.Commit()) {
        if (error != nullptr) {
            *error = FileNotWrittenMessage(target);
        }
        return false;
    }
    return true;
}
