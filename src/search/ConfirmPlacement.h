#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Where the replace question stands: beside the occurrence, inside the
// document window where it can. occurrenceTop is the occurrence's top-left
// and lineHeight the editor's line height, client the window's client area,
// all in screen coordinates; box is the question's size.
QPoint confirmBoxPlace(QPoint occurrenceTop, int lineHeight, const QRect &client, QSize box);
