#pragma once

#include "highlight/Highlighter.h"

// hlGen, the plain-text highlighter and the fallback for unknown files. It
// has no comments, strings, keywords or preprocessor lines: every character
// from '!' (33) up counts as part of a word, so it splits text only at blanks
// and control characters (0 to 32). Characters outside Windows-1250 count as
// word characters too, as the '?' that code page would turn them into.
//
// A word is a Number when it is ASCII digits with at most one '.' or ','
// between digits ("2008", "3.14", "1,5"), otherwise an Identifier; blanks and
// control characters are Space. Comment, Preprocessor, ReservedWord, String
// and Symbol never occur in its tokens but keep their place in the scheme
// file. No text spans lines, so every line ends in state 0.
class GeneralHighlighter : public Highlighter {
public:
    enum AttributeIndex {
        Comment,
        Identifier,
        Number,
        Preprocessor,
        ReservedWord,
        Space,
        String,
        Symbol,
    };

    GeneralHighlighter();

    int tokenizeLine(QStringView line, int startState, std::vector<Token> &tokens) const override;
    bool linesStandAlone() const override { return true; }
};
