/*
 * Converts between single-byte text and Morse code for A-Z and 0-9, using two tables indexed by
 * letter or figure. encode looks up each byte with codeOf. decode collects runs of dots and dashes
 * and maps each run back with characterOf, a linear search over both tables. Both keep CR LF pairs
 * and drop every other byte.
 */
#include "tools/Morse.h"

#include <array>

namespace Morse {

namespace {

// International Morse code (ITU-R M.1677).
constexpr std::array<const char *, 26> LetterCodes = {
    ".-",   "-...", "-.-.", "-..",  ".",   "..-.", "--.",  "....", "..",
    ".---", "-.-",  ".-..", "--",   "-.",  "---",  ".--.", "--.-", ".-.",
    "...",  "-",    "..-",  "...-", ".--", "-..-", "-.--", "--..",
};
// Indexed by the figure's value, so '0' is five dashes.
constexpr std::array<const char *, 10> FigureCodes = {
    "-----", ".----", "..---", "...--", "....-", ".....", "-....", "--...", "---..", "----.",
};

bool isLineBreakAt(QByteArrayView text, qsizetype i)
{
    // A lone CR or LF is no line break; i + 1 is bound-checked before it is read.
    return text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n';
}

char characterOf(QByteArrayView code)
{
    for (char ch = 'A'; ch <= 'Z'; ++ch)
        if (code == QByteArrayView(LetterCodes[ch - 'A']))
            return ch;
    for (char ch = '0'; ch <= '9'; ++ch)
        if (code == QByteArrayView(FigureCodes[ch - '0']))
            return ch;
    // 0 means no match; decode tests it as false and drops the run.
    return 0;
}

} // namespace

QByteArrayView codeOf(char ch)
{
    if (ch >= 'A' && ch <= 'Z')
        return LetterCodes[ch - 'A'];
    if (ch >= '0' && ch <= '9')
        return FigureCodes[ch - '0'];
    // The empty view marks a byte with no code; encode tests it with isEmpty.
    return {};
}

QByteArray encode(QByteArrayView text)
{
    QByteArray result;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (isLineBreakAt(text, i)) {
            result.append("\r\n");
            // The LF of the pair comes next and, having no code, adds nothing, so "Hi\r\n" gives
            // "..../ ../ \r\n".
            continue;
        }
        char ch = text[i];
        if (ch >= 'a' && ch <= 'z')
            ch = char(ch - 'a' + 'A');
        const QByteArrayView code = codeOf(ch);
        if (!code.isEmpty()) {
            result.append(code);
            result.append("/ ");
        }
    }
    return result;
}

QByteArray decode(QByteArrayView text)
{
    QByteArray result;
    QByteArray pending;
    // One step past the last byte, where the end of the text ends the last code.
    for (qsizetype i = 0; i <= text.size(); ++i) {
        // The value at the extra step never gets used, because every test on ch below first checks
        // i < text.size().
        const char ch = i < text.size() ? text[i] : char(0);
        if (i < text.size() && (ch == '.' || ch == '-')) {
            pending.append(ch);
            continue;
        }
        // A run is flushed before anything else at this byte, so ".- -..." gives "AB" and
        // "......", which has no character, is dropped.
        if (!pending.isEmpty()) {
            if (const char decoded = characterOf(pending))
                result.append(decoded);
            pending.clear();
        }
        // Appended after the flush, so a code that ends the line comes out before its line break.
        if (i < text.size() && isLineBreakAt(text, i))
            result.append("\r\n");
    }
    return result;
}

} // namespace Morse
