#pragma once

#include "document/LineFormat.h"
#include "document/TextLoad.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// The compressed document format KVZ: one zlib stream of the document text
// and nothing else.

// The uncompressed content for the editor text: FF FE and the text in
// UTF-16LE when streamUtf16, otherwise the text in Windows-1250 ('?' for
// characters outside it). Lines are joined with the separator of lineFormat;
// the 8-bit form has CR LF for U+2028.
QByteArray kvzContent(QByteArrayView editorUtf8, bool streamUtf16, LineFormat lineFormat);

// Compresses the content into one zlib stream (default level, window bits 15,
// memory level 8, default strategy). On failure returns false with zlib's
// error text.
bool kvzCompress(QByteArrayView content, QByteArray *compressed, QString *error);

// Inflates the zlib stream at the start of a file. A stream cut short gives
// what it holds, without an error; bytes after the stream are ignored. A file
// that is not a zlib stream, or whose data are damaged, returns false with
// zlib's error text for the code it gave, e.g. "data error".
bool kvzInflate(QByteArrayView file, QByteArray *content, QString *error);

// Decodes the content by its first two bytes: FF FE UTF-16LE, FE FF
// UTF-16BE, anything else Windows-1250. Splits lines as a loaded file's;
// streamUtf16 is true for the UTF-16 forms, withBom is false.
LoadedText decodeKvzContent(QByteArrayView content, const EditorTextSink &sink);
