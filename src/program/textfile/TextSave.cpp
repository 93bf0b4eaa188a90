#include "program/textfile/TextSave.h"

#include "program/textfile/PieceWriter.h"

#include "platform/codepage/Windows1250.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>

namespace {

// A substitution of single bytes: every byte maps to itself but the six.
using ByteMap = std::array<unsigned char, 256>;

constexpr unsigned char kWindowsLetters[6] = {0xB9, 0xA5, 0x9C, 0x8C, 0x9F, 0x8F}; // ą Ą ś Ś ź Ź
constexpr unsigned char kIsoLetters[6] = {0xB1, 0xA1, 0xB6, 0xA6, 0xBC, 0xAC};

constexpr ByteMap makeByteMap(const unsigned char (&from)[6], const unsigned char (&to)[6])
{
    ByteMap map{};
    for (int byte = 0; byte < 256; ++byte)
        map[byte] = static_cast<unsigned char>(byte);
    for (int k = 0; k < 6; ++k)
        map[from[k]] = to[k];
    return map;
}

constexpr ByteMap kNoSubstitution = makeByteMap(kWindowsLetters, kWindowsLetters);
constexpr ByteMap kWinToIso = makeByteMap(kWindowsLetters, kIsoLetters);
constexpr ByteMap kIsoToWin = makeByteMap(kIsoLetters, kWindowsLetters);

const ByteMap &byteMap(Substitution substitution)
{
    switch (substitution) {
    case Substitution::WinToIso:
        return kWinToIso;
    case Substitution::IsoToWin:
        return kIsoToWin;
    case Substitution::None:
        break;
    }
    return kNoSubstitution;
}

QByteArray substitute(QByteArray bytes, const ByteMap &map)
{
    auto *p = reinterpret_cast<unsigned char *>(bytes.data());
    for (qsizetype i = 0, n = bytes.size(); i < n; ++i)
        p[i] = map[p[i]];
    return bytes;
}

constexpr qsizetype kPieceSize = qsizetype(1) << 20;
// Input bytes encoded between two looks at the output buffer. One input byte
// gives at most 4 output bytes (a lone CR written as CR LF in UTF-16), and a
// character or a CR LF may be finished past the block end.
constexpr qsizetype kBlock = qsizetype(1) << 16;
constexpr qsizetype kSlack = 4 * (kBlock + 8);

// Runs encodeBlock(i, blockEnd, out) over the text block by block; it
// encodes from i up to at least blockEnd, advances i and returns the new end
// of the output.
template <typename EncodeBlock>
void encodeInBlocks(QByteArrayView text, const FileBytesSink &sink, EncodeBlock encodeBlock)
{
    PieceWriter writer(sink, kPieceSize, kSlack);
    qsizetype i = 0;
    while (i < text.size()) {
        writer.flushIfFull();
        writer.cursor = encodeBlock(i, std::min(text.size(), i + kBlock), writer.cursor);
    }
    writer.flush();
}

// Eight bytes at once: none above 0x7F and none a CR or an LF, the common
// case that is copied as it is.
constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;

inline bool hasByte(std::uint64_t word, unsigned char byte)
{
    const std::uint64_t x = word ^ (kOnes * byte);
    return ((x - kOnes) & ~x & kHighBits) != 0;
}

inline bool hasLineBreak(std::uint64_t word) { return hasByte(word, '\r') || hasByte(word, '\n'); }

inline std::uint64_t load8(const unsigned char *at)
{
    std::uint64_t word;
    std::memcpy(&word, at, 8);
    return word;
}

// If in[i] starts a line break: its length (1 or 2), otherwise 0.
inline int breakLength(const unsigned char *in, qsizetype i, qsizetype n)
{
    if (in[i] == '\n')
        return 1;
    if (in[i] == '\r')
        return i + 1 < n && in[i + 1] == '\n' ? 2 : 1;
    return 0;
}

inline char *put(char *out, QByteArrayView bytes)
{
    std::memcpy(out, bytes.data(), bytes.size());
    return out + bytes.size();
}

inline bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The character of the UTF-8 sequence at in[i] and its length; anything not
// well formed is one byte long and gives U+FFFD.
inline int decodeUtf8(const unsigned char *in, qsizetype i, qsizetype n, char32_t *ch)
{
    const unsigned char b = in[i];
    if (b >= 0xC2 && b <= 0xDF && i + 1 < n && isContinuation(in[i + 1])) {
        *ch = (char32_t(b & 0x1F) << 6) | (in[i + 1] & 0x3F);
        return 2;
    }
    if (b >= 0xE0 && b <= 0xEF && i + 2 < n && isContinuation(in[i + 1]) && isContinuation(in[i + 2])) {
        *ch = (char32_t(b & 0x0F) << 12) | (char32_t(in[i + 1] & 0x3F) << 6) | (in[i + 2] & 0x3F);
        if (*ch >= 0x800 && (*ch < 0xD800 || *ch > 0xDFFF))
            return 3;
    } else if (b >= 0xF0 && b <= 0xF4 && i + 3 < n && isContinuation(in[i + 1]) && isContinuation(in[i + 2])
               && isContinuation(in[i + 3])) {
        *ch = (char32_t(b & 0x07) << 18) | (char32_t(in[i + 1] & 0x3F) << 12) | (char32_t(in[i + 2] & 0x3F) << 6)
              | (in[i + 3] & 0x3F);
        if (*ch >= 0x10000 && *ch <= 0x10FFFF)
            return 4;
    }
    *ch = 0xFFFD;
    return 1;
}

// The Windows-1250 byte of each character from U+0080 to U+07FF (the Polish
// letters among them), 0 for none: looked up here without a call.
const std::array<unsigned char, 0x800> &windows1250OfTwoByteCharacters()
{
    static const std::array<unsigned char, 0x800> table = [] {
        std::array<unsigned char, 0x800> t{};
        for (char16_t ch = 0x80; ch < 0x800; ++ch) {
            const int byte = Windows1250::fromUnicode(ch);
            t[ch] = byte >= 0 ? static_cast<unsigned char>(byte) : 0;
        }
        return t;
    }();
    return table;
}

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
    return "\r\n";
}

