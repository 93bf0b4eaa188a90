// The exported files read by the tools that read such files: xmllint against
// the XHTML 1.0 Strict DTD (offline), LibreOffice for RTF, pdflatex for TeX,
// and pdftotext / pdftoppm to see what they made of them.
#include "export/ExportFormats.h"
#include "highlight/HtmlHighlighter.h"
#include "highlight/MultiHighlighter.h"
#include "highlight/PhpHighlighter.h"
#include "highlight/GeneralHighlighter.h"
#include "platform/codepage/Windows1250.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// A PHP page with Polish letters and every one of TeX's special characters.
const QStringList kPage{
    QStringLiteral("<html><head><title>Próba</title></head><body>"),
    QStringLiteral("<p>Zażółć gęślą jaźń. ZAŻÓŁĆ GĘŚLĄ JAŹŃ.</p>"),
    QStringLiteral("<?php"),
    QStringLiteral("function licz($x) {"),
    QStringLiteral("\treturn \"# $ % & _ { } ~ ^ \\\";"),
    QStringLiteral("}"),
    QStringLiteral("?>"),
    QStringLiteral("</body></html>"),
};
// The same run of characters as the return line in kPage, as it reads back from a PDF after
// squeezed().
const QString kSpecials = QStringLiteral("# $ % & _ { } ~ ^ \\");

// exitCode stays -1 when the tool is not installed, timed out, or did not exit normally; output
// then says why.
struct ToolRun {
    int exitCode = -1;
    QString output;
};

ToolRun run(const QString &program, const QStringList &arguments, int seconds = 120)
{
    ToolRun result;
    // A missing tool leaves exitCode -1 with an explaining message, so the caller's checks fail
    // with that message rather than the test being skipped.
    if (QStandardPaths::findExecutable(program).isEmpty()) {
        result.output = program + QStringLiteral(" is not installed (scripts/setup installs it)");
        return result;
    }
    QProcess p;
    // stderr merged into output, so a tool's error messages reach the failure text.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, arguments);
    // A hung tool is killed and waited for, so no process outlives the temporary directory.
    if (!p.waitForFinished(seconds * 1000)) {
        p.kill();
        p.waitForFinished();
        result.output = program + QStringLiteral(" did not finish in time");
        return result;
    }
    result.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    result.output = QString::fromLocal8Bit(p.readAll());
    return result;
}

QString squeezed(QString text)
{
    // Collapses every run of whitespace, line breaks included, into one space, so phrases that
    // pdftotext splits across lines still match.
    return text.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" ")).trimmed();
}

class ExportRealToolsTest : public testing::Test {
protected:
    // multi is built over html in the initializer list; this works only because html is declared
    // before multi below.
    ExportRealToolsTest() : multi(html)
    {
        multi.addScheme({QStringLiteral("PHP Full"), QRegularExpression(QStringLiteral("<\\?php")),
                         QRegularExpression(QStringLiteral("\\?>")), &php, rgbColour(0, 0, 255)});
    }

    QString write(const ExportFormat &format, const QString &name)
    {
        ExportJob job;
        job.title = format.title;
        // Identity colours as in the other tests, with all three formats writing the same
        // PHP-in-HTML page.
        job.looks = exportLooks(multi, [](ColourValue c) { return c; });
        const QString path = dir.filePath(name);
        QFile file(path);
        // EXPECT, not ASSERT: a failed open is reported and the path is still returned, so the
        // tool run that follows fails too.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(format.write(job, kPage, multi));
        return path;
    }

    QString pdfText(const QString &pdf)
    {
        // "-" sends the text to stdout, where run() collects it.
        const ToolRun text = run(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf,
                                                           QStringLiteral("-")});
        EXPECT_EQ(text.exitCode, 0) << text.output.toStdString();
        return squeezed(text.output);
    }

    QTemporaryDir dir;
    PhpHighlighter php;
    HtmlHighlighter html;
    MultiHighlighter multi;
};

