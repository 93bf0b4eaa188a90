#pragma once

#include <QPageRanges>
#include <QPalette>
#include <QSizeF>

#include <functional>

class PageRenderer;
class QPagedPaintDevice;
struct PrintDocument;
struct PrintSettings;

// The paper of a device in millimetres (its whole sheet, not the printable area).
QSizeF paperMillimetres(const QPagedPaintDevice &device);

// What became of a print.
struct PrintedPages {
    enum class Outcome {
        Printed,
        Stopped,     // keepGoing said no
        Failed,      // the device would not start or finish the job
        NoneInRange, // no page of the document was asked for: nothing started
    };
    Outcome outcome = Outcome::Printed;
    int count = 0; // pages sent to the device
};

// Prints the pages a renderer has laid out (laying out the rest first), from
// the paper's corner: those of `pages`, numbered from 1, or all when it is
// empty. keepGoing(percent) is asked between pages and lines; false stops
// the job.
PrintedPages printPages(PageRenderer &renderer, QPagedPaintDevice &device,
                        const std::function<bool(int percent)> &keepGoing = {},
                        const QPageRanges &pages = {});

// Lays the document out on the device's paper and prints every page.
// Returns the number of pages printed.
int printDocument(const PrintSettings &settings, const PrintDocument &document,
                  QPagedPaintDevice &device, const QPalette &palette,
                  const std::function<bool(int percent)> &keepGoing = {});
