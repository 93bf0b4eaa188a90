/*
 * Checks that SliceDecoder, fed a document in pieces, gives the same editor text and line format
 * as the whole-file decoders for Windows-1250, UTF-8 and UTF-16 in both byte orders. It also
 * checks that safeCut counts how many leading bytes can be decoded without splitting a CR LF, a
 * multi-byte or surrogate character, or a line separator from the break after it. wholeAtOnce is
 * the reference result. inPieces cuts the input into fixed-size slices and ends with an empty
 * final feed.
 */
#include "TestSupport.h"

#include "program/textfile/SliceDecoder.h"

#include <gtest/gtest.h>

namespace {

using Encoding = SliceDecoder::Encoding;

// Holds both the text and the line breaks, so the sliced and the whole decoding can be compared on
// each.
struct Decoded {
    QByteArray text;
    LineBreaks breaks;
};

Decoded wholeAtOnce(QByteArrayView bytes, Encoding encoding)
{
    CollectedText editor;
    LoadedText loaded;
    switch (encoding) {
    case Encoding::Windows1250:
        loaded = decodeWindows1250ForEditor(bytes, editor.sink());
        break;
    case Encoding::Utf8:
        loaded = decodeUtf8ForEditor(bytes, editor.sink());
        break;
    case Encoding::Utf16Le:
    // Both UTF-16 orders go to one decoder, and the big-endian flag picks the byte order.
    case Encoding::Utf16Be:
        loaded = decodeUtf16ForEditor(bytes, encoding == Encoding::Utf16Be, editor.sink());
        break;
    }
    return {editor.text, loaded.breaks};
}

Decoded inPieces(QByteArrayView bytes, Encoding encoding, qsizetype piece)
{
    CollectedText editor;
    SliceDecoder decoder(encoding);
    // The last piece may be shorter: 10 bytes in pieces of 3 are fed as 3, 3, 3 and 1, each not
    // marked final.
    for (qsizetype at = 0; at < bytes.size(); at += piece) {
        const QByteArrayView part = bytes.sliced(at, std::min(piece, bytes.size() - at));
        decoder.feed(part, false, editor.sink());
    }
    // The empty final feed decodes what the decoder still holds back, such as a lone CR, half a
    // character or an odd last byte. Without it the text would lose its tail.
    decoder.feed({}, true, editor.sink());
    return {editor.text, decoder.breaks()};
}

// Writes each UTF-16 unit as two bytes, the high byte first for big-endian: "€" (U+20AC) becomes
// 20 AC, or AC 20 little-endian. Units go one by one, so lone surrogates stay as they are.
QByteArray utf16(const QString &text, bool bigEndian)
{
    QByteArray bytes;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const char hi = char(u >> 8), lo = char(u & 0xFF);
        bytes.append(bigEndian ? hi : lo);
        bytes.append(bigEndian ? lo : hi);
    }
    return bytes;
}

// Every way of cutting a text into pieces gives the text and the line ends
// of decoding it whole: the places a cut must not fall are all here (CR LF,
// a line separator with the break after it, multi-byte and surrogate
// characters, malformed UTF-8, an odd last byte).
TEST(SliceDecoder, PiecesGiveTheWholeText)
{
    const QString tricky = QStringLiteral("Zażółć\r\ngęślą\rjaźń\n\u2028\r\n€ 😀\u2028x\r\r\n\n\u4E2D\u6587");
    const struct {
        const char *name;
        QByteArray bytes;
        Encoding encoding;
    } cases[] = {
        {"Windows-1250 prose", readTestData("sample-crlf.cp1250"), Encoding::Windows1250},
        {"Windows-1250, LF", readTestData("sample-lf.cp1250"), Encoding::Windows1250},
        {"every byte", readTestData("all-bytes.cp1250"), Encoding::Windows1250},
        {"CR and LF runs", "a\r\r\n\n\r\nb\r", Encoding::Windows1250},
        {"UTF-8 breaks and letters", tricky.toUtf8(), Encoding::Utf8},
        {"UTF-8 with stray 8-bit letters",
         QByteArray("ok \xE9 \xC5\x82 \xF0\x9F\x98 x\xE2\x80\xA8\r\n\x80\x80\x80\x80\xC3"), Encoding::Utf8},
        {"UTF-16LE", utf16(tricky, false), Encoding::Utf16Le},
        {"UTF-16BE with an odd last byte", utf16(tricky, true) + 'x', Encoding::Utf16Be},
        {"UTF-16 lone surrogates", utf16(QString(QChar(0xD800)) + QChar(0xDC00) + QChar(0xDC00)
                                             + QStringLiteral("\r\n") + QChar(0xD800), false),
         Encoding::Utf16Le},
    };
    for (const auto &c : cases) {
        const Decoded whole = wholeAtOnce(c.bytes, c.encoding);
        // Small sizes put cuts inside every two-, three- and four-byte sequence and between CR and
        // LF. 64 and 1000 try larger slices, and for the short texts one slice holds everything.
        for (const qsizetype piece : {1, 2, 3, 5, 7, 64, 1000}) {
            SCOPED_TRACE(std::string(c.name) + ", pieces of " + std::to_string(piece));
            const Decoded sliced = inPieces(c.bytes, c.encoding, piece);
            EXPECT_EQ(sliced.text, whole.text);
            EXPECT_EQ(sliced.breaks.lineFormat(), whole.breaks.lineFormat());
        }
    }
}

TEST(SliceDecoder, CutsNeverSplitWhatBelongsTogether)
{
    const struct {
        const char *name;
        QByteArray bytes;
        Encoding encoding;
        qsizetype cut;
    } cases[] = {
        {"before the LF of CR LF", "ab\r\n", Encoding::Windows1250, 2},
        {"between two LFs", "ab\n\n", Encoding::Windows1250, 3},
        {"before a two-byte letter's tail", "ab\xC5\x82", Encoding::Utf8, 2},
        {"before the break after a line separator", "a\xE2\x80\xA8\r\n", Encoding::Utf8, 1},
        {"before the low half of a pair", QByteArray("a\0\x3D\xD8\x00\xDE", 6), Encoding::Utf16Le, 2},
        {"nothing whole yet", "\r", Encoding::Windows1250, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The expected count leaves held-back bytes for the next feed. In "ab\r\n" only "ab" is
        // safe, and a lone "\r" gives 0.
        EXPECT_EQ(SliceDecoder::safeCut(c.bytes, c.encoding), c.cut);
    }
}

} // namespace
