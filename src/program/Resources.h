#pragma once

#include <QString>

// kvr.rcc beside the program: the splash picture, the version text and the
// HTML templates, under ":/kvr/".
namespace Resources {

// Registers kvr.rcc once; false and *error when it is missing or damaged.
bool load(QString *error = nullptr);

QString splashPicture(); // ":/kvr/SPLASH"
// The version text of kvr.rcc ("1.0.0.0"), empty when it has none.
QString version();

} // namespace Resources