TEST_F(ExportRealToolsTest, HtmlIsValidXhtml10Strict)
{
    const QString path = write(htmlFormat(), QStringLiteral("strona.html"));
    // --nonet forbids fetching the DTD from the network, so validation must work offline; --noout
    // leaves only errors in the output.
    const ToolRun lint = run(QStringLiteral("xmllint"),
                         {QStringLiteral("--valid"), QStringLiteral("--noout"), QStringLiteral("--nonet"), path});
    EXPECT_EQ(lint.exitCode, 0) << lint.output.toStdString();
}

// The page as pixels: every pixel of the first page at the given resolution.
struct Pixmap {
    // rgb holds three bytes per pixel, row after row.
    int width = 0, height = 0;
    QByteArray rgb;
};

Pixmap firstPage(const QString &pdf, const QString &prefix)
{
    // 150 dpi, page 1 only; -singlefile drops the page number from the name, so the image is
    // prefix + ".ppm".
    const ToolRun ppm = run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("150"),
                                                     QStringLiteral("-f"), QStringLiteral("1"),
                                                     QStringLiteral("-l"), QStringLiteral("1"),
                                                     QStringLiteral("-singlefile"), pdf, prefix});
    EXPECT_EQ(ppm.exitCode, 0) << ppm.output.toStdString();
    QFile file(prefix + QStringLiteral(".ppm"));
    Pixmap page;
    if (!file.open(QIODevice::ReadOnly))
        return page;
    // "P6\n<w> <h>\n255\n" then the pixels.
    QList<QByteArray> header;
    // The header's words are read across lines until four are found: the magic word, width, height
    // and maximum value; the pixels follow.
    while (header.size() < 4 && !file.atEnd()) {
        for (const QByteArray &word : file.readLine().simplified().split(' '))
            if (!word.isEmpty())
                header << word;
    }
    if (header.size() < 4 || header[0] != "P6")
        return page;
    page.width = header[1].toInt();
    page.height = header[2].toInt();
    page.rgb = file.readAll();
    return page;
}

// How many pixels are of the keyword's hue (dark blue, not a grey of black
// text's edges).
int keywordPixels(const Pixmap &page)
{
    int count = 0;
    // A pixel counts when blue is at least 90, exceeds red and green by 60 each, and red and green
    // are within 30 of each other: (0, 0, 128) counts, a grey such as (100, 100, 100) does not.
    for (qsizetype i = 0; i + 2 < page.rgb.size(); i += 3) {
        const int r = uchar(page.rgb[i]), g = uchar(page.rgb[i + 1]), b = uchar(page.rgb[i + 2]);
        if (b >= 90 && b - r >= 60 && b - g >= 60 && std::abs(r - g) < 30)
            ++count;
    }
    return count;
}

