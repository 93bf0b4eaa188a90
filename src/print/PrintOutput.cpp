#include "print/PrintOutput.h"

#include "print/PageRenderer.h"

#include <QCoreApplication>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>

namespace {
QPrinter *g_printer = nullptr;
}

QSizeF paperMillimetres(const QPagedPaintDevice &device)
{
    return device.pageLayout().fullRect(QPageLayout::Millimeter).size();
}

int printPages(PageRenderer &renderer, QPagedPaintDevice &device,
               const std::function<bool(int)> &keepGoing)
{
    while (!renderer.paginate(2000))
        if (keepGoing && !keepGoing(renderer.percentDone() / 2))
            return 0;
    if (auto *printer = dynamic_cast<QPrinter *>(&device))
        printer->setFullPage(true);
    else
        device.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter;
    if (!painter.begin(&device))
        return 0;
    const double scale = device.logicalDpiX() / PageRenderer::dotsPerInch;
    int printed = 0;
    for (int page = 0; page < renderer.pageCount(); ++page) {
        if (page > 0)
            device.newPage();
        painter.save();
        painter.scale(scale, scale);
        renderer.paintPage(painter, page);
        painter.restore();
        ++printed;
        if (keepGoing && !keepGoing(50 + 50 * (page + 1) / renderer.pageCount())) {
            if (auto *printer = dynamic_cast<QPrinter *>(&device))
                printer->abort();
            break;
        }
    }
    painter.end();
    return printed;
}

int printDocument(const PrintSettings &settings, const PrintDocument &document,
                  QPagedPaintDevice &device, const QPalette &palette,
                  const std::function<bool(int)> &keepGoing)
{
    PageRenderer renderer(settings, document, paperMillimetres(device), palette);
    return printPages(renderer, device, keepGoing);
}

QPrinter &programPrinter()
{
    if (!g_printer) {
        g_printer = new QPrinter(QPrinter::HighResolution);
        qAddPostRoutine([] {
            delete g_printer;
            g_printer = nullptr;
        });
    }
    return *g_printer;
}
