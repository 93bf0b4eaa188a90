#include "shell/Themes.h"

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QMenu>
#include <QStyle>
#include <QStyleFactory>

#include <algorithm>

// Outside any namespace: the macro declares the resource's init function.
static void registerThemeResources()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(themes);
        return true;
    }();
    (void)registered;
}

namespace Themes {

namespace {

const QString DefaultTheme = QStringLiteral("Default");
const QString ClassicStyle = QStringLiteral("Windows");

QString &themeInForce()
{
    static QString theme = DefaultTheme;
    return theme;
}

bool &xpStyleInForce()
{
    static bool on = true;
    return on;
}

// The style the application started with, before any theme wrapped it in a
// style sheet or the switch replaced it.
QString platformStyle()
{
    static const QString name = [] {
        const QString started = qApp->style()->name();
        return started.isEmpty() ? QStringLiteral("Fusion") : started;
    }();
    return name;
}

// A menu without icons and check marks starts its text at the left edge,
// where the themes draw their icon column. Such menus carry the property
// "plainItems", so that the sheets can move their text past the column.
bool hasPlainItems(const QMenu *menu)
{
    const QList<QAction *> actions = menu->actions();
    return std::none_of(actions.begin(), actions.end(), [](const QAction *a) {
        return a->isVisible() && !a->isSeparator()
               && (a->isCheckable() || (!a->icon().isNull() && a->isIconVisibleInMenu()));
    });
}

void markPlainItems(QMenu *menu)
{
    const bool plain = hasPlainItems(menu);
    if (menu->property("plainItems").toBool() == plain)
        return;
    menu->setProperty("plainItems", plain);
    // The sheet's rules are matched again, and the menu measures its items anew.
    menu->style()->unpolish(menu);
    menu->style()->polish(menu);
    QEvent changed(QEvent::StyleChange);
    QCoreApplication::sendEvent(menu, &changed);
}

// Checks every menu just before it shows: its items may have changed since.
class PlainMenuWatcher : public QObject {
public:
    explicit PlainMenuWatcher(QObject *parent) : QObject(parent)
    {
        for (QWidget *w : QApplication::allWidgets())
            watch(w);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Polish)
            watch(watched);
        return false;
    }

private:
    static void watch(QObject *object)
    {
        auto *menu = qobject_cast<QMenu *>(object);
        if (!menu || menu->property("plainItemsWatched").toBool())
            return;
        menu->setProperty("plainItemsWatched", true);
        QObject::connect(menu, &QMenu::aboutToShow, menu, [menu] { markPlainItems(menu); });
    }
};

void watchPlainMenus()
{
    static PlainMenuWatcher *watcher = nullptr;
    if (watcher)
        return;
    watcher = new PlainMenuWatcher(qApp);
    qApp->installEventFilter(watcher);
}

QString styleSheetOf(const QString &theme)
{
    // "Default" is the platform's own look: no sheet at all.
    if (theme == DefaultTheme)
        return {};
    registerThemeResources();
    QFile file(QStringLiteral(":/themes/%1.qss").arg(theme.toLower()));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

} // namespace

QStringList names()
{
    return {DefaultTheme, QStringLiteral("OfficeXP"), QStringLiteral("Stripes"),
            QStringLiteral("Aluminum")};
}

QString inForce(const QString &name)
{
    return names().contains(name) ? name : DefaultTheme;
}

QString apply(const QString &name)
{
    platformStyle(); // remembered before the first sheet hides it
    const QString theme = inForce(name);
    if (theme != DefaultTheme)
        watchPlainMenus();
    qApp->setStyleSheet(styleSheetOf(theme));
    themeInForce() = theme;
    return theme;
}

QString current()
{
    return themeInForce();
}

void setXPStyle(bool on)
{
    if (on == xpStyleInForce())
        return;
    const QString wanted = on ? platformStyle() : ClassicStyle;
    if (QStyle *style = QStyleFactory::create(wanted))
        QApplication::setStyle(style);
    xpStyleInForce() = on;
}

bool xpStyle()
{
    return xpStyleInForce();
}

} // namespace Themes
