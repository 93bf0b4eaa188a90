// The print preview of a 10 MB document, printed with colours and line
// numbers: from "Podgląd wydruku..." to the first page painted (target:
// <= 1 s), the longest time the event loop did not turn while the rest was
// laid out (target: <= 100 ms), and the time to lay out every page.
// Offscreen; the best of the rounds. Two documents: a PHP page of short
// lines (multi-highlighting on), and prose whose paragraphs are long lines
// with typographic quotes and signs, which a fixed-pitch font cannot count
// in cells.
//
//   preview_bench [rounds] [megabytes] [php|prose]
#include "document/TfMDI.h"
#include "platform/editor/Editor.h"
#include "print/DocumentPrinting.h"
#include "print/PrintPreviewView.h"
#include "print/TTestPrintPreviewDlg.h"
#include "program/ProgramContext.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

namespace {

QString pageText(qsizetype bytes)
{
    QString text;
    for (int n = 1; text.size() < bytes; ++n)
        text += QStringLiteral("<p class=\"w%1\">Zażółć gęślą jaźń</p>\r\n<?php $x%1 = array('a' => %1); "
                               "echo \"<b>$x%1</b>\"; // komentarz\r\n?>\r\n"
                               "\t<script>var y = %1 * 2; /* js */</script>\r\n")
                    .arg(n);
    return text;
}

QString proseText(qsizetype bytes)
{
    QString text;
    for (int n = 1; text.size() < bytes; ++n) {
        for (int sentence = 0; sentence < 12; ++sentence)
            text += QStringLiteral("Zażółć gęślą jaźń – „cytat %1” kosztuje 100 € i trwa długo, "
                                   "aż wiersz zawinie się wiele razy. ")
                        .arg(n);
        text += QStringLiteral("\r\n");
    }
    return text;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 3;
    const int megabytes = argc > 2 ? std::max(1, atoi(argv[2])) : 10;
    const bool prose = argc > 3 && qstrcmp(argv[3], "prose") == 0;
    QTemporaryDir home;
    qputenv("KALVERO_HOME", home.path().toUtf8());
    const QString path = home.filePath(prose ? QStringLiteral("duzy.txt") : QStringLiteral("duzy.php"));
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            return 1;
        const qsizetype bytes = qsizetype(megabytes) << 20;
        f.write((prose ? proseText(bytes) : pageText(bytes)).toUtf8());
    }
    ProgramContext context;
    context.settings.multiHigh = true;
    TfMDI document(context);
    if (!document.OpenFile(path))
        return 1;
    while (document.progress())
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    document.printing()->cEditPrint.colors = true;
    document.printing()->cEditPrint.lineNumbers = true;

    double bestFirst = -1, bestAll = -1;
    qint64 worstStall = 0;
    int pages = 0;
    for (int r = 0; r < rounds; ++r) {
        QElapsedTimer clock;
        clock.start();
        TTestPrintPreviewDlg preview(document.printing()->cEditPrint, document.printing()->takeEditor(), nullptr);
        preview.show();
        preview.SynEditPrintPreview->widget()->grab(); // the first page painted
        const double first = clock.nsecsElapsed() / 1e9;
        // The event loop's turns while the rest is laid out.
        qint64 last = clock.elapsed(), stall = 0;
        QTimer tick;
        QObject::connect(&tick, &QTimer::timeout, [&] {
            stall = std::max(stall, clock.elapsed() - last);
            last = clock.elapsed();
        });
        tick.start(5);
        while (!preview.layoutFinished())
            QApplication::processEvents(QEventLoop::AllEvents);
        const double all = clock.nsecsElapsed() / 1e9;
        pages = preview.renderer().pageCount();
        bestFirst = bestFirst < 0 ? first : std::min(bestFirst, first);
        bestAll = bestAll < 0 ? all : std::min(bestAll, all);
        worstStall = std::max(worstStall, stall);
    }
    std::printf("%d MB of %s, %lld lines, %d pages\n", megabytes, prose ? "prose" : "PHP", qlonglong(document.cEdit()->lines().size()), pages);
    std::printf("first page shown   %8.3f s  (target <= 1 s: %s)\n", bestFirst, bestFirst <= 1 ? "met" : "MISSED");
    std::printf("longest stall      %8lld ms (target <= 100 ms: %s)\n", qlonglong(worstStall),
                worstStall <= 100 ? "met" : "MISSED");
    std::printf("all pages laid out %8.3f s\n", bestAll);
    return bestFirst <= 1 && worstStall <= 100 ? 0 : 3;
}
