#include "platform/fileio/WriterProcess.h"

#include <QFile>
#include <QStringList>

#include <cerrno>

#include <signal.h>
#include <unistd.h>

namespace {

QByteArray readSmallFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(4096) : QByteArray();
}

QString bootId()
{
    return QString::fromLatin1(readSmallFile(QStringLiteral("/proc/sys/kernel/random/boot_id")).trimmed());
}

// The 22nd field of /proc/PID/stat: clock ticks from the boot to the start.
// It comes after the command's name, which is in brackets and may hold
// spaces and brackets of its own.
QString startTime(qint64 pid)
{
    const QByteArray stat = readSmallFile(QStringLiteral("/proc/%1/stat").arg(pid));
    const qsizetype nameEnd = stat.lastIndexOf(')');
    if (nameEnd < 0)
        return QString();
    const QList<QByteArray> fields = stat.mid(nameEnd + 2).split(' ');
    // Counted from the state, the third field of the whole line.
    constexpr int kStartTimeAfterName = 22 - 3;
    return fields.size() > kStartTimeAfterName ? QString::fromLatin1(fields.at(kStartTimeAfterName))
                                               : QString();
}

} // namespace

QString thisProcessStamp()
{
    const qint64 pid = ::getpid();
    return QStringLiteral("%1 %2 %3").arg(bootId()).arg(pid).arg(startTime(pid));
}

bool processStillRuns(const QString &stamp)
{
    const QStringList parts = stamp.split(u' ');
    bool isNumber = false;
    const qint64 pid = parts.value(1).toLongLong(&isNumber);
    if (parts.size() != 3 || !isNumber || pid <= 0)
        return true;
    const QString boot = bootId();
    if (!parts.at(0).isEmpty() && !boot.isEmpty() && parts.at(0) != boot)
        return false;
    if (::kill(pid_t(pid), 0) != 0 && errno == ESRCH)
        return false;
    const QString started = startTime(pid);
    return parts.at(2).isEmpty() || started.isEmpty() || started == parts.at(2);
}
