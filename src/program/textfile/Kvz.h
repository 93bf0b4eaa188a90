#pragma once

#include "program/textfile/LineFormat.h"
#include "program/textfile/TextLoad.h"
#include "program/textfile/TextSave.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// The compressed document format KVZ: one zlib stream of the document text
// and nothing else.

// The uncompressed content for the editor text: FF FE and the text in
// UTF-16LE when streamUtf16, otherwise the text in Windows-1250 ('?' for
// characters outside it, no letter substituted). Lines are joined with the
// separator of lineFormat; the 8-bit form has CR LF for U+2028.
void writeKvzContent(QByteArrayView editorUtf8, bool streamUtf16, LineFormat lineFormat, const FileBytesSink &sink);
QByteArray kvzContent(QByteArrayView editorUtf8, bool streamUtf16, LineFormat lineFormat);

// The KVZ file of the editor text: its content, made piece by piece and fed
// to one deflate stream (default level, window bits 15, memory level 8,
// default strategy), whose output goes to fileSink. On failure returns false
// with zlib's error text.
// contentSeen, when given, is told of every piece of content before it is compressed.
bool kvzWrite(QByteArrayView editorUtf8, bool streamUtf16, LineFormat lineFormat, const FileBytesSink &fileSink,
              QString *error, const FileBytesSink &contentSeen = {});
// The same for content already made.
bool kvzCompress(QByteArrayView content, QByteArray *compressed, QString *error);

// Inflates the zlib stream at the start of a file. A stream cut short gives
// what it holds, without an error; bytes after the stream are ignored. A file
// that is not a zlib stream, or whose data are damaged, returns false with
// the text of zlib's error code (zlibErrorText).
bool kvzInflate(QByteArrayView file, QByteArray *content, QString *error);

// The program's words for a zlib error code ("Dane skompresowane są uszkodzone.").
QString zlibErrorText(int code);

// Decodes the content by its first two bytes: FF FE UTF-16LE, FE FF
// UTF-16BE, anything else Windows-1250. Splits lines as a loaded file's;
// streamUtf16 is true for the UTF-16 forms, withBom is false.
LoadedText decodeKvzContent(QByteArrayView content, const EditorTextSink &sink);
