// The program's own settings file: a value written keeps every other key
// (the recent-file list shares the file), and the file is replaced whole;
// the recent-file list is written through the same writer.
#include "app/AppSettings.h"
#include "app/RecentFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include <cstdlib>
#include <string>
#include <unistd.h>

TEST(AppSettings, WritingOneValueKeepsTheOthers) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    ASSERT_EQ(setenv("XDG_CONFIG_HOME", QFile::encodeName(home.path()).constData(), 1), 0);
    const QString path = AppSettingsPath();
    EXPECT_TRUE(path.startsWith(home.path() + QStringLiteral("/x3DKorvane/")));
    EXPECT_EQ(ReadAppSetting(QStringLiteral("ApplicationLook"), 218).toUInt(), 218u);
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QSettings other(path, QSettings::IniFormat);
        other.setValue(QStringLiteral("Recent File List/File1"), QStringLiteral("/daten/haus.kvgl"));
    }
    std::string error;
    ASSERT_TRUE(WriteAppSetting(QStringLiteral("ApplicationLook"), 216u, &error)) << error;
    EXPECT_EQ(ReadAppSetting(QStringLiteral("ApplicationLook")).toUInt(), 216u);
    EXPECT_EQ(ReadAppSetting(QStringLiteral("Recent File List/File1")).toString(),
              QStringLiteral("/daten/haus.kvgl"));
    ASSERT_TRUE(WriteAppSetting(QStringLiteral("ApplicationLook"), 205u, &error)) << error;
    EXPECT_EQ(ReadAppSetting(QStringLiteral("ApplicationLook")).toUInt(), 205u);
    // No temporary file is left beside it.
    EXPECT_EQ(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files | QDir::Hidden).size(), 1);

    // A folder that cannot be written: false, with a German sentence, the
    // old file kept (root writes anyway).
    QFile::setPermissions(QFileInfo(path).absolutePath(), QFile::ReadOwner | QFile::ExeOwner);
    if (::geteuid() != 0) {
        error.clear();
        EXPECT_FALSE(WriteAppSetting(QStringLiteral("ApplicationLook"), 217u, &error));
        EXPECT_NE(error.find("nicht"), std::string::npos) << error;
        EXPECT_EQ(ReadAppSetting(QStringLiteral("ApplicationLook")).toUInt(), 205u);
    }
    QFile::setPermissions(QFileInfo(path).absolutePath(),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    unsetenv("XDG_CONFIG_HOME");
}

// The recent-file list is written the same way: the other keys stay, no
// temporary file is left, and a file that cannot be written gives false
// with a German sentence naming it.
TEST(RecentFiles, ListIsWrittenWholeAndFailuresAreSaid) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString ini = home.filePath(QStringLiteral("recent.ini"));
    {
        QSettings other(ini, QSettings::IniFormat);
        other.setValue(QStringLiteral("ApplicationLook"), 216u);
    }
    CRecentFiles recent(ini);
    std::string error;
    ASSERT_TRUE(recent.Add(QStringLiteral("/daten/a.kvgl"), &error)) << error;
    ASSERT_TRUE(recent.Add(QStringLiteral("/daten/b.kvgl"), &error)) << error;
    ASSERT_TRUE(recent.Add(QStringLiteral("/daten/a.kvgl"), &error)) << error;
    EXPECT_EQ(recent.Files(),
              (QStringList{QStringLiteral("/daten/a.kvgl"), QStringLiteral("/daten/b.kvgl")}));
    ASSERT_TRUE(recent.Remove(QStringLiteral("/daten/a.kvgl"), &error)) << error;
    EXPECT_EQ(recent.Files(), QStringList{QStringLiteral("/daten/b.kvgl")});
    EXPECT_EQ(QSettings(ini, QSettings::IniFormat).value(QStringLiteral("ApplicationLook")).toUInt(), 216u);
    EXPECT_EQ(QDir(home.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);

    // A folder that is a file: nothing can be written there, also for root.
    QFile blocker(home.filePath(QStringLiteral("kein-ordner")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    CRecentFiles blocked(home.filePath(QStringLiteral("kein-ordner/recent.ini")));
    error.clear();
    EXPECT_FALSE(blocked.Add(QStringLiteral("/daten/a.kvgl"), &error));
    EXPECT_NE(error.find("nicht"), std::string::npos) << error;
    EXPECT_NE(error.find("recent.ini"), std::string::npos) << error;
}
