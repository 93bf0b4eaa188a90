/*
 * Estimates the bytes the process may still allocate. On Linux, that is available memory plus free
 * swap, capped by what the address-space limit leaves above the mapped size. On Windows, it is the
 * smaller of the free page file and the free address space.
 */
#include "platform/memory/MemoryLimit.h"

#include <QFile>

#include <algorithm>

#ifdef Q_OS_LINUX
#include <sys/resource.h>
#endif
#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {

#ifdef Q_OS_LINUX
// A "Key:   1234 kB" line of a /proc file, in bytes.
std::optional<qint64> procValue(const char *file, const QByteArray &key)
{
    QFile f(QString::fromLatin1(file));
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    for (const QByteArray &line : f.readAll().split('\n')) {
        if (!line.startsWith(key + ':'))
            continue;
        // After the key and its colon, simplified collapses the spaces, so "MemAvailable:   1234
        // kB" gives the fields "1234" and "kB", that is 1263616 bytes.
        const QList<QByteArray> fields = line.mid(key.size() + 1).simplified().split(' ');
        bool ok = false;
        const qint64 kib = fields.value(0).toLongLong(&ok);
        if (ok)
            return kib * 1024;
    }
    return std::nullopt;
}
#endif

} // namespace

std::optional<qint64> memoryAvailable()
{
#ifdef Q_OS_LINUX
    std::optional<qint64> available = procValue("/proc/meminfo", "MemAvailable");
    // Swap is added only when both values were read.
    if (const auto swap = procValue("/proc/meminfo", "SwapFree"); available && swap)
        *available += *swap;
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) {
        const qint64 used = procValue("/proc/self/status", "VmSize").value_or(0);
        // Never below zero: a 4 GiB limit with 5 GiB already mapped gives 0. An unreadable VmSize
        // counts as 0, leaving the whole limit.
        const qint64 left = std::max<qint64>(0, qint64(limit.rlim_cur) - used);
        available = available ? std::min(*available, left) : left;
    }
    return available;
#elif defined(Q_OS_WIN)
    MEMORYSTATUSEX status{};
    status.dwLength = sizeof(status);
    if (!GlobalMemoryStatusEx(&status))
        return std::nullopt;
    return qint64(std::min(status.ullAvailPageFile, status.ullAvailVirtual));
#else
    return std::nullopt;
#endif
}
