#pragma once
// The recent-file list of the desktop program: the last files opened or
// saved, newest first, kept in the application's settings ("x3DKorvane")
// under "Recent File List" as File1, File2, ...
#include <QString>
#include <QStringList>

#include <string>

class CRecentFiles {
public:
    static constexpr int kMaxFiles = 4;

    // iniPath: a settings file of its own; empty: the application's
    // settings, or memory only while the application has no organisation
    // name (CKorvaneApp::SetApplicationNames gives it one).
    explicit CRecentFiles(QString iniPath = {});

    QStringList Files() const;
    // To the top of the list (a file already listed moves up). The settings
    // file is replaced whole (app/AppSettings.h); false, with a German
    // sentence in error and the file as it was, when it cannot be written.
    bool Add(const QString& path, std::string* error = nullptr);
    bool Remove(const QString& path, std::string* error = nullptr);

private:
    bool Store(const QStringList& files, std::string* error);
    QString m_iniPath;
    QStringList m_memory;
};
