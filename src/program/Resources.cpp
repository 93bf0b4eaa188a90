/*
 * Registers the resource file beside the program once per run, and reads the splash path and
 * version text from it.
 */
#include "program/Resources.h"

#include "program/AppPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QResource>

namespace Resources {

bool load(QString *error)
{
    // Set only after a successful registration, so a failed call is tried again on the next call.
    static bool loaded = false;
    if (loaded)
        return true;
    const QString path = AppPaths::resourceFile();
    if (!QFileInfo(path).isFile()) {
        if (error)
            *error = QStringLiteral("Nie znaleziono pliku zasobów \"%1\"")
                         .arg(QDir::toNativeSeparators(path));
        return false;
    }
    loaded = QResource::registerResource(path);
    if (!loaded && error)
        *error = QStringLiteral("Uszkodzony plik zasobów \"%1\"").arg(QDir::toNativeSeparators(path));
    return loaded;
}

QString splashPicture() { return QStringLiteral(":/kvr/SPLASH"); }

QString version()
{
    QFile file(QStringLiteral(":/kvr/version.txt"));
    // Empty when the resources are not registered or hold no version entry.
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    // Read as Latin-1 and trimmed, so a trailing line break is dropped.
    return QString::fromLatin1(file.readAll()).trimmed();
}

} // namespace Resources
