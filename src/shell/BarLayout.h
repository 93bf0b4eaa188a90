#pragma once

#include <QList>

class IniFile;
class QMainWindow;
class QToolBar;

// The toolbars' visibility and docking, one settings section per bar named
// after it: Rev (always 2000; another value makes the section ignored),
// Visible, DockedTo ("dockTop" ..., "+" when floating), LastDock, DockRow,
// DockPos, FloatLeft, FloatTop.
namespace BarLayout {

constexpr int Revision = 2000;

void save(IniFile &ini, QMainWindow *window, const QList<QToolBar *> &bars);
void restore(const IniFile &ini, QMainWindow *window, const QList<QToolBar *> &bars);

} // namespace BarLayout
