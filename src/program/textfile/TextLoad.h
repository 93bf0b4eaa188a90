#pragma once

#include "program/textfile/LineFormat.h"

#include <QByteArrayView>

#include <functional>

// Bytes of a text file to the editor's buffer: UTF-8 with CR LF between lines.

// Which kinds of line break a text held, to tell its LineFormat. The breaks
// of the pieces of one text add up to the breaks of the whole.
struct LineBreaks {
    bool cr = false;
    bool lf = false;
    bool lineSeparator = false;

    LineFormat lineFormat() const
    {
        if (lineSeparator)
            return LineFormat::LineSeparator;
        if (cr && !lf)
            return LineFormat::Cr;
        if (lf && !cr)
            return LineFormat::Lf;
        return LineFormat::CrLf; // no break at all, or mixed
    }
    void add(const LineBreaks &more)
    {
        cr = cr || more.cr;
        lf = lf || more.lf;
        lineSeparator = lineSeparator || more.lineSeparator;
    }
};

struct LoadedText {
    LineFormat lineFormat = LineFormat::CrLf;
    LineBreaks breaks;        // what lineFormat was told from
    bool streamUtf16 = false; // the file was UTF-8 or UTF-16
    bool withBom = false;     // the file started with a byte-order mark
};

// Receives the editor text piece by piece, in order. A piece is about 1 MB
// and always ends on a character boundary, never inside a CR LF.
using EditorTextSink = std::function<void(const char *, qsizetype)>;

// The encodings a text file is read in, and the byte-order mark that told it.
enum class TextEncoding { Windows1250, Utf8, Utf16Le, Utf16Be };
struct DetectedEncoding {
    TextEncoding encoding = TextEncoding::Windows1250;
    int markBytes = 0; // the byte-order mark to skip
};
// A file's encoding from its first 16384 bytes: UTF-8 with or without mark,
// UTF-16 with mark in either byte order, otherwise Windows-1250.
DetectedEncoding detectEncoding(QByteArrayView fileStart);
// A compressed file's content: FF FE UTF-16LE, FE FF UTF-16BE, otherwise
// Windows-1250 (the two bytes of a mark are skipped).
DetectedEncoding detectKvzContentEncoding(QByteArrayView contentStart);

// Detects the file's encoding from its first 16384 bytes (UTF-8 with or
// without mark, UTF-16 with mark in either byte order, otherwise
// Windows-1250), decodes the whole file and hands the editor text to sink.
// Malformed UTF-8 further on in a file detected as UTF-8 is decoded byte by
// byte as Windows-1250, so no letter is lost. In UTF-16, a lone surrogate and
// an odd last byte each become U+FFFD.
LoadedText decodeForEditor(QByteArrayView fileBytes, const EditorTextSink &sink);

// The decoders behind it, for content whose encoding is already known (the
// compressed format). Each splits lines and sets lineFormat; the caller sets
// streamUtf16 and withBom.
LoadedText decodeWindows1250ForEditor(QByteArrayView bytes, const EditorTextSink &sink);
LoadedText decodeUtf8ForEditor(QByteArrayView bytes, const EditorTextSink &sink);
LoadedText decodeUtf16ForEditor(QByteArrayView bytes, bool bigEndian, const EditorTextSink &sink);

// How many bytes of editor text a file gives, a little over rather than
// under, so the editor can take the text without growing its buffer.
qsizetype editorTextSizeEstimate(QByteArrayView fileBytes);

// Step one of loading, exposed for its tests: whether the first byte above
// 0x7F within the first 16384 bytes starts a well-formed UTF-8 sequence.
bool looksLikeUtf8(QByteArrayView fileBytes);
