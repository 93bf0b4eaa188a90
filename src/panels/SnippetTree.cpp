/*
 * Compares snippet nodes and builds the two built-in snippet trees. Small helpers make each kind
 * of node, writing a "|" where the selection goes. The two builders append nodes in a fixed order,
 * and that is the order the panel shows. Every node made here starts collapsed and without a line
 * under it; nodes from property and values have picture -1.
 */
#include "panels/SnippetTree.h"

#include <QStringList>

#include <algorithm>

bool operator==(const SnippetNode &a, const SnippetNode &b)
{
    // A deep compare: std::equal with both ranges is false for child lists of different lengths,
    // and it calls this operator again for each pair of children.
    return a.text == b.text && a.icon == b.icon && a.expanded == b.expanded
           && a.divider == b.divider
           && std::equal(a.children.begin(), a.children.end(), b.children.begin(),
                         b.children.end());
}

namespace SnippetTrees {

namespace {

// The base for every helper: expanded and divider stay false, and icon -1 means no picture.
SnippetNode item(const QString &text, int icon = -1, SnippetForest children = {})
{
    SnippetNode node;
    node.text = text;
    node.icon = icon;
    node.children = std::move(children);
    return node;
}

// The HTML tree's pictures: 0 a tag with a closing tag, 1 a tag that stands
// alone, 2 an attribute.
constexpr int kPairIcon = 0;
constexpr int kSingleIcon = 1;
constexpr int kAttributeIcon = 2;

// The picture follows the text: "<b>|</b>" and "<a |></a>" contain "|" and get picture 0, while
// "<br>" gets 1.
SnippetNode tag(const QString &text, SnippetForest children = {})
{
    return item(text, text.contains(u'|') ? kPairIcon : kSingleIcon, std::move(children));
}

SnippetNode attribute(const QString &name)
{
    // "href" gives href="|", so the selection lands between the quotes.
    return item(name + QStringLiteral("=\"|\""), kAttributeIcon);
}

SnippetNode property(const QString &name, SnippetForest children = {})
{
    // "color" gives "color: |;" with no picture.
    return item(name + QStringLiteral(": |;"), -1, std::move(children));
}

SnippetForest properties(const QStringList &names)
{
    // One childless property per name, in the order given.
    SnippetForest nodes;
    for (const QString &name : names)
        nodes << property(name);
    return nodes;
}

SnippetForest values(const QString &name, const QStringList &values)
{
    SnippetForest nodes;
    // These have no "|": "position: absolute;" is all "before", so it goes in front of the
    // selection and the caret ends after the selection.
    for (const QString &value : values)
        nodes << item(name + QStringLiteral(": ") + value + u';');
    return nodes;
}

// A tag with a closing tag: "<name>|</name>".
QString pair(const QString &name)
{
    return u'<' + name + QStringLiteral(">|</") + name + u'>';
}

QString single(const QString &name)
{
    // "br" gives "<br>" with no "|", so the tag goes in front of the selection.
    return u'<' + name + u'>';
}

} // namespace

SnippetForest builtInHtml()
{
    // Items are appended in alphabetical order of tag name, and the pairs and singles calls are
    // interleaved to keep that order.
    SnippetForest tree;
    // "a" and "table" are written out by hand so the "|" sits inside the opening tag, where
    // attributes go; these two alone get attribute children.
    tree << tag(QStringLiteral("<a |></a>"), {attribute(QStringLiteral("href")),
                                              attribute(QStringLiteral("name"))});
    // Both lambdas append to tree by reference, so each call adds to the end in call order.
    auto pairs = [&tree](std::initializer_list<const char *> names) {
        for (const char *name : names)
            tree << tag(pair(QString::fromLatin1(name)));
    };
    auto singles = [&tree](std::initializer_list<const char *> names) {
        for (const char *name : names)
            tree << tag(single(QString::fromLatin1(name)));
    };
    pairs({"abbr", "acronym", "address", "applet"});
    singles({"area"});
    pairs({"b"});
    singles({"base", "basefont"});
    pairs({"bdo", "big", "blockquote", "body"});
    singles({"br"});
    pairs({"button", "caption", "center", "cite", "code"});
    singles({"col"});
    pairs({"colgroup", "dd", "del", "dfn", "dir", "div", "dl", "dt", "em", "fieldset", "font",
           "form"});
    singles({"frame"});
    pairs({"frameset", "h1", "h2", "h3", "h4", "h5", "h6", "head"});
    singles({"hr"});
    pairs({"html", "i", "iframe"});
    singles({"img", "input"});
    pairs({"ins"});
    singles({"isindex"});
    pairs({"kbd", "label", "legend", "li"});
    singles({"link"});
    pairs({"map", "menu"});
    singles({"meta"});
    pairs({"noframes", "noscript", "object", "ol", "optgroup", "option", "p"});
    singles({"param"});
    pairs({"pre", "q", "s", "samp", "script", "select", "small", "span", "strike", "strong",
           "style", "sub", "sup"});
    tree << tag(QStringLiteral("<table |></table>"),
                {attribute(QStringLiteral("border")), attribute(QStringLiteral("cellpadding")),
                 attribute(QStringLiteral("cellspacing"))});
    pairs({"tbody", "td", "textarea", "tfoot", "th", "thead", "title", "tr", "tt", "u", "ul",
           "var"});
    return tree;
}

SnippetForest builtInCss()
{
    // "border-top" gives a "border-top: |;" node whose children are its -color, -style and -width
    // properties.
    auto sides = [](const QString &side) {
        return property(side, properties({side + QStringLiteral("-color"),
                                          side + QStringLiteral("-style"),
                                          side + QStringLiteral("-width")}));
    };
    SnippetForest tree;
    // Childless properties, appended to tree in call order.
    auto plain = [&tree](std::initializer_list<const char *> names) {
        for (const char *name : names)
            tree << property(QString::fromLatin1(name));
    };
    plain({"azimuth"});
    // Shorthand properties get their longhand forms as children, so expanding one lists them.
    tree << property(QStringLiteral("background"),
                     properties({QStringLiteral("background-attachment"),
                                 QStringLiteral("background-color"),
                                 QStringLiteral("background-image"),
                                 QStringLiteral("background-repeat"),
                                 QStringLiteral("background-position")}));
    // The border node nests two levels: first the four side nodes, each with three children, then
    // the five general border properties appended after them.
    SnippetForest border{sides(QStringLiteral("border-top")), sides(QStringLiteral("border-right")),
                         sides(QStringLiteral("border-bottom")),
                         sides(QStringLiteral("border-left"))};
    border << properties({QStringLiteral("border-collapse"), QStringLiteral("border-color"),
                          QStringLiteral("border-spacing"), QStringLiteral("border-style"),
                          QStringLiteral("border-width")});
    tree << property(QStringLiteral("border"), border);
    // text-align, position and text-decoration list ready-made "name: value;" items as children
    // instead of longhand properties.
    tree << property(QStringLiteral("text-align"),
                     values(QStringLiteral("text-align"),
                            {QStringLiteral("left"), QStringLiteral("center"),
                             QStringLiteral("right")}));
    plain({"bottom", "caption-side", "clear", "clip", "color", "content", "counter-increment",
           "counter-reset"});
    tree << property(QStringLiteral("cue"),
                     properties({QStringLiteral("cue-after"), QStringLiteral("cue-before")}));
    plain({"cursor", "direction", "display", "elevation", "empty-cells", "float"});
    tree << property(QStringLiteral("font"),
                     properties({QStringLiteral("font-family"), QStringLiteral("font-size"),
                                 QStringLiteral("font-size-adjust"),
                                 QStringLiteral("font-stretch"), QStringLiteral("font-style"),
                                 QStringLiteral("font-variant"), QStringLiteral("font-weight")}));
    plain({"height", "left", "letter-spacing", "line-height"});
    tree << property(QStringLiteral("list-style"),
                     properties({QStringLiteral("list-style-image"),
                                 QStringLiteral("list-style-position"),
                                 QStringLiteral("list-style-type")}));
    tree << property(QStringLiteral("margin"),
                     properties({QStringLiteral("margin-top"), QStringLiteral("margin-bottom"),
                                 QStringLiteral("margin-left"), QStringLiteral("margin-right")}));
    plain({"marker-offset", "marks", "max-height", "max-width", "min-height", "min-width",
           "orphans"});
    tree << property(QStringLiteral("outline"),
                     properties({QStringLiteral("outline-color"), QStringLiteral("outline-style"),
                                 QStringLiteral("outline-width")}));
    plain({"overflow"});
    tree << property(QStringLiteral("padding"),
                     properties({QStringLiteral("padding-top"), QStringLiteral("padding-right"),
                                 QStringLiteral("padding-bottom"),
                                 QStringLiteral("padding-left")}));
    plain({"page", "page-break-after", "page-break-before", "page-break-inside", "pause",
           "pause-after", "pause-before", "pitch", "pitch-range", "play-during"});
    tree << property(QStringLiteral("position"),
                     values(QStringLiteral("position"),
                            {QStringLiteral("absolute"), QStringLiteral("relative"),
                             QStringLiteral("fixed")}));
    plain({"quotes", "richness", "right", "size", "speak", "speak-header", "speak-numeral",
           "speak-punctuation", "speech-rate", "stress", "table-layout", "text-align"});
    tree << property(QStringLiteral("text-decoration"),
                     values(QStringLiteral("text-decoration"),
                            {QStringLiteral("none"), QStringLiteral("overline"),
                             QStringLiteral("underline"), QStringLiteral("line-through"),
                             QStringLiteral("blink")}));
    plain({"text-indent", "text-shadow", "text-transform", "top", "unicode-bidi",
           "vertical-align", "visibility", "voice-family", "volume", "white-space", "widows",
           "word-spacing", "width", "z-index"});
    return tree;
}

} // namespace SnippetTrees
