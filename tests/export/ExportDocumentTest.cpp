// The three writers over real highlighters' tokens.
#include "export/ExportFormats.h"
#include "export/HtmlExport.h"
#include "export/RtfExport.h"
#include "export/TexExport.h"
#include "highlight/HtmlHighlighter.h"
#include "highlight/MultiHighlighter.h"
#include "highlight/PhpHighlighter.h"
#include "platform/codepage/Windows1250.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// Five lines: HTML markup around a PHP block, with Polish letters, an ampersand and double quotes,
// and #, %, { and } in the PHP line, so each writer's escaping is exercised; line counts below are
// checked against kPhpPage.size().
const QStringList kPhpPage{
    QStringLiteral("<html><body><p>Zażółć gęślą jaźń & \"cytat\"</p>"),
    QStringLiteral("<?php"),
    QStringLiteral("function licz($x) { return $x # 2; } // 100% {ok}"),
    QStringLiteral("?>"),
    QStringLiteral("</body></html>"),
};

ExportJob jobOf(const ExportFormat &format, const TokenSource &source)
{
    // The job the writers take: the format's own title, and looks from the source with colours
    // passed through unchanged by the identity lambda, so the file's colours are the highlighter's
    // own.
    ExportJob job;
    job.title = format.title;
    job.looks = exportLooks(source, [](ColourValue c) { return c; });
    return job;
}

QString textOf(const QByteArray &bytes, const ExportFormat &format)
{
    // TeX output is read as Windows-1250, the others as UTF-8; formats are told apart by address,
    // which assumes each accessor returns the same object on every call.
    return &format == &texFormat() ? Windows1250::decode(bytes) : QString::fromUtf8(bytes);
}

// The colour the writer gave the word, as 0xRRGGBB, read back from the file;
// -1 when the word is not found as a token of its own.
int colourOfWord(const ExportFormat &format, const QString &file, const QString &word)
{
    const auto find = [&file](const QString &pattern) {
        return QRegularExpression(pattern).match(file);
    };
    // HTML: the word's span gives a class name, and that class's CSS rule gives six hex digits,
    // e.g. "#000080" read in base 16 is 0x000080.
    if (&format == &htmlFormat()) {
        const auto span = find(QStringLiteral("<span class=\"(\\w+)\">") + word + "</span>");
        if (!span.hasMatch())
            return -1;
        const auto rule = find("\\." + span.captured(1) + " \\{ color: #([0-9A-F]{6});");
        return rule.hasMatch() ? rule.captured(1).toInt(nullptr, 16) : -1;
    }
    // RTF: "{\cfN ... word}" gives N; the colour table's text after its leading ";" is split on
    // ";", so colour N is entry N-1, e.g. "\red0\green0\blue128" gives 0<<16 | 0<<8 | 128.
    if (&format == &rtfFormat()) {
        const auto group = find(QStringLiteral("\\{\\\\cf(\\d+)[^ ]* ") + word + "\\}");
        const auto table = find(QStringLiteral("\\{\\\\colortbl;([^}]*)\\}"));
        if (!group.hasMatch() || !table.hasMatch())
            return -1;
        const QStringList entries = table.captured(1).split(u';');
        const auto rgb = QRegularExpression(QStringLiteral("\\\\red(\\d+)\\\\green(\\d+)\\\\blue(\\d+)"))
                             .match(entries.value(group.captured(1).toInt() - 1));
        return rgb.hasMatch() ? rgb.captured(1).toInt() << 16 | rgb.captured(2).toInt() << 8
                                    | rgb.captured(3).toInt()
                              : -1;
    }
    // TeX: "{\color{name}" may be followed by empty commands such as "\bfseries{}" before the
    // word; the matching \definecolor gives fractions from 0 to 1, each scaled by 255 and rounded,
    // e.g. 0.502 * 255 = 128.01 becomes 128.
    const auto group = find(QStringLiteral("\\{\\\\color\\{(\\w+)\\}(?:\\\\\\w+\\{\\})*") + word + "\\}");
    if (!group.hasMatch())
        return -1;
    const auto colour = find("\\\\definecolor\\{" + group.captured(1)
                             + "\\}\\{rgb\\}\\{([0-9.]+),([0-9.]+),([0-9.]+)\\}");
    if (!colour.hasMatch())
        return -1;
    int rgb = 0;
    for (int i = 1; i <= 3; ++i)
        rgb = rgb << 8 | qRound(colour.captured(i).toDouble() * 255);
    return rgb;
}

// Run once for each of the three format objects given below.
class ExportFormatTest : public testing::TestWithParam<const ExportFormat *> {};

