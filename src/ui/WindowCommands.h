#pragma once

class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QWidget;

// The "Okno" commands on a document area, shared by every kind of document
// window: they act on the windows of the area, not on one window.
namespace WindowCommands {

enum class Arrangement { Stacked, SideBySide };

// The visible, not minimised windows fill the area, one above the other or side by side.
void tile(QMdiArea *area, Arrangement arrangement);
void cascade(QMdiArea *area);
void minimizeAll(QMdiArea *area);
// Restores a minimised window and makes it the active one.
void bringForward(QMdiArea *area, QMdiSubWindow *window);

// "&Okno" with mWinHor, mWinVer, mWinCasc, mWinMin and, after a separator,
// one entry per window of owner's area, filled each time the menu opens.
QMenu *createWindowMenu(QMdiSubWindow *owner, QWidget *parent);

} // namespace WindowCommands
