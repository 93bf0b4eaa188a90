// How each writer escapes text, and the export file name rule.
#include "export/ExportFormats.h"
#include "export/HtmlExport.h"
#include "export/RtfExport.h"
#include "export/TexExport.h"
#include "platform/codepage/Windows1250.h"

#include <gtest/gtest.h>

namespace {

// The text as a UTF-16 literal, and the exact bytes the writer must append.
struct EscapeCase {
    const char16_t *text;
    const char *expected; // bytes
};

// Lets gtest print a failing case as its text instead of a raw pointer.
void PrintTo(const EscapeCase &c, std::ostream *os)
{
    *os << QString::fromUtf16(c.text).toStdString();
}

class XmlTextTest : public testing::TestWithParam<EscapeCase> {};
TEST_P(XmlTextTest, EscapesForXml)
{
    // Started empty, so after the call out holds only the escaped text.
    QByteArray out;
    appendXmlText(out, QString::fromUtf16(GetParam().text));
    EXPECT_EQ(out, QByteArray(GetParam().expected));
}
INSTANTIATE_TEST_SUITE_P(
    Cases, XmlTextTest,
    testing::Values(EscapeCase{u"a & b", "a &amp; b"}, EscapeCase{u"<p class=\"x\">", "&lt;p class=&quot;x&quot;&gt;"},
                    EscapeCase{u"'apostrof'", "'apostrof'"},
                    EscapeCase{u"Zażółć", "Za\xc5\xbc\xc3\xb3\xc5\x82\xc4\x87"},
                    EscapeCase{u"\ttab", "\ttab"},
                    // Characters XML forbids cannot be written at all.
                    EscapeCase{u"a\x0C" u"b\x01", "a\xef\xbf\xbd" "b\xef\xbf\xbd"},
                    EscapeCase{u"\U0001D11E", "\xf0\x9d\x84\x9e"},
                    EscapeCase{u"lone \xD800!", "lone \xef\xbf\xbd!"}));

class RtfTextTest : public testing::TestWithParam<EscapeCase> {};
TEST_P(RtfTextTest, EscapesForRtf)
{
    QByteArray out;
    appendRtfText(out, QString::fromUtf16(GetParam().text));
    EXPECT_EQ(out, QByteArray(GetParam().expected));
}
INSTANTIATE_TEST_SUITE_P(
    Cases, RtfTextTest,
    testing::Values(EscapeCase{u"{a}\\b", "\\{a\\}\\\\b"}, EscapeCase{u"a\tb", "a\\tab b"},
                    EscapeCase{u"ą", "\\u261\\'b9"}, EscapeCase{u"€", "\\u8364\\'80"},
                    // Not in Windows-1250: a question mark stands in.
                    EscapeCase{u"ж", "\\u1078?"},
                    // Above 32767 the number is negative; a pair is two units.
                    EscapeCase{u"\uFF01", "\\u-255?"},
                    EscapeCase{u"\U0001D11E", "\\u-10188?\\u-8930?"}));

// tabWidth sets the tab stops used for this case.
struct TexCase {
    const char16_t *text;
    int tabWidth;
    const char *expected;
};
void PrintTo(const TexCase &c, std::ostream *os)
{
    *os << QString::fromUtf16(c.text).toStdString();
}

class TexTextTest : public testing::TestWithParam<TexCase> {};
TEST_P(TexTextTest, EscapesForLatexInWindows1250)
{
    QByteArray out;
    // column starts at 0 and is advanced by appendTexText; tabs are measured from it.
    int column = 0;
    appendTexText(out, QString::fromUtf16(GetParam().text), GetParam().tabWidth, column);
    EXPECT_EQ(out, QByteArray(GetParam().expected));
}
INSTANTIATE_TEST_SUITE_P(
    Cases, TexTextTest,
    testing::Values(
        TexCase{u"#$%&_{}", 8, "\\#\\$\\%\\&\\_\\{\\}"},
        TexCase{u"~^\\", 8, "\\textasciitilde{}\\textasciicircum{}\\textbackslash{}"},
        TexCase{u"a  b", 8, "a\\ \\ b"},
        // A tab goes to the next stop of the given width.
        TexCase{u"ab\tc", 4, "ab\\ \\ c"}, TexCase{u"\tc", 3, "\\ \\ \\ c"},
        TexCase{u"ąę", 8, "\xb9\xea"},
        // Typewriter ligatures: !` ?` -- << >> ,, are broken up (a backquote
        // is a command, so it joins nothing).
        TexCase{u"?`!`", 8, "?\\textasciigrave{}!\\textasciigrave{}"},
        TexCase{u"a--b<<>>,,", 8, "a-{}-b<{}<{}>{}>{},{},"},
        // Quotes as typed, not curly.
        TexCase{u"\"'`", 8, "\\textquotedbl{}\\textquotesingle{}\\textasciigrave{}"},
        // Signs inputenc would set as math, and those the typewriter font lacks.
        TexCase{u"\u00AC\u00B1\u00B5\u00D7\u00F7", 8,
                "\\textlnot{}\\textpm{}\\textmu{}\\texttimes{}\\textdiv{}"},
        TexCase{u"\u2122\u2026", 8, "{\\rmfamily\\texttrademark}\\kvellipsis{}"},
        TexCase{u"ж\x07" u"\x85", 8, "???"}, TexCase{u"\U0001D11E", 8, "?"}));

TEST(TexTextTest, TabStopsCountTheWholeLine)
{
    QByteArray out;
    int column = 0;
    appendTexText(out, u"abc", 4, column);
    appendTexText(out, u"\tx", 4, column);
    EXPECT_EQ(out, QByteArray("abc\\ x"));
    EXPECT_EQ(column, 5);
}

struct NameCase {
    const char *chosen;
    const char *extension;
    const char *expected;
};
class ExportFileNameTest : public testing::TestWithParam<NameCase> {};
// Only the last path part is tested for an extension, and a name that is only a leading dot plus
// letters counts as having none, so ".kod" becomes ".kod.rtf".
TEST_P(ExportFileNameTest, AddsTheExtensionOnlyToANameWithout)
{
    EXPECT_EQ(exportFileName(QString::fromUtf8(GetParam().chosen),
                             QString::fromLatin1(GetParam().extension)),
              QString::fromUtf8(GetParam().expected));
}
INSTANTIATE_TEST_SUITE_P(
    Cases, ExportFileNameTest,
    testing::Values(NameCase{"/tmp/kod", ".html", "/tmp/kod.html"},
                    NameCase{"/tmp/kod.htm", ".html", "/tmp/kod.htm"},
                    NameCase{"/tmp/kod.txt", ".html", "/tmp/kod.txt"},
                    NameCase{"/tmp/kod", ".rtf", "/tmp/kod.rtf"},
                    NameCase{"/tmp/kod", ".tex", "/tmp/kod.tex"},
                    // A dot in a folder's name is no extension of the file.
                    NameCase{"/tmp/wersja.2/kod", ".tex", "/tmp/wersja.2/kod.tex"},
                    NameCase{"/tmp/.kod", ".rtf", "/tmp/.kod.rtf"}));

TEST(HtmlClassNamesTest, SharedAndOddStorageNamesGetDistinctValidNames)
{
    // As the expected list shows: spaces are dropped, a name that differs only in case or repeats
    // gets a counting suffix ("comment2", "Comment3"), a leading digit gets "k" in front, and
    // letters outside ASCII are dropped, leaving "k".
    const std::vector<ExportLook> looks{{"Comment"}, {"Reserved word"}, {"comment"},
                                        {"2nd"},     {"Comment"},       {"ąę"}};
    EXPECT_EQ(htmlClassNames(looks),
              (QStringList{"Comment", "Reservedword", "comment2", "k2nd", "Comment3", "k"}));
}

TEST(ExportableTextTest, AnEmptyDocumentIsNotExported)
{
    // No lines, or a single empty line, is empty; two empty lines still hold a line break and so
    // count as text.
    EXPECT_FALSE(hasExportableText({}));
    EXPECT_FALSE(hasExportableText({QString()}));
    EXPECT_TRUE(hasExportableText({QString(), QString()}));
    EXPECT_TRUE(hasExportableText({QStringLiteral("a")}));
}

} // namespace
