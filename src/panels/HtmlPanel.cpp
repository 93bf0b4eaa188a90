/*
 * Builds the HTML snippet dock. SnippetTreePanel does all the tree work, and this file only
 * supplies the names, the built-in HTML tree and three small drawn pictures for its items.
 */
#include "panels/HtmlPanel.h"

#include <QPainter>
#include <QPixmap>

namespace {

// The pictures of the tree: a tag with its closing tag, a tag alone, an attribute.
QIcon badge(const QString &text, const QColor &colour)
{
    // A transparent 16×16 canvas, so only the rounded badge shows; the text is centred in a band
    // matching the box.
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(colour.darker(140));
    painter.setBrush(colour.lighter(170));
    painter.drawRoundedRect(QRectF(0.5, 2.5, 15, 11), 2, 2);
    QFont font = painter.font();
    font.setPixelSize(9);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(colour.darker(180));
    painter.drawText(QRect(0, 2, 16, 12), Qt::AlignCenter, text);
    return QIcon(pixmap);
}

} // namespace

// The order of the pictures matters: an item's picture number indexes this list, and SnippetTrees
// gives 0 to tags with a closing part, 1 to lone tags and 2 to attributes.
HtmlPanel::HtmlPanel(ActiveDocument activeDocument, QWidget *parent)
    : SnippetTreePanel({.panelName = "pnlHTML",
                        .caption = QStringLiteral("HTML"),
                        .treeName = "pHTMLList",
                        .builtIn = SnippetTrees::builtInHtml(),
                        .icons = {badge(QStringLiteral("<>"), QColor(0, 90, 200)),
                                  badge(QStringLiteral("<"), QColor(0, 140, 60)),
                                  badge(QStringLiteral("="), QColor(170, 90, 0))}},
                       std::move(activeDocument), parent)
{
}
