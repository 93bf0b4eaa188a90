#include "shell/BarLayout.h"

#include "platform/ini/IniFile.h"

#include <QMainWindow>
#include <QToolBar>

#include <algorithm>
#include <map>
#include <set>

namespace BarLayout {
namespace {

struct DockName {
    Qt::ToolBarArea area;
    const char *name;
};
constexpr DockName dockNames[] = {{Qt::TopToolBarArea, "dockTop"},
                                  {Qt::BottomToolBarArea, "dockBottom"},
                                  {Qt::LeftToolBarArea, "dockLeft"},
                                  {Qt::RightToolBarArea, "dockRight"}};

QString nameOf(Qt::ToolBarArea area)
{
    for (const DockName &d : dockNames)
        if (d.area == area)
            return QString::fromLatin1(d.name);
    return QString();
}

Qt::ToolBarArea areaOf(const QString &name)
{
    for (const DockName &d : dockNames)
        if (name.compare(QLatin1String(d.name), Qt::CaseInsensitive) == 0)
            return d.area;
    return Qt::NoToolBarArea;
}

bool isHorizontal(Qt::ToolBarArea area)
{
    return area == Qt::TopToolBarArea || area == Qt::BottomToolBarArea;
}

// A bar's row is its place across the dock, its offset the place along it.
int across(const QToolBar *bar, Qt::ToolBarArea area)
{
    return isHorizontal(area) ? bar->y() : bar->x();
}
int along(const QToolBar *bar, Qt::ToolBarArea area)
{
    return isHorizontal(area) ? bar->x() : bar->y();
}

} // namespace

void save(IniFile &ini, QMainWindow *window, const QList<QToolBar *> &bars)
{
    // Rows are numbered from the positions of the bars in each dock.
    std::map<Qt::ToolBarArea, std::set<int>> rows;
    for (const QToolBar *bar : bars)
        if (!bar->isFloating())
            rows[window->toolBarArea(bar)].insert(across(bar, window->toolBarArea(bar)));

    for (const QToolBar *bar : bars) {
        const QString section = bar->objectName();
        const Qt::ToolBarArea area = window->toolBarArea(bar);
        ini.writeInteger(section, QStringLiteral("Rev"), Revision);
        ini.writeInteger(section, QStringLiteral("Visible"), bar->isHidden() ? 0 : 1);
        ini.writeString(section, QStringLiteral("DockedTo"),
                        bar->isFloating() ? QStringLiteral("+") : nameOf(area));
        ini.writeString(section, QStringLiteral("LastDock"), nameOf(area));
        int row = 0;
        if (!bar->isFloating()) {
            const std::set<int> &r = rows[area];
            row = int(std::distance(r.begin(), r.find(across(bar, area))));
        }
        ini.writeInteger(section, QStringLiteral("DockRow"), row);
        ini.writeInteger(section, QStringLiteral("DockPos"), bar->isFloating() ? 0 : along(bar, area));
        const QPoint floatPos = bar->isFloating() ? bar->pos() : QPoint();
        ini.writeInteger(section, QStringLiteral("FloatLeft"), floatPos.x());
        ini.writeInteger(section, QStringLiteral("FloatTop"), floatPos.y());
    }
}

void restore(const IniFile &ini, QMainWindow *window, const QList<QToolBar *> &bars)
{
    struct Place {
        QToolBar *bar;
        int row;
        int pos;
        bool visible;
    };
    std::map<Qt::ToolBarArea, std::vector<Place>> docks;
    for (QToolBar *bar : bars) {
        const QString section = bar->objectName();
        if (ini.readInteger(section, QStringLiteral("Rev"), 0) != Revision)
            continue;
        const bool visible = ini.readInteger(section, QStringLiteral("Visible"), 1) != 0;
        bar->setVisible(visible);
        QString dock = ini.readString(section, QStringLiteral("DockedTo"), QString());
        if (dock == QStringLiteral("+"))
            dock = ini.readString(section, QStringLiteral("LastDock"), QString());
        const Qt::ToolBarArea area = areaOf(dock);
        if (area == Qt::NoToolBarArea)
            continue;
        docks[area].push_back({bar, ini.readInteger(section, QStringLiteral("DockRow"), 0),
                               ini.readInteger(section, QStringLiteral("DockPos"), 0), visible});
    }
    for (auto &[area, places] : docks) {
        std::stable_sort(places.begin(), places.end(), [](const Place &a, const Place &b) {
            return a.row != b.row ? a.row < b.row : a.pos < b.pos;
        });
        for (const Place &p : places)
            window->removeToolBar(p.bar);
        int row = places.empty() ? 0 : places.front().row;
        for (const Place &p : places) {
            if (p.row != row) {
                window->addToolBarBreak(area);
                row = p.row;
            }
            window->addToolBar(area, p.bar);
            p.bar->setVisible(p.visible);
        }
    }
}

} // namespace BarLayout
