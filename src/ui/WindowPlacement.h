#pragma once

#include <QRect>
#include <QString>

class QWidget;

// Brings a window to the placement kept in kalvero.xml under its storage path
// ("fMain\", "fMDI\", "fMDIHex\"), and keeps it there when the window closes.
// Every window of one class shares the one placement.
void restorePlacement(QWidget *window, const QString &storagePath);
// normalGeometry: where the window stands when it is neither minimised nor
// maximised. A top-level window knows that itself; a window inside a document
// area must say it.
void storePlacement(const QWidget *window, const QString &storagePath,
                    const QRect &normalGeometry = QRect());