namespace {

// The block encoders below keep the input and their position in local
// variables: every byte written through a char pointer could otherwise change
// anything kept in memory, which would then be read again after each byte.
// Each encodes from position up to at least blockEnd, moves position on and
// returns the new end of the output.

char *utf8Block(const unsigned char *in, qsizetype n, qsizetype &position, qsizetype blockEnd, char *out,
                QByteArrayView separator)
{
    qsizetype i = position;
    while (i < blockEnd) {
        if (n - i >= 8) {
            const std::uint64_t word = load8(in + i);
            if (!hasLineBreak(word)) {
                std::memcpy(out, &word, 8);
                out += 8;
                i += 8;
                continue;
            }
        }
        const int length = breakLength(in, i, n);
        if (length == 0) {
            *out++ = char(in[i++]);
        } else {
            out = put(out, separator);
            i += length;
        }
    }
    position = i;
    return out;
}

char *windows1250Block(const unsigned char *in, qsizetype n, qsizetype &position, qsizetype blockEnd, char *out,
                       QByteArrayView separator, const unsigned char *substitution,
                       const unsigned char *twoByteTable)
{
    qsizetype i = position;
    while (i < blockEnd) {
        if (n - i >= 8) {
            const std::uint64_t word = load8(in + i);
            if ((word & kHighBits) == 0 && !hasLineBreak(word)) {
                std::memcpy(out, &word, 8); // ASCII: no substitution touches it
                out += 8;
                i += 8;
                continue;
            }
        }
        const unsigned char b = in[i];
        if (b < 0x80) {
            const int length = breakLength(in, i, n);
            if (length == 0) {
                *out++ = char(b);
                ++i;
            } else {
                out = put(out, separator);
                i += length;
            }
            continue;
        }
        int byte = -1;
        if (b >= 0xC2 && b <= 0xDF && n - i >= 2 && isContinuation(in[i + 1])) {
            // Two bytes, like every Polish letter: the common case first.
            const unsigned char found = twoByteTable[((b & 0x1F) << 6) | (in[i + 1] & 0x3F)];
            byte = found != 0 ? found : -1;
            i += 2;
        } else {
            char32_t ch;
            i += decodeUtf8(in, i, n, &ch);
            if (ch <= 0xFFFF)
                byte = Windows1250::fromUnicode(char16_t(ch));
        }
        *out++ = byte >= 0 ? char(substitution[byte]) : '?';
    }
    position = i;
    return out;
}

inline char *putUnit(char *out, char32_t unit)
{
    out[0] = char(unit & 0xFF);
    out[1] = char(unit >> 8);
    return out + 2;
}

char *utf16LeBlock(const unsigned char *in, qsizetype n, qsizetype &position, qsizetype blockEnd, char *out,
                   QByteArrayView separator)
{
    qsizetype i = position;
    while (i < blockEnd) {
        const unsigned char b = in[i];
        if (b < 0x80) {
            const int length = breakLength(in, i, n);
            if (length == 0) {
                out = putUnit(out, b);
                ++i;
            } else {
                out = put(out, separator);
                i += length;
            }
            continue;
        }
        char32_t ch;
        i += decodeUtf8(in, i, n, &ch);
        if (ch <= 0xFFFF) {
            out = putUnit(out, ch);
        } else {
            out = putUnit(out, 0xD800 + ((ch - 0x10000) >> 10));
            out = putUnit(out, 0xDC00 + ((ch - 0x10000) & 0x3FF));
        }
    }
    position = i;
    return out;
}

const unsigned char *bytesOf(QByteArrayView text)
{
    return reinterpret_cast<const unsigned char *>(text.data());
}

} // namespace

