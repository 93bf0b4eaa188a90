#pragma once

#include "program/textfile/TextLoad.h"

#include <QByteArray>
#include <QByteArrayView>

// Decodes a text that arrives in pieces of any size, giving exactly the
// editor text the whole would give at once. Each piece is cut where the
// decoders can stop and start again — never inside a character, a CR LF pair
// or a line separator with its break — and the rest waits for the next piece.
class SliceDecoder {
public:
    using Encoding = TextEncoding;
    explicit SliceDecoder(Encoding encoding) : m_encoding(encoding) {}

    // Decodes what can be decoded of the bytes so far; with last, all of it.
    void feed(QByteArrayView bytes, bool last, const EditorTextSink &sink);

    Encoding encoding() const { return m_encoding; }
    // The line breaks of everything decoded so far.
    const LineBreaks &breaks() const { return m_breaks; }
    // Bytes waiting for the piece that completes them.
    qsizetype pending() const { return m_pending.size(); }

    // Where the text may be cut: the length of the longest front part that
    // decodes on its own as it does within the whole. Exposed for its tests.
    static qsizetype safeCut(QByteArrayView bytes, Encoding encoding);

private:
    void decode(QByteArrayView bytes, const EditorTextSink &sink);

    Encoding m_encoding;
    LineBreaks m_breaks;
    QByteArray m_pending;
};
