#include "shell/BarLayout.h"

#include "platform/ini/IniFile.h"

#include <QDockWidget>
#include <QLayout>
#include <QMainWindow>
#include <QMenuBar>
#include <QToolBar>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

namespace BarLayout {
namespace {

// Toolbars sit in the plain docks, panels in the multi-docks.
struct DockName {
    int area; // Qt::ToolBarArea and Qt::DockWidgetArea share their values
    const char *toolbarDock;
    const char *panelDock;
};
constexpr DockName dockNames[] = {{Qt::TopToolBarArea, "dockTop", "dockTopM"},
                                  {Qt::BottomToolBarArea, "dockBottom", "dockBottomM"},
                                  {Qt::LeftToolBarArea, "dockLeft", "dockLeftM"},
                                  {Qt::RightToolBarArea, "dockRight", "dockRightM"}};
static_assert(int(Qt::TopToolBarArea) == int(Qt::TopDockWidgetArea)
              && int(Qt::LeftToolBarArea) == int(Qt::LeftDockWidgetArea));

QString nameOf(int area, bool panel)
{
    for (const DockName &d : dockNames)
        if (d.area == area)
            return QString::fromLatin1(panel ? d.panelDock : d.toolbarDock);
    return QString();
}

int areaOf(const QString &name)
{
    for (const DockName &d : dockNames)
        if (name.compare(QLatin1String(d.toolbarDock), Qt::CaseInsensitive) == 0
            || name.compare(QLatin1String(d.panelDock), Qt::CaseInsensitive) == 0)
            return d.area;
    return 0;
}

bool isHorizontal(int area)
{
    return area == Qt::TopToolBarArea || area == Qt::BottomToolBarArea;
}

struct Place {
    int area = 0;
    bool floating = false;
    int row = 0; // across the dock
    int pos = 0; // along it
};

bool isPanel(const QWidget *bar)
{
    return qobject_cast<const QDockWidget *>(bar) != nullptr;
}

// The dock a bar belongs to (the one it left, when floating); the menu bar
// stays at the top.
Place dockOf(QMainWindow *window, QWidget *bar)
{
    Place p;
    if (auto *tb = qobject_cast<QToolBar *>(bar)) {
        p.area = window->toolBarArea(tb);
        p.floating = tb->isFloating();
    } else if (auto *dock = qobject_cast<QDockWidget *>(bar)) {
        p.area = window->dockWidgetArea(dock);
        p.floating = dock->isFloating();
    } else {
        p.area = Qt::TopToolBarArea; // the menu bar
    }
    return p;
}

// Where every bar sits, the hidden ones too. A hidden bar has no place on the
// screen, but the window's layout keeps it in its dock, its row and its order
// along the row, and lists it there (QLayout::itemAt, row by row). So a
// toolbar's row is its line in the layout, counted after the menu bar in the
// top dock; a shown bar's position is its offset along the row, and a hidden
// one's lies just after the bar before it.
std::map<const QWidget *, Place> placesOf(QMainWindow *window, const QList<QWidget *> &bars)
{
    std::map<const QWidget *, Place> places;
    // Panels of one dock: their rows come from the positions of the shown ones.
    std::map<int, std::set<int>> panelRows;
    for (QWidget *bar : bars) {
        const Place p = dockOf(window, bar);
        if (isPanel(bar) && !p.floating && !bar->isHidden())
            panelRows[p.area].insert(isHorizontal(p.area) ? bar->y() : bar->x());
    }
    std::map<std::pair<int, bool>, Place> last; // per dock, the bar placed last
    QLayout *layout = window->layout();
    for (int i = 0; QLayoutItem *item = layout ? layout->itemAt(i) : nullptr; ++i) {
        QWidget *bar = item->widget();
        if (!bar || !bars.contains(bar))
            continue;
        Place p = dockOf(window, bar);
        const bool horizontal = isHorizontal(p.area);
        const bool onScreen = !bar->isHidden() && !p.floating;
        const auto before = last.find({p.area, isPanel(bar)});
        if (auto *toolbar = qobject_cast<QToolBar *>(bar)) {
            const int firstRow = p.area == Qt::TopToolBarArea ? 1 : 0;
            p.row = before == last.end()             ? firstRow
                    : window->toolBarBreak(toolbar) ? before->second.row + 1
                                                     : before->second.row;
        } else if (onScreen) {
            const std::set<int> &rows = panelRows[p.area];
            p.row = int(std::distance(rows.begin(), rows.find(horizontal ? bar->y() : bar->x())));
        } else if (before != last.end()) {
            p.row = before->second.row;
        }
        const bool sameRow = before != last.end() && before->second.row == p.row;
        const int along = onScreen ? (horizontal ? bar->x() : bar->y()) : 0;
        p.pos = sameRow ? std::max(along, before->second.pos + 1) : along;
        places[bar] = p;
        last[{p.area, isPanel(bar)}] = p;
    }
    // The menu bar, and panels that float, stand outside the docks' lists.
    for (QWidget *bar : bars)
        if (!places.count(bar))
            places[bar] = dockOf(window, bar);
    return places;
}

void write(IniFile &ini, const QString &section, const char *key, int value)
{
    ini.writeInteger(section, QString::fromLatin1(key), value);
}

} // namespace

// Qt can float a toolbar only while restoring its own layout record, so the
// menu bar's section also keeps that record for toolbars that were floating.
const QString LayoutSection = QStringLiteral("mMain");
const QString LayoutKey = QStringLiteral("Layout");

void save(IniFile &ini, QMainWindow *window, const QList<QWidget *> &bars)
{
    // A bar shown just now (the formatting bars) takes its place on the screen first.
    if (window->layout())
        window->layout()->activate();
    const std::map<const QWidget *, Place> places = placesOf(window, bars);
    for (QWidget *bar : bars) {
        const QString section = bar->objectName();
        const bool panel = isPanel(bar);
        const Place &p = places.at(bar);
        write(ini, section, "Rev", Revision);
        write(ini, section, "Visible", bar->isHidden() ? 0 : 1);
        ini.writeString(section, QStringLiteral("DockedTo"),
                        p.floating ? QStringLiteral("+") : nameOf(p.area, panel));
        ini.writeString(section, QStringLiteral("LastDock"), nameOf(p.area, panel));
        write(ini, section, "DockRow", p.floating ? 0 : p.row);
        write(ini, section, "DockPos", p.floating ? 0 : p.pos);
        const QRect frame = bar->isWindow() ? bar->frameGeometry() : QRect();
        write(ini, section, "FloatLeft", frame.x());
        write(ini, section, "FloatTop", frame.y());
        if (panel) {
            write(ini, section, "FloatWidth", p.floating ? bar->width() : 0);
            write(ini, section, "FloatHeight", p.floating ? bar->height() : 0);
            write(ini, section, "DockedWidth", p.floating ? 0 : bar->width());
            write(ini, section, "DockedHeight", p.floating ? 0 : bar->height());
        }
    }
    ini.writeString(LayoutSection, LayoutKey,
                    QString::fromLatin1(window->saveState(Revision).toBase64()));
}

void restore(const IniFile &ini, QMainWindow *window, const QList<QWidget *> &bars)
{
    struct Stored {
        QWidget *bar;
        Place place;
        bool visible;
        QRect floatRect;
        QSize docked;
    };
    std::map<int, std::vector<Stored>> toolbarDocks, panelDocks;
    for (QWidget *bar : bars) {
        const QString section = bar->objectName();
        if (ini.readInteger(section, QStringLiteral("Rev"), 0) != Revision)
            continue;
        const auto read = [&](const char *key) {
            return ini.readInteger(section, QString::fromLatin1(key), 0);
        };
        Stored s{bar, {}, ini.readInteger(section, QStringLiteral("Visible"), 1) != 0, {}, {}};
        const QString dock = ini.readString(section, QStringLiteral("DockedTo"), QString());
        s.place.floating = dock == QStringLiteral("+");
        s.place.area = areaOf(s.place.floating
                                  ? ini.readString(section, QStringLiteral("LastDock"), QString())
                                  : dock);
        s.place.row = read("DockRow");
        s.place.pos = read("DockPos");
        s.floatRect = QRect(read("FloatLeft"), read("FloatTop"), read("FloatWidth"),
                            read("FloatHeight"));
        s.docked = QSize(read("DockedWidth"), read("DockedHeight"));
        bar->setVisible(s.visible);
        if (qobject_cast<QToolBar *>(bar) && s.place.area)
            toolbarDocks[s.place.area].push_back(s);
        else if (auto *panel = qobject_cast<QDockWidget *>(bar);
                 panel && s.place.area && panel->isAreaAllowed(Qt::DockWidgetArea(s.place.area)))
            panelDocks[s.place.area].push_back(s);
    }
    bool floatingToolbar = false;
    for (const auto &[area, stored] : toolbarDocks)
        for (const Stored &s : stored)
            floatingToolbar = floatingToolbar || s.place.floating;
    const auto byPlace = [](const Stored &a, const Stored &b) {
        return a.place.row != b.place.row ? a.place.row < b.place.row : a.place.pos < b.place.pos;
    };
    for (auto &[area, stored] : toolbarDocks) {
        std::stable_sort(stored.begin(), stored.end(), byPlace);
        for (const Stored &s : stored)
            window->removeToolBar(static_cast<QToolBar *>(s.bar));
        int row = stored.front().place.row;
        for (const Stored &s : stored) {
            if (s.place.row != row) {
                window->addToolBarBreak(Qt::ToolBarArea(area));
                row = s.place.row;
            }
            auto *toolbar = static_cast<QToolBar *>(s.bar);
            window->addToolBar(Qt::ToolBarArea(area), toolbar);
            toolbar->setVisible(s.visible);
        }
    }
    for (auto &[area, stored] : panelDocks) {
        std::stable_sort(stored.begin(), stored.end(), byPlace);
        for (const Stored &s : stored) {
            auto *panel = static_cast<QDockWidget *>(s.bar);
            window->removeDockWidget(panel);
            window->addDockWidget(Qt::DockWidgetArea(area), panel);
            panel->setVisible(s.visible);
            if (s.place.floating) {
                panel->setFloating(true);
                if (s.floatRect.width() > 0 && s.floatRect.height() > 0)
                    panel->setGeometry(s.floatRect);
                else
                    panel->move(s.floatRect.topLeft());
            } else if (s.docked.isValid() && !s.docked.isEmpty()) {
                // A hidden panel gets only a size it does not have yet, so a
                // start that changes nothing leaves the layout as it was; it
                // keeps the size while hidden, for the next save.
                const bool across = isHorizontal(area);
                const int size = across ? s.docked.height() : s.docked.width();
                if (s.visible || size != (across ? panel->height() : panel->width())) {
                    window->resizeDocks({panel}, {size}, across ? Qt::Vertical : Qt::Horizontal);
                    panel->resize(s.docked);
                }
            }
        }
    }
    if (floatingToolbar)
        window->restoreState(
            QByteArray::fromBase64(ini.readString(LayoutSection, LayoutKey, QString()).toLatin1()),
            Revision);
}

} // namespace BarLayout
