#pragma once

#include "highlight/Highlighter.h"

// hlTeX, TeX and LaTeX. Colours control sequences (\name, with '@' counted
// as a letter as in packages, and \symbol: \\ \$ \%), comments (% to the
// line's end), braces and brackets, the math shifts ($, $$, \( \) \[ \])
// and the text of formulas apart from ordinary text. Math runs on over
// lines until its shift closes it or a blank line ends the paragraph, as
// TeX itself gives up there.
class TexHighlighter : public Highlighter {
public:
    enum AttributeIndex {
        Brace,
        Bracket,
        Command,
        Comment,
        Math,
        MathShift,
        Space,
        Text,
    };

    enum State {
        InText,
        InInlineMath,  // after $ or \(
        InDisplayMath, // after $$ or \[
    };

    TexHighlighter();

    int tokenizeLine(QStringView line, int startState, std::vector<Token> &tokens) const override;
};