TEST_P(ExportFormatTest, ColoursPhpAsPhpAloneAndInsideAnHtmlPage)
{
    const ExportFormat &format = *GetParam();
    const PhpHighlighter php;
    const HtmlHighlighter html;
    // HTML highlighting as the base, with a PHP scheme switched on at "<?php" and off at "?>".
    MultiHighlighter multi(html);
    multi.addScheme({QStringLiteral("PHP Full"), QRegularExpression(QStringLiteral("<\\?php")),
                     QRegularExpression(QStringLiteral("\\?>")), &php, rgbColour(0, 0, 255)});
    const TokenSource *sources[] = {&php, &multi};
    // "function" must come out in the same colour from PHP alone and from PHP embedded in the HTML
    // page.
    for (const TokenSource *source : sources) {
        const QString file = textOf(format.write(jobOf(format, *source), kPhpPage, *source), format);
        EXPECT_EQ(colourOfWord(format, file, QStringLiteral("function")), 0x000080) << file.toStdString();
    }
}

TEST_P(ExportFormatTest, KeepsPolishLettersInTheFormatsEncoding)
{
    const ExportFormat &format = *GetParam();
    const PhpHighlighter php;
    const QByteArray bytes = format.write(jobOf(format, php), kPhpPage, php);
    if (&format == &htmlFormat())
        EXPECT_TRUE(bytes.contains("Za\xc5\xbc\xc3\xb3\xc5\x82\xc4\x87"));
    else if (&format == &rtfFormat())
        EXPECT_TRUE(bytes.contains("Za\\u380\\'bf\\u243\\'f3\\u322\\'b3\\u263\\'e6"));
    else
        EXPECT_TRUE(bytes.contains("Za\xbf\xf3\xb3\xe6\\ g\xea\x9cl\xb9\\ ja\x9f\xf1"));
    // The title, escaped as the format escapes text.
    if (&format == &texFormat())
        EXPECT_TRUE(bytes.contains("\\title{Plik\\ wyeksportowany\\ do\\ TeX}"));
    else
        EXPECT_TRUE(textOf(bytes, format).contains(format.title));
}

INSTANTIATE_TEST_SUITE_P(Formats, ExportFormatTest,
                         testing::Values(&htmlFormat(), &rtfFormat(), &texFormat()),
                         [](const auto &info) { return std::string(info.param->command); });

TEST(HtmlExportTest, IsAnXhtmlDocumentWithTheTitleAndOneLinePerLine)
{
    const PhpHighlighter php;
    const QString file = QString::fromUtf8(exportHtml(jobOf(htmlFormat(), php), kPhpPage, php));
    EXPECT_TRUE(file.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n")));
    EXPECT_TRUE(file.contains(QStringLiteral("<title>Plik wyeksportowany do HTML</title>")));
    const qsizetype pre = file.indexOf(QStringLiteral("<pre>"));
    const qsizetype end = file.indexOf(QStringLiteral("</pre>"));
    // Newlines between "<pre>" and "</pre>": five lines are joined by four.
    EXPECT_EQ(file.mid(pre, end - pre).count(u'\n'), kPhpPage.size() - 1);
    // The text's own markup is escaped, never passed through.
    EXPECT_FALSE(file.mid(pre).contains(QStringLiteral("<p>")));
    EXPECT_TRUE(file.contains(QStringLiteral("&amp; &quot;cytat&quot;&lt;/p&gt;")));
}

// Five lines must give five "\par\n" paragraph ends.
TEST(RtfExportTest, HasTheTitleInTheInfoGroupAndAParagraphPerLine)
{
    const PhpHighlighter php;
    const QByteArray file = exportRtf(jobOf(rtfFormat(), php), kPhpPage, php);
    EXPECT_TRUE(file.startsWith("{\\rtf1"));
    EXPECT_TRUE(file.contains("{\\info{\\title Plik wyeksportowany do RTF}}"));
    EXPECT_EQ(file.count("\\par\n"), kPhpPage.size());
    EXPECT_TRUE(file.endsWith("}\n"));
    // The groups nest: the document's group closes last, at the very end.
    int depth = 0;
    qsizetype closedAt = -1;
    for (qsizetype i = 0; i < file.size(); ++i) {
        if (file[i] == '\\') {
            ++i;
            continue;
        }
        depth += file[i] == '{' ? 1 : file[i] == '}' ? -1 : 0;
        ASSERT_GE(depth, 0) << i;
        if (depth == 0 && closedAt < 0)
            closedAt = i;
    }
    EXPECT_EQ(depth, 0);
    // The first return to depth 0 must be the final "}" just before the trailing "\n", i.e. index
    // size - 2.
    EXPECT_EQ(closedAt, file.size() - 2);
}

TEST(TexExportTest, DeclaresItsEncodingAndKeepsEverySpace)
{
    const PhpHighlighter php;
    const QByteArray file = exportTex(jobOf(texFormat(), php), {QStringLiteral("a   b"), QString()}, php);
    EXPECT_TRUE(file.startsWith("\\documentclass[a4paper]{article}\n"));
    EXPECT_TRUE(file.contains("\\usepackage[cp1250]{inputenc}"));
    EXPECT_TRUE(file.contains("\\usepackage{color}"));
    EXPECT_TRUE(file.contains("\\ttfamily"));
    EXPECT_TRUE(file.contains("\\ \\ \\ "));
    // An empty line is still a line.
    EXPECT_EQ(file.count("\\noindent\\mbox{}"), 2);
}

} // namespace
