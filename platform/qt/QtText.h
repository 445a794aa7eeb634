#pragma once
// The one place where the core's Windows-1252 bytes meet Qt's Unicode text.
#include <QString>

#include <string>

QString QStringFrom1252(const std::string& text);
// Characters Windows-1252 cannot hold become '?'.
std::string QStringTo1252(const QString& text);

// Numbers in C notation for the whole process. QApplication takes the
// desktop's locale for the C library as well (LC_ALL ""), so on a German
// desktop strtod would stop at a decimal point and printf would write
// commas: dialog input would be refused and the labels in the picture would
// differ from korvane-render's. Call it right after the QApplication exists;
// Qt's own number formatting (QLocale) is not affected.
void UseCNumericLocale();
