// Typing in one very long line (a minified script, a database dump), in the
// real text window shown offscreen: the time to open it and the time each
// key takes from the key to a painted window, at the end of the line and in
// its middle, against a text of the same size in short lines. Arguments:
// the sizes in MB (default 1 8 32).
#include "OpenAndWait.h"
#include "document/TfMDI.h"
#include "platform/editor/Editor.h"
#include "shell/TfMain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

QByteArray minified(qsizetype bytes, bool lineBreaks)
{
    const QByteArray piece = "function f(a,b){return a.map(function(x){return x*b+1;}).join(\",\");}var q=f([1,2,3],4);";
    QByteArray text;
    text.reserve(bytes + piece.size() + 2);
    while (text.size() < bytes) {
        text += piece;
        if (lineBreaks)
            text += '\n';
    }
    return text;
}

void typeKey(QWidget *editor)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    QCoreApplication::sendEvent(editor, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    QCoreApplication::sendEvent(editor, &release);
}

// The slowest of five keys at position, each until the window is painted.
double slowestKeyMs(TfMDI *doc, long position)
{
    Editor *editor = doc->cEdit();
    editor->setCaretPosition(position);
    QCoreApplication::processEvents();
    double slowest = 0;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer timer;
        timer.start();
        typeKey(editor);
        QCoreApplication::processEvents();
        editor->viewport()->repaint();
        QCoreApplication::processEvents();
        slowest = std::max(slowest, timer.nsecsElapsed() / 1e6);
    }
    return slowest;
}

void measure(TfMain &main, const QString &folder, int megabytes, bool lineBreaks)
{
    const QString path = folder + QStringLiteral("/skrypt-%1-%2.js").arg(megabytes).arg(lineBreaks);
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(minified(qsizetype(megabytes) << 20, lineBreaks)) < 0)
            return;
    }
    TfMDI *doc = main.createTextDocument();
    QElapsedTimer open;
    open.start();
    if (!openAndWait(doc, path))
        return;
    doc->cEdit()->viewport()->repaint();
    QCoreApplication::processEvents();
    const double openMs = open.nsecsElapsed() / 1e6;
    const long length = long(doc->cEdit()->textLength());
    const double atEnd = slowestKeyMs(doc, length);
    const double inMiddle = slowestKeyMs(doc, length / 2);
    std::printf("%4d MB %-11s open %8.0f ms   slowest key: at the end %8.1f ms, in the middle %8.1f ms\n",
                megabytes, lineBreaks ? "short lines" : "one line", openMs, atEnd, inMiddle);
    std::fflush(stdout);
    doc->document().setModified(false);
    doc->close();
    QCoreApplication::processEvents();
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("KALVERO_HOME", home.path().toUtf8());
    QApplication app(argc, argv);
    TfMain main(QStringList{});
    main.resize(1000, 700);
    main.show();
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i)
        sizes.push_back(std::atoi(argv[i]));
    if (sizes.empty())
        sizes = {1, 8, 32};
    std::printf("load average at the start: ");
    std::fflush(stdout);
    std::system("cut -d' ' -f1-3 /proc/loadavg");
    for (int megabytes : sizes) {
        measure(main, home.path(), megabytes, true);
        measure(main, home.path(), megabytes, false);
    }
    std::printf("load average at the end: ");
    std::fflush(stdout);
    std::system("cut -d' ' -f1-3 /proc/loadavg");
    return 0;
}
