/*
 * Encodes the editor's UTF-8 buffer into file bytes along one of two paths. The first keeps UTF-8
 * and swaps each line break for the chosen separator after an optional prefix. The second writes
 * Windows-1250 and then runs a single-byte substitution over the result. Both paths count the
 * breaks first with countBreaks, so the output is sized once and filled by direct writes. The
 * substitution tables are built at compile time from two six-byte arrays paired by index.
 */
#include "document/TextSave.h"

#include "platform/codepage/Windows1250.h"

#include <array>
#include <cstring>
#include <utility>

namespace {

// A substitution of single bytes: every byte maps to itself but the six.
using ByteMap = std::array<unsigned char, 256>;

constexpr unsigned char kWindowsLetters[6] = {0xB9, 0xA5, 0x9C, 0x8C, 0x9F, 0x8F}; // ą Ą ś Ś ź Ź
constexpr unsigned char kIsoLetters[6] = {0xB1, 0xA1, 0xB6, 0xA6, 0xBC, 0xAC};

constexpr ByteMap makeByteMap(const unsigned char (&from)[6], const unsigned char (&to)[6])
{
    // Starts from the identity map; then only the six from bytes are redirected, each to the to
    // byte at the same index.
    ByteMap map{};
    for (int byte = 0; byte < 256; ++byte)
        map[byte] = static_cast<unsigned char>(byte);
    for (int k = 0; k < 6; ++k)
        map[from[k]] = to[k];
    return map;
}

constexpr ByteMap kWinToIso = makeByteMap(kWindowsLetters, kIsoLetters);
constexpr ByteMap kIsoToWin = makeByteMap(kIsoLetters, kWindowsLetters);

QByteArray substitute(QByteArray bytes, const ByteMap &map)
{
    // The non-const data() gives this function its own copy if the bytes are shared, so the
    // caller's array is left as it was.
    auto *p = reinterpret_cast<unsigned char *>(bytes.data());
    for (qsizetype i = 0, n = bytes.size(); i < n; ++i)
        p[i] = map[p[i]];
    return bytes;
}

// The line breaks of the editor text, to size the output before writing it.
struct BreakCount {
    qsizetype crLf = 0;
    // A lone CR is counted here only when no LF follows it; a CR LF pair always goes to crLf.
    qsizetype lone = 0; // a CR or an LF on its own
};

BreakCount countBreaks(QByteArrayView text)
{
    BreakCount count;
    const char *p = text.data();
    for (qsizetype i = 0, n = text.size(); i < n; ++i) {
        if (p[i] == '\r') {
            if (i + 1 < n && p[i + 1] == '\n') {
                ++count.crLf;
                ++i;
            } else {
                ++count.lone;
            }
        } else if (p[i] == '\n') {
            ++count.lone;
        }
    }
    return count;
}

// The size of the text with each break replaced by a separator of the given
// size, and every other byte kept.
qsizetype sizeWithSeparators(QByteArrayView text, const BreakCount &breaks, qsizetype separatorSize)
{
    // Example: "a\r\nb\nc" is 6 bytes with one CR LF and one lone LF. With a 1-byte separator this
    // gives 6 - 2 - 1 + 2 = 5, the size of "a\nb\nc".
    return text.size() - 2 * breaks.crLf - breaks.lone + (breaks.crLf + breaks.lone) * separatorSize;
}

// If text[i] starts a line break: its length (1 or 2), otherwise 0.
inline int breakLength(const char *text, qsizetype i, qsizetype n)
{
    if (text[i] == '\n')
        return 1;
    if (text[i] == '\r')
        return i + 1 < n && text[i + 1] == '\n' ? 2 : 1;
    return 0;
}

QByteArray utf8WithSeparator(QByteArrayView editorUtf8, QByteArrayView separator, QByteArrayView prefix)
{
    const BreakCount breaks = countBreaks(editorUtf8);
    QByteArray out(prefix.size() + sizeWithSeparators(editorUtf8, breaks, separator.size()), Qt::Uninitialized);
    char *o = out.data();
    std::memcpy(o, prefix.data(), prefix.size());
    o += prefix.size();
    const char *in = editorUtf8.data();
    const qsizetype n = editorUtf8.size();
    qsizetype lineStart = 0;
    // Bytes of multibyte UTF-8 characters are all 0x80 or above, so a byte scan never takes part
    // of a character for CR or LF.
    for (qsizetype i = 0; i < n;) {
        const int length = breakLength(in, i, n);
        if (length == 0) {
            ++i;
            continue;
        }
        std::memcpy(o, in + lineStart, i - lineStart);
        o += i - lineStart;
        std::memcpy(o, separator.data(), separator.size());
        o += separator.size();
        i += length;
        lineStart = i;
    }
    // This copies the text after the last break. Empty text leaves only the prefix.
    std::memcpy(o, in + lineStart, n - lineStart);
    return out;
}

inline bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

} // namespace

