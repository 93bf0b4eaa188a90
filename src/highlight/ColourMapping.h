#pragma once

#include "highlight/Attribute.h"

#include <QColor>
#include <QPalette>

// Between the colour integers of the scheme files and QColor. System colours
// (0xFF000000 + index, the window framework's COLOR_* indexes) take the
// nearest role of the palette; kNoColour gives an invalid QColor.
QColor toQColor(ColourValue colour, const QPalette &palette);
// An explicit colour 0x00BBGGRR; an invalid QColor gives kNoColour.
ColourValue fromQColor(const QColor &colour);
