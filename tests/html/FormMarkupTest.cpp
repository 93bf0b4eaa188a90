// The form builder's INPUT tags and FORM element.
#include "html/FormMarkup.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace FormMarkup;

// Each kind has a caption, the text shown for it in the builder, and a type word that goes into
// the type attribute of the INPUT tag.
TEST(FormMarkup, KindsHaveTheirCaptionsAndTypeWords)
{
    const struct {
        FieldKind kind;
        const char *caption;
        const char *type;
    } rows[] = {
        {FieldKind::Text, "Pole tekstowe (text)", "text"},
        {FieldKind::Password, "Pole hasła (password)", "password"},
        {FieldKind::Hidden, "Pole ukryte (hidden)", "hidden"},
        {FieldKind::Checkbox, "Checkbox (checkbox)", "checkbox"},
        {FieldKind::Radio, "Radio button(radio)", "radio"},
        {FieldKind::File, "Plik (file)", "file"},
        {FieldKind::Button, "Przycisk (button)", "button"},
        {FieldKind::Image, "Obrazek (image)", "image"},
        {FieldKind::Submit, "Wyślij (submit)", "submit"},
        {FieldKind::Reset, "Wyczyść (reset)", "reset"},
    };
    for (const auto &row : rows) {
        EXPECT_EQ(kindCaption(row.kind), QString::fromUtf8(row.caption));
        EXPECT_EQ(typeWord(row.kind), QString::fromLatin1(row.type));
    }
}

TEST(FormMarkup, EachKindShowsItsOwnValueFields)
{
    // The columns: value, read-only, disabled, checked, size, limit, file
    // types, alignment, path.
    const struct {
        FieldKind kind;
        const char *ticks;
    } rows[] = {
        {FieldKind::Text, "VRD-LM---"},     {FieldKind::Password, "V-D-L----"},
        {FieldKind::Hidden, "V--------"},   {FieldKind::Checkbox, "V-DCL----"},
        {FieldKind::Radio, "V-DCL----"},    {FieldKind::File, "V-D-L-F--"},
        {FieldKind::Button, "V-D-L----"},   {FieldKind::Image, "--D-L--AS"},
        {FieldKind::Submit, "V-D-L----"},   {FieldKind::Reset, "V-D-L----"},
    };
    // These are bit flags, and fieldsOf returns a mask of them that is tested with "&". The array
    // order must match the character order in ticks.
    const unsigned columns[] = {Value, ReadOnly, Disabled, Checked, Length,
                                MaxLength, FileTypes, Align, Source};
    for (const auto &row : rows)
        for (int i = 0; i < 9; ++i)
            EXPECT_EQ((fieldsOf(row.kind) & columns[i]) != 0, row.ticks[i] != '-')
                << typeWord(row.kind).toStdString() << " column " << i;
}

// Every value field filled in and every box ticked.
FieldValues everything()
{
    // Every field is filled in and every box is ticked, so each kind's expected tag shows exactly
    // which fields its mask lets through.
    FieldValues v;
    v.name = QStringLiteral("n");
    v.value = QStringLiteral("v");
    v.id = QStringLiteral("i");
    v.readOnly = v.disabled = v.checked = v.length = v.maxLength = true;
    v.lengthValue = QStringLiteral("5");
    v.maxLengthValue = QStringLiteral("6");
    v.align = QStringLiteral("middle");
    v.fileType = QStringLiteral("image/gif");
    v.source = QStringLiteral("ok.gif");
    return v;
}

// values is a function so that each case builds its own FieldValues when the test runs.
struct InputCase {
    const char *name;
    FieldKind kind;
    std::function<FieldValues()> values;
    QString expected;
};

