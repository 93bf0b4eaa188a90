/*
 * Works out where the program's shipped files and its written settings live. programDir() takes
 * KALVERO_HOME, or the executable's folder when that is empty. settingsDir() passes that folder,
 * whether it can be written and the user's config location to chooseSettingsDir(), and creates the
 * result when it differs. settingsFile() builds paths in that folder and first fills a missing
 * file from the program folder's copy. Every folder returned ends with '/', so callers append
 * names directly.
 */
#include "program/AppPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace AppPaths {

namespace {

// Turns native separators into '/' and adds one trailing '/', so C:\kvr becomes C:/kvr/; a path
// already ending in '/' is left as it is.
QString withSlash(QString dir)
{
    dir = QDir::fromNativeSeparators(dir);
    if (!dir.endsWith(u'/'))
        dir += u'/';
    return dir;
}

} // namespace

QString programDir()
{
    // An empty variable counts as unset, so the executable's folder is used.
    QString dir = qEnvironmentVariable("KALVERO_HOME");
    if (dir.isEmpty())
        dir = QCoreApplication::applicationDirPath();
    return withSlash(dir);
}

QString file(const QString &relativeName) { return programDir() + relativeName; }

QString chooseSettingsDir(const QString &programDir, bool programDirWritable,
                          const QString &userConfigDir)
{
    // With no user config location known, the program folder is used even when it cannot be
    // written.
    if (programDirWritable || userConfigDir.isEmpty())
        return withSlash(programDir);
    return withSlash(userConfigDir) + QStringLiteral("kalvero/");
}

QString settingsDir()
{
    const QString program = programDir();
    const QString dir = chooseSettingsDir(
        program, QFileInfo(program).isWritable(),
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    // The program folder already exists; only the user's folder is created, with any missing
    // parents.
    if (dir != program)
        QDir().mkpath(dir);
    return dir;
}

QString settingsFile(const QString &name)
{
    const QString dir = settingsDir();
    const QString path = dir + name;
    // The copy happens only in the user's own folder, only when no user file exists yet (one is
    // never overwritten) and only when a shipped default exists.
    if (dir != programDir() && !QFileInfo::exists(path) && QFileInfo::exists(file(name))) {
        QFile::copy(file(name), path);
        // The shipped copy may be read-only; the user's must not be.
        QFile(path).setPermissions(QFile(path).permissions() | QFileDevice::WriteOwner);
    }
    return path;
}

QString iniFile() { return settingsFile(QStringLiteral("kalvero.ini")); }
QString editorOptionsFile() { return settingsFile(QStringLiteral("kalvero.edo")); }
QString placementFile() { return settingsFile(QStringLiteral("kalvero.xml")); }
QString resourceFile() { return file(QStringLiteral("kvr.rcc")); }
QString helpDir() { return file(QStringLiteral("doc/help/")); }
// Both journal folders sit under the settings folder and are not created here.
QString recoveryDir() { return settingsDir() + QStringLiteral("recovery/"); }
QString saveMarksDir() { return recoveryDir() + QStringLiteral("zapisy/"); }

} // namespace AppPaths
