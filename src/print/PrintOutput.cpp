/*
 * Paints a PageRenderer's pages onto a paged device. printPages finishes layout in 2000-line
 * chunks as the first half of the progress, keeps the pages asked for (numbered from 1), then
 * paints each at a scale from dots to device units as the second half.
 */
#include "print/PrintOutput.h"

#include "print/PageRenderer.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrinter>

#include <vector>

QSizeF paperMillimetres(const QPagedPaintDevice &device)
{
    return device.pageLayout().fullRect(QPageLayout::Millimeter).size();
}

PrintedPages printPages(PageRenderer &renderer, QPagedPaintDevice &device,
                        const std::function<bool(int)> &keepGoing, const QPageRanges &pages)
{
    using Outcome = PrintedPages::Outcome;
    while (!renderer.paginate(2000))
        if (keepGoing && !keepGoing(renderer.percentDone() / 2))
            return {Outcome::Stopped, 0};
    std::vector<int> chosen;
    for (int page = 0; page < renderer.pageCount(); ++page)
        if (pages.isEmpty() || pages.contains(page + 1))
            chosen.push_back(page);
    if (chosen.empty())
        return {Outcome::NoneInRange, 0};

    // The renderer draws from the sheet's corner, so the printable-area offset is turned off:
    // full-page mode on a printer, zero margins on any other device.
    auto *printer = dynamic_cast<QPrinter *>(&device);
    if (printer)
        printer->setFullPage(true);
    else
        device.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter;
    if (!painter.begin(&device))
        return {Outcome::Failed, 0};
    // Example: a 600 dpi device gives 600 / 1200 = 0.5 device units per dot.
    const double scale = device.logicalDpiX() / PageRenderer::dotsPerInch;
    PrintedPages printed;
    for (size_t i = 0; i < chosen.size(); ++i) {
        if (i > 0)
            device.newPage();
        painter.save();
        painter.scale(scale, scale);
        renderer.paintPage(painter, chosen[i]);
        painter.restore();
        ++printed.count;
        // Example: with 4 pages chosen, the first gives 50 + 50 * 1 / 4 = 62 in integer
        // arithmetic, and the last gives 100.
        if (keepGoing && !keepGoing(int(50 + 50 * (i + 1) / chosen.size()))) {
            if (printer)
                printer->abort();
            printed.outcome = Outcome::Stopped;
            break;
        }
    }
    // A stopped job stays Stopped whatever end() returns.
    if (!painter.end() && printed.outcome != Outcome::Stopped)
        printed.outcome = Outcome::Failed;
    return printed;
}

int printDocument(const PrintSettings &settings, const PrintDocument &document,
                  QPagedPaintDevice &device, const QPalette &palette,
                  const std::function<bool(int)> &keepGoing)
{
    PageRenderer renderer(settings, document, paperMillimetres(device), palette);
    return printPages(renderer, device, keepGoing).count;
}
