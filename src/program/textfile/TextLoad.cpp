#include "program/textfile/TextLoad.h"

#include "program/textfile/PieceWriter.h"

#include "platform/codepage/Windows1250.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>

namespace {

// Only the start of a file decides its encoding.
constexpr qsizetype kInspectedBytes = 16384;

constexpr qsizetype kPieceSize = qsizetype(1) << 20;
// Input bytes decoded between two looks at the output buffer. One input byte
// never gives more than 3 output bytes, a few may be read past the block end
// to finish a character or a line break, and a character is written with one
// 4-byte copy, hence the slack.
constexpr qsizetype kBlock = qsizetype(1) << 16;
constexpr qsizetype kSlack = 3 * (kBlock + 8) + 4;

inline char *putCrLf(char *out)
{
    out[0] = '\r';
    out[1] = '\n';
    return out + 2;
}

// How a UTF-8 lead byte must go on: the number of continuation bytes and the
// range the first of them must lie in (narrower for a few leads, which rules
// out overlong forms, surrogates and code points above U+10FFFF).
struct LeadRule {
    int continuations = 0; // 0: not a lead byte
    unsigned char secondLow = 0x80;
    unsigned char secondHigh = 0xBF;
};

LeadRule leadRule(unsigned char lead)
{
    if (lead >= 0xC2 && lead <= 0xDF)
        return {1};
    if (lead == 0xE0)
        return {2, 0xA0, 0xBF};
    if (lead == 0xED)
        return {2, 0x80, 0x9F};
    if (lead >= 0xE1 && lead <= 0xEF)
        return {2};
    if (lead == 0xF0)
        return {3, 0x90, 0xBF};
    if (lead >= 0xF1 && lead <= 0xF3)
        return {3};
    if (lead == 0xF4)
        return {3, 0x80, 0x8F};
    return {};
}

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

inline std::uint64_t load8(const unsigned char *at)
{
    std::uint64_t word;
    std::memcpy(&word, at, 8);
    return word;
}

// Whether one of eight bytes is the given one.
inline bool hasByte(std::uint64_t word, unsigned char byte)
{
    constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
    constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
    const std::uint64_t x = word ^ (kOnes * byte);
    return ((x - kOnes) & ~x & kHighBits) != 0;
}

// The length of the well-formed UTF-8 sequence at in[0], 0 when there is none.
int utf8SequenceLength(const unsigned char *in, qsizetype available)
{
    const LeadRule rule = leadRule(in[0]);
    if (rule.continuations == 0 || available <= rule.continuations)
        return 0;
    if (in[1] < rule.secondLow || in[1] > rule.secondHigh)
        return 0;
    for (int k = 2; k <= rule.continuations; ++k) {
        if (!isContinuation(in[k]))
            return 0;
    }
    return rule.continuations + 1;
}

// Each byte's character in UTF-8, padded to four bytes so that it can be
// written with one fixed-size copy.
struct Utf8Char {
    char bytes[4];
    int length;
};

Utf8Char toUtf8(char32_t ch)
{
    Utf8Char c{};
    if (ch < 0x80) {
        c.bytes[0] = char(ch);
        c.length = 1;
    } else if (ch < 0x800) {
        c.bytes[0] = char(0xC0 | (ch >> 6));
        c.bytes[1] = char(0x80 | (ch & 0x3F));
        c.length = 2;
    } else {
        c.bytes[0] = char(0xE0 | (ch >> 12));
        c.bytes[1] = char(0x80 | ((ch >> 6) & 0x3F));
        c.bytes[2] = char(0x80 | (ch & 0x3F));
        c.length = 3;
    }
    return c;
}

// CR and LF have length 0: they are line breaks, handled apart.
const std::array<Utf8Char, 256> &windows1250Utf8()
{
    static const std::array<Utf8Char, 256> table = [] {
        std::array<Utf8Char, 256> t{};
        for (int byte = 0; byte < 256; ++byte)
            t[byte] = toUtf8(Windows1250::toUnicode(static_cast<unsigned char>(byte)));
        t['\r'].length = 0;
        t['\n'].length = 0;
        return t;
    }();
    return table;
}

// Whether eight bytes are all below 0x80 and none is CR or LF.
inline bool isPlainAscii8(const unsigned char *p)
{
    std::uint64_t w;
    std::memcpy(&w, p, 8);
    constexpr std::uint64_t ones = 0x0101010101010101ull;
    constexpr std::uint64_t highs = 0x8080808080808080ull;
    // A byte of w ^ (c * ones) is zero where w holds c.
    const auto hasByte = [](std::uint64_t x) { return (x - ones) & ~x & highs; };
    return (w & highs) == 0 && !hasByte(w ^ (ones * '\r')) && !hasByte(w ^ (ones * '\n'));
}

inline char *putWindows1250(char *out, const Utf8Char &c)
{
    std::memcpy(out, c.bytes, 4);
    return out + c.length;
}

bool startsWith(QByteArrayView bytes, std::initializer_list<unsigned char> prefix)
{
    if (bytes.size() < qsizetype(prefix.size()))
        return false;
    return std::equal(prefix.begin(), prefix.end(), reinterpret_cast<const unsigned char *>(bytes.data()));
}

} // namespace

