#pragma once

#include "html/ColorFunctions.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// The BODY editor's reading of a page's BODY tag and the tag it writes back.
namespace BodyTag {

// The rows of the editor, top to bottom, in the order the tag writes them.
enum Attribute { Background, BgColor, Text, Link, VLink, ALink, AttributeCount };
// "background", "bgcolor", ...
QString attributeName(Attribute attribute);

struct Row {
    bool on = false;
    QString value;
    ColorFunctions::Color colour = 0; // the swatch of a colour row
};

struct Fields {
    std::array<Row, AttributeCount> rows;
    QStringList other; // attributes no row handles, one a line, as written
};

// The rows and the other attributes from a BODY tag's attributes; a later
// duplicate wins. Nothing, with *error naming the attribute and its value as
// written, when a colour value is no colour code after NormalizeColorValue.
std::optional<Fields> read(const QStringList &params, QString *error);

// "<body", the rows that are on in their fixed order with their values in
// double quotes as typed, then every line of the other attributes (empty
// ones too) after one space each, and ">".
QString build(const Fields &fields);
// The lines of the other-attributes box: none for an empty box.
QStringList lines(const QString &boxText);

// Where the BODY editor works in a text (offsets in UTF-16 code units).
struct Place {
    qsizetype caret = 0; // after the first "<body", or where the caret was
    qsizetype begin = 0; // the tag selected while the dialog is open
    qsizetype end = 0;
    // The attributes of the first tag the scanner reads as BODY, if any.
    std::optional<QStringList> params;
    // The selection is exactly that tag: OK may replace it. Otherwise the
    // selection holds text the dialog has not read and OK inserts instead.
    bool selectionIsTheTag = false;
};
Place locate(const QString &text, qsizetype caret);

} // namespace BodyTag
