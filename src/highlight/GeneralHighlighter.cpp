/*
 * Splits a line into alternating runs of blanks and words and marks each word as a Number or an
 * Identifier. Nothing crosses lines, so tokenizeLine ignores its start state and always returns 0.
 */
#include "highlight/GeneralHighlighter.h"

namespace {

// Every code unit up to 32, which covers space and the control characters, is a blank.
bool isBlank(char16_t ch)
{
    return ch <= 32;
}

bool isDigit(char16_t ch)
{
    return ch >= u'0' && ch <= u'9';
}

// Allows digits with at most one separator that has a digit on both sides. "3.14" and "1,5" pass;
// "1.2.3" fails at its second separator, ".5" and "5." fail with the separator at an edge, and an
// empty word fails the final length test.
bool isNumber(const char16_t *word, int length)
{
    int separators = 0;
    for (int i = 0; i < length; ++i) {
        if (isDigit(word[i]))
            continue;
        const bool inner = i > 0 && i + 1 < length && isDigit(word[i - 1]) && isDigit(word[i + 1]);
        if ((word[i] != u'.' && word[i] != u',') || !inner || ++separators > 1)
            return false;
    }
    return length > 0;
}

std::vector<Attribute> defaultAttributes()
{
    return {
        {QStringLiteral("Comment"), kNoColour, kNoColour, StyleItalic},
        {QStringLiteral("Identifier"), kNoColour, kNoColour, 0},
        {QStringLiteral("Number"), kNoColour, kNoColour, 0},
        {QStringLiteral("Preprocessor"), kNoColour, kNoColour, 0},
        {QStringLiteral("ReservedWord"), kNoColour, kNoColour, StyleBold},
        {QStringLiteral("Space"), kNoColour, kNoColour, 0},
        {QStringLiteral("String"), kNoColour, kNoColour, 0},
        {QStringLiteral("Symbol"), kNoColour, kNoColour, 0},
    };
}

} // namespace

GeneralHighlighter::GeneralHighlighter()
    : Highlighter({QStringLiteral("hlGen"), QStringLiteral("General"), QString()}, defaultAttributes(),
                  QStringLiteral("Zwykły tekst dzieli się tylko na wyrazy i odstępy.\r\n"
                                 "Wyraz to wszystko od \"!\" wzwyż: a+b=c, <p>, (nawias).\r\n"
                                 "Liczby: 2008 3.14 1,5\r\n"
                                 "\tTabulator i  dwie spacje to odstępy.\r\n"))
{
}

int GeneralHighlighter::tokenizeLine(QStringView line, int, std::vector<Token> &tokens) const
{
    // Works on raw UTF-16 units. Both units of a surrogate pair are above 32, so the pair stays
    // inside its word.
    const char16_t *text = line.utf16();
    const int length = static_cast<int>(line.size());
    int pos = 0;
    while (pos < length) {
        const int start = pos;
        if (isBlank(text[pos])) {
            while (pos < length && isBlank(text[pos]))
                ++pos;
            appendToken(tokens, start, pos, Space);
        } else {
            while (pos < length && !isBlank(text[pos]))
                ++pos;
            // The whole run is tested at once, so "2008," is an Identifier: its comma has no digit
            // after it.
            appendToken(tokens, start, pos, isNumber(text + start, pos - start) ? Number : Identifier);
        }
    }
    return 0;
}
