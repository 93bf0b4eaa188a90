#pragma once

#include "html/Markup.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

// The one-click HTML commands: bold and italic, line breaks, fast tags,
// character entities and the META line. Each maps the selection (and the
// XHTML setting) to the markup that replaces it.
namespace QuickTags {

enum class Emphasis { Bold, Italic };

// "<b>" + selection + "</b>" (or <i>); the caret just before the closing tag.
Markup emphasis(Emphasis kind, QStringView selection);

// "<br />" with XHTML on, "<br>" with it off; withNewLine adds a line break,
// so the caret ends at the start of the next line.
QString lineBreak(bool xhtml, bool withNewLine);

// The fast tags by their item number (1 to 6). "|" marks where the
// selection goes and the caret lands; it is never inserted.
struct FastTag {
    int tag;
    const char *name; // the toolbar item
    QString pattern;
};
const QList<FastTag> &fastTags();
// The order of the drop-down from the top; 0 is a separator.
const QList<int> &fastTagMenuOrder();
// The pattern cut at every "|" (empty pieces kept), with one empty piece
// appended, so that the opening and closing parts always exist.
QStringList splitPattern(QStringView pattern);
// Opening part, selection, closing part; the caret before the selection.
Markup fastTag(QStringView pattern, QStringView selection);

// The 22 character entities, in item order (item n is entities()[n - 1]).
const QStringList &entities();

// The META line declaring ISO 8859-2, without a line break.
extern const QString MetaIsoLine;
// The META line followed by the selection, the caret after both.
Markup metaLine(QStringView selection);

} // namespace QuickTags
