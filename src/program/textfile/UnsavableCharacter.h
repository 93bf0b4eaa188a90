#pragma once

#include "program/textfile/SaveMode.h"

#include <QByteArrayView>
#include <QString>

#include <optional>

// A character of the text that the save mode's code page cannot hold: saved
// anyway it would become '?'.
struct UnsavableCharacter {
    QString character; // the whole character (a pair of UTF-16 units above U+FFFF)
    int line = 0;      // from 1; CR LF, a lone CR and a lone LF each end a line
};

// The first such character of the editor text (UTF-8), or nothing when the
// save mode holds them all (UTF-8 holds everything). Windows-1250 and ISO
// 8859-2 are written from the same table (see encodeForSave), so both hold
// the same characters.
std::optional<UnsavableCharacter> firstUnsavableCharacter(QByteArrayView editorUtf8, SaveMode saveMode);

// The code page's name for the question before such a save ("Windows-1250").
QString saveModeName(SaveMode saveMode);
