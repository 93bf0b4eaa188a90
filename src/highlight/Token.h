#pragma once

#include <vector>

// A run of a line in one attribute. Offsets count UTF-16 code units from the
// start of the line; the tokens of a line cover it exactly, in order, each at
// least one unit long.
struct Token {
    int start = 0;
    int length = 0;
    int attribute = 0; // index into the source's attributes

    int end() const { return start + length; }
    bool operator==(const Token &) const = default;
};

struct LineTokens {
    std::vector<Token> tokens;
    int endState = 0;

    bool operator==(const LineTokens &) const = default;
};

// Appends the units [start, end) in the given attribute, joining the run to
// the previous token when that one has the same attribute and ends at start.
// An empty run adds nothing.
inline void appendToken(std::vector<Token> &tokens, int start, int end, int attribute)
{
    if (end <= start)
        return;
    if (!tokens.empty()) {
        Token &last = tokens.back();
        if (last.attribute == attribute && last.end() == start) {
            last.length += end - start;
            return;
        }
    }
    tokens.push_back(Token{start, end - start, attribute});
}
