/*
 * Detects and converts the encodings of searched files. detectFileKind looks at the first block,
 * using detectEncoding's mark and then a NUL-pattern guess for unmarked UTF-16. eightBitCodePage
 * picks Windows-1250 or ISO 8859-2 by counting six letter bytes. decodeCharacter is the shared
 * core: decodeToUtf8, encodeFromUtf8 (as its UTF-8 reader) and SourceOffsets all step through text
 * with it. A byte that is not valid UTF-8 is read as its Windows-1250 character, so no input is
 * rejected.
 */
#include "findinfiles/FileCodePage.h"

#include "platform/codepage/Windows1250.h"
#include "program/textfile/TextLoad.h"

#include <QChar>

#include <algorithm>
#include <array>
#include <cstring>

namespace {

// ISO 8859-2 from 0xA0 to 0xBF; above that it agrees with Windows-1250, and
// from 0x80 to 0x9F it holds the control characters of the same value.
constexpr char16_t kIsoA0[32] = {
    0x00A0, 0x0104, 0x02D8, 0x0141, 0x00A4, 0x013D, 0x015A, 0x00A7,
    0x00A8, 0x0160, 0x015E, 0x0164, 0x0179, 0x00AD, 0x017D, 0x017B,
    0x00B0, 0x0105, 0x02DB, 0x0142, 0x00B4, 0x013E, 0x015B, 0x02C7,
    0x00B8, 0x0161, 0x015F, 0x0165, 0x017A, 0x02DD, 0x017E, 0x017C,
};

// Bytes 0x80 to 0x9F map to the same value; 0xA0 to 0xBF come from kIsoA0, and the rest from
// Windows1250.
char16_t isoToUnicode(unsigned char byte)
{
    if (byte < 0x80)
        return byte;
    if (byte < 0xA0)
        return byte;
    if (byte < 0xC0)
        return kIsoA0[byte - 0xA0];
    return Windows1250::toUnicode(byte);
}

// The reverse table is built once, on the first call, by running isoToUnicode over the bytes 0x80
// to 0xFF. A zero entry means "not in the code page", which works because no mapped byte is zero.
// Unmapped characters return -1.
int isoFromUnicode(char16_t ch)
{
    static const std::array<unsigned char, 0x10000> table = [] {
        std::array<unsigned char, 0x10000> t{};
        for (int byte = 0x80; byte < 0x100; ++byte)
            t[isoToUnicode(static_cast<unsigned char>(byte))] = static_cast<unsigned char>(byte);
        return t;
    }();
    if (ch < 0x80)
        return ch;
    return table[ch] != 0 ? table[ch] : -1;
}

// The six letters (ą Ą ś Ś ź Ź) in each code page.
constexpr unsigned char kWindowsLetters[6] = {0xB9, 0xA5, 0x9C, 0x8C, 0x9F, 0x8F};
// Its entries pair up index by index with kWindowsLetters. Both are used only for counting in
// eightBitCodePage.
constexpr unsigned char kIsoLetters[6] = {0xB1, 0xA1, 0xB6, 0xA6, 0xBC, 0xAC};

// A valid UTF-8 sequence at bytes[at]: its length, or 0.
int validUtf8At(const unsigned char *p, qsizetype left)
{
    // Returns 1 for ASCII. Otherwise it checks the lead byte, its length, and the range allowed
    // for the second byte.
    const unsigned char lead = p[0];
    if (lead < 0x80)
        return 1;
    int length = 0;
    unsigned char low = 0x80, high = 0xBF;
    // Leads C0, C1 and F5 up are rejected (overlong or out of range). E0 needs a second byte of at
    // least A0 and F0 one of at least 90 (no overlong forms). ED allows at most 9F (no surrogates)
    // and F4 at most 8F (nothing above U+10FFFF).
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0;
        else if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;
    } else {
        return 0;
    }
    // A sequence cut short by the end of the bytes also returns 0. Example: ED A0 80 fails here.
    if (left < length || p[1] < low || p[1] > high)
        return 0;
    // Bytes after the second only need the 10xxxxxx pattern.
    for (int k = 2; k < length; ++k)
        if ((p[k] & 0xC0) != 0x80)
            return 0;
    return length;
}

// The same encoding as textout::appendUtf8, with the bytes built in a local buffer.
void appendUtf8(QByteArray &out, char32_t ch)
{
    char buffer[4];
    int n = 0;
    if (ch < 0x80) {
        buffer[n++] = char(ch);
    } else if (ch < 0x800) {
        buffer[n++] = char(0xC0 | (ch >> 6));
        buffer[n++] = char(0x80 | (ch & 0x3F));
    } else if (ch < 0x10000) {
        buffer[n++] = char(0xE0 | (ch >> 12));
        buffer[n++] = char(0x80 | ((ch >> 6) & 0x3F));
        buffer[n++] = char(0x80 | (ch & 0x3F));
    } else {
        buffer[n++] = char(0xF0 | (ch >> 18));
        buffer[n++] = char(0x80 | ((ch >> 12) & 0x3F));
        buffer[n++] = char(0x80 | ((ch >> 6) & 0x3F));
        buffer[n++] = char(0x80 | (ch & 0x3F));
    }
    out.append(buffer, n);
}

