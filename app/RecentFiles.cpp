/*
 * Every edit is a read, change and write of the whole list: Add and Remove take a copy from Files,
 * alter it and hand it to Store. Files and Store ask the same Persistent question, so both use
 * either the settings or m_memory. The limit of kMaxFiles is applied when storing, not when
 * editing.
 */
#include "app/RecentFiles.h"

#include "app/AppSettings.h"

#include <QCoreApplication>
#include <QSettings>

#include <memory>

namespace {
const char* const kGroup = "Recent File List";

std::unique_ptr<QSettings> Open(const QString& iniPath) {
    return iniPath.isEmpty() ? std::make_unique<QSettings>()
                             : std::make_unique<QSettings>(iniPath, QSettings::IniFormat);
}

// A program that has not named itself (a test that makes a window) keeps
// the list in memory instead of writing it into the user's settings.
bool Persistent(const QString& iniPath) {
    return !iniPath.isEmpty() || !QCoreApplication::organizationName().isEmpty();
}
} // namespace

CRecentFiles::CRecentFiles(QString iniPath) : m_iniPath(std::move(iniPath)) {}

QStringList CRecentFiles::Files() const {
    if (!Persistent(m_iniPath)) {
        return m_memory;
    }
    const auto settings = Open(m_iniPath);
    settings->beginGroup(QLatin1String(kGroup));
    QStringList files;
    for (int i = 1; i <= kMaxFiles; ++i) {
        const QString file = settings->value(QStringLiteral("File%1").arg(i)).toString();
        // Gaps and repeats close up: File1 = a, File2 empty, File3 = a, File4 = b gives a, b.
        if (!file.isEmpty() && !files.contains(file)) {
            files.append(file);
        }
    }
    return files;
}

bool CRecentFiles::Add(const QString& path, std::string* error) {
    if (path.isEmpty()) {
        return true;
    }
    QStringList files = Files();
    // Removed before prepending, so a, b, c, d plus c becomes c, a, b, d; a new e makes five and
    // Store drops d.
    files.removeAll(path);
    files.prepend(path);
    return Store(files, error);
}

bool CRecentFiles::Remove(const QString& path, std::string* error) {
    QStringList files = Files();
    files.removeAll(path);
    return Store(files, error);
}

bool CRecentFiles::Store(const QStringList& files, std::string* error) {
    if (!Persistent(m_iniPath)) {
        m_memory = files.mid(0, kMaxFiles);
        return true;
    }
    const QString path = m_iniPath.isEmpty() ? QSettings().fileName() : m_iniPath;
    return WriteSettingsFile(
        path,
        [&files](QSettings& settings) {
            settings.beginGroup(QLatin1String(kGroup));
            for (int i = 1; i <= kMaxFiles; ++i) {
                const QString key = QStringLiteral("File%1").arg(i);
                if (i <= files.size()) {
                    settings.setValue(key, files[i - 1]);
                } else {
                    // Without this, a list shrunk from four to three would leave the old File4 to
                    // return at the next read.
                    settings.remove(key);
                }
            }
            settings.endGroup();
        },
        error);
}
