/*
 * Loads icons by id from the compiled-in resources and keeps each result, null icons included, so
 * each path is tested once.
 */
#include "qt/QtIcons.h"

#include <QFile>

#include <map>

QIcon ViewIcon(UINT id) {
    static std::map<UINT, QIcon> loaded;
    const auto done = loaded.find(id);
    if (done != loaded.end()) {
        return done->second;
    }
    const QString path = QStringLiteral(":/resources/icons/icon_%1.xpm").arg(id);
    QIcon icon;
    if (QFile::exists(path)) {
        icon = QIcon(path);
    }
    loaded.emplace(id, icon);
    return icon;
}
