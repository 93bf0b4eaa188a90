#pragma once

#include <QString>
#include <QStringList>

// The four looks of menus, toolbars and docks ("Default", "OfficeXP",
// "Stripes", "Aluminum") and the XP-styles switch (the platform's own style
// against the plain classic one).
namespace Themes {

QStringList names();
// The theme in force for a stored name: an empty or unknown name is "Default".
QString inForce(const QString &name);

// Puts the theme in force for the application; returns the theme applied.
QString apply(const QString &name);
QString current();

void setXPStyle(bool on);
bool xpStyle();

} // namespace Themes
