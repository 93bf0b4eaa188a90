#include "platform/fileio/AtomicFile.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

QString resolveWriteTarget(const QString &path)
{
    QString target = path;
    // Bounded, so a loop of links ends in an error from the write below.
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
    const QString target = resolveWriteTarget(path);
    if (QFileInfo(target).isDir()) {
        if (error)
            *error = QStringLiteral("%1 jest katalogiem").arg(QDir::toNativeSeparators(target));
        return false;
    }
    QSaveFile file(target);
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    if (file.write(data.data(), data.size()) != data.size()) {
        if (error)
            *error = file.errorString();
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
