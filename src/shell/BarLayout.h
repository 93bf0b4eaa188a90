#pragma once

#include <QList>

class IniFile;
class QMainWindow;
class QWidget;

// The layout of the menu bar, the toolbars and the dockable panels, one
// settings section per bar named after it: Rev (always 2000; another value
// makes the section ignored), Visible, DockedTo ("dockTop", "dockLeftM", ...;
// "+" when floating), LastDock, DockRow, DockPos, FloatLeft, FloatTop, and the
// sizes FloatWidth, FloatHeight, DockedWidth, DockedHeight.
namespace BarLayout {

constexpr int Revision = 2000;

void save(IniFile &ini, QMainWindow *window, const QList<QWidget *> &bars);
void restore(const IniFile &ini, QMainWindow *window, const QList<QWidget *> &bars);

} // namespace BarLayout
