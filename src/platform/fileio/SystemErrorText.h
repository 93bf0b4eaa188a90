#pragma once

#include <QString>

// The program's own Polish text for an error number of the system ("Brak
// miejsca na dysku."); the C library's text for a number the program has no
// text of its own for.
QString systemErrorText(int errorNumber);

// The program's own text for an error that the C library (strerror) or Qt
// (QFile::errorString(), in English or in Qt's own translation) put in its
// words; any other text comes back as it is.
QString polishErrorText(const QString &systemText);
