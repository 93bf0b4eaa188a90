// The table, link, image and block markup of the element dialogs.
#include "html/ElementMarkup.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <optional>

namespace {

using namespace ElementMarkup;

// Where the caret lands, shown as "|" in the text.
QString withCaret(const Markup &m)
{
    // QString::left and QString::mid split the text at the caret offset and the marker goes
    // between them. For example, a caret of 3 in "<a>" gives "<a>|", and a caret of 0 puts the
    // marker first.
    return m.text.left(m.caret) + u'|' + m.text.mid(m.caret);
}

// fill changes a default TableFields, selection goes to table() as the text to wrap, and expected
// holds the markup with "|" where the caret must land.
struct TableCase {
    const char *name;
    std::function<void(TableFields &)> fill;
    QString selection;
    QString expected;
};

// Both the Table and the TableLength tests use these cases, so each layout also checks that the
// length counted in advance matches the text actually built. With no changes the fields give two
// rows of two cells, each cell holding a single space.
const TableCase TableCases[] = {
    {"the defaults", [](TableFields &) {}, {},
     QStringLiteral("<table border=\"0\" cellpadding=\"0\" cellspacing=\"0\">\r\n"
                    "<tr><td> </td><td> </td></tr>\r\n<tr><td> </td><td> </td></tr>\r\n"
                    "</table>\r\n|")},
    {"one cell with a border, the selection after the table",
     [](TableFields &f) {
         // The selection "abc" is not put in a cell. It follows the closing tag and its CRLF, and
         // the caret lands after it.
         f.rows = 1;
         f.columns = 1;
         f.border = QStringLiteral("1");
     },
     QStringLiteral("abc"),
     QStringLiteral("<table border=\"1\" cellpadding=\"0\" cellspacing=\"0\">\r\n"
                    "<tr><td> </td></tr>\r\n</table>\r\nabc|")},
    {"three rows of one, values written as typed",
     [](TableFields &f) {
         f.rows = 3;
         f.columns = 1;
         f.cellPadding = QStringLiteral("4");
         // A quote and an ampersand in cellSpacing reach the markup unescaped, which yields
         // cellspacing=""x&".
         f.cellSpacing = QStringLiteral("\"x&");
     },
     {},
     QStringLiteral("<table border=\"0\" cellpadding=\"4\" cellspacing=\"\"x&\">\r\n"
                    "<tr><td> </td></tr>\r\n<tr><td> </td></tr>\r\n<tr><td> </td></tr>\r\n"
                    "</table>\r\n|")},
    {"a selection outside Windows-1250 is kept", [](TableFields &f) { f.rows = f.columns = 1; },
     QStringLiteral("中文"),
     QStringLiteral("<table border=\"0\" cellpadding=\"0\" cellspacing=\"0\">\r\n"
                    "<tr><td> </td></tr>\r\n</table>\r\n中文|")},
};

TEST(ElementMarkup, Table)
{
    // Each case starts from freshly constructed fields, so nothing set by an earlier case carries
    // over.
    for (const TableCase &c : TableCases) {
        TableFields f;
        c.fill(f);
        EXPECT_EQ(withCaret(table(f, c.selection)), c.expected) << c.name;
    }
}

// The length is counted without building the table, and says when it would
// pass what a 64-bit count holds.
TEST(ElementMarkup, TableLength)
{
    for (const TableCase &c : TableCases) {
        TableFields f;
        c.fill(f);
        // The table is built with an empty selection, so the only text is the tag and cell markup
        // that tableLength counts.
        EXPECT_EQ(tableLength(f), table(f, {}).text.size()) << c.name;
    }
    // int's largest value is used for rows and columns to push the cell count past what int, and
    // in one case qint64, can hold.
    const int most = std::numeric_limits<int>::max();
    const struct {
        int rows, columns;
        // nullopt means the length would not fit in a qint64.
        std::optional<qint64> length;
    } sizes[] = {
        // 62 for the TABLE tags, then 11 + 10 per cell on each row.
        {0, 0, 62},
        {most, 1, 62 + qint64(most) * 21},
        {1, most, 62 + 11 + qint64(most) * 10},
        {most, most, std::nullopt},
        {-5, 3, 62},
    };
    // The 62 comes from the opening TABLE tag with its CRLF (52) plus "</table>" with its CRLF
    // (10). Each row costs 11 for "<tr>", "</tr>" and a CRLF, and each cell costs 10 for "<td>
    // </td>". The default 2 by 2 table therefore gives 62 + 2 × (11 + 20) = 124. With rows and
    // columns both at int's largest value the count is about 4.6e19, beyond qint64, so the result
    // is nullopt. Negative rows add nothing, leaving 62.
    for (const auto &size : sizes) {
        TableFields f;
        f.rows = size.rows;
        f.columns = size.columns;
        EXPECT_EQ(tableLength(f), size.length) << size.rows << " x " << size.columns;
    }
}

// This has the same shape as TableCase, for anchor() and its link fields.
struct AnchorCase {
    const char *name;
    std::function<void(AnchorFields &)> fill;
    QString selection;
    QString expected;
};

// With an empty selection the caret lands between the opening and closing tags, where link text
// would be typed.
const AnchorCase AnchorCases[] = {
    {"the defaults, nothing selected", [](AnchorFields &) {}, {},
     QStringLiteral("<a href=\"http://\">|</a>")},
    {"target before name",
     [](AnchorFields &f) {
         // In the expected markup target comes right after href, and name comes after target.
         f.target = QStringLiteral("_blank");
         f.name = QStringLiteral("top");
     },
     QStringLiteral("tekst"), QStringLiteral("<a href=\"http://\" target=\"_blank\" name=\"top\">tekst|</a>")},
    {"an empty href is still written", [](AnchorFields &f) { f.href.clear(); }, {},
     QStringLiteral("<a href=\"\">|</a>")},
    {"only a name", [](AnchorFields &f) { f.name = QStringLiteral("n"); }, {},
     QStringLiteral("<a href=\"http://\" name=\"n\">|</a>")},
    {"a link text over two lines keeps the caret before the closing tag",
     [](AnchorFields &f) { f.href = QStringLiteral("a.html"); }, QStringLiteral("x\r\nżółw"),
     QStringLiteral("<a href=\"a.html\">x\r\nżółw|</a>")},
};

TEST(ElementMarkup, Anchor)
{
    for (const AnchorCase &c : AnchorCases) {
        AnchorFields f;
        c.fill(f);
        EXPECT_EQ(withCaret(anchor(f, c.selection)), c.expected) << c.name;
    }
    // The target choices come in a fixed order: _parent, _top, _self, _blank.
    EXPECT_EQ(anchorTargets(), QStringList({"_parent", "_top", "_self", "_blank"}));
}

// When xhtml is true the tag closes with " />", and when it is false it closes with ">".
struct ImageCase {
    const char *name;
    std::function<void(ImageFields &)> fill;
    bool xhtml;
    QString selection;
    QString expected;
};

// The expected strings show that an empty border and a border of "0" both leave out the border
// attribute. Empty hspace and vspace leave out their attributes too.
const ImageCase ImageCases[] = {
    {"nothing chosen: zero sizes are written", [](ImageFields &) {}, true, {},
     QStringLiteral("<img src=\"\" alt=\"\" height=\"0\" width=\"0\" />|")},
    {"XHTML off ends with a bracket", [](ImageFields &) {}, false, QStringLiteral("abc"),
     QStringLiteral("<img src=\"\" alt=\"\" height=\"0\" width=\"0\">abc|")},
    {"a cleared height leaves no height at all, percent or not",
     [](ImageFields &f) {
         // Clearing the value drops the whole attribute, so heightPercent never produces a lone
         // "%".
         f.height.clear();
         f.heightPercent = true;
     },
     true, {}, QStringLiteral("<img src=\"\" alt=\"\" width=\"0\" />|")},
    {"percent sizes",
     [](ImageFields &f) {
         // The percent flags append "%" to the typed value, turning "50" into "50%" and "20" into
         // "20%".
         f.height = QStringLiteral("50");
         f.heightPercent = true;
         f.width = QStringLiteral("20");
         f.widthPercent = true;
     },
     true, {}, QStringLiteral("<img src=\"\" alt=\"\" height=\"50%\" width=\"20%\" />|")},
    {"a cleared border leaves no border, as \"0\" does",
     [](ImageFields &f) { f.border.clear(); }, true, {},
     QStringLiteral("<img src=\"\" alt=\"\" height=\"0\" width=\"0\" />|")},
    {"cleared spacings leave no spacing",
     [](ImageFields &f) {
         f.hspace.clear();
         f.vspace.clear();
     },
     true, {}, QStringLiteral("<img src=\"\" alt=\"\" height=\"0\" width=\"0\" />|")},
    {"every attribute in order",
     [](ImageFields &f) {
         // Without fullPath only the name after the last backslash goes into src. The expected
         // text also fixes the attribute order: src, alt, border, align, height, width, hspace,
         // vspace.
         f.fileName = QStringLiteral("C:\\obrazy\\kot.png");
         f.alt = QStringLiteral("Kot");
         f.border = QStringLiteral("2");
         f.align = QStringLiteral("left");
         f.height = QStringLiteral("10");
         f.width = QStringLiteral("20");
         f.hspace = QStringLiteral("3");
         f.vspace = QStringLiteral("4");
     },
     true, {},
     QStringLiteral("<img src=\"kot.png\" alt=\"Kot\" border=\"2\" align=\"left\" height=\"10\" "
                    "width=\"20\" hspace=\"3\" vspace=\"4\" />|")},
    {"file name only: a relative path with slashes is kept whole",
     [](ImageFields &f) {
         // A relative path written with forward slashes is kept whole, while the absolute path in
         // the next case is cut down to "kot.png".
         f.fileName = QStringLiteral("img/a.gif");
         f.height.clear();
         f.width.clear();
     },
     true, {}, QStringLiteral("<img src=\"img/a.gif\" alt=\"\" />|")},
    {"file name only: an absolute path from the chooser",
     [](ImageFields &f) {
         f.fileName = QStringLiteral("/home/ala/obrazy/kot.png");
         f.height.clear();
         f.width.clear();
     },
     true, {}, QStringLiteral("<img src=\"kot.png\" alt=\"\" />|")},
    {"full path keeps an absolute path",
     [](ImageFields &f) {
         f.fileName = QStringLiteral("/home/ala/kot.png");
         f.fullPath = true;
         f.height.clear();
         f.width.clear();
     },
     true, {}, QStringLiteral("<img src=\"/home/ala/kot.png\" alt=\"\" />|")},
    {"file name only: the part after a colon",
     [](ImageFields &f) {
         // "C:a.gif" becomes "a.gif", the text after the drive colon.
         f.fileName = QStringLiteral("C:a.gif");
         f.height.clear();
         f.width.clear();
     },
     true, {}, QStringLiteral("<img src=\"a.gif\" alt=\"\" />|")},
    {"full path with slashes",
     [](ImageFields &f) {
         f.fileName = QStringLiteral("C:\\obrazy\\kot.png");
         // With fullPath and the default slashes setting, backslashes become forward slashes.
         f.fullPath = true;
         f.height.clear();
         f.width.clear();
     },
     true, {}, QStringLiteral("<img src=\"C:/obrazy/kot.png\" alt=\"\" />|")},
    {"full path as typed",
     [](ImageFields &f) {
         f.fileName = QStringLiteral("C:\\obrazy\\kot.png");
         f.fullPath = true;
         // With slashes turned off, the full path is written exactly as typed, backslashes
         // included.
         f.slashes = false;
         f.height.clear();
         f.width.clear();
     },
     true, {}, QStringLiteral("<img src=\"C:\\obrazy\\kot.png\" alt=\"\" />|")},
    {"the selection after the image keeps its letters",
     [](ImageFields &f) {
         f.height.clear();
         f.width.clear();
     },
     false, QStringLiteral("ĀĒĪ"), QStringLiteral("<img src=\"\" alt=\"\">ĀĒĪ|")},
};

TEST(ElementMarkup, Image)
{
    for (const ImageCase &c : ImageCases) {
        ImageFields f;
        c.fill(f);
        EXPECT_EQ(withCaret(image(f, c.xhtml, c.selection)), c.expected) << c.name;
    }
}

// The first BlockFields member chooses SPAN when true and DIV when false. It is followed by id,
// class and style, which is also their order in the tag.
struct BlockCase {
    const char *name;
    BlockFields fields;
    QString selection;
    QString expected;
};

// The selection always gets its own line between CRLFs, so an empty one still produces an empty
// line inside the element.
const BlockCase BlockCases[] = {
    {"DIV, nothing filled in", {}, QStringLiteral("abc"), QStringLiteral("<div>\r\nabc\r\n</div>|")},
    {"SPAN keeps the line breaks too", {true, {}, {}, {}}, QStringLiteral("abc"),
     QStringLiteral("<span>\r\nabc\r\n</span>|")},
    {"empty selection still gets its line", {}, {}, QStringLiteral("<div>\r\n\r\n</div>|")},
    {"id, class, style in order",
     {false, QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("color: red")}, {},
     QStringLiteral("<div id=\"a\" class=\"b\" style=\"color: red\">\r\n\r\n</div>|")},
    {"only the style", {true, {}, {}, QStringLiteral("x")}, QStringLiteral("Ѣ"),
     QStringLiteral("<span style=\"x\">\r\nѢ\r\n</span>|")},
};

TEST(ElementMarkup, Block)
{
    for (const BlockCase &c : BlockCases)
        EXPECT_EQ(withCaret(block(c.fields, c.selection)), c.expected) << c.name;
}

} // namespace
