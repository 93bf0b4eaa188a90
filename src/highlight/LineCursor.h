#pragma once

#include "highlight/Token.h"

#include <QChar>
#include <QStringView>

#include <vector>

// Character classes and a read position in one line, shared by the
// language tokenizers: they walk the line with a LineCursor and hand each
// finished run to add(). Reading past the end gives u'\0', so a scanner may
// look ahead without checking the length first.
namespace charclass {

inline bool isBlank(char16_t ch) { return ch <= 32; }
inline bool isDigit(char16_t ch) { return ch >= u'0' && ch <= u'9'; }
inline bool isHexDigit(char16_t ch)
{
    return isDigit(ch) || (ch >= u'a' && ch <= u'f') || (ch >= u'A' && ch <= u'F');
}
inline bool isAsciiLetter(char16_t ch) { return (ch >= u'a' && ch <= u'z') || (ch >= u'A' && ch <= u'Z'); }
// Letters of any script may stand in the identifiers of most languages;
// every unit from 0x80 counts, which also keeps surrogate pairs whole.
inline bool isWordChar(char16_t ch) { return isAsciiLetter(ch) || isDigit(ch) || ch == u'_' || ch >= 0x80; }
inline bool isWordStart(char16_t ch) { return isWordChar(ch) && !isDigit(ch); }
inline char16_t lower(char16_t ch) { return ch >= u'A' && ch <= u'Z' ? static_cast<char16_t>(ch + 32) : ch; }

} // namespace charclass

class LineCursor {
public:
    LineCursor(QStringView line, std::vector<Token> &tokens)
        : m_text(line.utf16())
        , m_length(static_cast<int>(line.size()))
        , m_tokens(tokens)
    {
    }

    int pos = 0;

    int length() const { return m_length; }
    bool atEnd() const { return pos >= m_length; }
    char16_t at(int index) const { return index >= 0 && index < m_length ? m_text[index] : u'\0'; }
    char16_t current() const { return at(pos); }
    char16_t next(int ahead = 1) const { return at(pos + ahead); }
    QStringView text(int start, int end) const { return QStringView(m_text + start, end - start); }

    // Whether the text at pos starts with `literal`; the NoCase form takes
    // a literal in small ASCII letters and compares ASCII letters only.
    bool lookingAt(QStringView literal) const
    {
        return pos + literal.size() <= m_length && text(pos, pos + static_cast<int>(literal.size())) == literal;
    }
    bool lookingAtNoCase(QStringView lowerLiteral) const
    {
        if (pos + lowerLiteral.size() > m_length)
            return false;
        for (qsizetype i = 0; i < lowerLiteral.size(); ++i) {
            if (charclass::lower(m_text[pos + i]) != lowerLiteral[i].unicode())
                return false;
        }
        return true;
    }

    template <typename Predicate>
    void skipWhile(Predicate predicate)
    {
        while (pos < m_length && predicate(m_text[pos]))
            ++pos;
    }
    void skipBlanks() { skipWhile(charclass::isBlank); }
    void toEnd() { pos = m_length; }
    // One character: both halves of a surrogate pair.
    void stepChar()
    {
        if (pos >= m_length)
            return;
        ++pos;
        if (QChar::isHighSurrogate(m_text[pos - 1]) && pos < m_length && QChar::isLowSurrogate(m_text[pos]))
            ++pos;
    }

    // The units from start to pos in one attribute.
    void add(int start, int attribute) { appendToken(m_tokens, start, pos, attribute); }

private:
    const char16_t *m_text;
    int m_length;
    std::vector<Token> &m_tokens;
};
