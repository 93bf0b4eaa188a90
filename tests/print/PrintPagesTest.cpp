// The page renderer on real paint devices: a PDF read back with pdftotext,
// pages as pixels, and the preview window's count of pages.
#include "highlight/PhpHighlighter.h"
#include "print/PageRenderer.h"
#include "print/PrintOutput.h"
#include "print/PrinterChoice.h"
#include "print/TTestPrintPreviewDlg.h"
#include "program/ProgramValues.h"

#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Returns count lines of the form "text 1" to "text count".
QStringList numberedLines(int count, const QString &text = QStringLiteral("wiersz"))
{
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines << text + u' ' + QString::number(i);
    return lines;
}

// highlighter may be null for plain text. The title is a file path that each page's header shows
// through $TITLE$.
PrintDocument documentOf(QStringList lines, const TokenSource *highlighter = nullptr)
{
    PrintDocument d;
    d.lines = std::move(lines);
    d.highlighter = highlighter;
    d.font = QFont(QStringLiteral("DejaVu Sans Mono"), 10);
    d.title = QStringLiteral("/home/ala/dokument.php");
    return d;
}

// Runs pdftotext with UTF-8 output to standard output and waits up to 60 seconds. If it fails, the
// function returns a message starting "pdftotext failed:", which then appears in the assertion
// texts and makes the contains checks fail.
QString pdfText(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QStringLiteral("pdftotext failed: ") + QString::fromLocal8Bit(p.readAllStandardError());
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Reads the "Pages:" count from pdfinfo's output. It returns -1 when no count is found, and that
// never equals a printed page count.
int pagesOf(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdf});
    p.waitForFinished(60000);
    const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(QString::fromUtf8(p.readAll()));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// Pages of a renderer as pictures, at 100 dpi unless told.
QImage pageImage(const PageRenderer &renderer, int index, double dpi = 100)
{
    // The painter is scaled by dpi over the renderer's dots per inch, so the renderer paints in
    // its own dots onto an image of the requested resolution. The white fill stands for the paper,
    // which rowsMarked compares against.
    const double scale = dpi / PageRenderer::dotsPerInch;
    QImage image((renderer.pageSizeDots() * scale).toSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(scale, scale);
    renderer.paintPage(painter, index);
    return image;
}

// Counts the pixels of image for which like returns true, scanning every pixel.
int pixelsLike(const QImage &image, const std::function<bool(QColor)> &like)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += like(image.pixelColor(x, y)) ? 1 : 0;
    return count;
}

// The rows of an image where it differs from another, or from white paper.
std::vector<int> rowsMarked(const QImage &image, const QImage *other = nullptr)
{
    // Each row is pushed at most once, in rising order, and the scan of a row stops at its first
    // marked pixel. other must be at least as large as image.
    std::vector<int> rows;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (other ? image.pixel(x, y) != other->pixel(x, y) : image.pixel(x, y) != qRgb(255, 255, 255)) {
                rows.push_back(y);
                break;
            }
    return rows;
}

// Calls paginate(1000) until it reports that layout is done, so the returned renderer has its full
// page count. The page size is given as 210 by 297.
PageRenderer laidOut(const PrintSettings &settings, PrintDocument document)
{
    PageRenderer renderer(settings, std::move(document), QSizeF(210, 297), QPalette());
    while (!renderer.paginate(1000)) {
    }
    return renderer;
}

} // namespace

class PrintPagesTest : public QObject {
    Q_OBJECT

private slots:
    void pdfShowsHeaderFooterAndPageCountOfThePreview()
    {
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("wydruk.pdf"));
        const PrintSettings settings = defaultPrintSettings(ProgramValues{});
        const PrintDocument document = documentOf(numberedLines(150, QStringLiteral("Zażółć gęślą jaźń")));
        int printed = 0;
        {
            QPdfWriter writer(pdf);
            writer.setPageLayout(programPrinterChoice().layout);
            printed = printDocument(settings, document, writer, QPalette());
        }
        const QString text = pdfText(pdf);
        // With the default margins and fonts, 150 lines fill at least three pages.
        QVERIFY2(printed >= 3, qPrintable(text));
        QCOMPARE(pagesOf(pdf), printed);
        const QString count = QString::number(printed);
        // Every page shows its number in the header ("Strona: n z count") and in the footer
        // ("n/count"), so the total page count must already be known when page 1 is printed.
        for (int page = 1; page <= printed; ++page) {
            QVERIFY2(text.contains(QStringLiteral("Strona: %1 z %2").arg(page).arg(count)), qPrintable(text));
            QVERIFY2(text.contains(QStringLiteral("%1/%2").arg(page).arg(count)), qPrintable(text));
        }
        // The title and the footer's program line each appear exactly once per page, and no macro
        // is left unexpanded.
        QCOMPARE(text.count(QStringLiteral("/home/ala/dokument.php")), printed);
        QCOMPARE(text.count(QStringLiteral("Wydruk z programu Kalvero 2008 v.1.0 dev")), printed);
        QVERIFY(text.contains(QStringLiteral("Zażółć gęślą jaźń 1")));
        QVERIFY(text.contains(QStringLiteral("Zażółć gęślą jaźń 150")));
        QVERIFY(!text.contains(QStringLiteral("$PAGENUM$")));

