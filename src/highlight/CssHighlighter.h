#pragma once

#include "highlight/Highlighter.h"

// hlCSS, Cascading Style Sheets. Knows where it stands: in a selector
// (type, .class, #id and :pseudo parts apart), at a property's name, in its
// value (numbers with units, #hex colours, strings, url(...), !important),
// or in an at-rule's prelude (@media ..., @import ...;). Blocks nest: the
// block of @media, @supports, @container, @layer, @keyframes and their kin
// holds rules, every other block holds declarations. Comments run over any
// number of lines; a string ends at its line's end.
class CssHighlighter : public Highlighter {
public:
    enum AttributeIndex {
        AtRule,
        Colour,
        Comment,
        Important,
        Number,
        Property,
        Selector,
        SelectorClass,
        SelectorId,
        SelectorPseudo,
        Space,
        String,
        Symbol,
        Value,
    };

    // The end state: the context in the low three bits, kInComment when the
    // line ends inside a comment, the depth of open blocks above them and,
    // above the depth, one bit per open block telling that it holds
    // declarations (outermost in the lowest bit). Blocks deeper than
    // kMaxDepth are not counted.
    enum Context {
        InSelector,
        InPropertyName,
        InValue,
        InGroupPrelude, // @media ... up to its '{': a block of rules follows
        InRulePrelude,  // @font-face, @import ...: declarations or ';' follow
    };
    static constexpr int kContextMask = 0x7;
    static constexpr int kInComment = 0x8;
    static constexpr int kDepthShift = 4;
    static constexpr int kMaxDepth = 16;
    static constexpr int kBlocksShift = 9;

    CssHighlighter();

    int tokenizeLine(QStringView line, int startState, std::vector<Token> &tokens) const override;
};
