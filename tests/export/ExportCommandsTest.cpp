// "Eksportuj" of a text document: the dialog, the name rule, what is written.
#include "FakePrompts.h"
#include "TestHome.h"
#include "document/TfMDI.h"
#include "platform/editor/Editor.h"
#include "model/LongWork.h"
#include "program/ProgramContext.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <memory>

// Qt Test class that drives the "Eksportuj" submenu of a TfMDI through its QActions, with dialogs
// and error boxes answered and recorded by FakePrompts; every test function starts from objects
// made fresh in init.
class ExportCommandsTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // init runs before every test function and every data row, so queued answers and recorded
        // dialogs never carry over; the TfMDI is built over *context, so the context must exist
        // first.
        home = std::make_unique<TestHome>();
        prompts = std::make_unique<FakePrompts>();
        context = std::make_unique<ProgramContext>();
        document = std::make_unique<TfMDI>(*context);
    }
    void cleanup()
    {
        // Checked before anything is torn down: any prompt the fakes were not told to expect fails
        // the test, with all of them joined one per line as the message.
        QVERIFY2(prompts->unexpected.isEmpty(), qPrintable(prompts->unexpected.join(u'\n')));
        // Torn down in reverse order of creation: the document goes first because it was built
        // over *context, and home goes last.
        document.reset();
        context.reset();
        prompts.reset();
        home.reset();
    }

    // The submenu's own action must sit among the File container's items, and the submenu must
    // hold exactly these three commands in this order; comparing "objectName=text" pairs means a
    // renamed object and a relabelled item both fail.
    void theMenuStandsInTheFileItems()
    {
        QVERIFY(document->containers().contFile.contains(document->items().mExport->menuAction()));
        QCOMPARE(document->items().mExport->title(), QStringLiteral("Eksportuj"));
        QStringList items;
        for (QAction *a : document->items().mExport->actions())
            items << a->objectName() + u'=' + a->text();
        QCOMPARE(items, (QStringList{QStringLiteral("mExportHTML=HTML..."), QStringLiteral("mExportRTF=RTF..."),
                                     QStringLiteral("mExportTeX=TeX...")}));
    }

    void nameFilterAndContent_data()
    {
        // Columns: the command's objectName, the path the fake dialog returns, the file name
        // expected on disk, the filter the dialog must show, and the bytes the written file must
        // begin with.
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QByteArray>("start");
        const QString html = QStringLiteral("HTML Documents (*.htm,*.html)|*.htm;*.html");
        QTest::newRow("html, no extension") << "mExportHTML" << "kod" << "kod.html" << html << QByteArray("<?xml");
        // An existing extension is kept even when it is not the format's own, as the .txt row
        // shows; only a bare name gets ".html".
        QTest::newRow("html, .htm kept") << "mExportHTML" << "kod.htm" << "kod.htm" << html << QByteArray("<?xml");
        QTest::newRow("html, .txt kept") << "mExportHTML" << "kod.txt" << "kod.txt" << html << QByteArray("<?xml");
        QTest::newRow("rtf") << "mExportRTF" << "kod" << "kod.rtf"
                             << QStringLiteral("Rich Text Format Documents (*.rtf)|*.rtf") << QByteArray("{\\rtf1");
        QTest::newRow("tex") << "mExportTeX" << "kod" << "kod.tex" << QStringLiteral("TeX Files (*.tex)|*.tex")
                             << QByteArray("\\documentclass");
    }
    void nameFilterAndContent()
    {
        // One row traced: mExportHTML answered with "kod" must show the HTML filter, ask before
        // overwriting, and leave only "kod.html", starting with "<?xml".
        QFETCH(QString, command);
        QFETCH(QString, typed);
        QFETCH(QString, written);
        QFETCH(QString, filter);
        QFETCH(QByteArray, start);
        QTemporaryDir dir;
        // Polish letters in the text, so non-ASCII input has to reach the writer and still produce
        // a file.
        document->cEdit()->setText(QStringLiteral("Zażółć gęślą jaźń"));
        prompts->fileAnswers.push_back({dir.filePath(typed), 1});
        exportAction(command)->trigger();
        QCOMPARE(prompts->dialogs.size(), 1);
        QCOMPARE(prompts->dialogs.front().filter, filter);
        QVERIFY(prompts->dialogs.front().confirmOverwrite);
        // Files only, compared as a whole list: a second or leftover file fails as surely as a
        // missing one.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{written});
        QFile file(dir.filePath(written));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().startsWith(start));
    }

    // Two cases in one test: a cancelled dialog for HTML, then an empty document for RTF with a
    // real path queued; neither may write a file or report an error.
    void nothingIsWrittenWhenCancelledOrEmpty()
    {
        QTemporaryDir dir;
        document->cEdit()->setText(QStringLiteral("tekst"));
        prompts->fileAnswers.push_back(FakePrompts::cancelled());
        exportAction(QStringLiteral("mExportHTML"))->trigger();
        document->cEdit()->setText(QString());
        // A real path is queued here, so a missing file is due to the empty text and not to a
        // cancelled dialog.
        prompts->fileAnswers.push_back({dir.filePath(QStringLiteral("pusty")), 1});
        exportAction(QStringLiteral("mExportRTF"))->trigger();
        QVERIFY(QDir(dir.path()).entryList(QDir::Files).isEmpty());
        QVERIFY(prompts->standardErrors.isEmpty());
    }

    // A big text is exported on a worker: the event loop turns meanwhile (a
    // timer keeps counting), the status bar's work is named, and "Anuluj"
    // stops it with no file left behind.
    void aBigExportLetsTheWindowPaintAndCanBeStopped_data()
    {
        QTest::addColumn<bool>("cancel");
        QTest::newRow("to the end") << false;
        QTest::newRow("stopped") << true;
    }
    void aBigExportLetsTheWindowPaintAndCanBeStopped()
    {
        QFETCH(bool, cancel);
        QTemporaryDir dir;
        QString text;
        // 60000 numbered lines with Polish letters and CRLF endings; the last number, 59999, is
        // looked for in the output below.
        for (int i = 0; i < 60000; ++i)
            text += QStringLiteral("<?php echo \"wiersz %1\"; // Zażółć ?>\r\n").arg(i);
        document->cEdit()->setText(text);
        LongWork &work = document->document().work();
        // Threshold lowered to 0 so the work is expected to be shown however fast this machine
        // exports; the check on shown below depends on it.
        work.setThreshold(0);
        int ticks = 0;
        QTimer ticker;
        // A zero-interval timer fires only while the event loop runs, so ticks > 0 after trigger()
        // returns proves the loop turned during the export.
        connect(&ticker, &QTimer::timeout, this, [&] { ++ticks; });
        ticker.start(0);
        QString shown;
        // Reads what the status bar shows at each progress signal; in the "stopped" row the work
        // is cancelled from inside this handler as soon as something is shown.
        connect(&work, &LongWork::progressed, this, [&] {
            if (const auto now = work.shown()) {
                shown = now->what;
                if (cancel)
                    work.cancel();
            }
        });
        prompts->fileAnswers.push_back({dir.filePath(QStringLiteral("duzy")), 1});
        exportAction(QStringLiteral("mExportHTML"))->trigger();
        // The shown name already carries the added extension: "duzy" becomes "duzy.html".
        QCOMPARE(shown, QStringLiteral("Eksportowanie pliku duzy.html"));
        QVERIFY2(ticks > 0, "the event loop did not turn during the export");
        // Hidden files are listed too, so a temporary file left behind by a cancelled export would
        // also fail the check.
        const QStringList files = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
        QCOMPARE(files, cancel ? QStringList() : QStringList{QStringLiteral("duzy.html")});
        if (!cancel) {
            QFile file(dir.filePath(QStringLiteral("duzy.html")));
            QVERIFY(file.open(QIODevice::ReadOnly));
            // Finding the last line's number shows that the whole text was written, not just a
            // prefix.
            QVERIFY(file.readAll().contains("wiersz 59999"));
        }
    }

    void aFileThatCannotBeWrittenIsReported()
    {
        QTemporaryDir dir;
        document->cEdit()->setText(QStringLiteral("tekst"));
        // "brak" is no folder inside the temporary directory, so the write must fail and be
        // reported exactly once.
        prompts->fileAnswers.push_back({dir.filePath(QStringLiteral("brak/kod")), 1});
        exportAction(QStringLiteral("mExportTeX"))->trigger();
        QCOMPARE(prompts->standardErrors.size(), 1);
    }

    // The message names the file the export was to write and says why in Polish.
    void aFailedExportNamesTheFile()
    {
        QTemporaryDir dir;
        document->cEdit()->setText(QStringLiteral("tekst"));
        prompts->fileAnswers.push_back({dir.filePath(QStringLiteral("brak/kod")), 1});
        exportAction(QStringLiteral("mExportHTML"))->trigger();
        // The message names the path with ".html" added and native separators; the reason is the
        // Polish text for a missing file or folder.
        QCOMPARE(prompts->standardErrors,
                 QStringList{QStringLiteral("Nie można zapisać pliku \"%1\". Nie ma takiego pliku ani folderu.")
                                 .arg(QDir::toNativeSeparators(dir.filePath(QStringLiteral("brak/kod.html"))))});
    }

    // The document's own highlighter colours the export: PHP's reserved
    // words in the PHP colour, in a page opened from a .php file.
    void aPhpDocumentIsColouredAsPhp()
    {
        QTemporaryDir dir;
        const QString source = dir.filePath(QStringLiteral("strona.php"));
        QFile file(source);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // CRLF endings as in a file saved on Windows; the .php extension is what the test relies
        // on to pick the PHP highlighter when the file is opened.
        file.write("<?php\r\nfunction licz($x) { return $x; }\r\n?>\r\n");
        file.close();
        QVERIFY(document->OpenFile(source));
        prompts->fileAnswers.push_back({dir.filePath(QStringLiteral("wynik")), 1});
        exportAction(QStringLiteral("mExportHTML"))->trigger();
        QFile out(dir.filePath(QStringLiteral("wynik.html")));
        QVERIFY(out.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(out.readAll());
        // The class name is captured rather than fixed, so the test holds whatever name the writer
        // gives the look; the rule for that class must then carry the colour and bold weight.
        const auto span = QRegularExpression(QStringLiteral("<span class=\"(\\w+)\">function</span>")).match(html);
        QVERIFY2(span.hasMatch(), qPrintable(html));
        QVERIFY(html.contains(QStringLiteral(".%1 { color: #000080; font-weight: bold; }").arg(span.captured(1))));
    }

private:
    QAction *exportAction(const QString &name) const
    {
        // Looks up a command by its objectName, e.g. "mExportRTF", among the submenu's children.
        return document->items().mExport->findChild<QAction *>(name);
    }

    // Owned by the test and recreated by init for each test function.
    std::unique_ptr<TestHome> home;
    std::unique_ptr<FakePrompts> prompts;
    std::unique_ptr<ProgramContext> context;
    std::unique_ptr<TfMDI> document;
};

QTEST_MAIN(ExportCommandsTest)
#include "ExportCommandsTest.moc"
