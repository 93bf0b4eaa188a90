/*
 * Describes each INPUT field kind by one table row holding its list caption, its type word and the
 * bit set of value fields it shows, and builds INPUT and FORM tags from that. inputTag checks the
 * kind's bits, so a value typed into a field the kind lacks never reaches the output. Each option
 * list is a static built on its first call. form writes the previewed fields and the selection on
 * lines of their own, separated by CR LF.
 */
#include "html/FormMarkup.h"

namespace FormMarkup {

namespace {

// fields is an OR of Field bits, and it is also the set of attributes inputTag may write.
struct KindRow {
    const char *caption;
    const char *type;
    unsigned fields;
};

// The attribute set of each kind is the set of value fields it shows.
constexpr unsigned Common = Disabled | Length;
// The table is indexed by the FieldKind value, so its rows must stay in the enum's order and
// number FieldKindCount.
const KindRow Kinds[FieldKindCount] = {
    {"Pole tekstowe (text)", "text", Value | ReadOnly | Common | MaxLength},
    {"Pole hasła (password)", "password", Value | Common},
    {"Pole ukryte (hidden)", "hidden", Value},
    {"Checkbox (checkbox)", "checkbox", Value | Common | Checked},
    {"Radio button(radio)", "radio", Value | Common | Checked},
    {"Plik (file)", "file", Value | Common | FileTypes},
    {"Przycisk (button)", "button", Value | Common},
    {"Obrazek (image)", "image", Common | Align | Source},
    {"Wyślij (submit)", "submit", Value | Common},
    {"Wyczyść (reset)", "reset", Value | Common},
};

const KindRow &row(FieldKind kind)
{
    // There is no range check: kind must be one of the enum's values.
    return Kinds[static_cast<int>(kind)];
}

QString attribute(const char *name, const QString &value)
{
    // Values go between the quotes exactly as typed.
    return QStringLiteral(" %1=\"%2\"").arg(QLatin1StringView(name), value);
}

} // namespace

// Captions hold Polish letters and are read as UTF-8; type words are plain ASCII.
QString kindCaption(FieldKind kind) { return QString::fromUtf8(row(kind).caption); }
QString typeWord(FieldKind kind) { return QString::fromLatin1(row(kind).type); }
unsigned fieldsOf(FieldKind kind) { return row(kind).fields; }

const QStringList &alignments()
{
    static const QStringList values = {
        QStringLiteral("left"),     QStringLiteral("right"),  QStringLiteral("top"),
        QStringLiteral("texttop"),  QStringLiteral("middle"), QStringLiteral("absmiddle"),
        QStringLiteral("baseline"), QStringLiteral("bottom"), QStringLiteral("absbottom")};
    return values;
}

const QStringList &fileTypes()
{
    static const QStringList values = {QStringLiteral("image/gif"), QStringLiteral("image/jpeg"),
                                       QStringLiteral("audio/basic"), QStringLiteral("audio/mpeg")};
    return values;
}

QString inputTag(FieldKind kind, const FieldValues &v)
{
    // For example, Password has Value|Disabled|Length, so readOnly, checked and maxLength are
    // ignored for it even when set.
    const unsigned has = fieldsOf(kind);
    // The type comes first, then name, value and ID, then the kind's own attributes in a fixed
    // order.
    QString tag = QStringLiteral("<input") + attribute("type", typeWord(kind));
    if (!v.name.isEmpty())
        tag += attribute("name", v.name);
    if ((has & Value) && !v.value.isEmpty())
        tag += attribute("value", v.value);
    if (!v.id.isEmpty())
        tag += attribute("id", v.id);
    // The attribute words "accepted" and "length" are the program's own.
    if ((has & FileTypes) && !v.fileType.isEmpty())
        tag += attribute("accepted", v.fileType);
    if ((has & Source) && !v.source.isEmpty())
        tag += attribute("src", v.source);
    if ((has & Align) && !v.align.isEmpty())
        tag += attribute("align", v.align);
    if ((has & ReadOnly) && v.readOnly)
        tag += QStringLiteral(" readonly");
    if ((has & Disabled) && v.disabled)
        tag += QStringLiteral(" disabled");
    if ((has & Checked) && v.checked)
        tag += QStringLiteral(" checked");
    // The flag decides whether the attribute appears; its text comes from the matching value
    // string, which is written even when it is "0".
    if ((has & Length) && v.length)
        tag += attribute("length", v.lengthValue);
    if ((has & MaxLength) && v.maxLength)
        tag += attribute("maxlength", v.maxLengthValue);
    return tag + u'>';
}

const QStringList &actions()
{
    static const QStringList values = {QStringLiteral("http://"), QStringLiteral("mailto:")};
    return values;
}

const QStringList &methods()
{
    static const QStringList values = {QStringLiteral("GET"), QStringLiteral("POST")};
    return values;
}

const QStringList &encodings()
{
    static const QStringList values = {QStringLiteral("text/plain"),
                                       QStringLiteral("application/x-www-form-urlencoded"),
                                       QStringLiteral("multipart/form-data")};
    return values;
}

Markup form(const FormFields &fields, QStringView preview, QStringView selection)
{
    const QString newLine = QStringLiteral("\r\n");
    QString text = QStringLiteral("<form");
    if (!fields.action.isEmpty())
        text += attribute("action", fields.action);
    if (!fields.method.isEmpty())
        text += attribute("method", fields.method);
    if (!fields.encoding.isEmpty())
        text += attribute("enctype", fields.encoding);
    // With no attributes set the start tag is just "<form>". An empty preview or selection still
    // leaves its empty line.
    text += u'>' + newLine + preview.toString() + newLine + selection.toString() + newLine
            + QStringLiteral("</form>");
    return caretAtEnd(text);
}

} // namespace FormMarkup