void writeUtf8(QByteArrayView editorUtf8, QByteArrayView separator, const FileBytesSink &sink)
{
    encodeInBlocks(editorUtf8, sink, [&](qsizetype &i, qsizetype blockEnd, char *out) {
        return utf8Block(bytesOf(editorUtf8), editorUtf8.size(), i, blockEnd, out, separator);
    });
}

void writeWindows1250(QByteArrayView editorUtf8, QByteArrayView separator, Substitution substitution,
                      const FileBytesSink &sink)
{
    const unsigned char *map = byteMap(substitution).data();
    const unsigned char *twoByteTable = windows1250OfTwoByteCharacters().data();
    encodeInBlocks(editorUtf8, sink, [&](qsizetype &i, qsizetype blockEnd, char *out) {
        return windows1250Block(bytesOf(editorUtf8), editorUtf8.size(), i, blockEnd, out, separator, map,
                                twoByteTable);
    });
}

void writeUtf16Le(QByteArrayView editorUtf8, QByteArrayView separator, const FileBytesSink &sink)
{
    encodeInBlocks(editorUtf8, sink, [&](qsizetype &i, qsizetype blockEnd, char *out) {
        return utf16LeBlock(bytesOf(editorUtf8), editorUtf8.size(), i, blockEnd, out, separator);
    });
}

void encodeForSave(QByteArrayView editorUtf8, SaveMode saveMode, bool unixLineEnds, bool withBom, LineFormat lineFormat,
                   const FileBytesSink &sink)
{
    if (saveMode == SaveModeUtf8) {
        if (withBom)
            sink("\xEF\xBB\xBF", 3);
        writeUtf8(editorUtf8, utf8Separator(lineFormat), sink);
        return;
    }
    const Substitution substitution = saveMode == SaveModeIso88592 ? Substitution::WinToIso : Substitution::IsoToWin;
    writeWindows1250(editorUtf8, unixLineEnds ? "\n" : "\r\n", substitution, sink);
}

QByteArray encodeForSave(QByteArrayView editorUtf8, SaveMode saveMode, bool unixLineEnds, bool withBom,
                         LineFormat lineFormat)
{
    QByteArray file;
    file.reserve(editorUtf8.size() + 3); // about the size, in every encoding
    encodeForSave(editorUtf8, saveMode, unixLineEnds, withBom, lineFormat,
                  [&file](const char *data, qsizetype size) { file.append(data, size); });
    return file;
}
