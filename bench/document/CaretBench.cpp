// Caret work on big documents, each against a baseline in the same run:
//  - finding a bracket's partner 1 MB away, styling the way there included
//    (target: under 20 ms);
//  - 10,000 caret moves with the status update in a 50 MB document against
//    the same in a 1 MB one (the ratio shows work that grows with the file).
#include "document/BracketHighlight.h"
#include "OpenAndWait.h"
#include "document/TfMDI.h"
#include "platform/editor/Editor.h"
#include "shell/TfMain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>

namespace {

QByteArray code(qsizetype bytes)
{
    const QByteArray line = "    int x = f(a, b) * 3; // \"}\" inside a string and a comment\r\n";
    QByteArray text;
    text.reserve(bytes + line.size());
    while (text.size() < bytes)
        text += line;
    return text;
}

double movesMs(TfMain &main, const QByteArray &text)
{
    TfMDI *doc = main.createTextDocument();
    doc->cEdit()->loadUtf8(text);
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < 10000; ++i)
        doc->cEdit()->setCaretXY(QPoint(1 + i % 20, 1 + (i * 7919) % 1000));
    const double ms = timer.nsecsElapsed() / 1e6;
    doc->document().setModified(false);
    doc->close();
    return ms;
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("KALVERO_HOME", home.path().toUtf8());
    QFile ini(home.filePath(QStringLiteral("kalvero.ini")));
    if (ini.open(QIODevice::WriteOnly))
        ini.write("[Opcje]\r\nNEWDoc=0\r\nMultiHigh=0\r\n");
    ini.close();
    QApplication app(argc, argv);
    TfMain main(QStringList{});
    main.show();

    // A brace at the top whose partner is 1 MB further on.
    QFile file(home.filePath(QStringLiteral("big.cpp")));
    if (file.open(QIODevice::WriteOnly))
        file.write("{\r\n" + code(1 << 20) + "}\r\n");
    file.close();
    double best = 1e9;
    for (int run = 0; run < 3; ++run) {
        TfMDI *doc = main.createTextDocument();
        openAndWait(doc, file.fileName());
        auto *brackets = doc->findChild<BracketHighlight *>();
        doc->cEdit()->setCaretXY(QPoint(1, 1));
        QElapsedTimer timer;
        timer.start();
        brackets->update(); // styles the megabyte on the way
        best = std::min(best, timer.nsecsElapsed() / 1e6);
        if (brackets->partner() < 0)
            std::fprintf(stderr, "no partner found\n");
        doc->close();
    }
    std::printf("partner 1 MB away: %.1f ms (target < 20 ms)\n", best);

    const double small = movesMs(main, code(1 << 20));
    const double big = movesMs(main, code(50 << 20));
    std::printf("10,000 caret moves: 1 MB %.1f ms, 50 MB %.1f ms, ratio %.2f (about 1: no work grows with the file)\n",
                small, big, big / small);
    return 0;
}
