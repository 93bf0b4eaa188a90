#pragma once

#include <QPixmap>

// The picture the splash and the About box share: "SPLASH" of kvr.rcc. When
// the file or the picture is missing the error box says so and the picture
// is null; the window is shown without it.
QPixmap loadSplashPicture();
