// The text document on its own, without any window: load, save, format,
// modified flag, the journal's copy and long work.

#include "TestHome.h"

#include "model/LongWork.h"
#include "model/TextDocument.h"
#include "platform/editor/DocumentText.h"
#include "platform/editor/Editor.h"
#include "program/Settings.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QtTest>

namespace {

const QString Untitled = QStringLiteral("nienazwany1.txt");

// "Zażółć gęślą jaźń" as each code page writes it.
const QByteArray Windows1250Text("Za\xbf\xf3\xb3\xe6 g\xea\x9cl\xb9 ja\x9f\xf1\r\n");
const QByteArray Iso88592Text("Za\xbf\xf3\xb3\xe6 g\xea\xb6l\xb1 ja\xbc\xf1\r\n");
const QByteArray Utf8Text("Za\xc5\xbc\xc3\xb3\xc5\x82\xc4\x87 g\xc4\x99\xc5\x9bl\xc4\x85 ja\xc5\xba\xc5\x84\r\n");

} // namespace

class TextDocumentTest : public QObject {
    Q_OBJECT

private:
    TestHome home;
    Settings settings;

    // Opens a file of these bytes; a small file is in when open() returns.
    std::unique_ptr<TextDocument> opened(const QString &name, const QByteArray &bytes)
    {
        home.write(name, bytes);
        auto document = std::make_unique<TextDocument>(Untitled, settings);
        QString error;
        QSignalSpy loaded(document.get(), &TextDocument::loaded);
        if (!document->open(home.path(name), &error))
            qWarning("%s", qPrintable(error));
        return loaded.size() == 1 && loaded.first().at(0).toBool() ? std::move(document) : nullptr;
    }

private slots:
    void init() { settings = Settings(); }

