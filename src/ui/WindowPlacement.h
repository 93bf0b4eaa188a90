#pragma once

#include <QString>

class QWidget;

// Brings a window to the placement kept in kalvero.xml under its storage path
// ("fMain\", "fMDI\", "fMDIHex\"), and keeps it there when the window closes.
// Every window of one class shares the one placement.
void restorePlacement(QWidget *window, const QString &storagePath);
void storePlacement(const QWidget *window, const QString &storagePath);
