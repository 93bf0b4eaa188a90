/*
 * Turns a snippet string into the text inserted around a selection, for the tree panels and for
 * the PHP list.
 */
#include "panels/SnippetText.h"

namespace SnippetText {

Parts split(const QString &snippet)
{
    const qsizetype bar = snippet.indexOf(u'|');
    if (bar < 0)
        return {snippet, QString()};
    // Example: "a|b|c" gives "a" and "b".
    const qsizetype second = snippet.indexOf(u'|', bar + 1);
    const qsizetype afterEnd = second < 0 ? snippet.size() : second;
    return {snippet.left(bar), snippet.mid(bar + 1, afterEnd - bar - 1)};
}

Markup treeInsertion(const QString &snippet, const QString &selection)
{
    const Parts parts = split(snippet);
    // The caret offset is the length of front: "<b>|</b>" around "x" gives "<b>x</b>" with offset
    // 4.
    const QString front = parts.before + selection;
    return Markup{front + parts.after, front.size()};
}

TwoSteps phpInsertion(const QString &snippet, const QString &selection)
{
    const Parts parts = split(snippet);
    return {parts.before, selection + parts.after};
}

} // namespace SnippetText
