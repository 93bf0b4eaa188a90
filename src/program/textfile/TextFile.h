#pragma once

#include "program/textfile/LineFormat.h"
#include "program/textfile/SaveMode.h"
#include "program/textfile/TextLoad.h"

#include <QByteArrayView>
#include <QString>

#include <functional>
#include <optional>

// A text document's file: what its bytes said besides the text, and the
// reading and writing of whole files with the error texts the user sees.

// Kept beside the editor text for saving.
struct TextFileFormat {
    LineFormat lineFormat = LineFormat::CrLf;
    bool streamUtf16 = true; // the text came from a Unicode file (or is new)
    bool withBom = false;    // written with a byte-order mark in UTF-8
};

// How a save writes the text.
struct SaveOptions {
    SaveMode mode = SaveModeWindows1250;
    bool unixEnds = false; // LF instead of CR LF in the 8-bit code pages
    bool bom = false;
    LineFormat lineFormat = LineFormat::CrLf; // kept in UTF-8
};

// Where the text of a file goes: first the expected size of the whole text
// (a little over), then the text piece by piece (UTF-8, CR LF between lines).
struct TextReceiver {
    std::function<void(qsizetype expectedBytes)> begin;
    EditorTextSink append;
};

// "Nie można otworzyć pliku "C:\a.txt". reason": the program's file error; a
// reason in the words of the C library or of Qt becomes the program's own.
QString fileErrorText(const QString &what, const QString &path, const QString &reason);

// Reads a text file, detecting its encoding. Nothing, and *error, when it
// cannot be read: when it cannot even be opened the receiver has been given
// nothing; otherwise what it was given is no use.
std::optional<TextFileFormat> readTextFile(const QString &path, const TextReceiver &receiver,
                                           QString *error);
// Reads a compressed (KVZ) file. Damaged data give zlib's text as *error, and
// a content too big for the memory left insufficientMemoryText().
std::optional<TextFileFormat> readCompressedFile(const QString &path,
                                                 const TextReceiver &receiver, QString *error);

// Told how much of a write is done (0..100) as it goes; returning false stops
// it, which leaves the old file (or none) as if nothing had been written.
using WriteProgress = std::function<bool(int percent)>;

// Writes the editor text to the file, keeping its owner, group, mode and
// links (see writeFileSafely): a failure leaves the old content as it was, or
// says where its copy is, and gives *error with the system's reason (empty
// when progress stopped it).
bool writeTextFile(const QString &path, QByteArrayView editorUtf8, const SaveOptions &options,
                   QString *error, const WriteProgress &progress = {});
bool writeCompressedFile(const QString &path, QByteArrayView editorUtf8,
                         const TextFileFormat &format, QString *error,
                         const WriteProgress &progress = {});

// ".txt" for "dir/Name.TXT"; empty without an extension.
QString fileExtension(const QString &path);
