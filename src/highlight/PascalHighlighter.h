#pragma once

#include "highlight/Highlighter.h"

// hlPas, Object Pascal (Delphi and Free Pascal). Colours the three kinds of
// comments ({ }, (* *) over lines, // to the line's end), compiler
// directives ({$...} and (*$...*)), strings ('...' with '' for a quote) and
// character codes (#13, #$0D), numbers (decimal, $ hexadecimal, % binary,
// & octal, reals with exponents; "1..10" is a range), and keywords without
// regard to case, the common directives (virtual, override, stdcall, ...)
// among them; &name is a name even when it spells a keyword.
class PascalHighlighter : public Highlighter {
public:
    enum AttributeIndex {
        Char,
        Comment,
        Directive,
        Float,
        Hexadecimal,
        Identifier,
        Number,
        ReservedWord,
        Space,
        String,
        Symbol,
    };

    // What a line ends inside; nothing else runs on to the next line.
    enum State {
        Normal,
        BraceComment,
        ParenComment,
        BraceDirective,
        ParenDirective,
    };

    PascalHighlighter();

    int tokenizeLine(QStringView line, int startState, std::vector<Token> &tokens) const override;
};
