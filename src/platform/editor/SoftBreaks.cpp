#include "platform/editor/SoftBreaks.h"

#include <algorithm>
#include <cstring>

namespace {

bool isContinuationByte(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

bool endsAPiece(char c)
{
    switch (c) {
    case ' ': case '\t': case ';': case ',': case '}': case '{': case '>': case ')':
        return true;
    default:
        return false;
    }
}

// Where a piece that may end at limit at the latest ends: after a space or a
// punctuation mark near the limit, else at the last whole character; never
// between a carriage return and its line feed, nor before lowest.
qsizetype cutBefore(QByteArrayView text, qsizetype lowest, qsizetype limit)
{
    for (qsizetype at = limit; at > std::max(lowest, limit - SoftBreaker::kLookBack); --at)
        if (endsAPiece(text[at - 1]))
            return at;
    qsizetype at = limit;
    while (at > lowest && (isContinuationByte(text[at]) || text[at - 1] == '\r'))
        --at;
    // A stretch that began inside a letter: the piece ends after it.
    while (at < text.size() && isContinuationByte(text[at]))
        ++at;
    return at;
}

} // namespace

bool SoftBreaker::split(QByteArrayView text, QByteArray *pieces, QList<qsizetype> *breaks)
{
    qsizetype lineBytes = m_lineBytes;
    qsizetype copied = 0; // of text, into *pieces
    bool cut = false;
    qsizetype at = 0;
    while (at < text.size()) {
        const void *found = std::memchr(text.data() + at, '\n', size_t(text.size() - at));
        const qsizetype lineEnd = found ? static_cast<const char *>(found) - text.data() : text.size();
        // The line runs from at - lineBytes (perhaps in an earlier stretch)
        // to its carriage return.
        const qsizetype contentEnd = found && lineEnd > at && text[lineEnd - 1] == '\r' ? lineEnd - 1 : lineEnd;
        while (lineBytes + (contentEnd - at) > kPieceBytes) {
            const qsizetype limit = at + (kPieceBytes - lineBytes);
            // A piece begun in an earlier stretch may end where this one starts.
            const qsizetype pieceEnd = cutBefore(text, lineBytes > 0 ? at : at + 1, limit);
            if (!cut) {
                pieces->clear();
                pieces->reserve(text.size() + text.size() / kPieceBytes * kBreak.size() + 64);
                cut = true;
            }
            pieces->append(text.sliced(copied, pieceEnd - copied));
            breaks->append(pieces->size());
            pieces->append(kBreak);
            copied = pieceEnd;
            at = pieceEnd;
            lineBytes = 0;
        }
        if (found) {
            at = lineEnd + 1;
            lineBytes = 0;
        } else {
            lineBytes += lineEnd - at;
            at = lineEnd;
        }
    }
    m_lineBytes = lineBytes;
    if (cut)
        pieces->append(text.sliced(copied));
    return cut;
}

QByteArray withoutSoftBreaks(QByteArrayView text, const QList<qsizetype> &breaks)
{
    QByteArray joined;
    joined.reserve(text.size() - breaks.size() * SoftBreaker::kBreak.size());
    qsizetype from = 0;
    for (const qsizetype at : breaks) {
        joined.append(text.sliced(from, at - from));
        from = at + SoftBreaker::kBreak.size();
    }
    joined.append(text.sliced(from));
    return joined;
}
