#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>
#include <vector>

// A hex document's content as edits on the file it was last loaded from or
// saved to: which stretches of that file come next, and the bytes typed in
// between. The crash-recovery journal keeps this instead of the content, so
// a one-byte change to a big file costs a few bytes, not a copy of the file.
struct BufferPatch {
    QString basePath;      // empty: no file under the content
    qint64 baseSize = 0;   // the file as it was, to tell whether it changed since
    qint64 baseModified = 0; // ms since the epoch

    struct Span {
        bool fromBase = false; // from the file; otherwise from added
        qint64 start = 0;
        qint64 length = 0;
        bool operator==(const Span &) const = default;
    };
    std::vector<Span> spans; // in order, each at least one byte
    QByteArray added;

    bool operator==(const BufferPatch &) const = default;
};

// The patch as bytes: "key: value" lines, one "b START LENGTH" or
// "a START LENGTH" line per span, a blank line, then the added bytes.
QByteArray encodeBufferPatch(const BufferPatch &patch);
// Nothing, and *error saying why, for bytes that are no whole patch or whose
// spans reach past the added bytes.
std::optional<BufferPatch> decodeBufferPatch(QByteArrayView bytes, QString *error);
