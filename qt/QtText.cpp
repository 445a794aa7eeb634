/*
 * Converts between Windows-1252 bytes and QString, going through UTF-8 both ways.
 */
#include "qt/QtText.h"

#include "base/Text1252.h"


QString QStringFrom1252(const std::string& text) {
    return QString::fromStdString(Cp1252ToUtf8(text));
}

std::string QStringTo1252(const QString& text) {
    return Utf8ToCp1252(text.toStdString());
}
