/*
 * Builds a FileText: it strips the mark and settles an 8-bit file's code page by letter frequency.
 * utf8 then points at the source when that is valid UTF-8; otherwise it points at the decoded
 * copy.
 */
#include "findinfiles/FileText.h"

FileText readFileText(QByteArrayView bytes, const FileKind &kind)
{
    FileText text;
    text.kind = kind;
    if (kind.binary)
        return text;
    text.source = bytes.sliced(kind.markBytes);
    if (kind.codePage == FileCodePage::Windows1250 || kind.codePage == FileCodePage::Iso88592)
        text.kind.codePage = eightBitCodePage(text.source);
    if (kind.codePage == FileCodePage::Utf8 && isValidUtf8(text.source)) {
        text.utf8 = text.source;
        text.identity = true;
        return text;
    }
    text.decoded = decodeToUtf8(text.source, text.kind.codePage);
    text.utf8 = text.decoded;
    return text;
}

FileText readFileText(QByteArrayView bytes)
{
    return readFileText(bytes, detectFileKind(bytes));
}
