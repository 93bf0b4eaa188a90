#include "program/textfile/TextFile.h"

#include "platform/fileio/AtomicFile.h"
#include "platform/memory/MemoryLimit.h"
#include "program/textfile/Kvz.h"
#include "program/textfile/TextReader.h"
#include "program/textfile/TextSave.h"

#include <QDir>
#include <QFileInfo>

namespace {

constexpr qsizetype kSlice = qsizetype(4) << 20;

std::optional<TextFileFormat> readWhole(TextReader &reader, const TextReceiver &receiver,
                                        QString *error)
{
    if (!reader.open(error))
        return std::nullopt;
    receiver.begin(reader.textSizeEstimate());
    while (!reader.atEnd())
        if (!reader.readSlice(kSlice, receiver.append, error))
            return std::nullopt;
    return reader.format();
}

QString writeError(const QString &path, const QString &reason)
{
    return fileErrorText(QStringLiteral("Nie można zapisać pliku"), path, reason);
}

} // namespace

QString fileErrorText(const QString &what, const QString &path, const QString &reason)
{
    return QStringLiteral("%1 \"%2\". %3").arg(what, QDir::toNativeSeparators(path), reason);
}

std::optional<TextFileFormat> readTextFile(const QString &path, const TextReceiver &receiver,
                                           QString *error)
{
    return readWhole(*textFileReader(path), receiver, error);
}

std::optional<TextFileFormat> readCompressedFile(const QString &path,
                                                 const TextReceiver &receiver, QString *error)
{
    return readWhole(*compressedFileReader(path, memoryAvailable()), receiver, error);
}

bool writeTextFile(const QString &path, QByteArrayView editorUtf8, const SaveOptions &options,
                   QString *error)
{
    QString reason;
    const bool written = writeFileAtomically(
        path,
        [&](const ByteSink &sink, QString *) {
            encodeForSave(editorUtf8, options.mode, options.unixEnds, options.bom,
                          options.lineFormat, sink);
            return true;
        },
        &reason);
    if (!written)
        *error = writeError(path, reason);
    return written;
}

bool writeCompressedFile(const QString &path, QByteArrayView editorUtf8,
                         const TextFileFormat &format, QString *error)
{
    QString reason;
    const bool written = writeFileAtomically(
        path,
        [&](const ByteSink &sink, QString *zlibError) {
            return kvzWrite(editorUtf8, format.streamUtf16, format.lineFormat, sink, zlibError);
        },
        &reason);
    if (!written)
        *error = writeError(path, reason);
    return written;
}

QString fileExtension(const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot >= 0 ? name.mid(dot).toLower() : QString();
}
