// The documents open at the last close come back at a start without a file:
// in window order, where each stood, with the active one active; vanished
// files named once; the option off restores nothing; a document the crash
// journal brought back is not opened a second time.
#include "FakePrompts.h"
#include "TestHome.h"

#include "document/TfMDI.h"
#include "hex/HexEditor.h"
#include "hex/TfMDIHex.h"
#include "platform/editor/Editor.h"
#include "platform/ini/IniFile.h"
#include "program/AppPaths.h"
#include "program/recovery/RecoveryJournal.h"
#include "shell/TfMain.h"
#include "ui/TfConfBox.h"
#include "ui/TfOptions.h"

#include <QCheckBox>
#include <QDir>
#include <QMdiArea>
#include <QtTest>

#include <memory>

class SessionRestoreTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        home = std::make_unique<TestHome>();
        prompts = std::make_unique<FakePrompts>();
    }
    void cleanup()
    {
        if (main)
            for (DocumentWindow *doc : windows())
                doc->document().setModified(false);
        main.reset();
        QVERIFY2(prompts->unexpected.isEmpty(), qPrintable(prompts->unexpected.join(u'\n')));
        prompts.reset();
        home.reset();
    }

    // Odd names on purpose: they must come back from kalvero.ini exactly.
    void documentsComeBackInOrderWhereTheyStood()
    {
        const QStringList names = {QStringLiteral(u"zażółć gęślą.txt"), QStringLiteral("a;b=c.html"),
                                   QStringLiteral(" spacja z przodu.txt")};
        start({});
        // With default settings the first start opens one untitled document, so the test waits for
        // it before adding its own windows.
        QTRY_COMPARE(main->documentCount(), 1); // NEWDoc's untitled one
        // The main window is made large enough that each geometry set below fits inside the MDI
        // area and comes back unchanged.
        main->resize(900, 700);
        QList<TfMDI *> texts;
        for (int i = 0; i < names.size(); ++i) {
            TfMDI *doc = main->createTextDocument();
            QVERIFY(doc->OpenFile(writeLines(names[i], 300)));
            doc->setGeometry(QRect(10 * i, 20 * i, 400, 300));
            doc->cEdit()->setCaretXY(QPoint(3, 50 + 40 * i));
            doc->cEdit()->setFirstVisibleLine(30 + 40 * i);
            texts << doc;
        }
        TfMDIHex *hex = main->createHexDocument();
        // 5000 bytes, so cursor offset 4321 lies inside the file.
        home->write(QStringLiteral("dane.bin"), QByteArray(5000, '\x5A'));
        QVERIFY(hex->OpenFile(home->path(QStringLiteral("dane.bin"))));
        hex->setGeometry(QRect(50, 60, 420, 310));
        hex->cEditHex()->setCursorPosition(4321);
        // The second text window, not the last created, is made active, so the check that again[1]
        // is active shows the active window is restored by position rather than being whichever
        // window opened last.
        main->mdiArea()->setActiveSubWindow(texts[1]);
        // Closing with the restore option on is what writes the session that the next start reads.
        QVERIFY(main->close());

        start({});
        QTRY_COMPARE(main->documentCount(), 4); // no untitled one besides
        const QList<DocumentWindow *> again = windows();
        QCOMPARE(again.size(), 4);
        // Windows are compared by creation order, so this loop checks both the order of the files
        // and each one's caret, scroll and geometry.
        for (int i = 0; i < names.size(); ++i) {
            auto *doc = qobject_cast<TfMDI *>(again[i]);
            QVERIFY(doc);
            QCOMPARE(doc->fileName(), home->path(names[i]));
            QCOMPARE(doc->cEdit()->caretY(), 50 + 40 * i);
            QCOMPARE(doc->cEdit()->firstVisibleLine(), 30 + 40 * i);
            QCOMPARE(doc->geometry(), QRect(10 * i, 20 * i, 400, 300));
        }
        auto *hexAgain = qobject_cast<TfMDIHex *>(again[3]);
        QVERIFY(hexAgain);
        QCOMPARE(hexAgain->fileName(), home->path(QStringLiteral("dane.bin")));
        QCOMPARE(hexAgain->cEditHex()->cursorOffset(), qint64(4321));
        QCOMPARE(hexAgain->geometry(), QRect(50, 60, 420, 310));
        QCOMPARE(main->activeDocument(), again[1]);
        QVERIFY(prompts->errors.isEmpty());
        QVERIFY(prompts->standardErrors.isEmpty());
        // Restoring is not opening: the recent files stay as they were.
        QVERIFY(main->cMRUList().items().isEmpty());
    }

    void vanishedFilesAreNamedInOneMessage_data()
    {
        QTest::addColumn<QStringList>("removed");
        QTest::addColumn<int>("documents"); // after the start
        // Removing a.txt and c.txt leaves only b.txt to come back, so one document.
        QTest::newRow("two of three") << QStringList{"a.txt", "c.txt"} << 1;
        // Nothing came back: NEWDoc makes its untitled document as ever.
        QTest::newRow("all") << QStringList{"a.txt", "b.txt", "c.txt"} << 1;
    }
    void vanishedFilesAreNamedInOneMessage()
    {
        QFETCH(QStringList, removed);
        QFETCH(int, documents);
        start({});
        // All three files are opened in a fixed order, so the error message lists the vanished
        // ones in that same order.
        for (const QString &name : {QStringLiteral("a.txt"), QStringLiteral("b.txt"), QStringLiteral("c.txt")})
            QVERIFY(main->createTextDocument()->OpenFile(writeLines(name, 3)));
        QVERIFY(main->close());
        QStringList named;
        for (const QString &name : removed) {
            QVERIFY(QFile::remove(home->path(name)));
            // The message shows paths with the platform's native separators, so the expected text
            // is built the same way.
            named << QDir::toNativeSeparators(home->path(name));
        }

        start({});
        QTRY_COMPARE(main->documentCount(), documents);
        // One message names all the vanished files, one per line after the heading; it is not one
        // message per file.
        QCOMPARE(prompts->errors,
                 QStringList{QStringLiteral("Nie można otworzyć ponownie plików:\n") + named.join(u'\n')});
        const bool oneCameBack = removed.size() < 3;
        // The active document is untitled only when nothing came back and the NEWDoc document took
        // its place.
        QCOMPARE(main->activeDocument()->document().isUntitled(), !oneCameBack);
        if (oneCameBack)
            QCOMPARE(main->activeDocument()->fileName(), home->path(QStringLiteral("b.txt")));
    }

    // Turned off in "Opcje": nothing is kept and nothing comes back.
    void theOptionOffRestoresNothing()
    {
        start({});
        QVERIFY(main->createTextDocument()->OpenFile(writeLines(QStringLiteral("a.txt"), 3)));
        {
            // The dialog lives in its own block, so it is gone before the main window closes and
            // writes the settings.
            TfOptions dialog(main->context().settings, main->cMRUList(), main->cMRUListHex());
            dialog.fillControls();
            QVERIFY(dialog.cRestoreSession->isChecked()); // on by default
            QCOMPARE(dialog.cRestoreSession->text(), QStringLiteral("Przywracaj ostatnio otwarte dokumenty"));
            dialog.cRestoreSession->setChecked(false);
            // takeValues stores the unchecked box in the shared settings; closing then writes
            // RestoreSession=0 and no Sesja section.
            QVERIFY(dialog.takeValues());
        }
        QVERIFY(main->close());
        const IniFile ini(home->path(QStringLiteral("kalvero.ini")));
        QCOMPARE(ini.readString(QStringLiteral("Opcje"), QStringLiteral("RestoreSession"), QString()),
                 QStringLiteral("0"));
        QVERIFY(!ini.sectionExists(QStringLiteral("Sesja")));

        start({});
        QTRY_COMPARE(main->documentCount(), 1);
        QVERIFY(main->activeDocument()->document().isUntitled());
    }

    // A session kept while the option was on does not come back once it is off.
    void aKeptSessionStaysClosedWhenTheOptionIsOff()
    {
        start({});
        QVERIFY(main->createTextDocument()->OpenFile(writeLines(QStringLiteral("a.txt"), 3)));
        QVERIFY(main->close());
        // With the option on, closing writes a Sesja section; the option is then switched off in
        // the file itself, not in the dialog.
        QVERIFY(IniFile(home->path(QStringLiteral("kalvero.ini"))).sectionExists(QStringLiteral("Sesja")));
        IniFile ini(home->path(QStringLiteral("kalvero.ini")));
        ini.writeBool(QStringLiteral("Opcje"), QStringLiteral("RestoreSession"), false);
        QVERIFY(ini.save());

        start({});
        QTRY_COMPARE(main->documentCount(), 1);
        QVERIFY(main->activeDocument()->document().isUntitled());
    }

    void aFileOnTheCommandLineOpensAlone()
    {
        start({});
        QVERIFY(main->createTextDocument()->OpenFile(writeLines(QStringLiteral("a.txt"), 3)));
        QVERIFY(main->close());

        // A file given on the command line opens alone; the a.txt kept in the session does not
        // come back.
        start({writeLines(QStringLiteral("b.txt"), 3)});
        QTRY_COMPARE(main->documentCount(), 1);
        QCOMPARE(main->activeDocument()->fileName(), home->path(QStringLiteral("b.txt")));
    }

    // The journal's offer comes first; the session opens the rest.
    void aDocumentTheJournalBroughtBackIsNotOpenedTwice()
    {
        start({});
        const QString a = writeLines(QStringLiteral("a.txt"), 3);
        const QString b = writeLines(QStringLiteral("b.txt"), 3);
        QVERIFY(main->createTextDocument()->OpenFile(a));
        QVERIFY(main->createTextDocument()->OpenFile(b));
        QVERIFY(main->close());
        // The main window is destroyed here, so no instance is running while the journal below is
        // written by hand.
        main.reset();
        {
            // What a program that ended without closing left of a.txt.
            RecoveryJournal left(AppPaths::recoveryDir());
            QVERIFY(left.isOpen());
            JournalEntry entry;
            entry.name = a;
            entry.text = "odzyskany tekst\r\n";
            left.write(1, entry);
            // The entry must reach disk before the next start scans the recovery folder.
            left.flush();
        }

        // Exactly one confirmation is expected, for the journal's entry; Yes restores it.
        prompts->confirmAnswers = {TfConfBox::Yes};
        start({});
        // Two documents, not three: a.txt comes back from the journal only, and the session adds
        // just b.txt.
        QTRY_COMPARE(main->documentCount(), 2);
        QCOMPARE(prompts->confirmations.size(), 1);
        const QList<DocumentWindow *> open = windows();
        QCOMPARE(open.size(), 2);
        auto *fromJournal = qobject_cast<TfMDI *>(open[0]);
        QVERIFY(fromJournal);
        QCOMPARE(fromJournal->fileName(), a);
        // The text is the journal's, not the three numbered lines on disk, which proves the
        // journal copy was the one kept.
        QCOMPARE(fromJournal->cEdit()->text(), QStringLiteral("odzyskany tekst\r\n"));
        QCOMPARE(open[1]->fileName(), b);
    }

