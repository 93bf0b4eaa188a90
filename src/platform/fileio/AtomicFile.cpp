/*
 * Writes a file through QSaveFile after following the path's chain of symbolic links, so the link
 * itself stays and its last target is replaced. The byte overload wraps its data in a producer
 * that hands it to the sink in one piece, so both overloads share one path. A failure in
 * producing, writing or committing leaves the target as it was.
 */
#include "platform/fileio/AtomicFile.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

QString resolveWriteTarget(const QString &path)
{
    QString target = path;
    // Bounded: a loop of links ends at a link, which the writer refuses.
    for (int hops = 0; hops < 40; ++hops) {
        const QFileInfo info(target);
        if (!info.isSymLink())
            break;
        const QString next = info.symLinkTarget();
        if (next.isEmpty())
            break;
        target = next;
    }
    return target;
}

bool writeFileAtomically(const QString &path, QByteArrayView data, QString *error)
{
    return writeFileAtomically(
        path,
        [data](const ByteSink &sink, QString *) {
            sink(data.data(), data.size());
            return true;
        },
        error);
}

bool writeFileAtomically(const QString &path,
                         const std::function<bool(const ByteSink &, QString *)> &produce,
                         QString *error)
{
    const QString target = resolveWriteTarget(path);
    // A link here means the hops ran out or a link's target could not be read.
    if (QFileInfo(target).isSymLink()) {
        // A loop of links: writing would replace one of them with a file.
        if (error)
            *error = QStringLiteral("Zbyt wiele poziomów dowiązań symbolicznych: %1")
                         .arg(QDir::toNativeSeparators(path));
        return false;
    }
    if (QFileInfo(target).isDir()) {
        if (error)
            *error = QStringLiteral("%1 jest katalogiem").arg(QDir::toNativeSeparators(target));
        return false;
    }
    QSaveFile file(target);
    // Without this, QSaveFile could write straight into the target when no temporary file can be
    // made beside it.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    bool written = true;
    // After the first short write, later pieces are dropped, but produce still runs to its end.
    const ByteSink sink = [&](const char *piece, qsizetype length) {
        if (written && file.write(piece, length) != length)
            written = false;
    };
    QString produceError;
    const bool produced = produce(sink, &produceError);
    if (!produced || !written) {
        if (error)
            *error = produced ? file.errorString() : produceError;
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}