LoadedText decodeWindows1250ForEditor(QByteArrayView bytes, const EditorTextSink &sink)
{
    const auto &table = windows1250Utf8();
    const auto *in = reinterpret_cast<const unsigned char *>(bytes.data());
    const qsizetype n = bytes.size();
    PieceWriter writer(sink, kPieceSize, kSlack);
    LineBreaks seen;
    qsizetype i = 0;
    while (i < n) {
        writer.flushIfFull();
        const qsizetype blockEnd = std::min(n, i + kBlock);
        char *out = writer.cursor;
        while (i < blockEnd) {
            // Eight plain ASCII bytes without a line break are copied as they are.
            if (i + 8 <= blockEnd && isPlainAscii8(in + i)) {
                std::memcpy(out, in + i, 8);
                out += 8;
                i += 8;
                continue;
            }
            const unsigned char b = in[i++];
            // One copy for every character, ASCII or not, without a branch
            // between the two that text with letters here and there would
            // mispredict.
            const Utf8Char &c = table[b];
            if (c.length != 0) {
                out = putWindows1250(out, c);
            } else if (b == '\r') {
                out = putCrLf(out);
                seen.cr = true;
                if (i < n && in[i] == '\n') {
                    seen.lf = true;
                    ++i;
                }
            } else {
                out = putCrLf(out);
                seen.lf = true;
            }
        }
        writer.cursor = out;
    }
    writer.flush();
    LoadedText result;
    result.lineFormat = seen.lineFormat();
    result.breaks = seen;
    return result;
}

namespace {

// The hot loops below keep the input and their position in local variables:
// every byte written through a char pointer could otherwise change anything
// kept in memory, which would then be read again after each byte.

// The CR or LF at in[i], with the LF of a CR LF.
inline char *takeLineBreak(const unsigned char *in, qsizetype n, qsizetype &i, char *out, LineBreaks &seen)
{
    if (in[i++] == '\n') {
        seen.lf = true;
    } else {
        seen.cr = true;
        if (i < n && in[i] == '\n') {
            seen.lf = true;
            ++i;
        }
    }
    return putCrLf(out);
}

inline bool isLineSeparator(const unsigned char *in, qsizetype n, qsizetype i)
{
    return n - i >= 3 && in[i] == 0xE2 && in[i + 1] == 0x80 && in[i + 2] == 0xA8;
}

// The U+2028 at in[i], with any CR, LF or CR LF right after it.
inline char *takeLineSeparator(const unsigned char *in, qsizetype n, qsizetype &i, char *out, LineBreaks &seen)
{
    seen.lineSeparator = true;
    i += 3;
    if (i < n && in[i] == '\r')
        ++i;
    if (i < n && in[i] == '\n')
        ++i;
    return putCrLf(out);
}

// A block that is well-formed UTF-8 as a whole, as nearly every block is,
// only needs its line breaks seen to: it is copied in runs.
char *copyWellFormedUtf8(const unsigned char *in, qsizetype n, qsizetype &position, qsizetype blockEnd, char *out,
                         LineBreaks &seen)
{
    qsizetype i = position;
    while (i < blockEnd) {
        if (blockEnd - i >= 8) {
            const std::uint64_t word = load8(in + i);
            if (!hasByte(word, '\r') && !hasByte(word, '\n') && !hasByte(word, 0xE2)) {
                std::memcpy(out, &word, 8);
                out += 8;
                i += 8;
                continue;
            }
        }
        const unsigned char b = in[i];
        if (b == '\r' || b == '\n')
            out = takeLineBreak(in, n, i, out, seen);
        else if (isLineSeparator(in, n, i))
            out = takeLineSeparator(in, n, i, out, seen);
        else
            *out++ = char(in[i++]);
    }
    position = i;
    return out;
}

// Any other block character by character: a byte that starts no well-formed
// sequence is taken as a Windows-1250 character, most likely a stray letter
// of that code page.
char *decodeUtf8CharByChar(const unsigned char *in, qsizetype n, qsizetype &position, qsizetype blockEnd, char *out,
                           LineBreaks &seen)
{
    const auto &table = windows1250Utf8();
    qsizetype i = position;
    while (i < blockEnd) {
        const unsigned char b = in[i];
        if (b == '\r' || b == '\n') {
            out = takeLineBreak(in, n, i, out, seen);
        } else if (b < 0x80) {
            *out++ = char(b);
            ++i;
        } else if (const int length = utf8SequenceLength(in + i, n - i); length == 0) {
            out = putWindows1250(out, table[b]);
            ++i;
        } else if (isLineSeparator(in, n, i)) {
            out = takeLineSeparator(in, n, i, out, seen);
        } else {
            std::memcpy(out, in + i, length);
            out += length;
            i += length;
        }
    }
    position = i;
    return out;
}

} // namespace