QByteArray winToIso(QByteArray bytes)
{
    return substitute(std::move(bytes), kWinToIso);
}

QByteArray isoToWin(QByteArray bytes)
{
    return substitute(std::move(bytes), kIsoToWin);
}

QByteArrayView utf8Separator(LineFormat lineFormat)
{
    switch (lineFormat) {
    case LineFormat::Lf:
        return "\n";
    case LineFormat::Cr:
        return "\r";
    case LineFormat::LineSeparator:
        return "\u2028";
    case LineFormat::CrLf:
        break;
    }
    // CrLf, and any value outside the enum's cases, give CR LF.
    return "\r\n";
}

QByteArray editorTextToWindows1250(QByteArrayView editorUtf8, QByteArrayView separator)
{
    const BreakCount breaks = countBreaks(editorUtf8);
    // Every character takes at most as many bytes as in UTF-8.
    QByteArray out(sizeWithSeparators(editorUtf8, breaks, separator.size()), Qt::Uninitialized);
    char *o = out.data();
    const auto *in = reinterpret_cast<const unsigned char *>(editorUtf8.data());
    const qsizetype n = editorUtf8.size();
    // Each UTF-8 sequence gives exactly one output byte and each break gives one separator, so o
    // never passes the precomputed size. The truncate at the end trims the surplus.
    for (qsizetype i = 0; i < n;) {
        const unsigned char b = in[i];
        if (b < 0x80) {
            const int length = breakLength(editorUtf8.data(), i, n);
            if (length == 0) {
                *o++ = char(b);
                ++i;
            } else {
                std::memcpy(o, separator.data(), separator.size());
                o += separator.size();
                i += length;
            }
            continue;
        }
        // The buffer holds UTF-8; anything not well formed is written as '?'
        // byte by byte.
        int length = 0;
        char32_t ch = 0;
        if (b >= 0xC2 && b <= 0xDF && i + 1 < n && isContinuation(in[i + 1])) {
            length = 2;
            // Example: C3 A9 gives ((0x03) << 6) | 0x29 = U+00E9, which Windows1250::fromUnicode
            // then maps to a byte or to -1.
            ch = (char32_t(b & 0x1F) << 6) | (in[i + 1] & 0x3F);
        } else if (b >= 0xE0 && b <= 0xEF && i + 2 < n && isContinuation(in[i + 1]) && isContinuation(in[i + 2])) {
            length = 3;
            ch = (char32_t(b & 0x0F) << 12) | (char32_t(in[i + 1] & 0x3F) << 6) | (in[i + 2] & 0x3F);
        } else if (b >= 0xF0 && b <= 0xF4 && i + 3 < n && isContinuation(in[i + 1]) && isContinuation(in[i + 2])
                   && isContinuation(in[i + 3])) {
            length = 4; // beyond U+FFFF: never in Windows-1250
        }
        const int byte = length == 2 || length == 3 ? Windows1250::fromUnicode(char16_t(ch)) : -1;
        *o++ = byte >= 0 ? char(byte) : '?';
        // An unrecognized lead byte, or a stray continuation byte, yields one '?' and moves on by
        // a single byte. The following bytes are then read afresh.
        i += length > 0 ? length : 1;
    }
    out.truncate(o - out.data());
    return out;
}

QByteArray encodeForSave(QByteArrayView editorUtf8, int saveMode, bool unixLineEnds, bool withBom,
                         LineFormat lineFormat)
{
    if (saveMode == SaveModeUtf8)
        return utf8WithSeparator(editorUtf8, utf8Separator(lineFormat), withBom ? "\xEF\xBB\xBF" : "");
    // Both 8-bit modes share this one encoding pass; they differ only in the substitution applied
    // afterwards.
    QByteArray bytes = editorTextToWindows1250(editorUtf8, unixLineEnds ? "\n" : "\r\n");
    return saveMode == SaveModeIso88592 ? winToIso(std::move(bytes)) : isoToWin(std::move(bytes));
}
