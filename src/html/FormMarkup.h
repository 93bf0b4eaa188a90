#pragma once

#include "html/Markup.h"

#include <QString>
#include <QStringList>
#include <QStringView>

// The form builder: one INPUT tag per field kind, and the FORM element that
// holds the fields and the former selection.
namespace FormMarkup {

enum class FieldKind { Text, Password, Hidden, Checkbox, Radio, File, Button, Image, Submit, Reset };
inline constexpr int FieldKindCount = 10;

// The list text of a kind ("Pole tekstowe (text)") and its type word ("text").
QString kindCaption(FieldKind kind);
QString typeWord(FieldKind kind);

// The value fields a kind shows and writes; name and ID belong to every kind.
enum Field : unsigned {
    Value = 1u << 0,
    ReadOnly = 1u << 1,
    Disabled = 1u << 2,
    Checked = 1u << 3,
    Length = 1u << 4,
    MaxLength = 1u << 5,
    FileTypes = 1u << 6,
    Align = 1u << 7,
    Source = 1u << 8,
};
unsigned fieldsOf(FieldKind kind);

// The choices of the alignment and file-type lists after their empty entry.
const QStringList &alignments();
const QStringList &fileTypes();

struct FieldValues {
    QString name;
    QString value;
    QString id;
    bool readOnly = false;
    bool disabled = false;
    bool checked = false;
    bool length = false;
    QString lengthValue = QStringLiteral("0");
    bool maxLength = false;
    QString maxLengthValue = QStringLiteral("0");
    QString align;    // empty: none chosen
    QString fileType; // empty: none chosen
    QString source;
};
// The INPUT tag with the attributes of the kind whose fields are filled in;
// values the kind does not show are left out, whatever they hold.
QString inputTag(FieldKind kind, const FieldValues &values);

struct FormFields {
    QString action;
    QString method;   // empty: none chosen
    QString encoding;
};
const QStringList &actions();
const QStringList &methods(); // after the empty entry
const QStringList &encodings();
// "<form ...>", the fields, the selection and "</form>", each on a line of
// its own; the caret after "</form>".
Markup form(const FormFields &fields, QStringView preview, QStringView selection);

} // namespace FormMarkup