private:
    void start(const QStringList &arguments)
    {
        // The old window is destroyed before the new one is built, so the new one reads the
        // settings and session the old one wrote on closing.
        main.reset();
        main = std::make_unique<TfMain>(arguments);
        // showMainForm must succeed before showing; a false result fails the test at once.
        QVERIFY(main->showMainForm());
        main->show();
        // Lets queued startup work run; tests still wait with QTRY for documents that open later.
        QCoreApplication::processEvents();
    }
    // A file of numbered lines in the test's folder; its full path.
    QString writeLines(const QString &name, int lines) const
    {
        // Lines end in CRLF; for example, lines = 3 gives "wiersz 1\r\nwiersz 2\r\nwiersz 3\r\n".
        QByteArray text;
        for (int i = 1; i <= lines; ++i)
            text += "wiersz " + QByteArray::number(i) + "\r\n";
        home->write(name, text);
        return home->path(name);
    }
    QList<DocumentWindow *> windows() const
    {
        QList<DocumentWindow *> list;
        // Subwindows that are not DocumentWindow are skipped; creation order is what the tests
        // compare against the order in which they opened files.
        for (QMdiSubWindow *w : main->mdiArea()->subWindowList(QMdiArea::CreationOrder))
            if (auto *doc = qobject_cast<DocumentWindow *>(w))
                list << doc;
        return list;
    }

    // All three are made again in init, so each test starts with a fresh folder and fresh prompts,
    // and cleanup tears them down in reverse.
    std::unique_ptr<TestHome> home;
    std::unique_ptr<FakePrompts> prompts;
    std::unique_ptr<TfMain> main;
};

QTEST_MAIN(SessionRestoreTest)
#include "SessionRestoreTest.moc"
