#pragma once
// The one place where the core's Windows-1252 bytes meet Qt's Unicode text.
#include <QString>

#include <string>

QString QStringFrom1252(const std::string& text);
// Characters Windows-1252 cannot hold become '?'.
std::string QStringTo1252(const QString& text);

