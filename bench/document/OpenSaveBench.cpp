// Opening and saving a big file through the text document window, against
// the floor: the same text already in UTF-8 handed to the editor in one call
// (and taken from it in one call for saving). One measurement per process, so
// that the peak memory belongs to it alone; run_open_save.sh drives it.
#include "program/textfile/TextLoad.h"
#include "OpenAndWait.h"
#include "document/TfMDI.h"
#include "platform/editor/Editor.h"
#include "program/ProgramValues.h"
#include "shell/TfMain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>

namespace {

long peakKilobytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s open|floor-open|save|floor-save FILE [UTF8-TWIN]\n", argv[0]);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("KALVERO_HOME", home.path().toUtf8());
    QFile ini(home.filePath(QStringLiteral("kalvero.ini")));
    if (ini.open(QIODevice::WriteOnly))
        ini.write("[Opcje]\r\nNEWDoc=0\r\n");
    ini.close();
    QApplication app(argc, argv);
    TfMain main(QStringList{});
    TfMDI *doc = main.createTextDocument();

    const char *mode = argv[1];
    const QString file = QString::fromLocal8Bit(argv[2]);
    const QString out = home.filePath(QStringLiteral("saved.txt"));
    QElapsedTimer timer;
    if (std::strcmp(mode, "open") == 0) {
        timer.start();
        if (!openAndWait(doc, file))
            return 1;
    } else if (std::strcmp(mode, "floor-open") == 0) {
        timer.start();
        QFile in(file);
        if (!in.open(QIODevice::ReadOnly))
            return 1;
        doc->cEdit()->loadUtf8(in.readAll());
    } else if (std::strcmp(mode, "decode") == 0) {
        // The decoder's share of opening: reading and decoding, no editor.
        timer.start();
        QFile in(file);
        if (!in.open(QIODevice::ReadOnly))
            return 1;
        const QByteArray bytes = in.readAll();
        qsizetype produced = 0;
        decodeForEditor(bytes, [&](const char *, qsizetype length) { produced += length; });
        std::fprintf(stderr, "decoded %lld bytes into %lld\n", static_cast<long long>(bytes.size()),
                     static_cast<long long>(produced));
    } else if (std::strcmp(mode, "floor-chunks") == 0) {
        // The floor handed over in 1 MB pieces, as the loader does.
        timer.start();
        QFile in(file);
        if (!in.open(QIODevice::ReadOnly))
            return 1;
        const QByteArray bytes = in.readAll();
        const qsizetype piece = qEnvironmentVariableIntValue("PIECE_MB") << 20;
        doc->cEdit()->beginLoad();
        doc->cEdit()->reserveText(bytes.size());
        for (qsizetype at = 0; at < bytes.size(); at += piece)
            doc->cEdit()->appendLoaded(bytes.constData() + at, std::min<qsizetype>(piece, bytes.size() - at));
        doc->cEdit()->endLoad();
    } else if (std::strcmp(mode, "save") == 0) {
        if (!openAndWait(doc, file))
            return 1;
        timer.start();
        if (!doc->SaveFile(out))
            return 1;
    } else if (std::strcmp(mode, "floor-save") == 0) {
        if (!openAndWait(doc, file))
            return 1;
        timer.start();
        QFile o(out);
        if (!o.open(QIODevice::WriteOnly) || o.write(doc->cEdit()->textUtf8()) < 0)
            return 1;
    } else {
        return 2;
    }
    const qint64 ms = timer.elapsed();
    std::printf("%s %lld ms %ld kB\n", mode, static_cast<long long>(ms), peakKilobytes());
    doc->document().setModified(false);
    return 0;
}
