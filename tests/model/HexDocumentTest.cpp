// The hex document on its own, without any window: open, edit, save with a
// backup, and the journal's copy of the edits.

#include "TestHome.h"

#include "model/HexDocument.h"
#include "model/LongWork.h"

#include <QSignalSpy>
#include <QtTest>

class HexDocumentTest : public QObject {
    Q_OBJECT

private:
    // One TestHome serves the whole test object, since QtTest runs every slot on the same object.
    // Each test therefore uses its own file name (a.bin, b.bin and so on), so its files and
    // backups never meet another test's.
    TestHome home;

    // Writes the bytes under the name, then opens them in a new document that starts under an
    // untitled name. When open() fails it logs the reason and returns nullptr, so the caller's
    // QVERIFY(document) stops the test with that reason in the log.
    std::unique_ptr<HexDocument> opened(const QString &name, const QByteArray &bytes)
    {
        home.write(name, bytes);
        auto document = std::make_unique<HexDocument>(QStringLiteral("nienazwany1.txt"));
        QString error;
        if (!document->open(home.path(name), &error)) {
            qWarning("%s", qPrintable(error));
            return nullptr;
        }
        return document;
    }
    // Reads every byte the document holds now, edits included, from offset 0 to bytes().size().
    static QByteArray content(const HexDocument &document)
    {
        return document.bytes().bytes(0, document.bytes().size());
    }

private slots:
    void openEditAndSaveKeepsTheOldFileAsBackup()
    {
        const auto document = opened(QStringLiteral("a.bin"), QByteArray("\x00\x01\x02", 3));
        QVERIFY(document);
        QVERIFY(!document->isModified());
        QSignalSpy content(document.get(), &Document::contentChanged);
        // Replaces one byte at offset 1, so 00 01 02 becomes 00 ff 02 and the size stays three.
        document->bytes().replace(1, 1, QByteArray("\xff"));
        // The edit goes straight to the byte store. The test expects the modified mark and exactly
        // one contentChanged only after edited() is called.
        document->edited();
        QVERIFY(document->isModified());
        QCOMPARE(content.size(), 1);
        QString error;
        QVERIFY2(document->saveAs(document->fileName(), &error), qPrintable(error));
        QVERIFY(!document->isModified());
        QCOMPARE(home.read(QStringLiteral("a.bin")), QByteArray("\x00\xff\x02", 3));
        QCOMPARE(home.read(QStringLiteral("a.bin.bak")), QByteArray("\x00\x01\x02", 3));
        // The call is qualified because the local QSignalSpy named content hides the static helper
        // of the same name.
        QCOMPARE(HexDocumentTest::content(*document), QByteArray("\x00\xff\x02", 3));
    }

    // Saved elsewhere: no backup, and the new file is the one a later save
    // over it keeps as its backup.
    void saveAsTakesTheNewName()
    {
        const auto document = opened(QStringLiteral("b.bin"), "abc");
        QVERIFY(document);
        // Removes nothing at offset 0 and inserts x, so abc becomes xabc.
        document->bytes().replace(0, 0, QByteArray("x"));
        document->edited();
        QString error;
        QVERIFY(document->saveAs(home.path(QStringLiteral("c.bin")), &error));
        QCOMPARE(document->fileName(), home.path(QStringLiteral("c.bin")));
        QVERIFY(!QFile::exists(home.path(QStringLiteral("b.bin.bak"))));
        QVERIFY(!QFile::exists(home.path(QStringLiteral("c.bin.bak"))));
        QCOMPARE(home.read(QStringLiteral("b.bin")), QByteArray("abc"));
        QCOMPARE(home.read(QStringLiteral("c.bin")), QByteArray("xabc"));
    }

    void aFailedSaveKeepsTheDocumentModified()
    {
        const auto document = opened(QStringLiteral("d.bin"), "abc");
        QVERIFY(document);
        document->bytes().replace(0, 1, QByteArray("z"));
        document->edited();
        // A plain file named plik stands where a folder is needed, so plik/d.bin cannot be
        // written. The document keeps its old name and its modified mark.
        home.write(QStringLiteral("plik"), "not a folder");
        QString error;
        QVERIFY(!document->saveAs(home.path(QStringLiteral("plik/d.bin")), &error));
        QVERIFY2(error.startsWith(QStringLiteral("Nie można zapisać pliku")), qPrintable(error));
        QVERIFY(error.contains(QStringLiteral("d.bin")));
        QVERIFY(document->isModified());
        QCOMPARE(document->fileName(), home.path(QStringLiteral("d.bin")));
    }

