#include "program/textfile/TextFile.h"

#include "platform/fileio/SafeWrite.h"
#include "program/AppPaths.h"
#include "program/textfile/Kvz.h"
#include "program/textfile/TextSave.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

bool readWholeFile(const QString &path, QByteArray *bytes, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = fileErrorText(QStringLiteral("Nie można otworzyć pliku"), path, file.errorString());
        return false;
    }
    *bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        *error = fileErrorText(QStringLiteral("Błąd odczytu pliku"), path, file.errorString());
        return false;
    }
    return true;
}

TextFileFormat formatOf(const LoadedText &loaded)
{
    return TextFileFormat{loaded.lineFormat, loaded.streamUtf16, loaded.withBom};
}

QString writeError(const QString &path, const QString &reason)
{
    return fileErrorText(QStringLiteral("Nie można zapisać pliku"), path, reason);
}

// A file that must be rewritten where it stands, in a folder that takes no
// copy of its old content, leaves that copy in the program folder.
WriteOptions documentWriteOptions()
{
    return WriteOptions{AppPaths::programDir()};
}

} // namespace

QString fileErrorText(const QString &what, const QString &path, const QString &reason)
{
    return QStringLiteral("%1 \"%2\". %3").arg(what, QDir::toNativeSeparators(path), reason);
}

std::optional<TextFileFormat> readTextFile(const QString &path, const TextReceiver &receiver,
                                           QString *error)
{
    QByteArray bytes;
    if (!readWholeFile(path, &bytes, error))
        return std::nullopt;
    receiver.begin(editorTextSizeEstimate(bytes));
    return formatOf(decodeForEditor(bytes, receiver.append));
}

std::optional<TextFileFormat> readCompressedFile(const QString &path,
                                                 const TextReceiver &receiver, QString *error)
{
    QByteArray content;
    {
        QByteArray file;
        if (!readWholeFile(path, &file, error) || !kvzInflate(file, &content, error))
            return std::nullopt;
    }
    receiver.begin(content.size());
    return formatOf(decodeKvzContent(content, receiver.append));
}

bool writeTextFile(const QString &path, QByteArrayView editorUtf8, const SaveOptions &options,
                   QString *error)
{
    QString reason;
    const bool written = writeFileSafely(
        path,
        [&](const ByteSink &sink, QString *) {
            encodeForSave(editorUtf8, options.mode, options.unixEnds, options.bom,
                          options.lineFormat, sink);
            return true;
        },
        &reason, documentWriteOptions());
    if (!written)
        *error = writeError(path, reason);
    return written;
}

bool writeCompressedFile(const QString &path, QByteArrayView editorUtf8,
                         const TextFileFormat &format, QString *error)
{
    QString reason;
    const bool written = writeFileSafely(
        path,
        [&](const ByteSink &sink, QString *zlibError) {
            return kvzWrite(editorUtf8, format.streamUtf16, format.lineFormat, sink, zlibError);
        },
        &reason, documentWriteOptions());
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
