// The dialog, the results panel and the run on worker threads, without a frame.
#include "FakePrompts.h"

#include "findinfiles/FileCodePage.h"
#include "findinfiles/FindInFilesRun.h"
#include "findinfiles/SearchResultsPanel.h"
#include "findinfiles/TfFindInFiles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <sys/stat.h>

namespace {

// Writes the bytes as given, with no conversion; a failed open fails the test through QVERIFY.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

FileResult resultWithHits(const QString &path)
{
    FileResult r;
    r.path = path;
    r.hits.codePage = FileCodePage::Iso88592;
    r.hits.count = 3;
    r.hits.lines = {LineHit{4, QStringLiteral("do łódź i łódź"), 0, {{3, 4}, {10, 4}}},
                    LineHit{9, QStringLiteral("ŁÓDŹ"), 0, {{0, 4}}}};
    return r;
}

} // namespace

class FindInFilesWidgetsTest : public QObject {
    Q_OBJECT
private slots:
    void dialogOffersItsFieldsAndTellsWhichButtonClosedIt()
    {
        FakePrompts prompts;
        TfFindInFiles dialog;
        // Titles and labels are compared as Polish UI text, so changing wording breaks these
        // checks.
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Szukaj w plikach"));
        auto *form = dialog.findChild<QFormLayout *>();
        QVERIFY(form);
        QStringList labels;
        for (int row = 0; row < form->rowCount(); ++row)
            labels << qobject_cast<QLabel *>(form->itemAt(row, QFormLayout::LabelRole)->widget())->text();
        QCOMPARE(labels, (QStringList{QStringLiteral("Szukaj:"), QStringLiteral("Zamień na:"),
                                      QStringLiteral("Katalog:"), QStringLiteral("Maska plików:")}));
        // Check boxes and buttons are found by object name, so those names must stay as they are.
        const std::pair<const char *, const char *> boxes[] = {
            {"cbSubfolders", "Podkatalogi"},
            {"cbCaseSensitive", "Uwzględnij wielkość liter"},
            {"cbWholeWords", "Uwzględnij całe wyrazy"},
            {"cbRegex", "Wyrażenie regularne"},
        };
        for (const auto &[name, text] : boxes)
            QCOMPARE(dialog.findChild<QCheckBox *>(name)->text(), QString::fromUtf8(text));
        auto *search = dialog.findChild<QPushButton *>(QStringLiteral("btSearch"));
        auto *replace = dialog.findChild<QPushButton *>(QStringLiteral("btReplaceAll"));
        QCOMPARE(search->text(), QStringLiteral("Szukaj"));
        QVERIFY(search->isDefault());
        QCOMPARE(replace->text(), QStringLiteral("Zamień wszystkie"));
        QCOMPARE(dialog.findChild<QPushButton *>(QStringLiteral("btCancel"))->text(), QStringLiteral("Anuluj"));

        FindInFilesQuery q;
        q.searchText = QStringLiteral("łódź");
        q.replaceText = QStringLiteral("Kraków");
        q.folder = QStringLiteral("/tmp/strony");
        q.mask = QStringLiteral("*.htm;*.html");
        q.subfolders = false;
        q.wholeWords = true;
        // The lists after the query are histories; the two search entries fill cbSearchText, so
        // its count is 2.
        dialog.setQuery(q, {QStringLiteral("łódź"), QStringLiteral("stare")}, {}, {QStringLiteral("*.txt")});
        QCOMPARE(dialog.findChild<QComboBox *>(QStringLiteral("cbSearchText"))->count(), 2);
        const FindInFilesQuery back = dialog.query();
        // query() must give back the same search; the replacement is compared on its own.
        QVERIFY(back.sameSearch(q));
        QCOMPARE(back.replaceText, q.replaceText);

        // "..." asks for a folder; a cancelled folder dialog changes nothing.
        prompts.folderAnswers = {QStringLiteral("/srv/www"), QString()};
        auto *browse = dialog.findChild<QToolButton *>(QStringLiteral("btFolder"));
        browse->click();
        QCOMPARE(dialog.query().folder, QStringLiteral("/srv/www"));
        browse->click();
        QCOMPARE(dialog.query().folder, QStringLiteral("/srv/www"));

        // Nothing to look for: neither command can start.
        dialog.findChild<QComboBox *>(QStringLiteral("cbSearchText"))->setEditText(QString());
        // Empty search text disables both commands.
        QVERIFY(!search->isEnabled() && !replace->isEnabled());
        dialog.findChild<QComboBox *>(QStringLiteral("cbSearchText"))->setEditText(QStringLiteral("x"));
        replace->click();
        // Replace all accepts the dialog, and choice() tells which button did it.
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.choice(), TfFindInFiles::Choice::ReplaceAll);
        // No other prompt may have been shown.
        QVERIFY(prompts.unexpected.isEmpty());
    }

    void panelGroupsByFileAndOpensARowByDoubleClickOrEnter()
    {
        SearchResultsPanel panel;
        QCOMPARE(panel.windowTitle(), QStringLiteral("Wyniki wyszukiwania"));
        QCOMPARE(panel.objectName(), QStringLiteral("pnlSearchResults"));
        // begin takes the root folder; file labels are shown relative to it.
        panel.begin(QStringLiteral("/strona"));
        QVERIFY(panel.isVisible());
        FileResult binary;
        binary.path = QStringLiteral("/strona/logo.gif");
        binary.skipped = FileResult::Skipped::Binary;
        // One batch with a skipped binary file before a file with hits; the tree still puts the
        // file with hits first.
        panel.add({binary, resultWithHits(QStringLiteral("/strona/pl/index.html"))});
        panel.setProgress(7, 12);
        QCOMPARE(panel.progressText(), QStringLiteral("Przeszukano 7 z 12 plików"));

        QTreeWidget *tree = panel.tree();
        QCOMPARE(tree->topLevelItemCount(), 2);
        // Files with matches before the skipped ones.
        QTreeWidgetItem *group = tree->topLevelItem(0);
        // The label is the path below "/strona", the code page name and the hit count, 3.
        QCOMPARE(group->text(0), QStringLiteral("pl/index.html (ISO 8859-2, 3)"));
        QCOMPARE(group->childCount(), 2);
        QCOMPARE(group->child(0)->text(0), QStringLiteral("4: do łódź i łódź"));
        // MarksRole holds (start, length) pairs in the shown row text: the "4: " prefix is 3
        // characters, so matches at 3 and 10 become 6 and 13.
        QCOMPARE(group->child(0)->data(0, SearchResultsPanel::MarksRole).toList(),
                 (QVariantList{6, 4, 13, 4}));
        QCOMPARE(tree->topLevelItem(1)->text(0), QStringLiteral("Pominięte pliki"));
        QCOMPARE(tree->topLevelItem(1)->child(0)->text(0), QStringLiteral("logo.gif: plik binarny"));

        QSignalSpy opened(&panel, &SearchResultsPanel::openHit);
        emit tree->itemDoubleClicked(group->child(1), 0);
        tree->setCurrentItem(group->child(0));
        QTest::keyClick(tree, Qt::Key_Return);
        tree->setCurrentItem(group); // a group opens nothing
        QTest::keyClick(tree, Qt::Key_Return);
        QCOMPARE(opened.size(), 2);
        QCOMPARE(opened[0], (QVariantList{QStringLiteral("/strona/pl/index.html"), 9, 0, 4}));
        QCOMPARE(opened[1], (QVariantList{QStringLiteral("/strona/pl/index.html"), 4, 3, 4}));

        QSignalSpy cancelled(&panel, &SearchResultsPanel::cancelRequested);
        panel.findChild<QPushButton *>(QStringLiteral("btCancelSearch"))->click();
        QCOMPARE(cancelled.size(), 1);
        panel.finish(QStringLiteral("podsumowanie"));
        // finish clears the progress line and keeps the summary it was given.
        QCOMPARE(panel.progressText(), QString());
        QCOMPARE(panel.summary(), QStringLiteral("podsumowanie"));
    }

    void runStreamsFilesWithMatchesAndCountsWhatItSkipped()
    {
        QTemporaryDir dir;
        // Each file holds one "Łódź", which the upper-case search finds with case folded.
        const QString sentence = QStringLiteral("Łódź: świeże jabłka, ząb i źrebię.\r\n");
        writeFile(dir.filePath("a1250.txt"), *encodeFromUtf8(sentence.toUtf8(), FileCodePage::Windows1250, nullptr));
        writeFile(dir.filePath("b-iso.txt"), *encodeFromUtf8(sentence.toUtf8(), FileCodePage::Iso88592, nullptr));
        QDir(dir.path()).mkdir(QStringLiteral("sub"));
        writeFile(dir.filePath("sub/c-utf8.txt"), sentence.toUtf8());
        writeFile(dir.filePath("sub/d-utf16.txt"),
                  "\xFF\xFE" + *encodeFromUtf8(sentence.toUtf8(), FileCodePage::Utf16Le, nullptr));
        writeFile(dir.filePath("e-none.txt"), "nic tu nie ma");
        writeFile(dir.filePath("f.txt"), QByteArray("\x00\x01\x02łódź", 10));
        writeFile(dir.filePath("g.html"), sentence.toUtf8()); // outside the mask
        // A FIFO named like a text file matches the mask but is counted as unreadable.
        QVERIFY(::mkfifo(QFile::encodeName(dir.filePath("h.txt")).constData(), 0600) == 0);

        FindInFilesRun run;
        QSignalSpy found(&run, &FindInFilesRun::found);
        QSignalSpy finished(&run, &FindInFilesRun::finished);
        FindInFilesRun::Request request;
        request.folder = dir.path();
        request.mask = QStringLiteral("*.txt");
        request.searchText = QStringLiteral("ŁÓDŹ");
        // An open window's text counts for its file.
        request.openTexts.insert(dir.filePath("e-none.txt"), OpenText{"w oknie: łódź", FileCodePage::Utf8});
        QString error;
        QVERIFY(run.start(request, &error));
        // The run works on worker threads, so the test waits up to 10 seconds for finished.
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 10000);
        QStringList withHits;
        // found carries batches as QList<FileResult>; only files that were not skipped are listed,
        // each with its code page name.
        for (const QList<QVariant> &args : found)
            for (const FileResult &r : args[0].value<QList<FileResult>>())
                if (r.skipped == FileResult::Skipped::No)
                    withHits << QDir(dir.path()).relativeFilePath(r.path) + u' ' + codePageName(r.hits.codePage);
        withHits.sort();
        QCOMPARE(withHits, (QStringList{QStringLiteral("a1250.txt Windows-1250"), QStringLiteral("b-iso.txt ISO 8859-2"),
                                        QStringLiteral("e-none.txt UTF-8"), QStringLiteral("sub/c-utf8.txt UTF-8"),
                                        QStringLiteral("sub/d-utf16.txt UTF-16LE")}));
        const SearchTally tally = run.tally();
        // Seven files match "*.txt", subfolder ones included: five searched, each with one hit,
        // plus the binary f.txt and the pipe; g.html is outside the mask.
        QCOMPARE(tally.total, 7);
        QCOMPARE(tally.searched, 5);
        QCOMPARE(tally.withHits, 5);
        QCOMPARE(tally.hits, 5);
        QCOMPARE(tally.binary, 1);
        QCOMPARE(tally.unreadable, 1); // the pipe
        QVERIFY(!tally.cancelled);

        // A bad expression starts nothing and says why.
        request.searchText = QStringLiteral("(ł");
        request.options.regex = true;
        QVERIFY(!run.start(request, &error));
        QVERIFY(!error.isEmpty());
    }

    void cancelStopsARunningSearchAndTheSummarySaysSo()
    {
        QTemporaryDir dir;
        for (int i = 0; i < 3000; ++i)
            writeFile(dir.filePath(QStringLiteral("p%1.txt").arg(i)), "łódź");
        FindInFilesRun run;
        run.setWorkerCount(1);
        SearchResultsPanel panel;
        // The panel's cancel button reaches the run only through this connection.
        connect(&panel, &SearchResultsPanel::cancelRequested, &run, &FindInFilesRun::cancel);
        QSignalSpy finished(&run, &FindInFilesRun::finished);
        FindInFilesRun::Request request;
        request.folder = dir.path();
        request.searchText = QStringLiteral("łódź");
        QString error;
        QVERIFY(run.start(request, &error));
        panel.findChild<QPushButton *>(QStringLiteral("btCancelSearch"))->click();
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 10000);
        // finished carries the final SearchTally as its first argument.
        const SearchTally tally = finished[0][0].value<SearchTally>();
        QVERIFY(tally.cancelled);
        QVERIFY(tally.searched < 3000);
        // summaryText marks a cancelled run with "(przerwano)".
        QVERIFY(summaryText(tally).contains(QStringLiteral("(przerwano)")));
    }
};

// QTEST_MAIN builds the application object the widgets need and runs each private slot as a test.
QTEST_MAIN(FindInFilesWidgetsTest)
#include "FindInFilesWidgetsTest.moc"
