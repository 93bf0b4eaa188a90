#pragma once

#include "highlight/Highlighter.h"

// hlHTML, HTML documents. Colours tags (the '<', name and '>' alike),
// attribute names and values (quoted, over lines, or unquoted), entities
// (&amp; &#123; &#x1F;), comments over any number of lines, declarations
// (<!DOCTYPE ...>, and <?...?> instructions) and text. Embedded style
// sheets and scripts are left to the multi-highlighter: the content of
// <script> and <style> is plain text up to its closing tag, so that a '<'
// in it opens no tag. A <script/> closed at once has no content.
class HtmlHighlighter : public Highlighter {
public:
    enum AttributeIndex {
        AttributeName,
        AttributeValue,
        Comment,
        Doctype,
        Entity,
        Space,
        Symbol,
        Tag,
        Text,
    };

    // The end state: a kind in the low four bits and, above them, the
    // element whose opening tag or content the line ends in (kScript,
    // kStyle), whose content is text up to its own closing tag.
    enum Kind {
        InText,
        InComment,
        InDeclaration,
        InTag,         // between attributes
        BeforeValue,   // after an attribute's '='
        InDoubleValue, // inside "..."
        InSingleValue, // inside '...'
        InRawText,     // the content of <script> or <style>
    };
    static constexpr int kKindMask = 0xF;
    static constexpr int kScript = 0x10;
    static constexpr int kStyle = 0x20;

    HtmlHighlighter();

    int tokenizeLine(QStringView line, int startState, std::vector<Token> &tokens) const override;
};