    // A file comes back byte for byte when saved in the form it was read
    // in, and each code page writes its own bytes. (An 8-bit file is read as
    // Windows-1250, the program's code page.)
    void savesInTheChosenForm_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("saveMode");
        QTest::addColumn<bool>("unixEnds");
        QTest::addColumn<QByteArray>("saved");
        const QByteArray lf = QByteArray(Utf8Text).replace("\r\n", "\n");
        const QByteArray bom("\xef\xbb\xbf");
        QTest::newRow("Windows-1250") << Windows1250Text << int(SaveModeWindows1250) << false
                                      << Windows1250Text;
        QTest::newRow("UTF-8") << Utf8Text << int(SaveModeUtf8) << false << Utf8Text;
        QTest::newRow("UTF-8 with BOM") << bom + Utf8Text << int(SaveModeUtf8) << false
                                        << bom + Utf8Text;
        QTest::newRow("UTF-8, LF endings kept") << lf << int(SaveModeUtf8) << false << lf;
        QTest::newRow("UTF-8 to ISO 8859-2") << Utf8Text << int(SaveModeIso88592) << false
                                             << Iso88592Text;
        QTest::newRow("UTF-8 to ISO 8859-2, Unix ends")
            << Utf8Text << int(SaveModeIso88592) << true << QByteArray(Iso88592Text).replace("\r\n", "\n");
        QTest::newRow("UTF-8 to Windows-1250") << lf << int(SaveModeWindows1250) << false
                                               << Windows1250Text;
    }
    void savesInTheChosenForm()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, saveMode);
        QFETCH(bool, unixEnds);
        QFETCH(QByteArray, saved);
        settings.saveMode = SaveMode(saveMode);
        settings.unixLineEnds = unixEnds;
        const auto document = opened(QStringLiteral("in.txt"), bytes);
        QVERIFY(document);
        QCOMPARE(document->text().line(0), QStringLiteral("Zażółć gęślą jaźń"));
        QCOMPARE(document->fileName(), home.path(QStringLiteral("in.txt")));
        QVERIFY(!document->isModified());
        QString error;
        QVERIFY2(document->saveAs(home.path(QStringLiteral("out.txt")), &error), qPrintable(error));
        QCOMPARE(home.read(QStringLiteral("out.txt")), saved);
        QCOMPARE(document->fileName(), home.path(QStringLiteral("out.txt")));
    }

    void editsMarkItModifiedAndSavingClearsTheMark()
    {
        const auto document = opened(QStringLiteral("a.txt"), "abc");
        QVERIFY(document);
        QSignalSpy content(document.get(), &Document::contentChanged);
        document->text().setSelText(QStringLiteral("x"));
        QVERIFY(document->isModified());
        QCOMPARE(content.size(), 1);
        QString error;
        QVERIFY(document->saveAs(document->fileName(), &error));
        QVERIFY(!document->isModified());
        QCOMPARE(home.read(QStringLiteral("a.txt")), QByteArray("xabc"));
    }

    // A save that cannot be written leaves the document as it was: modified,
    // under its old name, with the reason naming the file.
    void aFailedSaveKeepsTheDocumentModified()
    {
        const auto document = opened(QStringLiteral("b.txt"), "abc");
        QVERIFY(document);
        document->text().setSelText(QStringLiteral("x"));
        home.write(QStringLiteral("plik"), "not a folder");
        const QString target = home.path(QStringLiteral("plik/b.txt"));
        QString error;
        QVERIFY(!document->saveAs(target, &error));
        QVERIFY2(error.contains(QStringLiteral("b.txt")), qPrintable(error));
        QVERIFY(document->isModified());
        QCOMPARE(document->fileName(), home.path(QStringLiteral("b.txt")));
        QCOMPARE(home.read(QStringLiteral("b.txt")), QByteArray("abc"));
    }

    void aFileThatCannotBeReadLeavesTheDocumentUntouched()
    {
        TextDocument document(Untitled, settings);
        document.text().setSelText(QStringLiteral("kept"));
        QString error;
        QVERIFY(!document.open(home.path(QStringLiteral("missing.txt")), &error));
        QVERIFY2(error.contains(QStringLiteral("missing.txt")), qPrintable(error));
        QCOMPARE(document.fileName(), Untitled);
        QCOMPARE(document.text().line(0), QStringLiteral("kept"));
        QVERIFY(document.isUntitled());
    }

    // The journal's copy brings back text, name and format in another document.
    void journalEntryRestoresTheSameDocument()
    {
        const auto document = opened(QStringLiteral("c.txt"), QByteArray("\xef\xbb\xbf") + "one\ntwo");
        QVERIFY(document);
        document->text().setSelText(QStringLiteral("zero "));
        const JournalEntry entry = document->journalEntry();
        QCOMPARE(entry.kind, JournalEntry::Kind::Text);
        QVERIFY(!entry.untitled);

        TextDocument restored(QStringLiteral("nienazwany2.txt"), settings);
        QString error;
        QVERIFY(restored.restore(entry, &error));
        QCOMPARE(restored.fileName(), document->fileName());
        QVERIFY(restored.isModified());
        QCOMPARE(restored.text().lines(), document->text().lines());
        QVERIFY(restored.format().withBom);
        QCOMPARE(restored.format().lineFormat, document->format().lineFormat);
        settings.saveMode = SaveModeUtf8;
        QVERIFY(restored.saveAs(restored.fileName(), &error));
        QCOMPARE(home.read(QStringLiteral("c.txt")), QByteArray("\xef\xbb\xbf") + "zero one\ntwo");
    }

    // Above the threshold a save runs on a worker: progress is told, the
    // text refuses edits meanwhile, and the file is whole afterwards.
    void aBigSaveRunsAsLongWork()
    {
        TextDocument document(Untitled, settings);
        settings.saveMode = SaveModeUtf8;
        QByteArray text;
        while (text.size() < 64 * 1024)
            text += "Zażółć gęślą jaźń\r\n";
        document.editor().loadUtf8(text);
        document.work().setThreshold(1024);
        QList<bool> running;
        bool refusedEdits = false, progressShown = false;
        connect(&document.work(), &LongWork::runningChanged, this, [&](bool on) {
            running << on;
            refusedEdits = refusedEdits || (on && !document.text().acceptsEdits());
            progressShown = progressShown || (on && document.progress().has_value());
        });
        QString error;
        QVERIFY2(document.saveAs(home.path(QStringLiteral("big.txt")), &error), qPrintable(error));
        QCOMPARE(running, (QList<bool>{true, false}));
        QVERIFY(refusedEdits);
        QVERIFY(progressShown);
        QVERIFY(document.text().acceptsEdits());
        QVERIFY(!document.progress());
        QCOMPARE(home.read(QStringLiteral("big.txt")), text);
    }

    // After the journal took a document, it gets what changed since: the
    // stretch of the text the edits reached, not the whole text.
    void theJournalGetsWhatChanged()
    {
        const auto document = opened(QStringLiteral("d.txt"), QByteArray("ala ma kota\r\n").repeated(1000));
        QVERIFY(document);
        QVERIFY(!document->editor().hasSoftBreaks());
        document->markJournaled();
        document->text().replaceRange(13 * 500 + 4, 13 * 500 + 6, "miała");
        document->text().replaceRange(13 * 500 + 4, 13 * 500 + 4, "nie ");
        const std::optional<JournalChange> change = document->takeJournalChange();
        QVERIFY(change);
        QCOMPARE(change->start, 13 * 500 + 4);
        QCOMPARE(change->removed, 2);
        QCOMPARE(change->inserted, QByteArray("nie miała"));
        const std::optional<JournalChange> none = document->takeJournalChange();
        QVERIFY(none && none->removed == 0 && none->inserted.isEmpty());
    }

    // A line of hundreds of kilobytes (a minified script) is shown in
    // pieces, and every way the text leaves the document (a save, the
    // journal, the clipboard) gets the file's bytes back: the pieces'
    // breaks are the program's, not the user's.
    void veryLongLinesAreShownInPiecesAndSavedWhole()
    {
        QByteArray line;
        while (line.size() < 5 * SoftBreaker::kPieceBytes)
            line += "var \xbf\xf3\xb3w=[1,2,3];"; // Windows-1250 "żół"
        const QByteArray file = "pierwszy\r\n" + line + "\r\nostatni\r\n";
        const auto document = opened(QStringLiteral("skrypt.js"), file);
        QVERIFY(document);
        Editor &editor = document->editor();
        QVERIFY2(document->text().lineCount() > 6, "the long line is in pieces");
        QVERIFY(editor.hasSoftBreaks());
        QVERIFY(!document->isModified());
        for (int i = 0; i < document->text().lineCount(); ++i)
            QVERIFY(document->text().line(i).toUtf8().size() <= SoftBreaker::kPieceBytes);

        // Saved untouched: the same bytes.
        QString error;
        QVERIFY2(document->saveAs(home.path(QStringLiteral("kopia.js")), &error), qPrintable(error));
        QVERIFY(home.read(QStringLiteral("kopia.js")) == file);

        // The journal and the clipboard get the line whole.
        const QByteArray utf8Line = QString::fromUtf8(document->journalEntry().text).split(u'\n').at(1).toUtf8();
        QCOMPARE(utf8Line.count('\r'), 1);
        editor.selectAll();
        editor.copy();
        QCOMPARE(QGuiApplication::clipboard()->text().count(u'\n'), 3);

        // A soft break deleted joins nothing the file had apart; a line
        // break the user types is theirs.
        const long firstSoftBreak = long(editor.textView().indexOf("\r\n", 10)); // after "pierwszy"
        document->text().replaceRange(firstSoftBreak, firstSoftBreak + 2, "");
        document->text().replaceRange(0, 0, "\r\n");
        QVERIFY2(document->saveAs(home.path(QStringLiteral("zmieniony.js")), &error), qPrintable(error));
        QVERIFY(home.read(QStringLiteral("zmieniony.js")) == "\r\n" + file);

        // Brought back from the journal, the line is in pieces again.
        TextDocument restored(Untitled, settings);
        QVERIFY(restored.restore(document->journalEntry(), &error));
        QVERIFY(restored.editor().hasSoftBreaks());
        QVERIFY(restored.saveAs(home.path(QStringLiteral("przywrocony.js")), &error));
        QVERIFY(home.read(QStringLiteral("przywrocony.js")) == "\r\n" + file);
    }

    // A compressed copy the user stops leaves no file, no error and the
    // document as it was.
    void aStoppedCompressedCopyLeavesNothing()
    {
        TextDocument document(Untitled, settings);
        document.editor().loadUtf8(QByteArray(256 * 1024, 'a'));
        document.work().setThreshold(1024);
        connect(&document.work(), &LongWork::progressed, this, [&] { document.cancelWork(); });
        QString error;
        QVERIFY(!document.writeCompressed(home.path(QStringLiteral("copy.kvz")), &error));
        QVERIFY(error.isEmpty());
        QVERIFY(!QFile::exists(home.path(QStringLiteral("copy.kvz"))));
        QCOMPARE(document.fileName(), Untitled);
    }
};

QTEST_MAIN(TextDocumentTest)
#include "TextDocumentTest.moc"
