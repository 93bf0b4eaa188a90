// "Szukaj w plikach" in the frame: its items, the dialog they open, the
// results panel and "Zamień wszystkie" over files in four encodings, a file
// open in a window and files that must be left alone.
#include "MainWindowUnderTest.h"

#include "findinfiles/FileCodePage.h"
#include "findinfiles/FindInFiles.h"
#include "findinfiles/SearchResultsPanel.h"
#include "findinfiles/TfFindInFiles.h"
#include "platform/editor/DocumentText.h"
#include "platform/editor/Editor.h"
#include "search/SearchMenu.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

#include <functional>

namespace {

// Polish letters on every page under test, CR LF breaks, and one "łódź" for the searches to hit.
const QString kSentence = QStringLiteral("Zażółć gęślą jaźń: łódź, świeży ząb i źrebię.\r\nDruga linia.\r\n");

// The dereference assumes the conversion succeeds. Callers pass only text that the named page can
// hold.
QByteArray encoded(const QString &text, FileCodePage page)
{
    return *encodeFromUtf8(text.toUtf8(), page, nullptr);
}

// A failing QVERIFY returns only from this helper, so the calling test goes on and reports the
// failure there.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// An unreadable file reads as empty, so a comparison fails instead of the test stopping here.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Answers the dialog when it shows (it runs its own modal loop).
void whenDialogShows(const std::function<void(TfFindInFiles &)> &answer)
{
    // The dialog runs its own modal loop, which blocks the code that opened it. The timer polls
    // every 10 ms from inside that loop. It stops and deletes itself the first time the modal
    // widget is the dialog, then calls answer once.
    auto *timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, answer] {
        if (auto *dialog = qobject_cast<TfFindInFiles *>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            answer(*dialog);
        }
    });
    timer->start();
}

// Fills the dialog by object name. The mask "*.txt;*.htm" is the one the replace-all test later
// expects to find in the ini file.
void fill(TfFindInFiles &dialog, const QString &search, const QString &replace, const QString &folder)
{
    dialog.findChild<QComboBox *>(QStringLiteral("cbSearchText"))->setEditText(search);
    dialog.findChild<QComboBox *>(QStringLiteral("cbReplaceText"))->setEditText(replace);
    dialog.findChild<QLineEdit *>(QStringLiteral("edFolder"))->setText(folder);
    dialog.findChild<QComboBox *>(QStringLiteral("cbMask"))->setEditText(QStringLiteral("*.txt;*.htm"));
}

} // namespace

// Each slot starts a fresh main window in init and checks in cleanup that it finished without
// complaint.
class FindInFilesTest : public QObject {
    Q_OBJECT

    MainWindowUnderTest window;
    // Points into window.main. It is set anew in each init.
    TfMain *main = nullptr;

private slots:
    void init()
    {
        window.start();
        main = window.main.get();
    }
    // finish() returns an empty string when nothing unexpected happened.
    void cleanup() { QCOMPARE(window.finish(), QString()); }

