#pragma once

#include "program/textfile/LineFormat.h"
#include "program/textfile/SaveMode.h"

#include <QByteArray>
#include <QByteArrayView>

#include <functional>

// The editor's buffer (UTF-8, CR LF between lines) to the bytes of a file.
// A lone CR or LF in the buffer counts as a line break too, as it does for
// the editor control.

// The six letters whose bytes differ between Windows-1250 and ISO 8859-2
// (ą Ą ś Ś ź Ź), swapped byte for byte; no other byte changes.
QByteArray winToIso(QByteArray bytes);
QByteArray isoToWin(QByteArray bytes);

// Receives the file bytes piece by piece, in order, about 1 MB at a time, so
// that a big file is written without a whole-file copy beside the editor's.
using FileBytesSink = std::function<void(const char *, qsizetype)>;

// The file bytes of the editor text under the save rules:
// - SaveModeUtf8: lines joined with the separator of lineFormat, EF BB BF
//   first when withBom; unixLineEnds plays no part.
// - SaveModeWindows1250 / SaveModeIso88592: Windows-1250 with CR LF, or LF
//   when unixLineEnds, then isoToWin / winToIso; never a mark; lineFormat
//   plays no part. Characters outside Windows-1250 become '?'.
// Any other saveMode (only a hand-edited settings file gives one) is taken
// as SaveModeWindows1250, the setting's default.
void encodeForSave(QByteArrayView editorUtf8, SaveMode saveMode, bool unixLineEnds, bool withBom, LineFormat lineFormat,
                   const FileBytesSink &sink);
// The same, all in one array.
QByteArray encodeForSave(QByteArrayView editorUtf8, SaveMode saveMode, bool unixLineEnds, bool withBom,
                         LineFormat lineFormat);

// The encoders behind it, also used by the compressed format. Each joins the
// lines with the given separator (in the output's encoding).
enum class Substitution { None, WinToIso, IsoToWin };
void writeWindows1250(QByteArrayView editorUtf8, QByteArrayView separator, Substitution substitution,
                      const FileBytesSink &sink);
void writeUtf8(QByteArrayView editorUtf8, QByteArrayView separator, const FileBytesSink &sink);
void writeUtf16Le(QByteArrayView editorUtf8, QByteArrayView separator, const FileBytesSink &sink);

// The bytes that stand between lines for a LineFormat, in UTF-8.
QByteArrayView utf8Separator(LineFormat lineFormat);
