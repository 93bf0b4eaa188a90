// The crash-recovery journal while typing into a big document, in the real
// main window (offscreen): how long after a keystroke its copy is on disk,
// the first one (the whole text) and a later one (what changed), and how many
// bytes the program writes per second of typing, one key every 100 ms for
// 20 s. Arguments: the sizes in MB (default 50 200).
#include "OpenAndWait.h"
#include "document/TfMDI.h"
#include "platform/editor/Editor.h"
#include "program/AppPaths.h"
#include "shell/TfMain.h"

#include <QApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

QByteArray prose(qsizetype bytes)
{
    const QByteArray line = "Zażółć gęślą jaźń, a potem jeszcze kilka słów, żeby wiersz był dłuższy.\n";
    QByteArray text;
    text.reserve(bytes + line.size());
    while (text.size() < bytes)
        text += line;
    return text;
}

// Bytes this process handed to write(2) so far.
qint64 bytesWritten()
{
    std::ifstream io("/proc/self/io");
    std::string key;
    qint64 value = 0;
    while (io >> key >> value)
        if (key == "wchar:")
            return value;
    return -1;
}

// The size of the journal's file for the document, -1 while it has none.
qint64 journalSize()
{
    QDirIterator it(AppPaths::recoveryDir(), {QStringLiteral("*.kvj")}, QDir::Files,
                    QDirIterator::Subdirectories);
    return it.hasNext() ? QFileInfo(it.next()).size() : -1;
}

void typeKey(QWidget *editor, char key)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QString(QChar::fromLatin1(key)));
    QCoreApplication::sendEvent(editor, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QString(QChar::fromLatin1(key)));
    QCoreApplication::sendEvent(editor, &release);
}

// Turns the event loop until ready() or timeout; the time it took, in ms.
template <typename Ready>
double waitFor(Ready ready, int timeoutMs = 60000)
{
    QElapsedTimer timer;
    timer.start();
    while (!ready() && timer.elapsed() < timeoutMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return timer.nsecsElapsed() / 1e6;
}

void measure(TfMain &main, const QString &folder, int megabytes)
{
    const QString path = folder + QStringLiteral("/tekst-%1.txt").arg(megabytes);
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(prose(qsizetype(megabytes) << 20)) < 0) {
            std::printf("cannot write %s\n", qPrintable(path));
            return;
        }
    }
    TfMDI *doc = main.createTextDocument();
    if (!openAndWait(doc, path)) {
        std::printf("cannot open %s\n", qPrintable(path));
        return;
    }
    Editor *editor = doc->cEdit();
    editor->setCaretPosition(editor->textLength() / 2);

    typeKey(editor, 'x');
    const double first = waitFor([] { return journalSize() >= 0; });
    const qint64 wholeSize = journalSize();
    typeKey(editor, 'y');
    const double later = waitFor([&] { return journalSize() > wholeSize; });

    const qint64 before = bytesWritten();
    QElapsedTimer typing;
    typing.start();
    for (int key = 0; key < 200; ++key) {
        typeKey(editor, char('a' + key % 26));
        waitFor([&] { return typing.elapsed() >= (key + 1) * 100; });
    }
    waitFor([] { return false; }, 2500); // the last changes reach the disk
    const double seconds = typing.nsecsElapsed() / 1e9;
    const qint64 written = bytesWritten() - before;

    std::printf("%4d MB  first copy %7.0f ms after the key  a later change %6.0f ms  "
                "written while typing %9.1f KB/s (%lld bytes in %.1f s)\n",
                megabytes, first, later, written / 1024.0 / seconds, written, seconds);
    std::fflush(stdout);
    doc->document().setModified(false);
    doc->close();
    waitFor([] { return journalSize() < 0; }, 10000);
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

    QList<int> sizes;
    for (int i = 1; i < argc; ++i)
        sizes.append(QByteArray(argv[i]).toInt());
    if (sizes.isEmpty())
        sizes = {50, 200};
    std::printf("load average at the start: ");
    std::fflush(stdout);
    std::system("cut -d' ' -f1-3 /proc/loadavg");
    for (int megabytes : sizes)
        measure(main, home.path(), megabytes);
    std::printf("load average at the end: ");
    std::fflush(stdout);
    std::system("cut -d' ' -f1-3 /proc/loadavg");
    return 0;
}
