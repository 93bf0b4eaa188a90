#pragma once

#include "findinfiles/FileCodePage.h"

#include <QByteArray>
#include <QByteArrayView>

// A file's text as the search in files sees it: its kind, the bytes after the
// mark, and the same text as UTF-8 (line breaks as they stand), to be matched.
struct FileText {
    FileKind kind;
    QByteArrayView source; // the file's bytes after the mark
    QByteArray decoded;    // the UTF-8 text, unless source is valid UTF-8 already
    QByteArrayView utf8;   // source or decoded
    bool identity = false; // utf8 is source: offsets in both are the same

    SourceOffsets offsets() const { return SourceOffsets(source, kind.codePage, identity); }
};

// The kind told (an 8-bit file's code page too) and the text decoded; bytes
// must outlive the result. A binary file gives its kind and no text.
FileText readFileText(QByteArrayView bytes);
// The same when the kind is known already.
FileText readFileText(QByteArrayView bytes, const FileKind &kind);
