// The hex document window in the main window: numbering shared with text
// windows, open and save with the backup, the close question, the enable
// states after key and mouse release, the status panels and the bars.
#include "MainWindowUnderTest.h"

#include "hex/HexEditor.h"
#include "hex/TfMDIHex.h"
#include "shell/StatusBar.h"
#include "ui/TfConfBox.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMenu>
#include <QToolBar>
#include <QtTest>

class TfMDIHexTest : public QObject {
    Q_OBJECT

private:
    // Shared by every test: init starts it before each one, and cleanup fails the test unless
    // finish returns an empty string.
    MainWindowUnderTest w;

    // Writes the file under the test home folder and returns its full path, for the open dialog
    // answers.
    QString fixture(const QString &name, const QByteArray &content)
    {
        w.home->write(name, content);
        return w.home->path(name);
    }
    QByteArray fileContent(const QString &path)
    {
        QFile file(path);
        // A file that cannot be opened reads as "<missing>", so it never compares equal to
        // expected content, empty content included.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    TfMDIHex *openHex(const QString &path)
    {
        // Queues the answer that the next file dialog takes, path and type 10, before the open
        // command runs. Returns null if the active document is not a hex window.
        w.prompts->fileAnswers.push_back({path, 10});
        w.main->mOpenHexClick();
        return qobject_cast<TfMDIHex *>(w.main->activeDocument());
    }
    // Reads one status bar panel by its StatusBar index.
    QString panel(int which) const { return w.main->cStatusBar()->panelText(which); }

private slots:
    void init() { w.start(); }
    void cleanup() { QCOMPARE(w.finish(), QString()); }

    void untitledNumbersAreSharedWithTextWindows()
    {
        QVERIFY(w.main->items().mNewHex->isEnabled());
        QVERIFY(w.main->items().mOpenHex->isEnabled());
        // A text window is opened first and takes untitled number 1, so the hex window gets
        // nienazwany2.txt.
        w.main->mNewClick();
        w.main->mNewHexClick();
        auto *hex = qobject_cast<TfMDIHex *>(w.main->activeDocument());
        QVERIFY(hex);
        QCOMPARE(hex->fileName(), QStringLiteral("nienazwany2.txt"));
        QCOMPARE(hex->windowTitle(), QStringLiteral("nienazwany2.txt"));
        QCOMPARE(w.main->documentCount(), 2);
        QCOMPARE(panel(StatusBar::Path), QStringLiteral("nienazwany2.txt"));
        // An empty hex window shows offset 0x0 and starts in Insert mode.
        QCOMPARE(panel(StatusBar::Caret), QStringLiteral("0x0"));
        QCOMPARE(panel(StatusBar::InsertMode), QStringLiteral("Insert"));
    }

    void openingPutsThePathAtTheTopOfBothLists()
    {
        const QString path = fixture(QStringLiteral("dane.bin"), "\x01\x02\x03");
        TfMDIHex *hex = openHex(path);
        QVERIFY(hex);
        QCOMPARE(hex->fileName(), path);
        QCOMPARE(hex->windowTitle(), QStringLiteral("dane.bin"));
        QVERIFY(!hex->isModified());
        // The general recent list gets the path too, not only the hex list.
        QCOMPARE(w.main->cMRUListHex().items().value(0), path);
        QCOMPARE(w.main->cMRUList().items().value(0), path);
        // The open dialog is recorded with file type 10.
        QCOMPARE(w.prompts->dialogs.value(0).fileType, 10);
        // The hex list's entry opens the file as hex again.
        w.main->cMRUListHexClick(path);
        // Picking the entry of a file that is already open makes a second window rather than
        // activating the first.
        QVERIFY(qobject_cast<TfMDIHex *>(w.main->activeDocument()) != hex);
        QCOMPARE(w.main->documentCount(), 2);
    }

    void filesThatVanishedOrCannotBeRead()
    {
        // A vanished file from the recent list: a beep and no window.
        w.main->cMRUListHexClick(w.home->path(QStringLiteral("gone.bin")));
        // A missing file from the recent list gives one beep and no window.
        QCOMPARE(w.prompts->beeps, 1);
        QCOMPARE(w.main->documentCount(), 0);
        // A folder chosen in the dialog: the error, and an empty untitled window stays.
        TfMDIHex *hex = openHex(w.home->dir.path());
        // Opening a folder still leaves a window, untitled and holding 0 bytes, and the folder
        // never reaches the hex recent list.
        QVERIFY(hex);
        QCOMPARE(w.prompts->standardErrors.size(), 1);
        QVERIFY(w.prompts->standardErrors.first().startsWith(QStringLiteral("Nie można otworzyć pliku")));
        QVERIFY(hex->fileName().startsWith(QStringLiteral("nienazwany")));
        QCOMPARE(hex->cEditHex()->dataSize(), qint64(0));
        QCOMPARE(w.main->documentCount(), 1);
        QVERIFY(w.main->cMRUListHex().items().isEmpty());
    }

    void saveWritesInPlaceAndKeepsTheBackup()
    {
        const QString path = fixture(QStringLiteral("plik.bin"), "ABCD");
        TfMDIHex *hex = openHex(path);
        // In Overwrite mode typed digits replace bytes instead of inserting them.
        hex->cEditHex()->setInsertMode(false);
        // The two hex digits "7a" form byte 0x7A, 'z', replacing 'A', so the file becomes "zBCD".
        QTest::keyClicks(hex->cEditHex(), "7a");
        QVERIFY(hex->isModified());
        QVERIFY(w.main->cStatusBar()->showsModified());
        hex->mSaveClick();
        QVERIFY(!hex->isModified());
        QVERIFY(!w.main->cStatusBar()->showsModified());
        QCOMPARE(fileContent(path), QByteArray("zBCD"));
        // The .bak keeps the file as it was before the save.
        QCOMPARE(fileContent(path + QStringLiteral(".bak")), QByteArray("ABCD"));
        // A window with a name saves without asking.
        QVERIFY(w.prompts->dialogs.size() == 1); // only the open dialog
    }

    void untitledSaveAsksForAName()
    {
        w.main->mNewHexClick();
        auto *hex = qobject_cast<TfMDIHex *>(w.main->activeDocument());
        // In an empty window in Insert mode, "4b" inserts the one byte 0x4B, 'K'.
        QTest::keyClicks(hex->cEditHex(), "4b");
        const QString path = w.home->path(QStringLiteral("nowy.bin"));
        w.prompts->fileAnswers.push_back({path, 9});
        hex->mSaveClick();
        // The save dialog starts from the untitled name and is recorded with type 9.
        QCOMPARE(w.prompts->saveDialogFileTypes, QList<int>{9});
        QCOMPARE(w.prompts->saveDialogInitialPaths, QStringList{QStringLiteral("nienazwany1.txt")});
        QCOMPARE(fileContent(path), QByteArray("K"));
        QCOMPARE(hex->fileName(), path);
        QCOMPARE(hex->windowTitle(), QStringLiteral("nowy.bin"));
        QCOMPARE(panel(StatusBar::Path), path);
        // No backup is made when the target did not exist before.
        QVERIFY(!QFile::exists(path + QStringLiteral(".bak")));
    }

    void aFailedSaveKeepsTheWindowModified()
    {
        w.main->mNewHexClick();
        auto *hex = qobject_cast<TfMDIHex *>(w.main->activeDocument());
        QTest::keyClicks(hex->cEditHex(), "00");
        // Nothing creates the folder "brak", so writing into it fails.
        w.prompts->fileAnswers.push_back({w.home->path(QStringLiteral("brak/plik.bin")), 9});
        hex->mSaveAsClick();
        QCOMPARE(w.prompts->standardErrors.size(), 1);
        QVERIFY(w.prompts->standardErrors.first().startsWith(QStringLiteral("Nie można zapisać pliku")));
        // A failed save keeps the window modified and under its untitled name.
        QVERIFY(hex->isModified());
        QVERIFY(hex->fileName().startsWith(QStringLiteral("nienazwany")));
    }

    void deleteWithNothingSelectedChangesNothing()
    {
        const QString path = fixture(QStringLiteral("d.bin"), "abc");
        TfMDIHex *hex = openHex(path);
        // With nothing selected, delete neither changes data nor marks the window modified.
        hex->items().mDel->trigger();
        QVERIFY(!hex->isModified());
        QCOMPARE(hex->cEditHex()->dataSize(), qint64(3));
        // Selects "ab" of "abc"; after deleting it, asking for 3 bytes from offset 0 returns just
        // "c".
        hex->cEditHex()->setSelection(0, 2);
        hex->items().mDel->trigger();
        QVERIFY(hex->isModified());
        QCOMPARE(hex->cEditHex()->data(0, 3), QByteArray("c"));
        QCOMPARE(hex->cEditHex()->undoDescription(), QStringLiteral("wymaż selekcję"));
    }

    void enableStatesFollowKeyAndMouseRelease()
    {
        const QString path = fixture(QStringLiteral("e.bin"), "0123456789");
        TfMDIHex *hex = openHex(path);
        // Clearing the clipboard first makes Paste start disabled; UpdateStatus refreshes every
        // enable state before the checks.
        QGuiApplication::clipboard()->clear();
        hex->UpdateStatus();
        QVERIFY(!hex->items().actUndo->isEnabled());
        QVERIFY(!hex->items().actRedo->isEnabled());
        QVERIFY(!hex->items().actCut->isEnabled());
        QVERIFY(!hex->items().actCopy->isEnabled());
        QVERIFY(!hex->items().actPaste->isEnabled());
        // Shift+Right selects one byte, which enables Cut and Copy and moves the offset to 0x1.
        QTest::keyClick(hex->cEditHex(), Qt::Key_Right, Qt::ShiftModifier);
        QVERIFY(hex->items().actCut->isEnabled());
        QVERIFY(hex->items().actCopy->isEnabled());
        QCOMPARE(panel(StatusBar::Caret), QStringLiteral("0x1"));
        hex->items().actCopy->trigger();
        // The copied bytes on the clipboard are what enable Paste.
        QVERIFY(hex->items().actPaste->isEnabled());
        // Clicking byte 9 clears the selection, so Cut and Copy turn off again.
        QTest::mouseClick(hex->cEditHex()->viewport(), Qt::LeftButton, {},
                          hex->cEditHex()->cellRect(9, false).center());
        QVERIFY(!hex->items().actCut->isEnabled());
        QVERIFY(!hex->items().actCopy->isEnabled());
        QCOMPARE(panel(StatusBar::Caret), QStringLiteral("0x9"));
        // At the very end the offset stays on the last byte.
        QTest::keyClick(hex->cEditHex(), Qt::Key_End, Qt::ControlModifier);
        // Ctrl+End on ten bytes shows 0x9, the last byte, not 0xA.
        QCOMPARE(panel(StatusBar::Caret), QStringLiteral("0x9"));
        QTest::keyClick(hex->cEditHex(), Qt::Key_Insert);
        // Insert toggles the default Insert mode to Overwrite.
        QCOMPARE(panel(StatusBar::InsertMode), QStringLiteral("Overwrite"));
        QTest::keyClicks(hex->cEditHex(), "ff");
        QVERIFY(hex->items().actUndo->isEnabled());
        hex->items().actUndo->trigger();
        QVERIFY(hex->items().actRedo->isEnabled());
    }

    void closeQuestion()
    {
        w.main->mNewHexClick();
        auto *hex = qobject_cast<TfMDIHex *>(w.main->activeDocument());
        QTest::keyClicks(hex->cEditHex(), "12");
        // "Anuluj" keeps it; "Tak" and a cancelled dialog keep it modified.
        w.prompts->confirmAnswers = {TfConfBox::Cancel, TfConfBox::Yes};
        // The cancelled file answer is taken by the save dialog that "Tak" opens for an untitled
        // window.
        w.prompts->fileAnswers.push_back(FakePrompts::cancelled());
        // First close: "Anuluj" refuses it.
        QCOMPARE(hex->closeWindow(), DocumentWindow::CloseAnswer::Refused);
        // Second close: "Tak" asks for a name, the dialog is cancelled and the close is refused
        // again.
        QCOMPARE(hex->closeWindow(), DocumentWindow::CloseAnswer::Refused);
        QCOMPARE(w.prompts->confirmations.first(),
                 QStringLiteral("Plik nienazwany1.txt nie został zapisany!!! Zapisać?"));
        QVERIFY(hex->isModified());
        QCOMPARE(w.main->documentCount(), 1);
        // "Nie" closes without saving.
        w.prompts->confirmAnswers = {TfConfBox::No};
        QCOMPARE(hex->closeWindow(), DocumentWindow::CloseAnswer::Accepted);
        // The count is checked only after pending events have run, as the window leaves after
        // closeWindow returns.
        QCoreApplication::processEvents();
        QCOMPARE(w.main->documentCount(), 0);
    }

    void lastWindowHidesTheBarsAndTheFirstBringsThemBack()
    {
        w.main->mNewHexClick();
        // The format bar is shown by hand so that closing the last window has something to hide.
        w.main->items().tTBFormat->show();
        auto *hex = qobject_cast<TfMDIHex *>(w.main->activeDocument());
        QCOMPARE(hex->closeWindow(), DocumentWindow::CloseAnswer::Accepted);
        QCoreApplication::processEvents();
        QVERIFY(w.main->items().tTBFormat->isHidden());
        QVERIFY(!w.main->cStatusBar()->showsModified());
        // With no window left, the status bar shows no path and no modified mark.
        QCOMPARE(panel(StatusBar::Path), QString());
        w.main->mNewHexClick();
        // The first new window shows the format bar again.
        QVERIFY(!w.main->items().tTBFormat->isHidden());
    }

    void containersOfferTheTextWindowsPlacesWithTextCommandsOff()
    {
        w.main->mNewHexClick();
        auto *hex = qobject_cast<TfMDIHex *>(w.main->activeDocument());
        QCOMPARE(hex->containers().contTBFormat.size(), 1);
        // The hex window fills the text window's format bar place with one disabled "Tryb HEX"
        // action.
        QCOMPARE(hex->containers().contTBFormat.first()->text(), QStringLiteral("Tryb HEX"));
        QVERIFY(!hex->containers().contTBFormat.first()->isEnabled());
        QCOMPARE(hex->containers().contTBAdvFor.first()->text(), QStringLiteral("Tryb HEX"));
        QStringList titles;
        for (QAction *menu : hex->containers().contMenu)
            titles << menu->text().remove(u'&') + (menu->isEnabled() ? QString() : QStringLiteral(" (off)"));
        // Menu titles lose their "&" and disabled ones get " (off)": only Edycja stays enabled.
        QCOMPARE(titles, (QStringList{"Edycja", "Widok (off)", "Wstaw (off)", "Narzędzia (off)"}));
        QStringList editItems;
        for (QAction *item : hex->items().mEdit->actions())
            if (!item->isSeparator())
                editItems << item->text() + (item->isEnabled() ? QString() : QStringLiteral(" (off)"));
        // Searching and going to a line are off in hex mode, while selecting all stays on.
        QVERIFY(editItems.contains(QStringLiteral("Znajdź... (off)")));
        QVERIFY(editItems.contains(QStringLiteral("Idź do linii... (off)")));
        QVERIFY(editItems.contains(QStringLiteral("Zaznacz wszystko")));
        // The first item of the file container is the window's mSave.
        QCOMPARE(hex->containers().contFile.first(), hex->mSave);
        QCOMPARE(hex->mClose->statusTip(), QStringLiteral("Zamyka bieżący dokument"));
        // The frame shows them while the window is active.
        QVERIFY(w.main->items().tTBFormat->actions().contains(
            hex->containers().contTBFormat.first()));
        // While the window is active, the frame's file menu holds mSave.
        QVERIFY(w.main->items().mPlik->actions().contains(hex->mSave));
        // Typing and selection modes of the status bar's popup are a text window's.
        QVERIFY(!hex->editModes());
    }
};

QTEST_MAIN(TfMDIHexTest)
#include "TfMDIHexTest.moc"
