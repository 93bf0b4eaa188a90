#pragma once

#include <QIcon>
#include <QString>

// A freedesktop icon by name; themes that draw it only in its symbolic form
// (as Adwaita does for many actions) give that one.
inline QIcon themeIcon(const char *name)
{
    const QString plain = QString::fromLatin1(name);
    const QIcon icon = QIcon::fromTheme(plain);
    return icon.isNull() ? QIcon::fromTheme(plain + QStringLiteral("-symbolic")) : icon;
}
