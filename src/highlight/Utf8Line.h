#pragma once

#include <QStringView>

#include <vector>

// One line of the editor's UTF-8 buffer decoded to UTF-16 for the
// tokenizers, with the way back from a UTF-16 offset to a byte offset. A
// byte that starts no valid sequence becomes U+FFFD on its own, so every
// byte belongs to exactly one unit. The buffers are reused from line to line.
class Utf8Line {
public:
    void decode(const char *bytes, int length);

    QStringView text() const { return QStringView(m_units.data(), m_unitCount); }
    int byteLength() const { return m_byteLength; }
    // The byte where a unit starts, for units 0 to text().size() (the end).
    // Both units of a surrogate pair start at the pair's first byte, so a
    // token never gets half of a character's bytes.
    int byteOffset(int unit) const { return m_ascii ? unit : m_byteOfUnit[static_cast<size_t>(unit)]; }

private:
    std::vector<char16_t> m_units; // grows to the longest line, never shrinks
    int m_unitCount = 0;
    std::vector<int> m_byteOfUnit; // filled only for lines that are not ASCII
    int m_byteLength = 0;
    bool m_ascii = true;
};
