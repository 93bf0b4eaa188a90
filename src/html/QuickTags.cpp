/*
 * Builds the markup for the one-click HTML commands from the selection. Each function wraps or
 * prefixes the selected text and reports where the caret goes. The fixed tables give the fast-tag
 * patterns, their menu order and the entity texts.
 */
#include "html/QuickTags.h"

namespace QuickTags {

Markup emphasis(Emphasis kind, QStringView selection)
{
    const QString letter = kind == Emphasis::Bold ? QStringLiteral("b") : QStringLiteral("i");
    const QString closing = QStringLiteral("</%1>").arg(letter);
    const QString text = QStringLiteral("<%1>").arg(letter) + selection.toString() + closing;
    // With Bold and "x" the text is "<b>x</b>", 8 long minus the 4 of "</b>", so the caret lands
    // at 4, right after x.
    return Markup{text, text.size() - closing.size()};
}

QString lineBreak(bool xhtml, bool withNewLine)
{
    QString text = xhtml ? QStringLiteral("<br />") : QStringLiteral("<br>");
    if (withNewLine)
        text += QStringLiteral("\r\n");
    return text;
}

const QList<FastTag> &fastTags()
{
    static const QList<FastTag> tags = {
        {1, "tInsTagSPAN", QStringLiteral("<span class=\"\">|</span>")},
        {2, "tInsTagDIV", QStringLiteral("<div id=\"\">|</div>")},
        {3, "tInsTagSTRONG", QStringLiteral("<strong>|</strong>")},
        {4, "TBXItem37", QStringLiteral("<span style=\"\">|</span>")},
        {5, "TBXItem36", QStringLiteral("<div style=\"\">|</div>")},
        {6, "TBXItem38", QStringLiteral("<div class=\"\">|</div>")},
    };
    return tags;
}

const QList<int> &fastTagMenuOrder()
{
    // Read from the top: span class, span style, separator, div id, div class, div style,
    // separator, strong.
    static const QList<int> order = {1, 4, 0, 2, 6, 5, 0, 3};
    return order;
}

QStringList splitPattern(QStringView pattern)
{
    QStringList pieces;
    for (QStringView piece : pattern.split(u'|'))
        pieces << piece.toString();
    // The extra empty piece makes pieces[1] exist even for a pattern with no "|"; "<b>|</b>" gives
    // "<b>", "</b>" and an empty piece.
    pieces << QString();
    return pieces;
}

Markup fastTag(QStringView pattern, QStringView selection)
{
    const QStringList pieces = splitPattern(pattern);
    // Any piece after the second is dropped. "<strong>|</strong>" with "ab" gives
    // "<strong>ab</strong>" with the caret at 8, just before ab.
    return Markup{pieces[0] + selection.toString() + pieces[1], pieces[0].size()};
}

const QStringList &entities()
{
    static const QStringList texts = {
        QStringLiteral("&nbsp;"),   QStringLiteral("&frac12;"), QStringLiteral("&frac14;"),
        QStringLiteral("&frac34;"), QStringLiteral("&quot;"),   QStringLiteral("&amp;"),
        QStringLiteral("&lt;"),     QStringLiteral("&gt;"),     QStringLiteral("&cent;"),
        QStringLiteral("&copy;"),   QStringLiteral("&reg;"),    QStringLiteral("&trade;"),
        QStringLiteral("&sect;"),   QStringLiteral("&euro;"),   QStringLiteral("&laquo;"),
        QStringLiteral("&raquo;"),  QStringLiteral("&para;"),   QStringLiteral("&micro;"),
        QStringLiteral("&deg;"),    QStringLiteral("&plusmn;"), QStringLiteral("&not;"),
        QStringLiteral("&permil;"),
    };
    return texts;
}

const QString MetaIsoLine = QStringLiteral(
    "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=iso-8859-2\">");

Markup metaLine(QStringView selection)
{
    return caretAtEnd(MetaIsoLine + selection.toString());
}

} // namespace QuickTags
