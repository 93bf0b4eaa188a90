#pragma once

#include "document/LineFormat.h"

#include <QByteArray>
#include <QByteArrayView>

// The editor's buffer (UTF-8, CR LF between lines) to the bytes of a file.
// A lone CR or LF in the buffer counts as a line break too, as it does for
// the editor control.

// The values of the program-wide setting "SaveMode".
enum SaveMode : int { SaveModeWindows1250 = 1, SaveModeIso88592 = 2, SaveModeUtf8 = 3 };

// The six letters whose bytes differ between Windows-1250 and ISO 8859-2
// (ą Ą ś Ś ź Ź), swapped byte for byte; no other byte changes.
QByteArray winToIso(QByteArray bytes);
QByteArray isoToWin(QByteArray bytes);

// The file bytes of the editor text under the save rules:
// - SaveModeUtf8: lines joined with the separator of lineFormat, EF BB BF
//   first when withBom; unixLineEnds plays no part.
// - SaveModeWindows1250 / SaveModeIso88592: Windows-1250 with CR LF, or LF
//   when unixLineEnds, then isoToWin / winToIso; never a mark; lineFormat
//   plays no part. Characters outside Windows-1250 become '?'.
// Any other saveMode (only a hand-edited settings file gives one) is taken
// as SaveModeWindows1250, the setting's default.
QByteArray encodeForSave(QByteArrayView editorUtf8, int saveMode, bool unixLineEnds, bool withBom,
                         LineFormat lineFormat);

// The editor text in Windows-1250 ('?' for characters outside it) with the
// given separator between lines; no substitution.
QByteArray editorTextToWindows1250(QByteArrayView editorUtf8, QByteArrayView separator);

// The bytes that stand between lines for a LineFormat, in UTF-8.
QByteArrayView utf8Separator(LineFormat lineFormat);
