// The watch on a document's file: another program's changes are told once
// each, after they settle; the program's own saves never are.
#include "TestHome.h"

#include "model/FileWatch.h"
#include "model/TextDocument.h"
#include "platform/editor/Editor.h"
#include "program/Settings.h"

#include <QSignalSpy>
#include <QtTest>

class FileWatchTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestHome> home;

    // Writes the file as another program would: in place, or a new file
    // renamed over the old one (how many programs save).
    void writeOutside(const QString &name, const QByteArray &bytes, bool byRename)
    {
        if (!byRename) {
            home->write(name, bytes);
            return;
        }
        home->write(name + QStringLiteral(".new"), bytes);
        QVERIFY(::rename(QFile::encodeName(home->path(name + QStringLiteral(".new"))).constData(),
                         QFile::encodeName(home->path(name)).constData()) == 0);
    }

private slots:
    void init() { home = std::make_unique<TestHome>(); }
    void cleanup() { home.reset(); }

    void aChangeFromOutsideIsToldOnce_data()
    {
        QTest::addColumn<bool>("byRename");
        QTest::newRow("written in place") << false;
        QTest::newRow("renamed over") << true;
    }
    void aChangeFromOutsideIsToldOnce()
    {
        QFETCH(bool, byRename);
        home->write(QStringLiteral("a.txt"), "one");
        FileWatch watch;
        QSignalSpy changed(&watch, &FileWatch::changed);
        QSignalSpy vanished(&watch, &FileWatch::vanished);
        QSignalSpy looked(&watch, &FileWatch::looked);
        watch.follow(home->path(QStringLiteral("a.txt")));
        QVERIFY(!watch.changedOnDisk());
        // A burst: told once, after it settles.
        for (int i = 0; i < 5; ++i)
            writeOutside(QStringLiteral("a.txt"), QByteArray("version ") + QByteArray::number(i), byRename);
        QTRY_COMPARE(changed.size(), 1);
        QVERIFY(watch.changedOnDisk());
        // Nothing new on disk: nothing more is told.
        const qsizetype looks = looked.size();
        home->write(QStringLiteral("sasiad.txt"), "another file in the folder");
        QTRY_VERIFY(looked.size() > looks);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(vanished.size(), 0);
        // The next change is told again, and so is the file's going away.
        writeOutside(QStringLiteral("a.txt"), "version 9", byRename);
        QTRY_COMPARE(changed.size(), 2);
        QVERIFY(QFile::remove(home->path(QStringLiteral("a.txt"))));
        QTRY_COMPARE(vanished.size(), 1);
        QCOMPARE(changed.size(), 2);
        // Put back by another program: told as a change.
        home->write(QStringLiteral("a.txt"), "back");
        QTRY_COMPARE(changed.size(), 3);
    }

    // The program's own save is its own: the watch takes the new file and
    // tells nothing, and a change after it is told as usual.
    void ownSavesAreNotTold()
    {
        Settings settings;
        settings.saveMode = SaveModeUtf8;
        home->write(QStringLiteral("b.txt"), "tekst");
        TextDocument document(QStringLiteral("nienazwany1.txt"), settings);
        QSignalSpy loaded(&document, &TextDocument::loaded);
        QString error;
        QVERIFY(document.open(home->path(QStringLiteral("b.txt")), &error));
        QTRY_COMPARE(loaded.size(), 1);
        QSignalSpy changed(&document.watch(), &FileWatch::changed);
        QSignalSpy looked(&document.watch(), &FileWatch::looked);
        document.editor().setSelText(QStringLiteral("nowy "));
        QVERIFY(document.saveAs(home->path(QStringLiteral("b.txt")), &error));
        QTRY_VERIFY(looked.size() > 0);
        QCOMPARE(changed.size(), 0);
        QVERIFY(!document.watch().changedOnDisk());
        home->write(QStringLiteral("b.txt"), "z zewnątrz");
        QTRY_COMPARE(changed.size(), 1);
    }

    // A folder above the file moved away sends no notice; a look (the window
    // coming to the front) finds the file gone.
    void aLookFindsAFileWhoseFolderMoved()
    {
        QVERIFY(QDir(home->dir.path()).mkdir(QStringLiteral("strona")));
        home->write(QStringLiteral("strona/d.txt"), "tekst");
        FileWatch watch;
        QSignalSpy vanished(&watch, &FileWatch::vanished);
        watch.follow(home->path(QStringLiteral("strona/d.txt")));
        QVERIFY(QDir(home->dir.path()).rename(QStringLiteral("strona"), QStringLiteral("stara")));
        watch.look();
        QTRY_COMPARE(vanished.size(), 1);
    }

    // Acknowledged, a change is not told again; the file still differs from
    // the document's, which a save asks about.
    void anAcknowledgedChangeStaysAChange()
    {
        home->write(QStringLiteral("c.txt"), "one");
        FileWatch watch;
        QSignalSpy changed(&watch, &FileWatch::changed);
        QSignalSpy looked(&watch, &FileWatch::looked);
        watch.follow(home->path(QStringLiteral("c.txt")));
        home->write(QStringLiteral("c.txt"), "two!");
        QTRY_COMPARE(changed.size(), 1);
        watch.acknowledge();
        const qsizetype looks = looked.size();
        home->write(QStringLiteral("inny.txt"), "x");
        QTRY_VERIFY(looked.size() > looks);
        QCOMPARE(changed.size(), 1);
        QVERIFY(watch.changedOnDisk());
    }
};

QTEST_MAIN(FileWatchTest)
#include "FileWatchTest.moc"
