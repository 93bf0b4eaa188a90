#pragma once

#include <QPalette>
#include <QSizeF>

#include <functional>

class PageRenderer;
class QPagedPaintDevice;
class QPrinter;
struct PrintDocument;
struct PrintSettings;

// The paper of a device in millimetres (its whole sheet, not the printable area).
QSizeF paperMillimetres(const QPagedPaintDevice &device);

// Lays the document out on the device's paper and prints every page, from
// the paper's corner. keepGoing(percent) is asked between pages and lines;
// false stops the job. Returns the number of pages printed.
int printDocument(const PrintSettings &settings, const PrintDocument &document,
                  QPagedPaintDevice &device, const QPalette &palette,
                  const std::function<bool(int percent)> &keepGoing = {});

// Prints the pages a renderer has laid out (all of them; lays out the rest first).
int printPages(PageRenderer &renderer, QPagedPaintDevice &device,
               const std::function<bool(int percent)> &keepGoing = {});

// The program's printer: the system printer with the settings chosen in
// "Ustawienia drukarki...", used by every later print and preview.
QPrinter &programPrinter();