        // The preview lays out the same pages.
        TTestPrintPreviewDlg preview(settings, document, nullptr);
        // The preview lays out its pages after construction, so the test polls with a 10 second
        // limit before it compares the preview's page count with the printed one.
        QTRY_VERIFY_WITH_TIMEOUT(preview.layoutFinished(), 10000);
        QCOMPARE(preview.renderer().pageCount(), printed);
    }

    // Every line is printed once, in order, whatever wraps and breaks pages.
    void everyLineOnceInOrder_data()
    {
        QTest::addColumn<bool>("wrap");
        QTest::addColumn<bool>("lineNumbers");
        QTest::addColumn<bool>("inMargin");
        QTest::newRow("wrapped") << true << false << false;
        QTest::newRow("wrapped, numbers") << true << true << false;
        QTest::newRow("numbers in margin") << true << true << true;
        QTest::newRow("not wrapped") << false << false << false;
    }
    void everyLineOnceInOrder()
    {
        QFETCH(bool, wrap);
        QFETCH(bool, lineNumbers);
        QFETCH(bool, inMargin);
        PrintSettings settings = defaultPrintSettings(ProgramValues{});
        settings.wrap = wrap;
        settings.lineNumbers = lineNumbers;
        settings.lineNumbersInMargin = inMargin;
        // Builds 120 lines with a zero-padded prefix, L001 to L120. Every tenth line carries 30
        // x's, a space and 200 y's, which is long enough to wrap; the other lines carry a tab and
        // a short word.
        QStringList lines;
        for (int i = 1; i <= 120; ++i)
            lines << QStringLiteral("L%1 ").arg(i, 3, 10, QChar(u'0'))
                         + (i % 10 == 0 ? QString(30, u'x') + u' ' + QString(200, u'y') : QStringLiteral("\tkrótki"));
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("w.pdf"));
        {
            QPdfWriter writer(pdf);
            writer.setPageSize(QPageSize(QPageSize::A4));
            printDocument(settings, documentOf(lines), writer, QPalette());
        }
        const QString text = pdfText(pdf);
        // The prefixes found in the PDF text, in order, must be exactly 1 to 120, so no line may
        // be lost, repeated or moved by wrapping or page breaks.
        const auto found = QRegularExpression(QStringLiteral("L(\\d{3})\\b")).globalMatch(text);
        QList<int> order;
        for (auto it = found; it.hasNext();)
            order << it.next().captured(1).toInt();
        QList<int> expected;
        for (int i = 1; i <= 120; ++i)
            expected << i;
        QVERIFY2(order == expected, qPrintable(text.left(2000)));
        // A long line: all of it when wrapped, one row cut at the margin when not.
        QCOMPARE(text.count(u'y') >= 12 * 200, wrap);
        // With line numbers on, the number 119 must stand at the start of a row, before the L119
        // prefix.
        if (lineNumbers)
            QVERIFY2(QRegularExpression(QStringLiteral("(^|\\n)\\s*119\\s+L119")).match(text).hasMatch(),
                     qPrintable(text));
    }

    // Each of the 200 lines has 300 characters. Unwrapped, each line is one row cut at the margin;
    // wrapped, each takes several rows, which must make at least three times as many pages.
    void wrappingTakesMoreRowsOnlyWhenOn()
    {
        PrintSettings settings = defaultPrintSettings(ProgramValues{});
        const QStringList lines(200, QString(300, u'a'));
        settings.wrap = false;
        const int unwrapped = laidOut(settings, documentOf(lines)).pageCount();
        settings.wrap = true;
        const int wrapped = laidOut(settings, documentOf(lines)).pageCount();
        QVERIFY2(wrapped >= 3 * unwrapped, qPrintable(QStringLiteral("%1 %2").arg(wrapped).arg(unwrapped)));
    }

    // Colours of the highlighter show only with Colors set; the header's
    // shading only where the header is.
    void coloursOnlyWhenAskedFor()
    {
        // Reserved words get a pure red foreground. The red test is loose enough to count pixels
        // blended at glyph edges.
        PhpHighlighter php;
        php.setForeground(PhpHighlighter::ReservedWord, rgbColour(255, 0, 0));
        const QStringList lines(40, QStringLiteral("function function function function"));
        const auto red = [](QColor c) { return c.red() > 200 && c.green() < 80 && c.blue() < 80; };
        PrintSettings settings = defaultPrintSettings(ProgramValues{});
        // Without colors no red pixel is painted, and with colors more than 100 are. Turning
        // highlight off removes them again even though colors stays on.
        settings.colors = false;
        QCOMPARE(pixelsLike(pageImage(laidOut(settings, documentOf(lines, &php)), 0), red), 0);
        settings.colors = true;
        QVERIFY(pixelsLike(pageImage(laidOut(settings, documentOf(lines, &php)), 0), red) > 100);
        settings.highlight = false;
        QCOMPARE(pixelsLike(pageImage(laidOut(settings, documentOf(lines, &php)), 0), red), 0);
    }

    // A header and a footer of three lines each, boxed and shaded: on the
    // painted page the text stands below the one and above the other.
    void theTextStandsBetweenHeaderAndFooter()
    {
        // The header and the footer each get three plain left items with no macros and are boxed
        // and shaded. Both renderers therefore paint the same frames, and the pixels that differ
        // between the two pages are body text.
        PrintSettings settings = defaultPrintSettings(ProgramValues{});
        for (HeaderFooter *block : {&settings.header, &settings.footer}) {
            block->frameTypes = FrameBox | FrameShaded;
            block->items.clear();
            for (int line = 1; line <= 3; ++line)
                block->items.push_back({QStringLiteral("Ramka, wiersz %1").arg(line), block->defaultFont,
                                        ItemAlignment::Left, line});
        }
        const PageRenderer text = laidOut(settings, documentOf(numberedLines(200)));
        // A document of a single empty line paints only the header and the footer.
        const PageRenderer blank = laidOut(settings, documentOf({QString()}));
        QVERIFY(text.pageCount() > 1);
        const QImage withText = pageImage(text, 0, 300);
        const QImage frames = pageImage(blank, 0, 300);

        // Marked rows in the upper half of the blank page belong to the header, and the last of
        // them is its bottom. The first marked row in the lower half is the footer's top.
        int headerBottom = -1;
        int footerTop = frames.height();
        for (int y : rowsMarked(frames)) {
            if (y < frames.height() / 2)
                headerBottom = y;
            else
                footerTop = std::min(footerTop, y);
        }
        // Every row where the text page differs from the blank page must lie strictly between the
        // header's bottom and the footer's top.
        const std::vector<int> textRows = rowsMarked(withText, &frames);
        QVERIFY(headerBottom > 0 && footerTop < frames.height() && !textRows.empty());
        QVERIFY2(textRows.front() > headerBottom && textRows.back() < footerTop,
                 qPrintable(QStringLiteral("text on rows %1 to %2, header down to %3, footer from %4")
                                .arg(textRows.front()).arg(textRows.back()).arg(headerBottom).arg(footerTop)));
    }

    // The margins are 40 mm on the left and 10 mm on the right, and there is no header or footer,
    // so the leftmost dark pixel marks where the body text starts.
    void mirroredMarginsMoveEvenPagesText()
    {
        PrintSettings settings = defaultPrintSettings(ProgramValues{});
        settings.margins.left = 40;
        settings.margins.right = 10;
        settings.header.items.clear();
        settings.footer.items.clear();
        settings.header.frameTypes = settings.footer.frameTypes = 0;
        // Scans column by column and returns the first x that holds a pixel darker than half
        // lightness, or -1 for a page without ink.
        const auto leftmostInk = [](const QImage &image) {
            for (int x = 0; x < image.width(); ++x)
                for (int y = 0; y < image.height(); ++y)
                    if (image.pixelColor(x, y).lightness() < 128)
                        return x;
            return -1;
        };
        const QStringList lines = numberedLines(300);
        for (bool mirror : {false, true}) {
            settings.margins.mirrorMargins = mirror;
            const PageRenderer renderer = laidOut(settings, documentOf(lines));
            QVERIFY(renderer.pageCount() >= 2);
            const int odd = leftmostInk(pageImage(renderer, 0));
            const int even = leftmostInk(pageImage(renderer, 1));
            // At 100 dpi, 40 mm is int(40 / 25.4 * 100) = 157 pixels and 10 mm is 39. Page 1
            // starts at the 40 mm margin either way; page 2 starts at the 10 mm margin only when
            // mirroring is on.
            QVERIFY(std::abs(odd - int(40 / 25.4 * 100)) <= 3);
            QCOMPARE(std::abs(even - int(10 / 25.4 * 100)) <= 3, mirror);
        }
    }
};

QTEST_MAIN(PrintPagesTest)
#include "PrintPagesTest.moc"