    // Checks the menu item's place right after the series item and its shortcut. The frame's item
    // gives up the shortcut while a document is open, and the dialog starts in the open file's
    // folder.
    void theEditMenuOffersItAfterTheSeriesAndTheFrameWhenNoDocumentIsOpen()
    {
        QAction *frameItem = main->mFindInFilesMain();
        QCOMPARE(frameItem->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F));
        QVERIFY(frameItem->isEnabled());
        TfMDI *doc = main->createTextDocument();
        const QList<QAction *> items = doc->items().mEdit->actions();
        const qsizetype series = items.indexOf(doc->items().search.mMultiReplace);
        QAction *item = items.value(series + 1);
        QVERIFY(item);
        QCOMPARE(item->objectName(), QStringLiteral("mFindInFiles"));
        QCOMPARE(item->text(), QStringLiteral("Szukaj w plikach..."));
        QCOMPARE(item->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F));
        // One owner of the shortcut at a time.
        QVERIFY(!frameItem->isEnabled());

        // The document's folder comes first.
        QTemporaryDir dir;
        writeFile(dir.filePath("a.txt"), "abc");
        QVERIFY(doc->OpenFile(dir.filePath("a.txt")));
        QString shownFolder;
        whenDialogShows([&](TfFindInFiles &dialog) {
            shownFolder = dialog.query().folder;
            dialog.reject();
        });
        item->trigger();
        QCOMPARE(shownFolder, dir.path());
        doc->closeWindow();
        // QTRY because the frame item is enabled again only after the window has actually closed,
        // which comes later than closeWindow() returning.
        QTRY_VERIFY(frameItem->isEnabled());
    }

    // Nothing has been saved yet, so the dialog takes both the folder and the mask from the
    // explorer. Rejecting it must not run a search or show the results panel.
    void theExplorersButtonOpensTheDialogOnItsFolder()
    {
        QTemporaryDir dir;
        main->pnlExplorer()->setFolder(dir.path());
        QCOMPARE(main->pnlExplorer()->pFindHere->text(), QStringLiteral("Szukaj w tym katalogu"));
        QString shownFolder, shownMask;
        whenDialogShows([&](TfFindInFiles &dialog) {
            shownFolder = dialog.query().folder;
            shownMask = dialog.query().mask;
            dialog.reject();
        });
        main->pnlExplorer()->pFindHere->trigger();
        QCOMPARE(shownFolder, dir.path());
        // Nothing kept yet: the mask the explorer shows.
        QVERIFY(!main->pnlExplorer()->mask().isEmpty());
        QCOMPARE(shownMask, main->pnlExplorer()->mask());
        QVERIFY(main->pnlSearchResults()->isHidden()); // nothing was searched
    }

    // Each file holds the same sentence in its own encoding, and the UTF-16 file starts with the
    // FF FE byte-order mark. The uppercase "ŁÓDŹ" finds the one lowercase "łódź" in each, giving 4
    // occurrences in 4 files, and each must be rewritten in its own encoding.
    void replaceAllLeavesEachOfFourEncodingsInItsOwn()
    {
        QTemporaryDir dir;
        const QString replaced = QString(kSentence).replace(QStringLiteral("łódź"), QStringLiteral("Kraków"));
        const struct {
            const char *name;
            QByteArray before;
            QByteArray after;
        } files[] = {
            {"w1250.txt", encoded(kSentence, FileCodePage::Windows1250), encoded(replaced, FileCodePage::Windows1250)},
            {"iso.txt", encoded(kSentence, FileCodePage::Iso88592), encoded(replaced, FileCodePage::Iso88592)},
            {"utf8.htm", kSentence.toUtf8(), replaced.toUtf8()},
            {"utf16.txt", "\xFF\xFE" + encoded(kSentence, FileCodePage::Utf16Le),
             "\xFF\xFE" + encoded(replaced, FileCodePage::Utf16Le)},
        };
        for (const auto &f : files)
            writeFile(dir.filePath(f.name), f.before);
        // The single true answers the confirmation that replace-all asks before it writes
        // anything.
        window.prompts->askAnswers = {true};
        QSignalSpy replacedAll(main->findInFiles(), &FindInFiles::replaceFinished);
        whenDialogShows([&](TfFindInFiles &dialog) {
            fill(dialog, QStringLiteral("ŁÓDŹ"), QStringLiteral("Kraków"), dir.path());
            dialog.findChild<QPushButton *>(QStringLiteral("btReplaceAll"))->click();
        });
        // No document is open, so Ctrl+Shift+F reaches the frame's item and opens the dialog that
        // whenDialogShows fills.
        QTest::keyClick(main, Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
        QTRY_COMPARE_WITH_TIMEOUT(replacedAll.size(), 1, 10000);
        QCOMPARE(window.prompts->questions, QStringList{QStringLiteral("Zamienić 4 wystąpienia w 4 plikach?")});
        for (const auto &f : files)
            QCOMPARE(readFile(dir.filePath(f.name)).toHex(' '), f.after.toHex(' '));
        SearchResultsPanel *panel = main->pnlSearchResults();
        QVERIFY(panel->isVisible());
        QCOMPARE(panel->tree()->topLevelItemCount(), 4);
        QCOMPARE(panel->summary(), QStringLiteral("Zamieniono 4 wystąpienia w 4 plikach"));
        // The settings of the dialog stay for the next time.
        QCOMPARE(main->context().settings.search.searchText, QStringLiteral("ŁÓDŹ"));
        QVERIFY(window.home->read(QStringLiteral("kalvero.ini")).contains("Maska=*.txt;*.htm"));
    }

    // There are four outcomes. The file already open changes only in its window. The file opened
    // between search and replacement changes in its new window. The file rewritten after the
    // search is left alone. The ISO-8859-2 file cannot hold 東 and is left alone too.
    void anOpenFileChangesInItsWindowAndFilesThatMustNotChangeAreTold()
    {
        QTemporaryDir dir;
        writeFile(dir.filePath("open.txt"), kSentence.toUtf8());
        writeFile(dir.filePath("changed.txt"), encoded(kSentence, FileCodePage::Windows1250));
        writeFile(dir.filePath("later.txt"), encoded(kSentence, FileCodePage::Windows1250));
        const QByteArray cannot = encoded(kSentence, FileCodePage::Iso88592);
        writeFile(dir.filePath("cannot.txt"), cannot);
        TfMDI *doc = main->createTextDocument();
        QVERIFY(doc->OpenFile(dir.filePath("open.txt")));
        const QString textBefore = doc->document().text().lines().join(u'\n');

        window.prompts->askAnswers = {true};
        QSignalSpy replacedAll(main->findInFiles(), &FindInFiles::replaceFinished);
        // Between the search and the replacement another program writes one
        // file, and the user opens another.
        TfMDI *later = nullptr;
        // SingleShotConnection runs this only on the first searchFinished, between the search and
        // the replacement, as the comment above says.
        connect(main->findInFiles(), &FindInFiles::searchFinished, this, [&] {
            writeFile(dir.filePath("changed.txt"), "łódź, ale inna");
            later = main->createTextDocument();
            QVERIFY(later->OpenFile(dir.filePath("later.txt")));
        }, Qt::SingleShotConnection);
        FindInFilesQuery query;
        query.searchText = QStringLiteral("łódź");
        query.replaceText = QStringLiteral("東京");
        query.folder = dir.path();
        query.mask = QStringLiteral("*.txt");
        // The second argument true asks for the replacement after the search.
        main->findInFiles()->start(query, true);
        QTRY_COMPARE_WITH_TIMEOUT(replacedAll.size(), 1, 10000);

        // In the window: one undo step, left modified; the file as it was.
        QVERIFY(doc->isModified());
        QCOMPARE(doc->document().text().line(0), QStringLiteral("Zażółć gęślą jaźń: 東京, świeży ząb i źrebię."));
        QCOMPARE(readFile(dir.filePath("open.txt")), kSentence.toUtf8());
        doc->document().editor().undo();
        QCOMPARE(doc->document().text().lines().join(u'\n'), textBefore);
        QVERIFY(later && later->isModified());
        QCOMPARE(later->document().text().line(0), QStringLiteral("Zażółć gęślą jaźń: 東京, świeży ząb i źrebię."));
        QCOMPARE(readFile(dir.filePath("later.txt")), encoded(kSentence, FileCodePage::Windows1250));
        // Left alone, and said why.
        QCOMPARE(readFile(dir.filePath("changed.txt")), QByteArray("łódź, ale inna"));
        QCOMPARE(readFile(dir.filePath("cannot.txt")), cannot);
        const QString summary = main->pnlSearchResults()->summary();
        QVERIFY2(summary.contains(QStringLiteral("zmienione od wyszukania: 1")), qPrintable(summary));
        QVERIFY2(summary.contains(QStringLiteral("znak spoza strony kodowej: 1")), qPrintable(summary));
        const QList<QTreeWidgetItem *> rows =
            main->pnlSearchResults()->tree()->findItems(QStringLiteral("cannot.txt"), Qt::MatchStartsWith | Qt::MatchRecursive);
        // The first match is its group of hits; the second is its row under "Nie zmienione pliki",
        // which quotes the character the page lacks.
        QCOMPARE(rows.size(), 2); // its group of hits and its row under "Nie zmienione pliki"
        QVERIFY2(rows[1]->text(0).contains(QStringLiteral("„東”")), qPrintable(rows[1]->text(0)));
    }

    // Cancel is clicked right after start. searchFinished still fires, and the summary marks the
    // search as interrupted. No question is asked and no file is written, and a later start with
    // false only searches.
    void aStoppedReplacementAsksNothingAndChangesNothing()
    {
        QTemporaryDir dir;
        writeFile(dir.filePath("a.txt"), "łódź");
        QSignalSpy searched(main->findInFiles(), &FindInFiles::searchFinished);
        FindInFilesQuery query;
        query.searchText = QStringLiteral("łódź");
        query.replaceText = QStringLiteral("x");
        query.folder = dir.path();
        query.mask = QStringLiteral("*.txt");
        main->findInFiles()->start(query, true);
        main->pnlSearchResults()->findChild<QPushButton *>(QStringLiteral("btCancelSearch"))->click();
        QTRY_COMPARE_WITH_TIMEOUT(searched.size(), 1, 10000);
        QVERIFY(main->pnlSearchResults()->summary().contains(QStringLiteral("(przerwano)")));
        // The next search only searches.
        main->findInFiles()->start(query, false);
        QTRY_COMPARE_WITH_TIMEOUT(searched.size(), 2, 10000);
        QVERIFY(window.prompts->questions.isEmpty());
        QCOMPARE(readFile(dir.filePath("a.txt")), QByteArray("łódź"));
    }

    // The file has LF breaks, and a result row reads "line number: line". The first double-click
    // opens the file with the match selected; the second finds the open window instead of opening
    // another, so the count stays 1.
    void aResultOpensItsFileWithTheMatchSelected()
    {
        QTemporaryDir dir;
        writeFile(dir.filePath("a.txt"), "pierwsza\nna drugiej: ŁÓDŹ\n");
        QSignalSpy searched(main->findInFiles(), &FindInFiles::searchFinished);
        FindInFilesQuery query;
        query.searchText = QStringLiteral("łódź");
        query.folder = dir.path();
        query.mask = QStringLiteral("*.*");
        main->findInFiles()->start(query, false);
        QTRY_COMPARE_WITH_TIMEOUT(searched.size(), 1, 10000);
        QTreeWidget *tree = main->pnlSearchResults()->tree();
        QTreeWidgetItem *row = tree->topLevelItem(0)->child(0);
        QCOMPARE(row->text(0), QStringLiteral("2: na drugiej: ŁÓDŹ"));
        for (int round = 0; round < 2; ++round) { // opens it, then finds its window
            emit tree->itemDoubleClicked(row, 0);
            QCOMPARE(main->documentCount(), 1);
            auto *doc = qobject_cast<TfMDI *>(main->activeDocument());
            QVERIFY(doc);
            QCOMPARE(doc->fileName(), dir.filePath("a.txt"));
            QCOMPARE(doc->document().text().selText(), QStringLiteral("ŁÓDŹ"));
        }
    }
};

// QTEST_MAIN supplies main() with an application object, which the window tests need.
QTEST_MAIN(FindInFilesTest)
#include "FindInFilesTest.moc"
