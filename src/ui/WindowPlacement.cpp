/*
 * Reads and writes a window's placement in the store file under a per-class path. restorePlacement
 * applies the normal geometry, pulled onto the primary screen for top-level windows, and maximises
 * again if that was the stored state. storePlacement records the state, normal geometry, position
 * and screen size, and saves at once.
 */
#include "ui/WindowPlacement.h"

#include "program/AppPaths.h"
#include "program/PlacementStore.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {

QSize screenSize(const QWidget *window)
{
    const QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    // An empty size when the application has no screen at all.
    return screen ? screen->size() : QSize();
}

} // namespace

void restorePlacement(QWidget *window, const QString &storagePath)
{
    const PlacementStore store(AppPaths::placementFile());
    const auto placement = store.read(storagePath);
    if (!placement || !placement->normalGeometry.isValid())
        return;
    QRect geometry = placement->normalGeometry;
    if (window->isWindow()) {
        // A placement taken on a larger screen must still show the window.
        if (const QScreen *screen = QGuiApplication::primaryScreen()) {
            const QRect available = screen->availableGeometry();
            // Example: 1600×1200 at (2000,100) on a 1280×1024 area at (0,0) is cut to 1280×1024;
            // it then misses the area and moves to (0,0).
            geometry.setSize(geometry.size().boundedTo(available.size()));
            if (!available.intersects(geometry))
                geometry.moveTopLeft(available.topLeft());
        }
    }
    window->setGeometry(geometry);
    // A window is not brought back minimised: it would open out of sight.
    if (placement->showState == WindowPlacement::ShowState::Maximized)
        window->setWindowState(window->windowState() | Qt::WindowMaximized);
}

void storePlacement(const QWidget *window, const QString &storagePath,
                    const QRect &normalGeometry)
{
    WindowPlacement placement;
    if (window->isMaximized())
        placement.showState = WindowPlacement::ShowState::Maximized;
    else if (window->isMinimized())
        placement.showState = WindowPlacement::ShowState::Minimized;
    // The caller's rectangle comes first; otherwise a top-level window's own normal geometry, and
    // an inner window's current one.
    placement.normalGeometry = normalGeometry.isValid() ? normalGeometry
                               : window->isWindow()     ? window->normalGeometry()
                                                        : window->geometry();
    if (!placement.normalGeometry.isValid())
        placement.normalGeometry = window->geometry();
    placement.maximizedPosition = window->pos();
    placement.screenResolution = screenSize(window);
    PlacementStore store(AppPaths::placementFile());
    store.write(storagePath, placement);
    store.save(); // losing a window position is not worth a message
}