LoadedText decodeUtf8ForEditor(QByteArrayView bytes, const EditorTextSink &sink)
{
    const auto *in = reinterpret_cast<const unsigned char *>(bytes.data());
    const qsizetype n = bytes.size();
    PieceWriter writer(sink, kPieceSize, kSlack);
    LineBreaks seen;
    qsizetype i = 0;
    while (i < n) {
        writer.flushIfFull();
        // Blocks end between characters where they can.
        qsizetype blockEnd = std::min(n, i + kBlock);
        for (int k = 0; k < 3 && blockEnd < n && blockEnd > i + 1 && isContinuation(in[blockEnd]); ++k)
            --blockEnd;
        if (QByteArrayView(in + i, blockEnd - i).isValidUtf8())
            writer.cursor = copyWellFormedUtf8(in, n, i, blockEnd, writer.cursor, seen);
        else
            writer.cursor = decodeUtf8CharByChar(in, n, i, blockEnd, writer.cursor, seen);
    }
    writer.flush();
    LoadedText result;
    result.lineFormat = seen.lineFormat();
    result.breaks = seen;
    return result;
}

namespace {

inline char16_t unitAt(const unsigned char *at, bool bigEndian)
{
    return bigEndian ? char16_t((at[0] << 8) | at[1]) : char16_t(at[0] | (at[1] << 8));
}

inline bool isHighSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
inline bool isLowSurrogate(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

inline char *putReplacementCharacter(char *out)
{
    out[0] = char(0xEF);
    out[1] = char(0xBF);
    out[2] = char(0xBD);
    return out + 3;
}

} // namespace

LoadedText decodeUtf16ForEditor(QByteArrayView bytes, bool bigEndian, const EditorTextSink &sink)
{
    const auto *in = reinterpret_cast<const unsigned char *>(bytes.data());
    const qsizetype units = bytes.size() / 2;
    PieceWriter writer(sink, kPieceSize, kSlack);
    LineBreaks seen;
    qsizetype i = 0; // in code units
    while (i < units) {
        writer.flushIfFull();
        const qsizetype blockEnd = std::min(units, i + kBlock / 2);
        char *out = writer.cursor;
        while (i < blockEnd) {
            const char16_t u = unitAt(in + 2 * i++, bigEndian);
            if (u < 0x80) {
                if (u == '\r') {
                    out = putCrLf(out);
                    seen.cr = true;
                    if (i < units && unitAt(in + 2 * i, bigEndian) == '\n') {
                        seen.lf = true;
                        ++i;
                    }
                } else if (u == '\n') {
                    out = putCrLf(out);
                    seen.lf = true;
                } else {
                    *out++ = char(u);
                }
            } else if (u < 0x800) {
                out[0] = char(0xC0 | (u >> 6));
                out[1] = char(0x80 | (u & 0x3F));
                out += 2;
            } else if (u == 0x2028) {
                // U+2028, with any CR, LF or CR LF right after it.
                out = putCrLf(out);
                seen.lineSeparator = true;
                if (i < units && unitAt(in + 2 * i, bigEndian) == '\r')
                    ++i;
                if (i < units && unitAt(in + 2 * i, bigEndian) == '\n')
                    ++i;
            } else if (isHighSurrogate(u) && i < units && isLowSurrogate(unitAt(in + 2 * i, bigEndian))) {
                const char16_t low = unitAt(in + 2 * i++, bigEndian);
                const char32_t ch = 0x10000 + ((char32_t(u) - 0xD800) << 10) + (low - 0xDC00);
                out[0] = char(0xF0 | (ch >> 18));
                out[1] = char(0x80 | ((ch >> 12) & 0x3F));
                out[2] = char(0x80 | ((ch >> 6) & 0x3F));
                out[3] = char(0x80 | (ch & 0x3F));
                out += 4;
            } else if (isHighSurrogate(u) || isLowSurrogate(u)) {
                // UTF-8 cannot hold a lone surrogate.
                out = putReplacementCharacter(out);
            } else {
                out[0] = char(0xE0 | (u >> 12));
                out[1] = char(0x80 | ((u >> 6) & 0x3F));
                out[2] = char(0x80 | (u & 0x3F));
                out += 3;
            }
        }
        writer.cursor = out;
    }
    // An odd last byte is half a character: it is shown as one that was lost
    // rather than dropped without a trace.
    if (bytes.size() % 2 != 0)
        writer.cursor = putReplacementCharacter(writer.cursor);
    writer.flush();
    LoadedText result;
    result.lineFormat = seen.lineFormat();
    result.breaks = seen;
    return result;
}

bool looksLikeUtf8(QByteArrayView fileBytes)
{
    const auto *in = reinterpret_cast<const unsigned char *>(fileBytes.data());
    const qsizetype n = std::min(fileBytes.size(), kInspectedBytes);
    qsizetype i = 0;
    while (i < n && in[i] <= 0x7F)
        ++i;
    if (i == n)
        return false; // ASCII only
    const LeadRule rule = leadRule(in[i]);
    if (rule.continuations == 0)
        return false;
    // The run of continuation bytes must be exactly as long as the lead asks.
    int run = 0;
    for (qsizetype k = i + 1; k < n && run < 4 && isContinuation(in[k]); ++k)
        ++run;
    return run == rule.continuations && in[i + 1] >= rule.secondLow && in[i + 1] <= rule.secondHigh;
}

DetectedEncoding detectEncoding(QByteArrayView fileStart)
{
    if (startsWith(fileStart, {0xEF, 0xBB, 0xBF}))
        return {TextEncoding::Utf8, 3};
    if (looksLikeUtf8(fileStart))
        return {TextEncoding::Utf8, 0};
    if (startsWith(fileStart, {0xFF, 0xFE}))
        return {TextEncoding::Utf16Le, 2};
    if (startsWith(fileStart, {0xFE, 0xFF}))
        return {TextEncoding::Utf16Be, 2};
    return {};
}

DetectedEncoding detectKvzContentEncoding(QByteArrayView contentStart)
{
    if (startsWith(contentStart, {0xFF, 0xFE}))
        return {TextEncoding::Utf16Le, 2};
    if (startsWith(contentStart, {0xFE, 0xFF}))
        return {TextEncoding::Utf16Be, 2};
    return {};
}

LoadedText decodeForEditor(QByteArrayView fileBytes, const EditorTextSink &sink)
{
    const DetectedEncoding detected = detectEncoding(fileBytes);
    const QByteArrayView text = fileBytes.sliced(detected.markBytes);
    LoadedText result;
    switch (detected.encoding) {
    case TextEncoding::Utf8:
        result = decodeUtf8ForEditor(text, sink);
        break;
    case TextEncoding::Utf16Le:
    case TextEncoding::Utf16Be:
        result = decodeUtf16ForEditor(text, detected.encoding == TextEncoding::Utf16Be, sink);
        break;
    case TextEncoding::Windows1250:
        return decodeWindows1250ForEditor(text, sink);
    }
    result.withBom = detected.markBytes > 0;
    result.streamUtf16 = true;
    return result;
}

qsizetype editorTextSizeEstimate(QByteArrayView fileBytes)
{
    // Too little makes the editor grow its buffer, which copies the text and
    // for a moment holds it twice. Every line break (CR, LF or CR LF) becomes
    // CR LF. UTF-8 is counted byte for byte: only the rare stray 8-bit letter
    // in a UTF-8 file (taken as Windows-1250) needs more than that.
    const qsizetype size = fileBytes.size();
    const TextEncoding encoding = detectEncoding(fileBytes).encoding;
    if (encoding == TextEncoding::Utf16Le || encoding == TextEncoding::Utf16Be)
        return size * 2; // at most three bytes for a unit, four for a CR LF pair
    const bool utf8 = encoding == TextEncoding::Utf8;
    const auto &table = windows1250Utf8();
    qsizetype total = 0;
    bool afterCr = false;
    for (const char c : fileBytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b == '\n')
            total += afterCr ? 0 : 2;
        else if (b == '\r')
            total += 2;
        else
            total += utf8 ? 1 : table[b].length;
        afterCr = b == '\r';
    }
    return total;
}
