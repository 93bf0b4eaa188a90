#include "platform/codepage/Windows1250.h"

#include <array>

namespace Windows1250 {

namespace {

// Bytes 0x80-0xFF. The five bytes the code page leaves undefined (0x81, 0x83,
// 0x88, 0x90, 0x98) stand for the control characters of the same value.
constexpr char16_t kUpperHalf[128] = {
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021, // 80
    0x0088, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179, // 88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90
    0x0098, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A, // 98
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7, // A0
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B, // A8
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7, // B0
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C, // B8
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7, // C0
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E, // C8
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7, // D0
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF, // D8
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7, // E0
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F, // E8
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7, // F0
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9, // F8
};

constexpr std::array<char16_t, 256> makeDecodeTable()
{
    std::array<char16_t, 256> table{};
    for (int byte = 0; byte < 0x80; ++byte)
        table[byte] = char16_t(byte);
    for (int byte = 0x80; byte < 0x100; ++byte)
        table[byte] = kUpperHalf[byte - 0x80];
    return table;
}

// One entry per UTF-16 code unit: the byte for it, 0 when the code page has
// none. No character from U+0080 up maps to byte 0, so 0 can mean "none";
// characters below U+0080 are handled before the table is consulted.
constexpr std::array<unsigned char, 0x10000> makeEncodeTable()
{
    std::array<unsigned char, 0x10000> table{};
    for (int byte = 0x80; byte < 0x100; ++byte)
        table[kUpperHalf[byte - 0x80]] = static_cast<unsigned char>(byte);
    return table;
}

constexpr std::array<char16_t, 256> kDecodeTable = makeDecodeTable();
constexpr std::array<unsigned char, 0x10000> kEncodeTable = makeEncodeTable();

bool isHighSurrogate(char16_t ch) { return ch >= 0xD800 && ch <= 0xDBFF; }
bool isLowSurrogate(char16_t ch) { return ch >= 0xDC00 && ch <= 0xDFFF; }

} // namespace

char16_t toUnicode(unsigned char byte)
{
    return kDecodeTable[byte];
}

int fromUnicode(char16_t ch)
{
    if (ch < 0x80)
        return ch;
    const unsigned char byte = kEncodeTable[ch];
    return byte != 0 ? byte : -1;
}

QString decode(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(text.data());
    const auto *in = reinterpret_cast<const unsigned char *>(bytes.data());
    for (qsizetype i = 0, n = bytes.size(); i < n; ++i)
        out[i] = kDecodeTable[in[i]];
    return text;
}

QByteArray encode(QStringView text)
{
    QByteArray bytes(text.size(), Qt::Uninitialized);
    char *out = bytes.data();
    const char16_t *in = text.utf16();
    const qsizetype n = text.size();
    qsizetype written = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t ch = in[i];
        if (ch < 0x80) {
            out[written++] = char(ch);
            continue;
        }
        const unsigned char byte = kEncodeTable[ch];
        if (byte != 0) {
            out[written++] = char(byte);
            continue;
        }
        // A character beyond U+FFFF is two code units but one character:
        // it gets one '?'.
        if (isHighSurrogate(ch) && i + 1 < n && isLowSurrogate(in[i + 1]))
            ++i;
        out[written++] = '?';
    }
    bytes.truncate(written);
    return bytes;
}

} // namespace Windows1250