TEST_F(ExportRealToolsTest, RtfOpensInLibreOfficeWithItsTextAndColours)
{
    const QString path = write(rtfFormat(), QStringLiteral("strona.rtf"));
    // A separate LibreOffice profile inside the temporary directory, given as a file URL, so the
    // conversion does not use the user's own profile; 300 seconds allows for a slow first start.
    const QString profile = QUrl::fromLocalFile(dir.filePath(QStringLiteral("profil"))).toString();
    const ToolRun convert = run(QStringLiteral("soffice"),
                            {QStringLiteral("-env:UserInstallation=") + profile, QStringLiteral("--headless"),
                             QStringLiteral("--norestore"), QStringLiteral("--convert-to"), QStringLiteral("pdf"),
                             QStringLiteral("--outdir"), dir.path(), path},
                            300);
    const QString pdf = dir.filePath(QStringLiteral("strona.pdf"));
    // ASSERT, since every check after this one needs the PDF.
    ASSERT_TRUE(QFile::exists(pdf)) << convert.output.toStdString();
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Zażółć gęślą jaźń. ZAŻÓŁĆ GĘŚLĄ JAŹŃ."))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("function licz($x) {"))) << text.toStdString();
    EXPECT_TRUE(text.contains(kSpecials)) << text.toStdString();
    // More than 20 blue pixels show that the keyword was drawn in colour, not just present as
    // text.
    EXPECT_GT(keywordPixels(firstPage(pdf, dir.filePath(QStringLiteral("strona-rtf")))), 20);
}

TEST_F(ExportRealToolsTest, TexCompilesWithPdflatexAndGivesTheTextBack)
{
    const QString path = write(texFormat(), QStringLiteral("strona.tex"));
    const ToolRun latex = run(QStringLiteral("pdflatex"),
                          {QStringLiteral("-interaction=nonstopmode"), QStringLiteral("-halt-on-error"),
                           QStringLiteral("-output-directory"), dir.path(), path});
    // With -halt-on-error a LaTeX error stops the run with a non-zero exit code, and the log is in
    // the message.
    ASSERT_EQ(latex.exitCode, 0) << latex.output.toStdString();
    const QString pdf = dir.filePath(QStringLiteral("strona.pdf"));
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Zażółć gęślą jaźń. ZAŻÓŁĆ GĘŚLĄ JAŹŃ."))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("function licz($x) {"))) << text.toStdString();
    EXPECT_TRUE(text.contains(kSpecials)) << text.toStdString();
    EXPECT_GT(keywordPixels(firstPage(pdf, dir.filePath(QStringLiteral("strona-tex")))), 20);
}

// Every printable character of Windows-1250, one a line as "XX=c=" with its
// byte in hex, then the typewriter font's ligatures and quotes as typed.
QStringList windows1250Page()
{
    QStringList lines;
    // Bytes 0x20 to 0xFF, skipping those that map to control characters; in the ASCII range byte
    // 0x41 gives "41=A=".
    for (int byte = 0x20; byte <= 0xFF; ++byte) {
        const char16_t c = Windows1250::toUnicode(uchar(byte));
        if (c < 0x20 || (c >= 0x7F && c < 0xA0))
            continue; // control characters and the five undefined bytes
        lines << QStringLiteral("%1=%2=").arg(QString::number(byte, 16).toUpper(), QString(QChar(c)));
    }
    // The typewriter font's ligature pairs and straight quotes, which must come back exactly as
    // typed.
    lines << QStringLiteral("fi ffl -- --- << >> ,, !` ?` '' `` \"x\" 'y' `z`");
    return lines;
}

// What pdftotext gives back for a line: the same text, except that a
// no-break space reads as a plain space and a soft hyphen, which is only
// a place the line may break, is not printed.
QString expectedBack(const QString &line)
{
    QString text = line;
    text.replace(QChar(0xA0), QLatin1Char(' '));
    text.remove(QChar(0xAD));
    return text;
}

TEST_F(ExportRealToolsTest, TexGivesBackEveryWindows1250CharacterAndQuoteAsTyped)
{
    // A plain GeneralHighlighter, so the characters themselves are tested and not a language's
    // colouring.
    GeneralHighlighter plain;
    ExportJob job;
    job.title = QStringLiteral("Znaki");
    job.looks = exportLooks(plain, [](ColourValue c) { return c; });
    const QStringList page = windows1250Page();
    const QString path = dir.filePath(QStringLiteral("znaki.tex"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(texFormat().write(job, page, plain));
    }
    const ToolRun latex = run(QStringLiteral("pdflatex"),
                          {QStringLiteral("-interaction=nonstopmode"), QStringLiteral("-halt-on-error"),
                           QStringLiteral("-output-directory"), dir.path(), path});
    ASSERT_EQ(latex.exitCode, 0) << latex.output.toStdString();
    // "Missing character" is looked for in both the console output and the log, so a missing glyph
    // fails the test even though pdflatex still exits 0.
    EXPECT_FALSE(latex.output.contains(QStringLiteral("Missing character")));
    QFile log(dir.filePath(QStringLiteral("znaki.log")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_FALSE(log.readAll().contains("Missing character")) << "a character has no glyph in the font";

    const ToolRun text = run(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"),
                                                       dir.filePath(QStringLiteral("znaki.pdf")), QStringLiteral("-")});
    ASSERT_EQ(text.exitCode, 0) << text.output.toStdString();
    // Split at newlines and form feeds (page breaks), each line trimmed; every page line must then
    // come back as one whole line.
    QStringList back = text.output.split(QRegularExpression(QStringLiteral("[\\n\\f]")));
    for (QString &line : back)
        line = line.trimmed();
    for (const QString &line : page) {
        const QString expected = expectedBack(line).trimmed();
        EXPECT_TRUE(back.contains(expected)) << "not given back: " << expected.toStdString();
    }
}

} // namespace
