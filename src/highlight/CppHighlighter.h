#pragma once

#include "highlight/Highlighter.h"
#include "highlight/InternTable.h"

// hlCPP, C and C++ (C++20 and C11 keywords). Colours block comments and raw
// strings over any number of lines, line comments, strings and character
// literals continued with a backslash at the end of the line, preprocessor
// directives (a '#' first on a line, continued with a backslash; everything
// in them but comments is Preprocessor), and numbers: decimal, octal,
// hexadecimal and binary, floating, with digit separators and suffixes.
class CppHighlighter : public Highlighter {
public:
    enum AttributeIndex {
        Char,
        Comment,
        Float,
        Hexadecimal,
        Identifier,
        Number,
        Octal,
        Preprocessor,
        ReservedWord,
        Space,
        String,
        Symbol,
    };

    // The kind of text a line ends inside, in the low four bits of the end
    // state; a raw string keeps the number of its delimiter above them.
    enum StateKind {
        Normal,
        BlockComment,
        LineComment,   // a line comment ending in a backslash goes on
        StringLiteral, // ... as does a string
        CharLiteral,   // ... and a character literal
        RawString,
        Directive,
        DirectiveBlockComment,
        DirectiveString,
        DirectiveChar,
    };

    CppHighlighter();

    int tokenizeLine(QStringView line, int startState, std::vector<Token> &tokens) const override;

private:
    mutable InternTable<QString> m_rawDelimiters;
};
