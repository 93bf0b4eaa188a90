#pragma once

#include "highlight/Highlighter.h"
#include "highlight/InternTable.h"

// hlJS, JavaScript (ES2022). Identifiers are drawn blue and keywords
// fuchsia. Colours block comments and template literals over any number of
// lines, the ${...} expressions inside templates as code (templates nest),
// strings continued with a backslash at the line's end, numbers (hex,
// octal, binary, separators, BigInt "n"), and regular-expression literals
// where an expression may begin: a '/' after an operator, '(' ',' '=' ':'
// '[' '!' '&' '|' '?' '{' '}' ';' or a keyword such as return or typeof
// starts a regex, after an identifier, number, literal, ')' or ']' it
// divides. A word right after a single '.' is a property name, never a
// keyword (promise.catch, x.default).
class JavaScriptHighlighter : public Highlighter {
public:
    enum AttributeIndex {
        Comment,
        Identifier,
        Number,
        RegularExpression,
        ReservedWord,
        Space,
        String,
        Symbol,
        Template,
    };

    // The end state: a kind in the low four bits, kAfterOperand when the
    // last token was an operand (so that a '/' on the next line divides),
    // and from kNestingShift up the number of the nesting of templates the
    // line ends in (see m_nestings).
    enum Kind {
        Code,
        BlockComment,
        TemplateText, // inside the text of a template literal
        SingleQuoted,
        DoubleQuoted,
    };
    static constexpr int kKindMask = 0xF;
    static constexpr int kAfterOperand = 0x10;
    static constexpr int kNestingShift = 5;

    JavaScriptHighlighter();

    int tokenizeLine(QStringView line, int startState, std::vector<Token> &tokens) const override;

private:
    // The open templates and braces, innermost last: '`' the text of a
    // template, '$' a ${...} expression in it, '{' a brace opened inside
    // that expression. Empty outside every template.
    mutable InternTable<QString> m_nestings;
};
