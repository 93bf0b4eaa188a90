// The main window: start-up, the settings file at every close request, the
// file menu following the active document, the options dialog and the hand-
// over from a second start of the real program.
#include "FakePrompts.h"
#include "TestHome.h"

#include "ui/TfConfBox.h"
#include "document/TfMDI.h"
#include "platform/editor/Editor.h"
#include "platform/ini/IniFile.h"
#include "program/PlacementStore.h"
#include "program/ProgramValues.h"
#include "shell/StatusBar.h"
#include "shell/TaskBar.h"
#include "shell/Themes.h"
#include "shell/TfMain.h"
#include "ui/TfOptions.h"

#include <QComboBox>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QMdiArea>
#include <QDockWidget>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusTipEvent>
#include <QTextBrowser>
#include <QTimer>
#include <QToolBar>
#include <QLabel>
#include <QMimeData>
#include <QUrl>
#include <QDropEvent>
#include <QDir>
#include <QtTest>

#include <memory>

// Each test slot starts its own main window through start(), with a fresh test folder and fake
// prompts made by init(); cleanup() checks afterwards that no prompt came that the test did not
// expect.
class TfMainTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // init() runs before every test function, so each one gets a new folder and a new set of
        // recorded prompts and prepared answers.
        home = std::make_unique<TestHome>();
        prompts = std::make_unique<FakePrompts>();
    }
    void cleanup()
    {
        // Changed documents are marked unchanged first, so destroying the window asks no save
        // question that no test has answered.
        if (main)
            for (QMdiSubWindow *w : main->mdiArea()->subWindowList())
                if (auto *doc = qobject_cast<TfMDI *>(w))
                    doc->document().setModified(false);
        // The window goes before the fakes and the folder, which it may still use while it is
        // being destroyed.
        main.reset();
        // Fails the test, listing one per line any prompt that came with no prepared answer.
        QVERIFY2(prompts->unexpected.isEmpty(), qPrintable(prompts->unexpected.join(u'\n')));
        prompts.reset();
        home.reset();
    }

    void startsWithOneUntitledDocumentWithoutSettings()
    {
        // With no settings file the program uses its built-in defaults.
        start({});
        QCOMPARE(main->windowTitle(), QStringLiteral("Kalvero 2008 v.1.0 dev"));
        // QTRY because the untitled document comes with the first activation, which the showing
        // only posts.
        QTRY_COMPARE(main->documentCount(), 1);
        QCOMPARE(main->activeDocument()->windowTitle(), QStringLiteral("nienazwany1.txt"));
        // The default recent-files list keeps at most four entries.
        QCOMPARE(main->cMRUList().maxCount(), 4);
        // Both formatting bars start hidden; formattingBarsAreRememberedAcrossRuns shows they stay
        // hidden until a document exists.
        QVERIFY(main->items().tTBFormat->isHidden());
        QVERIFY(main->items().tTBAdvFor->isHidden());
        // The first activation happens once.
        main->hide();
        main->show();
        QCoreApplication::processEvents(); // the activation a showing posts
        // A second showing must not add a second untitled document.
        QCOMPARE(main->documentCount(), 1);
    }

    // Alt and a menu's underlined letter open the menu while the caret is
    // in the text, and the letter does not go into the text.
    void menuLettersOpenMenusFromTheText()
    {
        start({});
        QTRY_COMPARE(main->documentCount(), 1);
        auto *doc = qobject_cast<TfMDI *>(main->activeDocument());
        QVERIFY(doc);
        // The key only reaches the editor once the window is active and the editor holds focus;
        // QTRY waits for both.
        main->activateWindow();
        doc->cEdit()->setFocus();
        QTRY_VERIFY(doc->cEdit()->hasFocus());
        // Alt+P is sent to the editor itself, not to the main window, so the menu shortcut must
        // work from the focused text.
        QTest::keyClick(doc->cEdit(), Qt::Key_P, Qt::AltModifier);
        QTRY_VERIFY(QApplication::activePopupWidget() != nullptr);
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY(menu);
        // The ampersand that marks the underlined letter is removed before the title is compared.
        QCOMPARE(menu->title().remove(u'&'), QStringLiteral("Plik"));
        menu->close();
        QCOMPARE(doc->cEdit()->text(), QString());
    }

    void startsEmptyWhenNewDocIsOff()
    {
        // NEWDoc=0 turns off the untitled document, so this start and most later ones begin with
        // no document.
        home->write(QStringLiteral("kalvero.ini"), "[Opcje]\r\nNEWDoc=0\r\n");
        start({});
        // Unlike the default start, nothing may appear even after the posted activation has run.
        QCoreApplication::processEvents(); // the first activation, posted by the showing
        QCOMPARE(main->documentCount(), 0);
        QCOMPARE(main->mdiArea()->subWindowList().size(), 0);
    }

    void opensTheFirstArgumentOnly()
    {
        home->write(QStringLiteral("dir/file.txt"), "x");
        // The second argument names a file that does not exist, yet it raises no error, because
        // only the first argument is opened.
        start({home->path(QStringLiteral("dir/file.txt")), home->path(QStringLiteral("other.txt"))});
        QTRY_COMPARE(main->documentCount(), 1);
        QCOMPARE(main->activeDocument()->windowTitle(), QStringLiteral("file.txt"));
        // Opening from the command line puts the path at the top of both the text and the hex
        // recent lists.
        QCOMPARE(main->cMRUList().items().value(0), home->path(QStringLiteral("dir/file.txt")));
        QCOMPARE(main->cMRUListHex().items().value(0), home->path(QStringLiteral("dir/file.txt")));
    }

    void missingCommandLineFileLeavesAnUntitledWindow()
    {
        start({home->path(QStringLiteral("nie-ma.txt"))});
        QTRY_COMPARE(main->documentCount(), 1);
        // The missing file gives one error message and no document; the untitled document still
        // comes, and neither recent list gains the path.
        QCOMPARE(prompts->standardErrors.size(), 1);
        QCOMPARE(main->activeDocument()->fileName(), QStringLiteral("nienazwany1.txt"));
        QVERIFY(main->cMRUList().items().isEmpty());
    }

    void fileMenuShowsTheActiveDocumentsCommands()
    {
        home->write(QStringLiteral("kalvero.ini"), "[Opcje]\r\nNEWDoc=0\r\n");
        start({});
        // The main window's own items: the open commands, two separators, written as empty strings
        // by actionNames, and Exit.
        const QStringList own = {QStringLiteral("mNew"),     QStringLiteral("mNewHex"),
                                 QStringLiteral("mOpen"),    QStringLiteral("mOpenHex"),
                                 QStringLiteral("mOpenComp"), QString(), QString(),
                                 QStringLiteral("mExit")};
        QCOMPARE(actionNames(main->items().mPlik), own);
        TfMDI *first = main->createTextDocument();
        TfMDI *second = main->createTextDocument();
        // With a document the active document's save, export, print and close commands are put in
        // from index 5, just after mOpenComp and before the separators.
        QCOMPARE(actionNames(main->items().mPlik),
                 (QStringList{QStringLiteral("mNew"), QStringLiteral("mNewHex"),
                              QStringLiteral("mOpen"), QStringLiteral("mOpenHex"),
                              QStringLiteral("mOpenComp"), QStringLiteral("mSave"),
                              QStringLiteral("mSaveAs"), QStringLiteral("mSaveComp"),
                              QStringLiteral("mSaveFormat"), QStringLiteral("mExport"),
                              QStringLiteral("mPageSetup"), QStringLiteral("mPrintSetup"),
                              QStringLiteral("mPrintPreview"), QStringLiteral("mPrint"),
                              QStringLiteral("mClose"), QString(), QString(), QStringLiteral("mExit")}));
        // The merged actions are the document's own QAction objects, not copies; second, made
        // last, is the active one.
        QCOMPARE(main->items().mPlik->actions().at(5), second->mSave);
        main->mdiArea()->setActiveSubWindow(first);
        // Activating the other document swaps in its actions and removes the old ones.
        QCOMPARE(main->items().mPlik->actions().at(5), first->mSave);
        QVERIFY(!main->items().mPlik->actions().contains(second->mSave));
        // Ctrl+S belongs to the active document only.
        first->cEdit()->setSelText(QStringLiteral("x"));
        // The cancelled answer lets the save dialog come up and end without saving anything.
        prompts->fileAnswers = {FakePrompts::cancelled()};
        QTest::keyClick(main.get(), Qt::Key_S, Qt::ControlModifier);
        // The dialog starts at the first document's name, not nienazwany2.txt, so Ctrl+S sent to
        // the main window reached the active document.
        QCOMPARE(prompts->saveDialogInitialPaths, QStringList{QStringLiteral("nienazwany1.txt")});
        // Marked unchanged so closing it raises no save question.
        first->document().setModified(false);
        first->close();
        second->close();
        // Flushing the deferred deletions lets the closed windows really go before the menu is
        // checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(actionNames(main->items().mPlik), own);
    }

    void hintsGoToPanelZero()
    {
        start({});
        QStatusTipEvent tip(QStringLiteral("Otwórz plik"));
        // A status tip sent to the main window is shown in the status bar's Hint panel.
        QCoreApplication::sendEvent(main.get(), &tip);
        QCOMPARE(main->cStatusBar()->panelText(StatusBar::Hint), QStringLiteral("Otwórz plik"));
    }

    void cancelledCloseStillWritesTheSettings()
    {
        // A comment line, an unknown section and an unknown key in a known section must all
        // survive the program's own writes.
        home->write(QStringLiteral("kalvero.ini"),
                    "; mine\r\n[Nieznana]\r\nklucz=1\r\n[Opcje]\r\nNEWDoc=0\r\nObcy=tak\r\n");
        start({});
        // One changed document and one clean one; only the changed one brings a question.
        main->createTextDocument()->cEdit()->setSelText(QStringLiteral("x"));
        main->createTextDocument();
        prompts->confirmAnswers = {TfConfBox::Cancel};
        // close() reports false and the window stays shown, yet the settings are written all the
        // same.
        QVERIFY(!main->close());
        QVERIFY(main->isVisible());
        QCOMPARE(prompts->confirmations.size(), 1);
        // Only the end of the question is compared, since it begins with the document's name.
        QVERIFY(prompts->confirmations.first().endsWith(QStringLiteral(" nie został zapisany!!! Zapisać?")));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(main->documentCount(), 1); // the clean one went
        const IniFile ini(home->path(QStringLiteral("kalvero.ini")));
        QCOMPARE(ini.readString(QStringLiteral("Nieznana"), QStringLiteral("klucz"), QString()), QStringLiteral("1"));
        QCOMPARE(ini.readString(QStringLiteral("Opcje"), QStringLiteral("Obcy"), QString()), QStringLiteral("tak"));
        // SaveMode is a key of the program's own, written although the file did not have it.
        QCOMPARE(ini.readString(QStringLiteral("Opcje"), QStringLiteral("SaveMode"), QString()), QStringLiteral("1"));
        // Rev 2000 marks the bar sections of this revision; toolbarDockSurvivesARestart shows a
        // section with another Rev is ignored.
        QCOMPARE(ini.readInteger(QStringLiteral("tTBFile"), QStringLiteral("Rev"), 0), 2000);
        // The original leading lines stay first, byte for byte and with their CRLF endings.
        QVERIFY(home->read(QStringLiteral("kalvero.ini")).startsWith("; mine\r\n[Nieznana]\r\nklucz=1\r\n"));
    }

    void failedSaveDuringShutdownStopsIt()
    {
        home->write(QStringLiteral("kalvero.ini"), "[Opcje]\r\nNEWDoc=0\r\n");
        home->write(QStringLiteral("sub/a.txt"), "a");
        start({});
        TfMDI *doc = main->createTextDocument();
        // The file is opened into a document made by createTextDocument, so saving goes back to
        // sub/a.txt.
        QVERIFY(doc->OpenFile(home->path(QStringLiteral("sub/a.txt"))));
        doc->cEdit()->setSelText(QStringLiteral("x"));
        // Removing the folder makes the save that follows the Yes answer fail.
        QVERIFY(QDir(home->path(QStringLiteral("sub"))).removeRecursively());
        prompts->confirmAnswers = {TfConfBox::Yes};
        QVERIFY(!main->close());
        QCOMPARE(prompts->standardErrors.size(), 1);
        // Unlike a cancelled close, a failed save stops the shutdown before the settings file is
        // touched: its bytes are unchanged.
        QCOMPARE(home->read(QStringLiteral("kalvero.ini")), QByteArray("[Opcje]\r\nNEWDoc=0\r\n"));
    }

    void unwritableSettingsShowBothMessagesAndTheProgramEnds()
    {
        start({});
        QTRY_COMPARE(main->documentCount(), 1);
        // Tests run as root, so a folder in the file's place stands in for a read-only file.
        QVERIFY(QDir().mkpath(home->path(QStringLiteral("kalvero.ini"))));
        // close() still returns true: a settings file that cannot be written ends the program, it
        // does not hold it open.
        QVERIFY(main->close());
        // One message for the options and one for the bar state, in that order.
        QCOMPARE(prompts->errors,
                 (QStringList{QStringLiteral("Nie można pisać do pliku INI. Opcje nie zostaną zapisane!!!"),
                              QStringLiteral("Nie można pisać do pliku INI. Stan pasków nie zostanie zapisany!!!")}));
    }

    void formattingBarsAreRememberedAcrossRuns()
    {
        home->write(QStringLiteral("kalvero.ini"), "[Opcje]\r\nNEWDoc=0\r\n");
        start({});
        // A document is needed first; the HTML bar is shown for it and its Visible=1 is written at
        // close.
        main->mNewClick();
        main->items().tTBFormat->show();
        QVERIFY(main->close());
        QCOMPARE(IniFile(home->path(QStringLiteral("kalvero.ini")))
                     .readInteger(QStringLiteral("tTBFormat"), QStringLiteral("Visible"), -1), 1);
        start({});
        // The stored visibility is read into the values, but the bar waits for a document before
        // it shows.
        QVERIFY(main->context().values.HTMLBarVisible);
        QVERIFY(main->items().tTBFormat->isHidden()); // no document yet
        main->mNewClick();
        QVERIFY(!main->items().tTBFormat->isHidden());
        // Only the HTML bar was remembered as shown; the advanced bar stays hidden.
        QVERIFY(main->items().tTBAdvFor->isHidden());
    }

    void toolbarDockSurvivesARestart()
    {
        home->write(QStringLiteral("kalvero.ini"), "[Opcje]\r\nNEWDoc=0\r\n");
        start({});
        // Moving the File bar to the left area is what must survive the restart, while the HTML
        // bar stays at the top.
        main->addToolBar(Qt::LeftToolBarArea, main->items().tTBFile);
        QVERIFY(main->close());
        start({});
        QCOMPARE(main->toolBarArea(main->items().tTBFile), Qt::LeftToolBarArea);
        QCOMPARE(main->toolBarArea(main->items().tTBFormat), Qt::TopToolBarArea);

        // A section of another revision is not ours to read.
        main.reset();
        home->write(QStringLiteral("kalvero.ini"),
                    "[Opcje]\r\nNEWDoc=0\r\n[tTBFile]\r\nRev=1999\r\nVisible=0\r\nDockedTo=dockBottom\r\n");
        start({});
        // The Rev=1999 section is not read, so its DockedTo and Visible=0 do not apply: the bar
        // stays at the top and shown.
        QCOMPARE(main->toolBarArea(main->items().tTBFile), Qt::TopToolBarArea);
        QVERIFY(!main->items().tTBFile->isHidden());
    }

    // On a fresh program folder the HTML bar, never shown, keeps its row
    // below "Plik" through a restart, and a bar the user hid keeps its own.
    void hiddenBarsKeepTheirRowsAcrossRestarts()
    {
        // The first close writes a settings file into the empty folder, so the second start reads
        // the bars' stored layout.
        start({});
        QVERIFY(main->close());
        start({});
        main->items().tTBFormat->toggleViewAction()->trigger(); // "Paski menu" -> "HTML"
        // Shown for the first time, the HTML bar takes a row below the File bar.
        QTRY_VERIFY(main->items().tTBFormat->y() > main->items().tTBFile->y());
        main->items().tTBAdvFor->toggleViewAction()->trigger();
        // The advanced bar joins the HTML bar's row, to its right.
        QTRY_COMPARE(main->items().tTBAdvFor->y(), main->items().tTBFormat->y());
        QTRY_VERIFY(main->items().tTBAdvFor->x() > main->items().tTBFormat->x());

        // "Plik" hidden above the two: it comes back above them.
        main->items().tTBFile->toggleViewAction()->trigger();
        // The File bar is hidden when the program closes, and the restart must keep it hidden.
        QVERIFY(main->close());
        start({});
        QVERIFY(main->items().tTBFile->isHidden());
        main->items().tTBFile->toggleViewAction()->trigger();
        // Shown again, the File bar comes back above the HTML row, and the two HTML bars still
        // share one row.
        QTRY_VERIFY(main->items().tTBFile->y() < main->items().tTBFormat->y());
        QCOMPARE(main->items().tTBAdvFor->y(), main->items().tTBFormat->y());
    }

    // Nothing the user does between two starts: the bars' sections, the
    // layout record among them, come out the same.
    void aCloseThatChangedNothingWritesTheSameLayout()
    {
        start({});
        // The first close writes the file that the next two runs are compared with.
        QVERIFY(main->close());
        const QByteArray first = home->read(QStringLiteral("kalvero.ini"));
        for (int run = 0; run < 2; ++run) {
            start({});
            QVERIFY(main->close());
            // The layout record is compared first, so a failure there points at the layout before
            // the whole file is compared.
            QCOMPARE(layoutRecord(home->read(QStringLiteral("kalvero.ini"))), layoutRecord(first));
            QCOMPARE(home->read(QStringLiteral("kalvero.ini")), first);
        }
    }

    // A panel the user widened and hid comes back that wide, however many
    // starts it stays hidden.
    void aHiddenPanelKeepsItsSizeAcrossRestarts()
    {
        home->write(QStringLiteral("kalvero.ini"), "[Opcje]\r\nNEWDoc=0\r\n");
        start({});
        // The window is made wide enough for the panel to take a 250-pixel width.
        main->resize(900, 700);
        main->pnlExplorer()->show();
        // resizeDocks sets the width the user would set by dragging; QTRY waits until the layout
        // has applied it.
        main->resizeDocks({main->pnlExplorer()}, {250}, Qt::Horizontal);
        QTRY_COMPARE(main->pnlExplorer()->width(), 250);
        main->pnlExplorer()->hide();
        QVERIFY(main->close());
        for (int run = 0; run < 2; ++run) {
            start({});
            // Hidden panels stay hidden at start, and each close must write the width from before,
            // 250, not the 0 of a hidden panel.
            QVERIFY(main->pnlExplorer()->isHidden());
            QVERIFY(main->close());
            QCOMPARE(IniFile(home->path(QStringLiteral("kalvero.ini")))
                         .readInteger(QStringLiteral("pnlExplorer"), QStringLiteral("DockedWidth"), 0),
                     250);
        }
        start({});
        main->pnlExplorer()->show();
        // Shown after two hidden runs, the panel comes back at 250 pixels.
        QTRY_COMPARE(main->pnlExplorer()->width(), 250);
    }

    // The explorer, the HTML tree and the hint dock only at the left, the PHP
    // list only at the top, the CSS tree anywhere; where a panel may dock, it
    // comes back there.
    void panelsDockWhereTheyMay_data()
    {
        QTest::addColumn<QString>("panel");
        QTest::addColumn<QString>("dock");
        QTest::addColumn<int>("area");
        QTest::addColumn<bool>("allowed");
        // The dock names as they are written under DockedTo, each with its Qt area.
        const std::pair<const char *, Qt::DockWidgetArea> docks[] = {
            {"dockTopM", Qt::TopDockWidgetArea},
            {"dockBottomM", Qt::BottomDockWidgetArea},
            {"dockLeftM", Qt::LeftDockWidgetArea},
            {"dockRightM", Qt::RightDockWidgetArea}};
        // Each panel's allowed areas as a mask of Qt area flags.
        const std::pair<const char *, int> panels[] = {
            {"pnlExplorer", Qt::LeftDockWidgetArea},
            {"pnlHTML", Qt::LeftDockWidgetArea},
            {"pnlPHP", Qt::TopDockWidgetArea},
            {"pnlCSS", Qt::AllDockWidgetAreas},
            {"pnlHint", Qt::LeftDockWidgetArea}};
        // 5 panels times 4 docks make 20 rows; allowed is the mask ANDed with the area, so pnlPHP
        // with dockLeftM gives TopDockWidgetArea & LeftDockWidgetArea, which is 0, so false.
        for (const auto &[panel, areas] : panels)
            for (const auto &[dock, area] : docks)
                QTest::addRow("%s %s", panel, dock)
                    << QString::fromLatin1(panel) << QString::fromLatin1(dock) << int(area)
                    << bool(areas & area);
    }
    void panelsDockWhereTheyMay()
    {
        QFETCH(QString, panel);
        QFETCH(QString, dock);
        QFETCH(int, area);
        QFETCH(bool, allowed);
        home->write(QStringLiteral("kalvero.ini"), "[Opcje]\r\nNEWDoc=0\r\n");
        start({});
        auto *p = main->findChild<QDockWidget *>(panel);
        QVERIFY(p);
        // The panel must allow just the areas the table gives it; for a refused area only this is
        // checked.
        QCOMPARE(p->isAreaAllowed(Qt::DockWidgetArea(area)), allowed);
        if (!allowed)
            return;
        // Docked there and shown, so the close writes both the dock name and the visibility.
        main->addDockWidget(Qt::DockWidgetArea(area), p);
        p->show();
        QVERIFY(main->close());
        // The name written under DockedTo is the table's name for the area.
        QCOMPARE(IniFile(home->path(QStringLiteral("kalvero.ini")))
                     .readString(panel, QStringLiteral("DockedTo"), QString()),
                 dock);
        start({});
        p = main->findChild<QDockWidget *>(panel);
        // After the restart the panel is found again by its object name and must be docked in the
        // same area and shown.
        QCOMPARE(int(main->dockWidgetArea(p)), area);
        QVERIFY(!p->isHidden());
    }

    void sameFileTwiceGivesTwoWindowsAndOneEntry()
    {
        home->write(QStringLiteral("kalvero.ini"), "[Opcje]\r\nNEWDoc=0\r\n");
        home->write(QStringLiteral("a.txt"), "a");
        start({});
        const QString path = home->path(QStringLiteral("a.txt"));
        // Both open dialogs answer with the same path.
        prompts->fileAnswers = {Prompts::FileChoice{path, 10}, Prompts::FileChoice{path, 10}};
        main->mOpenClick();
        main->mOpenClick();
        // Opening a file that is already open gives a second window, not an activation of the
        // first.
        QCOMPARE(main->documentCount(), 2);
        // Each recent list keeps the path once, not twice.
        QCOMPARE(main->cMRUList().items(), QStringList{path});
        QCOMPARE(main->cMRUListHex().items(), QStringList{path});
    }

    void recentFileClickMovesItUpAndOpensIt()
    {
        home->write(QStringLiteral("kalvero.ini"), "[Opcje]\r\nNEWDoc=0\r\n");
        home->write(QStringLiteral("b.txt"), "b");
        start({});
        main->cMRUList().add(home->path(QStringLiteral("b.txt")));
        // add() puts the newest first, so the list is gone.txt then b.txt.
        main->cMRUList().add(home->path(QStringLiteral("gone.txt")));
        // The "Plik" menu lists them with accelerators, most recent first.
        emit main->items().mPlik->aboutToShow();
        QStringList captions;
        for (QAction *a : main->items().mPlik->actions())
            if (a->text().startsWith(u'&'))
                captions << a->text();
        QCOMPARE(captions, (QStringList{QStringLiteral("&1 gone.txt"), QStringLiteral("&2 b.txt")}));
        for (QAction *a : main->items().mPlik->actions())
            if (a->text() == QStringLiteral("&2 b.txt"))
                a->trigger();
        QCOMPARE(main->activeDocument()->windowTitle(), QStringLiteral("b.txt"));
        // Opening b.txt from its entry moves it from second place to the top.
        QCOMPARE(main->cMRUList().items().first(), home->path(QStringLiteral("b.txt")));
        // A file that is gone: a beep, nothing opens, the entry goes to the top.
        main->cMRUList().moveToTop(1);
        main->cMRUListClick(home->path(QStringLiteral("gone.txt")));
        QCOMPARE(prompts->beeps, 1);
        // No document is added for the missing file; the one from b.txt stays alone.
        QCOMPARE(main->documentCount(), 1);
    }

    void statusPopupOnlyForATextDocument()
    {
        home->write(QStringLiteral("kalvero.ini"), "[Opcje]\r\nNEWDoc=0\r\n");
        start({});
        // With no document the request is ignored and the popup stays hidden.
        emit main->cStatusBar()->contextMenuWanted(QPoint(10, 10));
        QVERIFY(!main->items().cStatusPopUp->isVisible());
        TfMDI *doc = main->createTextDocument();
        emit main->cStatusBar()->contextMenuWanted(QPoint(10, 10));
        QTRY_VERIFY(main->items().cStatusPopUp->isVisible());
        // For a new text document the popup checks Normal selection and Insert.
        QVERIFY(main->items().mSMNormal->isChecked());
        QVERIFY(main->items().mSMInsert->isChecked());
        main->items().cStatusPopUp->hide();
        // The popup's actions reach the active document's editor, and the status panels follow.
        main->items().mSMColumn->trigger();
        main->items().mSMOverwrite->trigger();
        QCOMPARE(doc->cEdit()->selectionMode(), Editor::SelectionMode::Column);
        QVERIFY(!doc->cEdit()->insertMode());
        QCOMPARE(main->cStatusBar()->panelText(StatusBar::SelectionMode), QStringLiteral("Column"));
        QCOMPARE(main->cStatusBar()->panelText(StatusBar::InsertMode), QStringLiteral("Overwrite"));
    }

    // Files dropped on the window open as documents; a folder and a file
    // that cannot be read each get their message, and the rest still open.
    void droppedFilesOpenAsDocuments()
    {
        home->write(QStringLiteral("kalvero.ini"), "[Opcje]\r\nNEWDoc=0\r\n");
        // The file's bytes must come back as the text compared at the end, so the drop reads them
        // with the program's decoding.
        home->write(QStringLiteral("zolw.txt"), "\xbf\xf3\xb3w");
        QDir(home->path(QString())).mkdir(QStringLiteral("folder"));
        start({});
        // Neither event takes the mime data, so the test deletes it itself at the end.
        auto *data = new QMimeData;
        data->setUrls({QUrl::fromLocalFile(home->path(QStringLiteral("folder"))),
                       QUrl::fromLocalFile(home->path(QStringLiteral("brak.txt"))),
                       QUrl::fromLocalFile(home->path(QStringLiteral("zolw.txt")))});
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(main.get(), &enter);
        // The drag must be accepted on entry, or the drop would not follow.
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(main.get(), &drop);

        // The folder and the missing file give one error each, in the order of the URLs; the
        // readable file still opens.
        QCOMPARE(prompts->standardErrors.size(), 2);
        QVERIFY2(prompts->standardErrors[0].contains(QStringLiteral("To jest folder")), qPrintable(prompts->standardErrors[0]));
        QVERIFY2(prompts->standardErrors[1].contains(QStringLiteral("brak.txt")), qPrintable(prompts->standardErrors[1]));
        auto *doc = qobject_cast<TfMDI *>(main->mdiArea()->activeSubWindow());
        QVERIFY(doc);
        QCOMPARE(doc->cEdit()->text(), QStringLiteral("żółw"));
        delete data;
    }

    // A text of a million lines: the caret panel shows its line in full.
    void caretPanelHoldsASevenDigitLine()
    {
        // The status bar is tested alone, with no main window.
        StatusBar bar;
        bar.show();
        // %6d is only a minimum width, so 1083114 prints all seven digits, and %3d pads 4 to two
        // spaces and 4, giving "1083114:  4".
        const QString caret = QString::asprintf("%6d:%3d", 1083114, 4);
        bar.setPanelText(StatusBar::Caret, caret);
        const auto *panel = bar.findChild<QLabel *>(QStringLiteral("panel%1").arg(StatusBar::Caret));
        QVERIFY(panel);
        QCOMPARE(panel->text(), caret);
        // The text's drawn width must fit inside the label, so nothing of the line number is cut
        // off.
        QVERIFY(panel->fontMetrics().horizontalAdvance(caret) <= panel->contentsRect().width());
    }

    void windowCommands()
    {
        home->write(QStringLiteral("kalvero.ini"), "[Opcje]\r\nNEWDoc=0\r\n");
        start({});
        // A fixed size gives the tiling commands a known area to fill.
        main->resize(900, 700);
        QList<TfMDI *> docs;
        for (int i = 0; i < 3; ++i)
            docs << main->createTextDocument();
        // Events are processed so the task bar can add a button for each new document.
        QCoreApplication::processEvents();
        QCOMPARE(main->cMDIChildren()->buttons().size(), 3);
        // Buttons follow the order the documents were made, so the second is nienazwany2.txt.
        QCOMPARE(main->cMDIChildren()->buttons().at(1)->text(), QStringLiteral("nienazwany2.txt"));

        // The window commands are taken from the document's own menus.
        docs.first()->items().mWinHor->trigger();
        const QRect area = main->mdiArea()->viewport()->rect();
        // Tiled horizontally the windows stack from the top of the viewport to its bottom, each as
        // wide as the area.
        QCOMPARE(docs.at(0)->geometry().top(), area.top());
        QCOMPARE(docs.at(2)->geometry().bottom(), area.bottom());
        QCOMPARE(docs.at(1)->geometry().width(), area.width());
        docs.first()->items().mWinVer->trigger();
        // Tiled vertically each is as high as the area, and the second lies right of the first.
        QCOMPARE(docs.at(1)->geometry().height(), area.height());
        QVERIFY(docs.at(1)->geometry().left() > docs.at(0)->geometry().left());

        docs.first()->items().mWinMin->trigger();
        for (TfMDI *doc : docs)
            QVERIFY(doc->isMinimized());
        // The task bar keeps minimised windows and brings them back.
        QCoreApplication::processEvents();
        // The minimised windows keep their three buttons.
        QCOMPARE(main->cMDIChildren()->buttons().size(), 3);
        main->cMDIChildren()->buttons().at(0)->click();
        QVERIFY(!docs.at(0)->isMinimized());
        // The button both restores the first document and makes it active.
        QCOMPARE(main->activeDocument(), static_cast<DocumentWindow *>(docs.at(0)));

        // The window list in "Okno" names every document and activates it.
        emit docs.first()->items().mWindow->aboutToShow();
        QAction *second = nullptr;
        for (QAction *a : docs.first()->items().mWindow->actions())
            if (a->text() == QStringLiteral("&2 nienazwany2.txt"))
                second = a;
        QVERIFY(second);
        second->trigger();
        QCOMPARE(main->activeDocument(), static_cast<DocumentWindow *>(docs.at(1)));
    }

    void storedThemeIsInForceAndChecked()
    {
        // The stored theme is put in force at start and its action checked; XPStyle=0 leaves
        // actXPStyle unchecked.
        home->write(QStringLiteral("kalvero.ini"), "[Opcje]\r\nNEWDoc=0\r\nTheme=Aluminum\r\nXPStyle=0\r\n");
        start({});
        QCOMPARE(Themes::current(), QStringLiteral("Aluminum"));
        QVERIFY(main->items().actTHAlu->isChecked());
        QVERIFY(!main->items().actThDefault->isChecked());
        QVERIFY(!main->items().actXPStyle->isChecked());
        // Triggering another theme changes what the close writes, and the next start puts it in
        // force.
        main->items().actThOffice->trigger();
        QVERIFY(main->close());
        start({});
        QCOMPARE(Themes::current(), QStringLiteral("OfficeXP"));
        QVERIFY(main->items().actThOffice->isChecked());

        // An unknown name leaves the default theme, and that is what is written back.
        main.reset();
        home->write(QStringLiteral("kalvero.ini"), "[Opcje]\r\nNEWDoc=0\r\nTheme=Plastik\r\n");
        start({});
        QVERIFY(main->items().actThDefault->isChecked());
        QVERIFY(main->close());
        // The default is written back in place of the unknown name.
        QCOMPARE(IniFile(home->path(QStringLiteral("kalvero.ini")))
                     .readString(QStringLiteral("Opcje"), QStringLiteral("Theme"), QString()),
                 QStringLiteral("Default"));
    }

    void panelsAndBarsSurviveARestart()
    {
        home->write(QStringLiteral("kalvero.ini"), "[Opcje]\r\nNEWDoc=0\r\n");
        start({});
        main->pnlHint()->show();
        // The task bar and the menu bar are hidden, and so must they stay after the restart.
        main->items().mMDIChildern->hide();
        main->menuBar()->hide();
        QVERIFY(main->close());
        start({});
        QVERIFY(!main->pnlHint()->isHidden());
        // The hint panel comes back at the left, where it was docked; the explorer, never shown,
        // stays hidden.
        QCOMPARE(main->dockWidgetArea(main->pnlHint()), Qt::LeftDockWidgetArea);
        QVERIFY(main->pnlExplorer()->isHidden());
        QVERIFY(main->items().mMDIChildern->isHidden());
        QVERIFY(main->menuBar()->isHidden());
        const IniFile ini(home->path(QStringLiteral("kalvero.ini")));
        // The menu bar's visibility is stored under the mMain section.
        QCOMPARE(ini.readString(QStringLiteral("pnlHint"), QStringLiteral("DockedTo"), QString()),
                 QStringLiteral("dockLeftM"));
        QCOMPARE(ini.readString(QStringLiteral("mMain"), QStringLiteral("Visible"), QString()),
                 QStringLiteral("0"));
    }

    void windowPlacementsAreKept()
    {
        home->write(QStringLiteral("kalvero.ini"), "[Opcje]\r\nNEWDoc=0\r\n");
        start({});
        main->setGeometry(40, 50, 640, 480);
        TfMDI *doc = main->createTextDocument();
        // The document's place is stored when it closes, in the placement file, not in the
        // settings file.
        doc->setGeometry(10, 20, 300, 200);
        doc->close();
        QVERIFY(main->close());
        const PlacementStore store(home->path(QStringLiteral("kalvero.xml")));
        // Keys end in a backslash; the C++ literal writes it doubled.
        QVERIFY(store.read(QStringLiteral("fMain\\")).has_value());
        QCOMPARE(store.read(QStringLiteral("fMDI\\"))->normalGeometry, QRect(10, 20, 300, 200));
        QVERIFY(home->read(QStringLiteral("kalvero.xml")).contains("<Configuration"));

        start({});
        QCOMPARE(main->size(), QSize(640, 480));
        // A new text document after the restart takes the stored document place.
        QCOMPARE(main->createTextDocument()->geometry(), QRect(10, 20, 300, 200));
    }

    // A window closed maximised or minimised keeps the place it had before,
    // so "Przywróć" after a restart brings it back there.
    void documentKeepsItsNormalPlaceWhenClosedMaximisedOrMinimised_data()
    {
        // Each row closes the document in one state: maximised or minimised.
        QTest::addColumn<bool>("maximised");
        QTest::newRow("maximised") << true;
        QTest::newRow("minimised") << false;
    }
    void documentKeepsItsNormalPlaceWhenClosedMaximisedOrMinimised()
    {
        QFETCH(bool, maximised);
        home->write(QStringLiteral("kalvero.ini"), "[Opcje]\r\nNEWDoc=0\r\n");
        start({});
        main->resize(800, 600);
        const QRect normal(10, 20, 300, 200);
        TfMDI *doc = main->createTextDocument();
        doc->setGeometry(normal);
        // The state change must really move the window, or the check of the normal place would
        // prove nothing.
        maximised ? doc->showMaximized() : doc->showMinimized();
        QVERIFY(doc->geometry() != normal);
        doc->close();
        // The place is read right after the document closes, before the main window does.
        const auto placement =
            PlacementStore(home->path(QStringLiteral("kalvero.xml"))).read(QStringLiteral("fMDI\\"));
        QVERIFY(placement);
        // Both the state at closing and the place from before it are kept.
        QCOMPARE(placement->showState, maximised ? WindowPlacement::ShowState::Maximized
                                                 : WindowPlacement::ShowState::Minimized);
        QCOMPARE(placement->normalGeometry, normal);

        QVERIFY(main->close());
        start({});
        TfMDI *again = main->createTextDocument();
        // Only the maximised state is given back on the new document; the minimised row starts it
        // normal.
        QCOMPARE(again->isMaximized(), maximised);
        again->showNormal(); // "Przywróć"
        QCOMPARE(again->geometry(), normal);
        // Closed again without being touched, it keeps the same place.
        again->showMaximized();
        // Closed maximised again, it writes the normal place it was given, not its maximised
        // frame.
        again->close();
        QCOMPARE(PlacementStore(home->path(QStringLiteral("kalvero.xml")))
                     .read(QStringLiteral("fMDI\\"))->normalGeometry,
                 normal);
    }

    // A file name outside Windows-1250 comes back from kalvero.ini exactly
    // and its entry opens the file after a restart.
    void recentFileInAnyScriptOpensAfterARestart()
    {
        // Only the recent-files entry may open it: no session comes back.
        home->write(QStringLiteral("kalvero.ini"), "[Opcje]\r\nNEWDoc=0\r\nRestoreSession=0\r\n");
        // The name mixes Polish letters with Japanese ones, so it must round-trip through the
        // settings file without a narrow codepage.
        const QString name = QStringLiteral(u"żółw_日本.txt");
        home->write(name, "zolw");
        const QString path = home->path(name);
        start({});
        // One open dialog answers with the new file, so its path enters both recent lists.
        prompts->fileAnswers = {Prompts::FileChoice{path, 10}};
        main->mOpenClick();
        QVERIFY(main->close());
        start({});
        // After the restart the path in both lists is the same string, unchanged.
        QCOMPARE(main->cMRUList().items(), QStringList{path});
        QCOMPARE(main->cMRUListHex().items(), QStringList{path});
        emit main->items().mPlik->aboutToShow();
        QAction *entry = nullptr;
        for (QAction *a : main->items().mPlik->actions())
            if (a->text() == QStringLiteral(u"&1 żółw_日本.txt"))
                entry = a;
        QVERIFY(entry);
        entry->trigger();
        // No beep: the file was found under the read-back name and opened.
        QCOMPARE(prompts->beeps, 0);
        QCOMPARE(main->documentCount(), 1);
        QCOMPARE(main->activeDocument()->fileName(), path);
    }

    void mruSectionRoundTrip()
    {
        // MRU3 is missing, so the stored entries are not numbered one after another.
        home->write(QStringLiteral("kalvero.ini"),
                    "[Opcje]\r\nNEWDoc=0\r\nMaxMRU=4\r\n[MRUList]\r\nMRU1=/a\r\nMRU2=/b\r\nMRU4=/d\r\n");
        start({});
        // The gap is skipped and the three paths keep their order.
        QCOMPARE(main->cMRUList().items(), (QStringList{"/a", "/b", "/d"}));
        QCOMPARE(main->cMRUListHex().items(), (QStringList{"/a", "/b", "/d"}));
        QVERIFY(main->close());
        const IniFile ini(home->path(QStringLiteral("kalvero.ini")));
        // At close the list is written numbered without gaps: /d becomes MRU3 and MRU4 goes.
        QCOMPARE(ini.readString(QStringLiteral("MRUList"), QStringLiteral("MRU3"), QString()), QStringLiteral("/d"));
        QVERIFY(!ini.valueExists(QStringLiteral("MRUList"), QStringLiteral("MRU4")));
    }

    void optionsDialogTakesValuesInOrder()
    {
        home->write(QStringLiteral("kalvero.ini"), "[Opcje]\r\nNEWDoc=0\r\nMaxMRU=6\r\n");
        start({});
        // Each add() puts the path first, so both lists end as /6 down to /1.
        for (const char *p : {"/1", "/2", "/3", "/4", "/5", "/6"}) {
            main->cMRUList().add(QString::fromLatin1(p));
            main->cMRUListHex().add(QString::fromLatin1(p));
        }
        // The dialog works on the program's settings and both recent lists directly, with the main
        // window as its parent.
        TfOptions dialog(main->context().settings, main->cMRUList(), main->cMRUListHex(),
                         main.get());
        dialog.fillControls();
        // fillControls shows MaxMRU=6 and NEWDoc=0 from the settings file.
        QCOMPARE(dialog.cRecentNum->currentText(), QStringLiteral("6"));
        QVERIFY(dialog.cNewDoc->isChecked() == false);
        dialog.cRecentNum->setEditText(QStringLiteral("2"));
        dialog.cXHTML->setChecked(false);
        QVERIFY(dialog.takeValues());
        // With the count lowered to 2 only the two newest, /6 and /5, stay in each list.
        QCOMPARE(main->cMRUList().items(), (QStringList{"/6", "/5"}));
        QCOMPARE(main->cMRUListHex().items(), (QStringList{"/6", "/5"}));
        QVERIFY(!main->context().settings.xhtml);

        // Not a whole number: MultiHigh is taken, nothing after it.
        dialog.cMultiHigh->setChecked(true);
        dialog.cRecentNum->setEditText(QStringLiteral("dużo"));
        dialog.cXHTML->setChecked(true);
        // takeValues reports false and shows one error that quotes the text as it was typed.
        QVERIFY(!dialog.takeValues());
        QCOMPARE(prompts->standardErrors, QStringList{QStringLiteral("'dużo' is not a valid integer value.")});
        // multiHigh is now set, xhtml keeps false from the first call, and the count keeps 2.
        QVERIFY(main->context().settings.multiHigh);
        QVERIFY(!main->context().settings.xhtml);
        QCOMPARE(main->cMRUList().maxCount(), 2);
    }

    void helpOpensTheMainPage()
    {
        // The help page is read from doc/help under the test folder.
        home->write(QStringLiteral("doc/help/index.html"), "<html><body><h1>Pomoc</h1></body></html>");
        start({});
        main->mHelpClick();
        // The help browser is found by its object name among the top-level windows.
        QTextBrowser *browser = helpBrowser();
        QVERIFY(browser);
        QVERIFY(browser->toPlainText().contains(QStringLiteral("Pomoc")));
        // Opening the page raises no error message.
        QVERIFY(prompts->standardErrors.isEmpty());
    }

    // The help button of "Opcje" gives a help window that scrolls with the
    // keys while the dialog stays open and that is still there after it,
    // whether F1 opened the help window first or the dialog did.
    void optionsHelpCanBeReadWhileTheDialogIsOpen_data()
    {
        QTest::addColumn<bool>("f1First");
        QTest::newRow("F1 first") << true;
        QTest::newRow("from Opcje") << false;
    }
    void optionsHelpCanBeReadWhileTheDialogIsOpen()
    {
        QFETCH(bool, f1First);
        // 300 paragraphs make the page taller than the view, so the browser gets a scroll range.
        QByteArray page = "<html><body>";
        for (int i = 0; i < 300; ++i)
            page += "<p>Opcje programu, akapit " + QByteArray::number(i) + "</p>";
        page += "</body></html>";
        home->write(QStringLiteral("doc/help/index.html"), page);
        // Both pages have the same text, so only the page's file name tells which one is shown.
        home->write(QStringLiteral("doc/help/options.html"), page);
        start({});
        if (f1First)
            main->mHelpClick();

        bool dialogOpen = false;
        int scrolledTo = 0;
        // The timer fires inside the dialog's own event loop, started by TfOptions::run below, so
        // it acts while the dialog is open.
        QTimer::singleShot(0, this, [&] {
            auto *dialog = main->findChild<TfOptions *>();
            dialog->btnHelp->click();
            if (QTextBrowser *browser = helpBrowser()) {
                // The wait keeps events flowing until the page has laid out and can scroll.
                if (!QTest::qWaitFor([browser] { return browser->verticalScrollBar()->maximum() > 0; }))
                    qWarning("the help page never got a scroll range");
                // The keys are sent to the help window's own window handle, as a user would send
                // them.
                QTest::keyClick(browser->window()->windowHandle(), Qt::Key_PageDown);
                QTest::keyClick(browser->window()->windowHandle(), Qt::Key_PageDown);
                scrolledTo = browser->verticalScrollBar()->value();
            }
            // The dialog must still be open after the help button and the keys.
            dialogOpen = dialog->isVisible();
            // reject() ends the dialog, so run() returns false.
            dialog->reject();
        });
        QVERIFY(!TfOptions::run(main->context(), main.get()));
        QVERIFY(dialogOpen);
        QVERIFY2(scrolledTo > 0, "the help window took no keys while the dialog was open");
        // Deferred deletions are flushed, so a help window that belonged to the dialog would be
        // gone by now.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QTextBrowser *browser = helpBrowser();
        QVERIFY2(browser, "the help window went with the dialog");
        QVERIFY(browser->window()->isVisible());
        // Whichever way it was opened, the window shows the options page.
        QCOMPARE(browser->source().fileName(), QStringLiteral("options.html"));
        // Closed so no help window is left for the next row to find.
        browser->window()->close();
    }

    // A second start of the real program hands its file to this instance and
    // ends without a window and without touching kalvero.ini.
    void secondStartHandsItsFileOver()
    {
        // OneInstance=1 lets the second start hand its file to this running instance.
        const QByteArray ini = "[Opcje]\r\nOneInstance=1\r\nNEWDoc=0\r\n";
        home->write(QStringLiteral("kalvero.ini"), ini);
        home->write(QStringLiteral("other.txt"), "drugi");
        // Without its resource file the splash would stop at an error box.
        QVERIFY(QFile::copy(qEnvironmentVariable("KALVERO_PROGRAM_DIR") + QStringLiteral("/kvr.rcc"),
                            home->path(QStringLiteral("kvr.rcc"))));
        start({});
        QProcess second;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The second start uses the same test folder, and the offscreen platform, so it needs no
        // display.
        env.insert(QStringLiteral("KALVERO_HOME"), home->dir.path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        second.setProcessEnvironment(env);
        // The relative file name is resolved against this folder.
        second.setWorkingDirectory(home->dir.path());
        QElapsedTimer timer;
        timer.start();
        second.start(qEnvironmentVariable("KALVERO_PROGRAM_DIR") + QStringLiteral("/kalvero"),
                     {QStringLiteral("other.txt")}); // relative to the second start's folder
        // QTRY keeps this process's event loop running while it waits, so this instance can take
        // the handed file before the other ends.
        QTRY_COMPARE_WITH_TIMEOUT(second.state(), QProcess::NotRunning, 15000);
        qInfo("the second start ended after %lld ms", timer.elapsed());
        QCOMPARE(second.exitCode(), 0);
        QCOMPARE(main->documentCount(), 1);
        QCOMPARE(main->activeDocument()->fileName(), home->path(QStringLiteral("other.txt")));
        QCOMPARE(main->cMRUList().items().value(0), home->path(QStringLiteral("other.txt")));
        // Neither the handover nor the second start changes the settings file by one byte.
        QCOMPARE(home->read(QStringLiteral("kalvero.ini")), ini);

        // Without a file name the second start just ends.
        second.start(qEnvironmentVariable("KALVERO_PROGRAM_DIR") + QStringLiteral("/kalvero"), {});
        // Run again with no arguments it must end within 15 seconds, adding no document.
        QTRY_COMPARE_WITH_TIMEOUT(second.state(), QProcess::NotRunning, 15000);
        QCOMPARE(main->documentCount(), 1);
        QCOMPARE(home->read(QStringLiteral("kalvero.ini")), ini);
    }

private:
    // Opens the window as a start of the program with the given arguments would.
    void start(const QStringList &arguments)
    {
        // The old window is destroyed before the new one reads the settings, so two never exist at
        // once.
        main.reset();
        main = std::make_unique<TfMain>(arguments);
        // showMainForm must report success before the window is shown.
        QVERIFY(main->showMainForm());
        main->show();
        // Runs the first activation that showing the window only posts.
        QCoreApplication::processEvents();
    }
    // Finds the help browser in any top-level window; null when no help window exists.
    static QTextBrowser *helpBrowser()
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *browser = w->findChild<QTextBrowser *>(QStringLiteral("cHelpBrowser")))
                return browser;
        return nullptr;
    }
    // The value of key Layout in section mMain.
    static QByteArray layoutRecord(const QByteArray &ini)
    {
        // Returns the slice from the CRLF before the first Layout= key up to the end of its line,
        // so "\r\nLayout=ab\r\nX=1" gives "\r\nLayout=ab".
        const qsizetype start = ini.indexOf("\r\nLayout=");
        // start + 2 skips the slice's own leading CRLF, so the search finds the end of the Layout
        // line.
        return start < 0 ? QByteArray() : ini.mid(start, ini.indexOf("\r\n", start + 2) - start);
    }
    // Names a menu's visible items in order: an empty string for a separator, the submenu's object
    // name, or the action's.
    static QStringList actionNames(const QMenu *menu)
    {
        QStringList names;
        for (const QAction *a : menu->actions())
            if (a->isVisible())
                names << (a->isSeparator() ? QString()
                          : a->menu()      ? a->menu()->objectName()
                                           : a->objectName());
        return names;
    }

    // A fresh test folder for each test function; paths in tests are relative to it.
    std::unique_ptr<TestHome> home;
    // Records prompts, errors and beeps, and supplies the answers a test prepares.
    std::unique_ptr<FakePrompts> prompts;
    // The window under test; start() replaces it and cleanup() destroys it.
    std::unique_ptr<TfMain> main;
};

// QTEST_MAIN makes the application and runs each private slot as a test, with init() before and
// cleanup() after each.
QTEST_MAIN(TfMainTest)
#include "TfMainTest.moc"
