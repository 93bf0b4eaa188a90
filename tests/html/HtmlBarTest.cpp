// The HTML toolbar and the menu "Wstaw" of the main window follow the active
// document: each document brings its own items, the drop-downs open their
// menus, and closing a document leaves the bar working for the next.
#include "FakePrompts.h"
#include "MainWindowUnderTest.h"
#include "TestHome.h"

#include "document/TfMDI.h"
#include "platform/editor/Editor.h"
#include "shell/TfMain.h"

#include <QAction>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

#include <memory>

class HtmlBarTest : public QObject {
    Q_OBJECT

private slots:
    void init() { window.start(); }
    void cleanup()
    {
        const QString unexpected = window.finish();
        QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected));
    }

    void barAndMenuFollowTheActiveDocument()
    {
        main->mNewClick();
        auto *first = qobject_cast<TfMDI *>(main->activeDocument());
        main->mNewClick();
        auto *second = qobject_cast<TfMDI *>(main->activeDocument());
        QVERIFY(first && second && first != second);
        main->items().tTBFormat->show();

        QCOMPARE(fastTagButton()->menu(), second->findChild<QMenu *>(QStringLiteral("tFastTagMenu")));
        QVERIFY(menuBarHasInsert());

        // The item of the bar writes into the active document only.
        fastTagButton()->menu()->actions().constFirst()->trigger();
        QCOMPARE(second->cEdit()->text(), QStringLiteral("<span class=\"\"></span>"));
        QVERIFY(first->cEdit()->text().isEmpty());

        main->mdiArea()->setActiveSubWindow(first);
        QCOMPARE(fastTagButton()->menu(), first->findChild<QMenu *>(QStringLiteral("tFastTagMenu")));

        // Closing the active document hands the bar to the other one.
        first->close();
        QCoreApplication::processEvents();
        QCOMPARE(main->activeDocument(), second);
        QToolButton *amp = ampButton();
        QVERIFY(amp);
        QCOMPARE(amp->menu(), second->findChild<QMenu *>(QStringLiteral("tInsAMPMenu")));
        amp->menu()->actions().at(5)->trigger();
        QVERIFY(second->cEdit()->text().contains(QStringLiteral("&amp;")));
    }

private:
    QToolButton *button(const char *name) const
    {
        for (QAction *a : main->items().tTBFormat->actions())
            if (a->objectName() == QLatin1StringView(name))
                return qobject_cast<QToolButton *>(main->items().tTBFormat->widgetForAction(a));
        return nullptr;
    }
    QToolButton *fastTagButton() const { return button("tFastTag"); }
    QToolButton *ampButton() const { return button("tInsAMP"); }
    bool menuBarHasInsert() const
    {
        for (QAction *a : main->menuBar()->actions())
            if (a->text() == QStringLiteral("Wstaw"))
                return true;
        return false;
    }

    MainWindowUnderTest window;
    std::unique_ptr<TfMain> &main = window.main;
};

QTEST_MAIN(HtmlBarTest)
#include "HtmlBarTest.moc"
