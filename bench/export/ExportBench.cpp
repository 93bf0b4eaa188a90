// Exporting a 5 MB PHP page (HTML with CSS, JavaScript and PHP blocks) with
// multi-highlighting on, as the document window hands it to the exporters,
// to HTML, RTF and TeX files, each against Pygments' html+php lexer with the
// matching formatter on the same file in the same run (target: <= 1/20 of
// Pygments' time). Each figure is the best of several rounds.
//
//   export_bench [rounds] [megabytes]
#include "document/DocumentHighlighting.h"
#include "export/ExportFormats.h"
#include "highlight/ColourMapping.h"
#include "platform/editor/Editor.h"
#include "program/HighlighterSet.h"
#include "program/Settings.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <map>

namespace {

// One block of a PHP page; repeated until the page is big enough.
QString pageBlock(int n)
{
    // Each block puts its number n into a comment, an id, a function name, a link and a PHP array,
    // so no two blocks are identical. Every block mixes HTML, CSS, JavaScript and PHP, with Polish
    // letters in each part.
    return QStringLiteral(
               "<!-- część %1 -->\n"
               "<div class=\"karta\" id=\"k%1\">\n"
               "  <style type=\"text/css\">\n"
               "    .karta { color: #336699; margin: 0 auto; font: 12px/1.4 Arial, sans-serif; }\n"
               "    #k%1 > p:first-child::before { content: \"» \"; }\n"
               "  </style>\n"
               "  <script>\n"
               "    function licz%1(a, b) { // zwraca sumę\n"
               "      var wynik = a + b * 2; /* komentarz */\n"
               "      if (wynik > 10 && a !== 'tekst') { return \"duży: \" + wynik; }\n"
               "      return wynik.toFixed(2);\n"
               "    }\n"
               "  </script>\n"
               "  <p>Zażółć gęślą jaźń &amp; <b>pogrubienie</b> <a href=\"strona.php?id=%1\">link</a></p>\n"
               "<?php\n"
               "  $tablica = array('klucz' => %1, \"imię\" => 'Łukasz');\n"
               "  foreach ($tablica as $k => $v) {\n"
               "      echo \"<li>$k: \" . htmlspecialchars($v) . \"</li>\\n\"; # wypisz\n"
               "  }\n"
               "  /* blok\n"
               "     komentarza */\n"
               "  $x = 0x1F + 3.14 * $i++;\n"
               "?>\n"
               "</div>\n")
        .arg(n);
}

QString phpPage(qsizetype bytes)
{
    QString page = QStringLiteral("<html>\n<head><title>Próba</title></head>\n<body>\n");
    // The loop compares the QString's length in UTF-16 units, not UTF-8 bytes, and may overshoot
    // by up to one block. The Polish letters make the UTF-8 file larger than bytes, which is why
    // the size printed later is read from the written file.
    for (int n = 1; page.size() < bytes; ++n)
        page += pageBlock(n);
    return page + QStringLiteral("</body>\n</html>\n");
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // Both arguments are raised to at least 1. atoi gives 0 for text that is not a number, so
    // "abc" becomes 1 round. Missing arguments give 3 rounds and 5 MB.
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 3;
    const int megabytes = argc > 2 ? std::max(1, atoi(argv[2])) : 5;

    QTemporaryDir dir;
    // The shift is done in qsizetype, so 5 MB becomes 5,242,880 units without int overflow.
    const QString page = phpPage(qsizetype(megabytes) << 20);
    const QString source = dir.filePath(QStringLiteral("strona.php"));
    {
        QFile f(source);
        if (!f.open(QIODevice::WriteOnly))
            return 1;
        // The exporters get this page as lines below, and Pygments reads this same UTF-8 file.
        f.write(page.toUtf8());
    }
    std::printf("a PHP page of %.1f MB (UTF-8), %d rounds, load average at start: ",
                double(QFile(source).size()) / (1 << 20), rounds);
    std::fflush(stdout);
    QFile load(QStringLiteral("/proc/loadavg"));
    if (load.open(QIODevice::ReadOnly))
        std::printf("%s", load.readAll().constData());

    // The document as the window holds it: its lines, the PHP choice, multi-highlighting on.
    HighlighterSet set(dir.path() + u'/');
    Settings settings;
    Editor editor;
    // setUp runs first, then the .php choice, then multi-highlighting. shown() is taken once after
    // that and serves every format and round.
    DocumentHighlighting highlighting(&editor, set, settings, nullptr);
    highlighting.setUp(true);
    highlighting.chooseForExtension(QStringLiteral(".php"));
    highlighting.setMultiHigh(true);
    const TokenSource &shown = *highlighting.shown();
    // The page has no CR, so the lines carry none. Because the page ends in a newline, the last
    // element is an empty line.
    const QStringList lines = page.split(u'\n');

    // Pygments first, in the same run.
    QProcess pygments;
    // The script gets the page's path and the round count. waitForFinished(-1) waits with no time
    // limit.
    pygments.start(QStringLiteral("python3"),
                   {QStringLiteral(KALVERO_BENCH_SOURCE "/pygments_export.py"), source, QString::number(rounds)});
    if (!pygments.waitForFinished(-1) || pygments.exitCode() != 0) {
        std::printf("Pygments failed: %s\n", pygments.readAllStandardError().constData());
        return 1;
    }
    std::map<QString, double> baseline;
    // Only output lines of exactly two space-separated words, a format name and its seconds,
    // count. The names must be html, rtf and tex to match the formats below.
    for (const QByteArray &line : pygments.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> parts = line.split(' ');
        if (parts.size() == 2)
            baseline[QString::fromLatin1(parts[0])] = parts[1].toDouble();
    }

    const QPalette palette = QApplication::palette();
    std::printf("%-6s %12s %12s %10s %s\n", "format", "Kalvero s", "Pygments s", "ratio", "(target <= 0.05)");
    bool allMet = true;
    const std::pair<const ExportFormat *, QString> formats[] = {
        {&htmlFormat(), QStringLiteral("html")}, {&rtfFormat(), QStringLiteral("rtf")}, {&texFormat(), QStringLiteral("tex")}};
    for (const auto &[format, name] : formats) {
        double best = -1;
        qsizetype size = 0;
        for (int r = 0; r < rounds; ++r) {
            QElapsedTimer clock;
            clock.start();
            ExportJob job;
            job.title = format->title;
            // The looks are rebuilt inside the timed part of every round. Each colour is resolved
            // through the application palette.
            job.looks = exportLooks(shown, [&palette](ColourValue c) { return fromQColor(toQColor(c, palette)); });
            const QByteArray data = format->write(job, lines, shown);
            QFile out(dir.filePath(QStringLiteral("wynik.") + name));
            if (!out.open(QIODevice::WriteOnly) || out.write(data) != data.size())
                return 1;
            out.close();
            const double took = clock.nsecsElapsed() / 1e9;
            // The first round sets best, and later rounds keep the minimum.
            best = best < 0 ? took : std::min(best, took);
            size = data.size();
        }
        // operator[] inserts 0.0 for a format Pygments did not report. Such a format then gets
        // ratio -1 and counts as missed.
        const double theirs = baseline[name];
        const double ratio = theirs > 0 ? best / theirs : -1;
        // A target is met only for a ratio from 0 to 0.05. For example, 0.4 s against Pygments' 10
        // s gives 0.04, which is met.
        allMet = allMet && ratio >= 0 && ratio <= 0.05;
        std::printf("%-6s %12.3f %12.3f %10.4f %s (%.1f MB written)\n", qPrintable(name), best, theirs, ratio,
                    ratio >= 0 && ratio <= 0.05 ? "met" : "MISSED", double(size) / (1 << 20));
    }
    QFile loadAtEnd(QStringLiteral("/proc/loadavg"));
    if (loadAtEnd.open(QIODevice::ReadOnly))
        std::printf("load average at the end: %s", loadAtEnd.readAll().constData());
    // The exit code is 0 when all three formats met the target and 3 when any missed. Failures to
    // write a file or to run Pygments returned 1 earlier.
    return allMet ? 0 : 3;
}
