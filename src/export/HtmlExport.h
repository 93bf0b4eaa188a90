#pragma once

#include "export/ExportJob.h"

#include <QByteArray>
#include <QStringList>

class TokenSource;

// An XHTML 1.0 Strict document in UTF-8: the title, a style sheet with one
// class per attribute of the source, and the text as preformatted code with
// each token in a span of its attribute's class.
QByteArray exportHtml(const ExportJob &job, const QStringList &lines, const TokenSource &source);

// The CSS class names of the looks: the storage name made a valid name,
// with a number added where two attributes share one (a multi-highlighter
// has a "Comment" of each language).
QStringList htmlClassNames(const std::vector<ExportLook> &looks);

// Appends text escaped for XML character data and attribute values: & < > "
// as entities; characters XML does not allow (most control characters) as
// U+FFFD, since no entity can stand for them.
void appendXmlText(QByteArray &out, QStringView text);
