/*
 * Decides which characters are brackets and finds a bracket's partner by scanning raw bytes. No
 * state is kept between calls.
 */
#include "document/BracketMatch.h"

namespace BracketMatch {

bool isBracket(char c)
{
    switch (c) {
    // Angle brackets count here, but partnerOf gives them no partner, so findPartner returns
    // nothing for them.
    case '(': case ')': case '<': case '>': case '[': case ']': case '{': case '}':
        return true;
    default:
        return false;
    }
}

char partnerOf(char c)
{
    switch (c) {
    case '(': return ')';
    case ')': return '(';
    case '[': return ']';
    case ']': return '[';
    case '{': return '}';
    case '}': return '{';
    default: return 0;
    }
}

bool opens(char c)
{
    return c == '(' || c == '[' || c == '{';
}

std::optional<qsizetype> findPartner(QByteArrayView text, qsizetype position,
                                     const std::function<bool(qsizetype)> &passOver)
{
    if (position < 0 || position >= text.size())
        return std::nullopt;
    const char self = text[position];
    const char partner = partnerOf(self);
    if (!partner)
        return std::nullopt;
    const qsizetype step = opens(self) ? 1 : -1;
    const char *data = text.data();
    // depth counts the repeats of the starting bracket still open, and a partner met at depth 0 is
    // the match. For "(a(b)c)" from 0, the "(" at 2 makes depth 1, the ")" at 4 brings it back to
    // 0, and the ")" at 6 is returned.
    int depth = 0;
    for (qsizetype i = position + step; i >= 0 && i < text.size(); i += step) {
        const char c = data[i];
        if (c != self && c != partner)
            continue;
        // passOver is asked only about the two bracket characters, and it may be empty.
        if (passOver && passOver(i))
            continue;
        if (c == self) {
            ++depth;
        } else if (depth == 0) {
            return i;
        } else {
            --depth;
        }
    }
    return std::nullopt;
}

} // namespace BracketMatch