// UTF-16 without a mark: plain text in it has a NUL in every other byte
// (its Latin letters), always on the same side, and none on the other.
std::optional<FileCodePage> unmarkedUtf16(QByteArrayView block)
{
    // Needs at least two pairs, and a trailing odd byte is ignored. Example: 41 00 42 00 has no
    // even zeros and two odd zeros out of two pairs, so it is UTF-16LE.
    const qsizetype pairs = block.size() / 2;
    if (pairs < 2)
        return std::nullopt;
    qsizetype evenZeros = 0, oddZeros = 0;
    for (qsizetype i = 0; i + 1 < block.size(); i += 2) {
        evenZeros += block[i] == 0;
        oddZeros += block[i + 1] == 0;
    }
    if (evenZeros == 0 && oddZeros * 2 >= pairs)
        return FileCodePage::Utf16Le;
    if (oddZeros == 0 && evenZeros * 2 >= pairs)
        return FileCodePage::Utf16Be;
    return std::nullopt;
}

} // namespace

// Only the first kFirstBlock bytes are examined. A UTF-16 mark decides at once. Without any NUL,
// detectEncoding's UTF-8 or Windows-1250 choice and its mark length stand. Text with NULs that is
// not unmarked UTF-16 becomes Windows-1250 with no mark bytes and the third field set.
FileKind detectFileKind(QByteArrayView bytes)
{
    const QByteArrayView block = bytes.first(std::min(bytes.size(), kFirstBlock));
    const DetectedEncoding detected = detectEncoding(block);
    switch (detected.encoding) {
    case TextEncoding::Utf16Le:
        return {FileCodePage::Utf16Le, detected.markBytes, false};
    case TextEncoding::Utf16Be:
        return {FileCodePage::Utf16Be, detected.markBytes, false};
    case TextEncoding::Utf8:
    case TextEncoding::Windows1250:
        break;
    }
    const bool hasNul = std::memchr(block.data(), 0, size_t(block.size())) != nullptr;
    if (!hasNul) {
        return {detected.encoding == TextEncoding::Utf8 ? FileCodePage::Utf8 : FileCodePage::Windows1250,
                detected.markBytes, false};
    }
    // The NUL-pattern guess is tried only when no mark was found.
    if (detected.markBytes == 0) {
        if (const auto utf16 = unmarkedUtf16(block))
            return {*utf16, 0, false};
    }
    return {FileCodePage::Windows1250, 0, true};
}

// Counts over all the bytes given. Ties, including no such letters at all, go to Windows-1250.
// Example: three ISO letter bytes against one Windows letter byte gives ISO 8859-2.
FileCodePage eightBitCodePage(QByteArrayView bytes)
{
    std::array<qsizetype, 256> counts{};
    for (const char c : bytes)
        ++counts[static_cast<unsigned char>(c)];
    qsizetype windows = 0, iso = 0;
    for (int k = 0; k < 6; ++k) {
        windows += counts[kWindowsLetters[k]];
        iso += counts[kIsoLetters[k]];
    }
    return iso > windows ? FileCodePage::Iso88592 : FileCodePage::Windows1250;
}

// Windows-1250, and any value not listed, fall through to the last return.
QString codePageName(FileCodePage codePage)
{
    switch (codePage) {
    case FileCodePage::Iso88592:
        return QStringLiteral("ISO 8859-2");
    case FileCodePage::Utf8:
        return QStringLiteral("UTF-8");
    case FileCodePage::Utf16Le:
        return QStringLiteral("UTF-16LE");
    case FileCodePage::Utf16Be:
        return QStringLiteral("UTF-16BE");
    case FileCodePage::Windows1250:
        break;
    }
    return QStringLiteral("Windows-1250");
}

// Needs at < bytes.size(), since p[0] is read. *length is always set to at least 1, so callers
// always advance. In UTF-16, a single byte left gives U+FFFD with length 1, and a lone surrogate
// gives U+FFFD with length 2.
char32_t decodeCharacter(QByteArrayView bytes, qsizetype at, FileCodePage codePage, int *length)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data()) + at;
    const qsizetype left = bytes.size() - at;
    switch (codePage) {
    case FileCodePage::Windows1250:
        *length = 1;
        return Windows1250::toUnicode(p[0]);
    case FileCodePage::Iso88592:
        *length = 1;
        return isoToUnicode(p[0]);
    case FileCodePage::Utf8: {
        const int n = validUtf8At(p, left);
        if (n == 0) {
            *length = 1;
            return Windows1250::toUnicode(p[0]);
        }
        *length = n;
        if (n == 1)
            return p[0];
        // Example: C3 A9 gives n = 2 and ch = 0xC3 & 0x1F = 3, then (3 << 6) | 0x29 = 0xE9.
        char32_t ch = p[0] & (n == 2 ? 0x1F : n == 3 ? 0x0F : 0x07);
        for (int k = 1; k < n; ++k)
            ch = (ch << 6) | (p[k] & 0x3F);
        return ch;
    }
    case FileCodePage::Utf16Le:
    case FileCodePage::Utf16Be: {
        const bool big = codePage == FileCodePage::Utf16Be;
        if (left < 2) {
            *length = 1;
            return 0xFFFD;
        }
        auto unitAt = [&](int k) {
            return big ? char16_t((p[k] << 8) | p[k + 1]) : char16_t((p[k + 1] << 8) | p[k]);
        };
        const char16_t unit = unitAt(0);
        *length = 2;
        // A pair is joined only when four bytes remain and the next unit is a low surrogate.
        if (QChar::isHighSurrogate(unit) && left >= 4 && QChar::isLowSurrogate(unitAt(2))) {
            *length = 4;
            return QChar::surrogateToUcs4(unit, unitAt(2));
        }
        return QChar::isSurrogate(unit) ? char32_t(0xFFFD) : char32_t(unit);
    }
    }
    *length = 1;
    // Reached only for a value outside the listed code pages.
    return 0xFFFD;
}