// The expected tags show a fixed order: type, name, value, id, accepted, src, align, readonly,
// disabled, checked, length, maxlength. Flags are written as bare words, and name and id appear
// for every kind.
const InputCase InputCases[] = {
    {"text with size and limit", FieldKind::Text,
     [] {
         FieldValues v;
         v.name = QStringLiteral("login");
         v.length = true;
         v.lengthValue = QStringLiteral("20");
         v.maxLength = true;
         v.maxLengthValue = QStringLiteral("8");
         return v;
     },
     QStringLiteral("<input type=\"text\" name=\"login\" length=\"20\" maxlength=\"8\">")},
    {"checkbox ticked", FieldKind::Checkbox,
     [] {
         FieldValues v;
         v.name = QStringLiteral("a");
         v.value = QStringLiteral("1");
         v.checked = true;
         return v;
     },
     QStringLiteral("<input type=\"checkbox\" name=\"a\" value=\"1\" checked>")},
    {"image: path and alignment, no value left from another kind", FieldKind::Image,
     [] {
         FieldValues v;
         // Image has no Value flag, so a value left over from another kind is dropped.
         v.value = QStringLiteral("zostało");
         v.source = QStringLiteral("ok.gif");
         v.align = QStringLiteral("middle");
         return v;
     },
     QStringLiteral("<input type=\"image\" src=\"ok.gif\" align=\"middle\">")},
    {"hidden: a box left ticked has no effect", FieldKind::Hidden,
     [] {
         FieldValues v;
         v.name = QStringLiteral("h");
         // Hidden allows only a value, so the ticked disabled and length boxes write nothing. The
         // length box here also has no lengthValue.
         v.disabled = true;
         v.length = true;
         return v;
     },
     QStringLiteral("<input type=\"hidden\" name=\"h\">")},
    {"nothing filled in", FieldKind::Submit, [] { return FieldValues(); },
     QStringLiteral("<input type=\"submit\">")},
    {"text with everything", FieldKind::Text, everything,
     QStringLiteral("<input type=\"text\" name=\"n\" value=\"v\" id=\"i\" readonly disabled "
                    "length=\"5\" maxlength=\"6\">")},
    {"password with everything", FieldKind::Password, everything,
     QStringLiteral("<input type=\"password\" name=\"n\" value=\"v\" id=\"i\" disabled length=\"5\">")},
    {"hidden with everything", FieldKind::Hidden, everything,
     QStringLiteral("<input type=\"hidden\" name=\"n\" value=\"v\" id=\"i\">")},
    {"radio with everything", FieldKind::Radio, everything,
     QStringLiteral("<input type=\"radio\" name=\"n\" value=\"v\" id=\"i\" disabled checked length=\"5\">")},
    {"file with everything: the word is accepted", FieldKind::File, everything,
     QStringLiteral("<input type=\"file\" name=\"n\" value=\"v\" id=\"i\" accepted=\"image/gif\" "
                    "disabled length=\"5\">")},
    {"image with everything", FieldKind::Image, everything,
     QStringLiteral("<input type=\"image\" name=\"n\" id=\"i\" src=\"ok.gif\" align=\"middle\" "
                    "disabled length=\"5\">")},
    {"button, submit and reset alike", FieldKind::Reset, everything,
     QStringLiteral("<input type=\"reset\" name=\"n\" value=\"v\" id=\"i\" disabled length=\"5\">")},
    {"texts as typed, letters kept", FieldKind::Button,
     [] {
         FieldValues v;
         // A quote, "<", "&", ">" and non-Latin letters all go into the value unescaped.
         v.value = QStringLiteral("\"<&> Ωψ");
         return v;
     },
     QStringLiteral("<input type=\"button\" value=\"\"<&> Ωψ\">")},
};

TEST(FormMarkup, InputTag)
{
    for (const InputCase &c : InputCases)
        EXPECT_EQ(inputTag(c.kind, c.values()), c.expected) << c.name;
}

// The FormFields aggregate holds action, method and enctype, in the order the attributes are
// written. preview is the text of the fields built so far.
struct FormCase {
    const char *name;
    FormFields fields;
    QString preview;
    QString selection;
    QString expected;
};

// The preview and the selection each get their own line between the FORM tags. With both empty
// that still makes two empty lines, "<form>\r\n\r\n\r\n</form>".
const FormCase FormCases[] = {
    {"nothing at all", {}, {}, {}, QStringLiteral("<form>\r\n\r\n\r\n</form>")},
    {"POST, one field and a selection", {{}, QStringLiteral("POST"), {}},
     QStringLiteral("<input type=\"submit\">"), QStringLiteral("abc"),
     QStringLiteral("<form method=\"POST\">\r\n<input type=\"submit\">\r\nabc\r\n</form>")},
    {"attributes in order",
     {QStringLiteral("mailto:a@b.pl"), QStringLiteral("GET"), QStringLiteral("text/plain")}, {}, {},
     QStringLiteral("<form action=\"mailto:a@b.pl\" method=\"GET\" enctype=\"text/plain\">\r\n\r\n\r\n</form>")},
    {"a hand-typed preview goes in unchanged", {},
     QStringLiteral("<p>ręcznie\r\n<input>"), QStringLiteral("Ё"),
     QStringLiteral("<form>\r\n<p>ręcznie\r\n<input>\r\nЁ\r\n</form>")},
};

TEST(FormMarkup, FormElement)
{
    for (const FormCase &c : FormCases) {
        const Markup m = form(c.fields, c.preview, c.selection);
        EXPECT_EQ(m.text, c.expected) << c.name;
        // The caret always lands after the closing FORM tag, at the end of the text.
        EXPECT_EQ(m.caret, m.text.size()) << c.name;
    }
}

} // namespace
