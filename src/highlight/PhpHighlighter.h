#pragma once

#include "highlight/Highlighter.h"
#include "highlight/InternTable.h"

// hlPHP, PHP 8. Text outside <?php ... ?> blocks is HTML-ish text, drawn
// whole in one attribute (Html); inside, the tags <?php, <?= and ?> are
// PhpTag. Colours keywords (without regard to case, "match", "enum",
// "readonly" and "fn" among them), $variables, comments of three kinds
// (// and # end at the line's end or at "?>", /* */ runs over lines; "#[" is
// an attribute, no comment), strings over lines ('...', "...", `...`),
// heredoc and nowdoc, and variables inside "...", `...` and heredoc
// ($a, $a[1], $a->b, {$...}, ${...}).
//
// A text starts undecided (state 0): its first line that is not blank
// decides. One beginning with '<' (but not "<?" or "<<<") is HTML text, any
// other is PHP code. So a file beginning "<html>" starts as text and one
// beginning "<?php" as code, and the multi-highlighter, which hands hlPHP
// the text after its own "<?php" marker from state 0, gets code.
class PhpHighlighter : public Highlighter {
public:
    enum AttributeIndex {
        Comment,
        Html,
        Identifier,
        Number,
        PhpTag,
        ReservedWord,
        Space,
        String,
        Symbol,
        Variable,
    };

    // The kind of text a line ends in, in the low four bits of the end
    // state; heredoc and nowdoc keep the number of their closing label
    // above them.
    enum Kind {
        Undecided,
        InHtml,
        InCode,
        InBlockComment,
        InSingleQuoted,
        InDoubleQuoted,
        InBacktick,
        InHeredoc,
        InNowdoc,
    };
    static constexpr int kKindBits = 4;

    PhpHighlighter();

    int tokenizeLine(QStringView line, int startState, std::vector<Token> &tokens) const override;

private:
    mutable InternTable<QString> m_labels;
};