bool isValidUtf8(QByteArrayView text)
{
    const auto *p = reinterpret_cast<const unsigned char *>(text.data());
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        // Eight ASCII bytes at a time: most text is mostly ASCII.
        if (i + 8 <= n) {
            quint64 word;
            std::memcpy(&word, p + i, 8);
            if ((word & 0x8080808080808080ULL) == 0) {
                i += 8;
                continue;
            }
        }
        const int length = validUtf8At(p + i, n - i);
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

// The ASCII shortcut is skipped for UTF-16, where a byte below 0x80 is only half a unit. Room is
// reserved for one and a half times the input.
QByteArray decodeToUtf8(QByteArrayView text, FileCodePage codePage)
{
    QByteArray out;
    out.reserve(text.size() + text.size() / 2);
    for (qsizetype at = 0; at < text.size();) {
        const auto byte = static_cast<unsigned char>(text[at]);
        if (byte < 0x80 && codePage != FileCodePage::Utf16Le && codePage != FileCodePage::Utf16Be) {
            out.append(char(byte));
            ++at;
            continue;
        }
        int length = 1;
        appendUtf8(out, decodeCharacter(text, at, codePage, &length));
        at += length;
    }
    return out;
}

// The input is read with decodeCharacter, so bytes that are not valid UTF-8 become their
// Windows-1250 characters. For a UTF-8 target, the raw piece is copied unchanged. For an 8-bit
// target, the first character without a byte is stored in *unencodable and the whole result is
// dropped. No byte order mark is written.
std::optional<QByteArray> encodeFromUtf8(QByteArrayView utf8, FileCodePage codePage,
                                         QString *unencodable)
{
    QByteArray out;
    out.reserve(utf8.size() * (codePage == FileCodePage::Utf16Le || codePage == FileCodePage::Utf16Be ? 2 : 1));
    for (qsizetype at = 0; at < utf8.size();) {
        int length = 1;
        const char32_t ch = decodeCharacter(utf8, at, FileCodePage::Utf8, &length);
        const QByteArrayView piece = utf8.sliced(at, length);
        at += length;
        switch (codePage) {
        case FileCodePage::Utf8:
            out.append(piece);
            break;
        case FileCodePage::Utf16Le:
        case FileCodePage::Utf16Be: {
            char16_t units[2];
            int count = 1;
            // Example: U+1F600 becomes the units D83D DE00.
            if (ch >= 0x10000) {
                units[0] = QChar::highSurrogate(ch);
                units[1] = QChar::lowSurrogate(ch);
                count = 2;
            } else {
                units[0] = char16_t(ch);
            }
            for (int k = 0; k < count; ++k) {
                const char hi = char(units[k] >> 8), lo = char(units[k] & 0xFF);
                if (codePage == FileCodePage::Utf16Le)
                    out.append(lo).append(hi);
                else
                    out.append(hi).append(lo);
            }
            break;
        }
        case FileCodePage::Windows1250:
        case FileCodePage::Iso88592: {
            // Characters above U+FFFF exist in neither 8-bit code page.
            const int byte = ch > 0xFFFF ? -1
                             : codePage == FileCodePage::Windows1250 ? Windows1250::fromUnicode(char16_t(ch))
                                                                     : isoFromUnicode(char16_t(ch));
            if (byte < 0) {
                if (unencodable)
                    *unencodable = QString::fromUcs4(&ch, 1);
                return std::nullopt;
            }
            out.append(char(byte));
            break;
        }
        }
    }
    return out;
}

// Walks forward from where the last call stopped, adding the UTF-8 length of each decoded
// character. It never moves back, so a smaller offset than before returns the current source
// position. An offset inside a character returns the position after it, and the walk ends at the
// end of the text.
qsizetype SourceOffsets::sourceOf(qsizetype utf8Offset)
{
    if (m_identity)
        return utf8Offset;
    while (m_utf8 < utf8Offset && m_source < m_text.size()) {
        int length = 1;
        const char32_t ch = decodeCharacter(m_text, m_source, m_codePage, &length);
        m_source += length;
        m_utf8 += utf8Length(ch);
    }
    return m_source;
}
