#include "program/AppPaths.h"

#include <QCoreApplication>
#include <QDir>

namespace AppPaths {

QString programDir()
{
    QString dir = qEnvironmentVariable("KALVERO_HOME");
    if (dir.isEmpty())
        dir = QCoreApplication::applicationDirPath();
    dir = QDir::fromNativeSeparators(dir);
    if (!dir.endsWith(u'/'))
        dir += u'/';
    return dir;
}

QString file(const QString &relativeName) { return programDir() + relativeName; }

QString iniFile() { return file(QStringLiteral("kalvero.ini")); }
QString editorOptionsFile() { return file(QStringLiteral("kalvero.edo")); }
QString placementFile() { return file(QStringLiteral("kalvero.xml")); }
QString resourceFile() { return file(QStringLiteral("kvr.rcc")); }
QString helpDir() { return file(QStringLiteral("doc/help/")); }

} // namespace AppPaths
