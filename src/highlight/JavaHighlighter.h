#pragma once

#include "highlight/Highlighter.h"

// hlJava, Java 17. Colours block comments and text blocks ("""...""") over
// any number of lines, documentation comments (/** ... */) apart from other
// comments, annotations (@Name, @a.b.Name; "@interface" is a keyword),
// string and character literals, and numbers: decimal, octal, hexadecimal
// and binary, floating, with underscores and suffixes. The contextual words
// var, yield, record, sealed, permits and non-sealed count as keywords.
class JavaHighlighter : public Highlighter {
public:
    enum AttributeIndex {
        Annotation,
        Char,
        Comment,
        Documentation,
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
        BlockComment,
        DocComment,
        TextBlock,
    };

    JavaHighlighter();

    int tokenizeLine(QStringView line, int startState, std::vector<Token> &tokens) const override;
};
