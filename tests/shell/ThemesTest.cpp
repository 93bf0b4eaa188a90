// The four themes and the XP-styles switch: the names, the theme in force for
// a stored name, the sheets put on the whole application (and their pictures),
// how menus and bars look in each theme, and the style switch.
#include "shell/Themes.h"

#include <QDockWidget>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {

// A main window with every kind of bar the themes dress.
struct SampleFrame {
    // The window is declared first, so it is destroyed last; each bar below is handed to it or to
    // one of its children in the constructor, and Qt deletes them with it.
    QMainWindow window;
    // The menu bar goes inside a tool bar instead of being set as the window's own menu bar, so
    // sheets that style tool bars also reach it.
    QMenuBar *menuBar = new QMenuBar;
    QMenu *fileMenu = nullptr;
    QToolBar *menuToolBar = new QToolBar(QStringLiteral("Menu Głowne"));
    QToolBar *fileBar = new QToolBar(QStringLiteral("Plik"));
    // Its popup is the same fileMenu as the menu bar's, so one QMenu is reachable from both bars.
    QToolButton *split = new QToolButton;

    // fileMenu must be built before split->setMenu uses it. Its three items give the sheets a
    // normal, a disabled and a checked entry to draw.
    SampleFrame()
    {
        window.resize(640, 400);
        fileMenu = menuBar->addMenu(QStringLiteral("&Plik"));
        fileMenu->addAction(QIcon::fromTheme(QStringLiteral("document-new")), QStringLiteral("Nowy"));
        fileMenu->addAction(QStringLiteral("Nowy HEX"))->setEnabled(false);
        fileMenu->addSeparator();
        QAction *checked = fileMenu->addAction(QStringLiteral("Tylko do odczytu"));
        checked->setCheckable(true);
        checked->setChecked(true);
        menuToolBar->addWidget(menuBar);
        window.addToolBar(menuToolBar);
        // The break puts fileBar on its own row below the row that holds the menu bar.
        window.addToolBarBreak();

        fileBar->setIconSize(QSize(16, 16));
        fileBar->addAction(QIcon::fromTheme(QStringLiteral("document-new")), QStringLiteral("Nowy"));
        fileBar->addSeparator();
        split->setText(QStringLiteral("Otwórz"));
        split->setPopupMode(QToolButton::MenuButtonPopup);
        split->setMenu(fileMenu);
        fileBar->addWidget(split);
        QAction *bold = fileBar->addAction(QStringLiteral("B"));
        bold->setCheckable(true);
        bold->setChecked(true);
        // The bar's actions cover a checked button and a disabled one, beside the split button and
        // a separator.
        fileBar->addAction(QStringLiteral("X"))->setEnabled(false);
        window.addToolBar(fileBar);

        auto *dock = new QDockWidget(QStringLiteral("Eksplorer"));
        dock->setWidget(new QLabel(QStringLiteral("index.html")));
        window.addDockWidget(Qt::LeftDockWidgetArea, dock);
        window.setCentralWidget(new QMdiArea);
        window.setStatusBar(new QStatusBar);
        window.statusBar()->addWidget(new QLabel(QStringLiteral("NUM")));
        // The window is shown only once every bar is in place; the tests then wait until it is
        // exposed before they grab anything.
        window.show();
    }
};

// The picture of one menu item, with the menu shown.
QImage itemImage(QMenu &menu, QAction *action)
{
    // The rectangle comes from actionGeometry in menu coordinates. It is only meaningful once the
    // menu is laid out, so callers run shownMenu first.
    return menu.grab(menu.actionGeometry(action)).toImage();
}

// Returns a null image if the popup is not exposed in time. Callers use isNull() to fail early
// instead of comparing empty pictures.
QImage shownMenu(QMenu &menu)
{
    menu.popup(QPoint(0, 0));
    if (!QTest::qWaitForWindowExposed(&menu))
        return {};
    return menu.grab().toImage();
}

} // namespace

class ThemesTest : public QObject {
    Q_OBJECT

private slots:
    // Runs after every test function. An empty name falls back to Default, as the data rows show,
    // so no sheet or classic style carries over to the next test.
    void cleanup()
    {
        Themes::apply(QString());
        Themes::setXPStyle(true);
    }

    void namesKeepTheirOrder()
    {
        // Other tests rely on this order: index 0 is Default, and mid(1) picks the themes that
        // carry a sheet.
        QCOMPARE(Themes::names(), QStringList({QStringLiteral("Default"), QStringLiteral("OfficeXP"),
                                               QStringLiteral("Stripes"),
                                               QStringLiteral("Aluminum")}));
    }

