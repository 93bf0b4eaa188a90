#pragma once

#include <QPixmap>

// The cat the About box's motto shows: a drawing 190 × 142.
QPixmap catPicture();
