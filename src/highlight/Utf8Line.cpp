/*
 * Decodes a line of UTF-8 into reused UTF-16 buffers and, for lines that are not pure ASCII,
 * records the byte where each unit starts; pure ASCII needs no table, since there unit and byte
 * offsets agree.
 */
#include "highlight/Utf8Line.h"

namespace {

bool isContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

// The length of the valid sequence at bytes[0] and its code point, or 0.
int sequence(const unsigned char *bytes, int available, char32_t &codePoint)
{
    // Lead bytes C0, C1 and F5 upward match no branch, so two-byte overlong forms and leads past
    // the range fail. The code point starts with the lead's payload bits: for E2 82 AC it goes
    // 0x2, 0x82, 0x20AC.
    const unsigned char lead = bytes[0];
    int length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF; // the range allowed for the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0F;
        if (lead == 0xE0)
            low = 0xA0; // no overlong forms
        if (lead == 0xED)
            high = 0x9F; // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07;
        if (lead == 0xF0)
            low = 0x90;
        if (lead == 0xF4)
            high = 0x8F; // nothing above U+10FFFF
    } else {
        return 0;
    }
    // A sequence cut off by the line's end fails here, before any later byte is read.
    if (available < length || bytes[1] < low || bytes[1] > high)
        return 0;
    for (int i = 1; i < length; ++i) {
        if (!isContinuation(bytes[i]))
            return 0;
        codePoint = codePoint << 6 | (bytes[i] & 0x3F);
    }
    return length;
}

} // namespace

void Utf8Line::decode(const char *bytes, int length)
{
    const auto *data = reinterpret_cast<const unsigned char *>(bytes);
    m_byteLength = length;
    if (m_units.size() < static_cast<size_t>(length))
        m_units.resize(static_cast<size_t>(length)); // never more units than bytes
    int i = 0;
    while (i < length && data[i] < 0x80) {
        m_units[static_cast<size_t>(i)] = data[i];
        ++i;
    }
    m_ascii = i == length;
    m_unitCount = i;
    if (m_ascii)
        return;

    // One entry per unit plus one for the end. Units never outnumber bytes: an invalid byte gives
    // one unit, a sequence of two or three bytes one, four bytes two.
    if (m_byteOfUnit.size() < static_cast<size_t>(length) + 1)
        m_byteOfUnit.resize(static_cast<size_t>(length) + 1);
    for (int k = 0; k < i; ++k)
        m_byteOfUnit[static_cast<size_t>(k)] = k;
    size_t unit = static_cast<size_t>(i);
    while (i < length) {
        char32_t codePoint = data[i];
        const int size = data[i] < 0x80 ? 1 : sequence(data + i, length - i, codePoint);
        m_byteOfUnit[unit] = i;
        // Only the lead byte is consumed, so the next byte is tried as a start of its own.
        if (size == 0) {
            m_units[unit++] = 0xFFFD;
            ++i;
        } else if (codePoint >= 0x10000) {
            // U+1F600 becomes D83D DE00: 0xF600 shifted right by ten is 0x3D, and its low ten bits
            // are 0x200.
            m_units[unit++] = static_cast<char16_t>(0xD800 + ((codePoint - 0x10000) >> 10));
            m_byteOfUnit[unit] = i;
            m_units[unit++] = static_cast<char16_t>(0xDC00 + ((codePoint - 0x10000) & 0x3FF));
            i += size;
        } else {
            m_units[unit++] = static_cast<char16_t>(codePoint);
            i += size;
        }
    }
    m_byteOfUnit[unit] = length;
    m_unitCount = static_cast<int>(unit);
}