    // Matching is exact and case-sensitive. A lower-cased name or a display caption gets Default,
    // not a near match.
    void themeInForceForStoredName_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("inForce");
        QTest::newRow("empty") << QString() << "Default";
        QTest::newRow("unknown") << "Luna" << "Default";
        QTest::newRow("spelt otherwise") << "officexp" << "Default";
        QTest::newRow("caption, not name") << "Office XP" << "Default";
        for (const QString &name : Themes::names())
            QTest::newRow(qPrintable(name)) << name << name;
    }
    // inForce only answers the question. apply returns the name it actually used, and current
    // reports that same name afterwards.
    void themeInForceForStoredName()
    {
        QFETCH(QString, stored);
        QFETCH(QString, inForce);
        QCOMPARE(Themes::inForce(stored), inForce);
        QCOMPARE(Themes::apply(stored), inForce);
        QCOMPARE(Themes::current(), inForce);
    }

    void eachThemePutsItsOwnSheetOnTheApplication()
    {
        // A sheet Qt cannot read is reported as a warning when it is used.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("style ?sheet"),
                                                QRegularExpression::CaseInsensitiveOption));
        SampleFrame frame;
        QVERIFY(QTest::qWaitForWindowExposed(&frame.window));
        QStringList sheets;
        for (const QString &name : Themes::names()) {
            Themes::apply(name);
            // Grabbing forces a paint, so the sheet is parsed and any warning about it shows up
            // now.
            frame.window.grab();
            QVERIFY(!shownMenu(*frame.fileMenu).isNull());
            // The popup is hidden so the next theme's pass opens it afresh.
            frame.fileMenu->hide();
            sheets << qApp->styleSheet();
        }
        QVERIFY2(sheets.at(0).isEmpty(), "Default is the platform's own look");
        for (int i = 1; i < sheets.size(); ++i)
            QVERIFY2(!sheets.at(i).isEmpty(), qPrintable(Themes::names().at(i)));
        // Four distinct strings with the first one empty means the three themed sheets differ from
        // Default and from one another.
        QCOMPARE(QSet<QString>(sheets.begin(), sheets.end()).size(), 4);
    }

    void anUnknownNameTakesThePreviousThemeOff()
    {
        Themes::apply(QStringLiteral("Stripes"));
        QVERIFY(!qApp->styleSheet().isEmpty());
        // The unknown name does not leave Stripes in force. Default is applied, and its empty
        // sheet clears the application sheet.
        QCOMPARE(Themes::apply(QStringLiteral("Luna")), QStringLiteral("Default"));
        QVERIFY(qApp->styleSheet().isEmpty());
        QCOMPARE(Themes::current(), QStringLiteral("Default"));
    }

    void everyPictureOfTheSheetsIsThere()
    {
        // Group 1 is the raw text inside url(...). Quotes are not stripped, so a quoted path would
        // fail the QFile::exists check below.
        static const QRegularExpression url(QStringLiteral("url\\(([^)]*)\\)"));
        // Default is skipped because its empty sheet has no pictures and would fail the count
        // check.
        for (const QString &name : Themes::names().mid(1)) {
            Themes::apply(name);
            const QString sheet = qApp->styleSheet();
            int pictures = 0;
            for (const QRegularExpressionMatch &m : url.globalMatch(sheet)) {
                const QString path = m.captured(1);
                QVERIFY2(QFile::exists(path), qPrintable(name + u' ' + path));
                QVERIFY2(!QImage(path).isNull(), qPrintable(name + u' ' + path));
                ++pictures;
            }
            // Each themed sheet has to reference at least one picture.
            QVERIFY2(pictures > 0, qPrintable(name));
        }
    }

    void theBandsLookDifferentInEachTheme()
    {
        SampleFrame frame;
        QVERIFY(QTest::qWaitForWindowExposed(&frame.window));
        QSet<QRgb> bands;
        for (const QString &name : Themes::names()) {
            Themes::apply(name);
            // The bar is grabbed straight after apply, so the picture already shows that theme's
            // sheet.
            const QImage bar = frame.fileBar->grab().toImage();
            // The empty right end of the bar shows the band itself.
            bands.insert(bar.pixel(bar.width() - 6, bar.height() / 2));
        }
        // One distinct colour per theme at the sampled point: no two themes share a band colour
        // there.
        QCOMPARE(bands.size(), 4);
    }

    void menuItemsShowTheirState_data()
    {
        QTest::addColumn<QString>("theme");
        for (const QString &name : Themes::names())
            QTest::newRow(qPrintable(name)) << name;
    }
    // Both items carry the same text, so any difference between their pictures can only come from
    // their state.
    void menuItemsShowTheirState()
    {
        QFETCH(QString, theme);
        Themes::apply(theme);
        QMenu menu;
        QAction *enabled = menu.addAction(QStringLiteral("Zapisz"));
        QAction *disabled = menu.addAction(QStringLiteral("Zapisz"));
        disabled->setEnabled(false);
        QVERIFY(!shownMenu(menu).isNull());
        const QImage plain = itemImage(menu, enabled);
        QVERIFY2(plain != itemImage(menu, disabled), "a disabled item looks like an enabled one");
        // Making the item active draws it as if the mouse were over it. Its picture has to differ
        // from the one taken before.
        menu.setActiveAction(enabled);
        QVERIFY2(plain != itemImage(menu, enabled), "the item under the mouse is not marked");
    }

    // Menus without icons and check marks keep their text out of the icon
    // column of "OfficeXP" and "Stripes", like the other menus.
    void menuTextStaysOutOfTheIconColumn_data()
    {
        QTest::addColumn<QString>("theme");
        QTest::addColumn<bool>("withIcon");
        for (const char *name : {"OfficeXP", "Stripes"}) {
            QTest::addRow("%s, plain items", name) << QString::fromLatin1(name) << false;
            QTest::addRow("%s, an item with an icon", name) << QString::fromLatin1(name) << true;
        }
    }
    // The plainItems property is read after the menu is shown. It must be true exactly when no
    // item has an icon.
    void menuTextStaysOutOfTheIconColumn()
    {
        QFETCH(QString, theme);
        QFETCH(bool, withIcon);
        Themes::apply(theme);
        QMenu menu; // made after the theme, as a document window's menus are
        QAction *text = menu.addAction(QStringLiteral("WWWWWWWW"));
        if (withIcon) {
            QPixmap light(16, 16);
            light.fill(QColor(0xf0f0f0));
            menu.addAction(QIcon(light), QStringLiteral("Ikona"));
        }
        QVERIFY(!shownMenu(menu).isNull());
        QCOMPARE(menu.property("plainItems").toBool(), !withIcon);
        const QImage item = itemImage(menu, text);
        // Counts pixels darker than grey 96 in columns from to to-1 across the full item height.
        auto inkIn = [&item](int from, int to) {
            int ink = 0;
            for (int x = from; x < to; ++x)
                for (int y = 0; y < item.height(); ++y)
                    ink += qGray(item.pixel(x, y)) < 96;
            return ink;
        };
        // Columns 0 to 26 hold no dark pixel, so the glyphs of the wide text begin at x = 27 or
        // later in both the plain and the icon case.
        QCOMPARE(inkIn(0, 27), 0);
        QVERIFY(inkIn(27, item.width()) > 0);
    }

    // The menu is hidden, given a checkable item and shown again. plainItems has to flip from true
    // to false, so the measure is taken again on each showing.
    void aMenuIsMeasuredAgainWhenItsItemsChange()
    {
        Themes::apply(QStringLiteral("OfficeXP"));
        QMenu menu;
        menu.addAction(QStringLiteral("Kaskada"));
        QVERIFY(!shownMenu(menu).isNull());
        QVERIFY(menu.property("plainItems").toBool());
        menu.hide();
        menu.addAction(QStringLiteral("Style XP"))->setCheckable(true);
        QVERIFY(!shownMenu(menu).isNull());
        QVERIFY(!menu.property("plainItems").toBool());
    }

    void xpStyleSwitchesBetweenPlatformAndClassicStyle()
    {
        const QString platform = qApp->style()->name();
        // If the platform style were already "windows", the switch below could not be observed.
        QVERIFY(platform.compare(QStringLiteral("windows"), Qt::CaseInsensitive) != 0);
        QVERIFY(Themes::xpStyle());
        Themes::setXPStyle(false);
        QVERIFY(!Themes::xpStyle());
        // The name is compared in lower case, which covers either casing of "windows".
        QCOMPARE(qApp->style()->name().toLower(), QStringLiteral("windows"));
        Themes::setXPStyle(true);
        QVERIFY(Themes::xpStyle());
        QCOMPARE(qApp->style()->name(), platform);
    }

    void themesCombineWithEitherStyle()
    {
        const QString platform = qApp->style()->name();
        Themes::apply(QStringLiteral("Aluminum"));
        const QString sheet = qApp->styleSheet();
        Themes::setXPStyle(false);
        // Changing the style keeps the theme. The sheet text and the current name stay exactly as
        // they were.
        QCOMPARE(qApp->styleSheet(), sheet);
        QCOMPARE(Themes::current(), QStringLiteral("Aluminum"));
        SampleFrame frame;
        QVERIFY(QTest::qWaitForWindowExposed(&frame.window));
        // Grabbing paints the sample frame with the Aluminum sheet over the classic style.
        frame.window.grab();
        // Without a sheet the style shows its own name again.
        Themes::apply(QStringLiteral("Default"));
        QCOMPARE(qApp->style()->name().toLower(), QStringLiteral("windows"));
        // OfficeXP is applied before XP style is turned back on. This checks that the platform
        // style returns once a sheet is taken off again.
        Themes::apply(QStringLiteral("OfficeXP"));
        Themes::setXPStyle(true);
        Themes::apply(QStringLiteral("Default"));
        QCOMPARE(qApp->style()->name(), platform);
    }
};

// QTEST_MAIN makes the application object that the widgets and qApp->styleSheet() need.
QTEST_MAIN(ThemesTest)
#include "ThemesTest.moc"
