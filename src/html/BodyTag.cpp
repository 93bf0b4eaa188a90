/*
 * Reads a BODY tag's attributes into the editor's rows, writes the tag back from them, and finds
 * the tag in a page. locate gives the selection and the attributes, read turns the attributes into
 * Fields, and build turns Fields into text.
 */
#include "html/BodyTag.h"

#include "html/HtmlParser.h"
#include "html/TagSelection.h"

namespace BodyTag {

using namespace ColorFunctions;

QString attributeName(Attribute attribute)
{
    // Listed in the order of the Attribute enum, which indexes it.
    static const char16_t *const names[AttributeCount] = {u"background", u"bgcolor", u"text",
                                                           u"link", u"vlink", u"alink"};
    return QString::fromUtf16(names[attribute]);
}

std::optional<Fields> read(const QStringList &params, QString *error)
{
    Fields fields;
    for (const QString &entry : params) {
        // An entry without "=" has an empty name, so it matches no row and is kept as written
        // among the others.
        const QString name = ParamName(entry).toLower();
        int row = -1;
        for (int a = 0; a < AttributeCount; ++a)
            if (name == attributeName(Attribute(a)))
                row = a;
        if (row < 0) {
            fields.other.append(entry);
        } else if (row == Background) {
            // The background keeps its value as written and gets no swatch.
            fields.rows[Background] = {true, ParamValue(entry), 0};
        } else {
            const QString value = NormalizeColorValue(ParamValue(entry));
            const std::optional<Color> colour = HexToColor(value, nullptr);
            // The first bad colour ends the whole read, and the message shows the value as
            // written, not the normalized one.
            if (!colour) {
                if (error)
                    *error = QStringLiteral("Błędny kolor w atrybucie %1: %2")
                                 .arg(attributeName(Attribute(row)), ParamValue(entry));
                return std::nullopt;
            }
            fields.rows[row] = {true, value, *colour};
        }
    }
    return fields;
}

QString build(const Fields &fields)
{
    QString tag = QStringLiteral("<body");
    for (int a = 0; a < AttributeCount; ++a)
        if (fields.rows[a].on)
            tag += u' ' + attributeName(Attribute(a)) + QStringLiteral("=\"") + fields.rows[a].value + u'"';
    for (const QString &line : fields.other)
        tag += u' ' + line;
    return tag + u'>';
}

QStringList lines(const QString &boxText)
{
    // A trailing newline gives a last empty line, which build still writes as a lone space.
    return boxText.isEmpty() ? QStringList() : boxText.split(u'\n');
}

Place locate(const QString &text, qsizetype caret)
{
    Place place;
    const qsizetype body = text.indexOf(QStringLiteral("<body"), 0, Qt::CaseInsensitive);
    // A point just past the five units of "<body" lies inside that tag when TagSelection looks for
    // the range.
    place.caret = body >= 0 ? body + 5 : caret;
    const TagSelection::Range range = TagSelection::around(text, place.caret);
    place.begin = range.begin;
    place.end = range.end;

    THtmlParser parser;
    parser.SetText(text);
    while (parser.NextTag()) {
        if (parser.CurrentTag()->UpperName() == QStringLiteral("BODY")) {
            place.params = parser.CurrentTag()->Params;
            // The parser's tag start must be one past the range's begin, so an empty range never
            // counts as the tag.
            place.selectionIsTheTag = place.begin < place.end && parser.TagStart() == place.begin + 1;
            break;
        }
    }
    return place;
}

} // namespace BodyTag
