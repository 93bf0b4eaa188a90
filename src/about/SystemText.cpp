/*
 * Builds the About box's system line. On Linux it reads the first os-release file that opens and
 * gets the kernel name and release from uname; osReleaseValue and linuxSystemText then pick the
 * distribution out of that text and join it to the kernel. On other systems it uses Qt's pretty
 * product name.
 */
#include "about/SystemText.h"

#include <QFile>
#include <QStringList>
#include <QSysInfo>

#if defined(Q_OS_LINUX)
#include <sys/utsname.h>
#endif

namespace SystemText {

namespace {

// A value may stand in double or single quotes; inside double quotes a
// backslash escapes the next character.
QString unquote(QStringView value)
{
    // Single quotes are stripped without handling escapes. Inside double quotes, a backslash
    // followed by a quote gives the quote alone, and a backslash at the very end is kept.
    if (value.size() >= 2 && value.front() == u'\'' && value.back() == u'\'')
        return value.sliced(1, value.size() - 2).toString();
    if (value.size() < 2 || value.front() != u'"' || value.back() != u'"')
        return value.toString();
    QString text;
    const QStringView inner = value.sliced(1, value.size() - 2);
    for (qsizetype i = 0; i < inner.size(); ++i) {
        if (inner[i] == u'\\' && i + 1 < inner.size())
            ++i;
        text += inner[i];
    }
    return text;
}

} // namespace

QString osReleaseValue(const QString &osRelease, const QString &key)
{
    const QString prefix = key + u'=';
    for (QStringView line : QStringView(osRelease).split(u'\n')) {
        line = line.trimmed();
        // The '=' in the prefix stops NAME from matching a line such as NAME_ID=. The first
        // matching line wins, and the match is case-sensitive.
        if (line.startsWith(prefix))
            return unquote(line.sliced(prefix.size()).trimmed());
    }
    return QString();
}

QString linuxSystemText(const QString &osRelease, const QString &kernelName,
                        const QString &kernelRelease)
{
    QString distribution = osReleaseValue(osRelease, QStringLiteral("PRETTY_NAME"));
    if (distribution.isEmpty()) {
        distribution = osReleaseValue(osRelease, QStringLiteral("NAME"));
        const QString version = osReleaseValue(osRelease, QStringLiteral("VERSION"));
        if (!distribution.isEmpty() && !version.isEmpty())
            distribution += u' ' + version;
    }
    QString kernel = kernelName;
    // The kernel part is the name and release joined by a blank, or whichever one is present; for
    // example "Linux" and "6.1" give "Linux 6.1".
    if (!kernelRelease.isEmpty())
        kernel += (kernel.isEmpty() ? QString() : QStringLiteral(" ")) + kernelRelease;
    if (distribution.isEmpty())
        return kernel;
    if (kernel.isEmpty())
        return distribution;
    return distribution + QStringLiteral(", ") + kernel;
}

QString current()
{
#if defined(Q_OS_LINUX)
    QString osRelease;
    for (const char *path : {"/etc/os-release", "/usr/lib/os-release"}) {
        QFile file(QString::fromLatin1(path));
        if (file.open(QIODevice::ReadOnly)) {
            osRelease = QString::fromUtf8(file.readAll());
            break;
        }
    }
    utsname kernel{};
    // When uname fails only the distribution is left, and the line is empty if os-release gave
    // none either.
    if (uname(&kernel) != 0)
        return linuxSystemText(osRelease, QString(), QString());
    return linuxSystemText(osRelease, QString::fromLocal8Bit(kernel.sysname),
                           QString::fromLocal8Bit(kernel.release));
#else
    return QSysInfo::prettyProductName();
#endif
}

} // namespace SystemText