    void aMissingFileIsReportedByName()
    {
        HexDocument document(QStringLiteral("nienazwany1.txt"));
        QString error;
        QVERIFY(!document.open(home.path(QStringLiteral("brak.bin")), &error));
        QVERIFY2(error.startsWith(QStringLiteral("Nie można otworzyć pliku")), qPrintable(error));
        QVERIFY(error.contains(QStringLiteral("brak.bin")));
        // A failed open leaves the document as it was, still under its untitled name.
        QVERIFY(document.isUntitled());
    }

    void journalEntryRestoresTheEdits()
    {
        const auto document = opened(QStringLiteral("e.bin"), "0123456789");
        QVERIFY(document);
        // Removes the three bytes 234 at offset 2 and puts ab there, so 0123456789 (ten bytes)
        // becomes 01ab56789 (nine).
        document->bytes().replace(2, 3, QByteArray("ab"));
        document->edited();
        const JournalEntry entry = document->journalEntry();
        QCOMPARE(entry.kind, JournalEntry::Kind::Hex);

        HexDocument restored(QStringLiteral("nienazwany2.txt"));
        QSignalSpy replaced(&restored, &HexDocument::replaced);
        QString error;
        // Restoring emits replaced once and leaves the document modified, under the file name the
        // entry carries.
        QVERIFY2(restored.restore(entry, &error), qPrintable(error));
        QCOMPARE(replaced.size(), 1);
        QVERIFY(restored.isModified());
        QCOMPARE(restored.fileName(), document->fileName());
        QCOMPARE(content(restored), QByteArray("01ab56789"));
        // Saving over the file keeps the old one: its stretches still count.
        QVERIFY(restored.saveAs(restored.fileName(), &error));
        QCOMPARE(home.read(QStringLiteral("e.bin")), QByteArray("01ab56789"));
        QCOMPARE(home.read(QStringLiteral("e.bin.bak")), QByteArray("0123456789"));
    }

    // A file changed since the journal was written cannot take its edits.
    void aJournalOfAChangedFileIsRefused()
    {
        const auto document = opened(QStringLiteral("f.bin"), "0123456789");
        QVERIFY(document);
        document->bytes().replace(0, 1, QByteArray("X"));
        document->edited();
        const JournalEntry entry = document->journalEntry();
        // The file now has different bytes and a different length from those the entry was made
        // against, so restore refuses it. The document stays unmodified and untitled.
        home.write(QStringLiteral("f.bin"), "something longer than before");
        HexDocument restored(QStringLiteral("nienazwany2.txt"));
        QString error;
        QVERIFY(!restored.restore(entry, &error));
        QVERIFY2(error.startsWith(QStringLiteral("Nie można przywrócić dokumentu")), qPrintable(error));
        QVERIFY(!restored.isModified());
        QVERIFY(restored.isUntitled());
    }

    void aBigSaveRunsAsLongWork()
    {
        const auto document = opened(QStringLiteral("g.bin"), QByteArray(200 * 1024, 'q'));
        QVERIFY(document);
        document->bytes().replace(0, 1, QByteArray("Q"));
        document->edited();
        // The 204800-byte file is far above a threshold of 1024, so the save must go through the
        // long work, which turns running on once and off once.
        document->work().setThreshold(1024);
        QList<bool> running;
        connect(&document->work(), &LongWork::runningChanged, this, [&](bool on) { running << on; });
        QString error;
        QVERIFY2(document->saveAs(document->fileName(), &error), qPrintable(error));
        QCOMPARE(running, (QList<bool>{true, false}));
        // The first byte is Q, then the other 204799 bytes as they were.
        QCOMPARE(home.read(QStringLiteral("g.bin")), QByteArray("Q") + QByteArray(200 * 1024 - 1, 'q'));
    }
};

QTEST_MAIN(HexDocumentTest)
#include "HexDocumentTest.moc"
