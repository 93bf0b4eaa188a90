// The text document window driven through the real main window: naming,
// loading, saving, the save dialog's forced extension, the close prompt and
// failed saves.
#include "FakeKeyDialogs.h"
#include "FakeSearchDialogs.h"
#include "FakePrompts.h"
#include "MainWindowUnderTest.h"
#include "SmallFileSystem.h"
#include "TestHome.h"

#include "ui/TfConfBox.h"
#include "document/BracketHighlight.h"
#include "document/DocumentHighlighting.h"
#include "model/DocumentLoading.h"
#include "model/LongWork.h"
#include "document/EditorOptionsApply.h"
#include "highlight/Highlighter.h"
#include "highlight/MultiHighlighter.h"
#include "document/TfMDI.h"
#include "platform/codepage/Windows1250.h"
#include "platform/ini/IniFile.h"
#include "platform/editor/Editor.h"
#include "platform/fileio/SystemErrorText.h"
#include "program/ProgramContext.h"
#include "program/ProgramValues.h"
#include "shell/StatusBar.h"
#include "shell/TfMain.h"

#include <QDir>
#include <QClipboard>
#include <QMdiArea>
#include <QMenu>
#include <QProcess>
#include <QSignalSpy>
#include <QToolBar>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <cerrno>
#include <cstring>
#include <limits>
#include <memory>

namespace {

// Small sizes for long work and slices, so that the tests' texts stay small;
// a loaded text still passes the size above which it opens unwrapped.
constexpr qint64 kSmallWork = 64 << 10;
// Load slices of 512 KiB; the big-file tests build at least three of them, while kSmallWork, 64
// KiB, is the threshold handed to work().setThreshold so that saves, replacements and compressed
// copies count as long work.
constexpr qsizetype kSmallSlice = 512 << 10;
// Three slices must pass kWrapLimit, or the big-file tests could no longer check that such a file
// opens unwrapped.
static_assert(3 * kSmallSlice > TfMDI::kWrapLimit);

// PolishText in the file's code page with CR LF kept: loading these bytes must give PolishText,
// and saving in Windows-1250 must give these bytes back.
const QByteArray PolishCp1250 = "Za\xbf\xf3\xb3\xe6 g\xea\x9cl\xb9 ja\x9f\xf1\r\n\x80 100\r\n";
const QString PolishText = QStringLiteral("Zażółć gęślą jaźń\r\n€ 100\r\n");

} // namespace

// QtTest runs each private slot as a test and calls init before and cleanup after every one of
// them, so each test starts and finishes the fixture anew.
class TfMDITest : public QObject {
    Q_OBJECT

private slots:
    void init() { window.start(); }
    void cleanup()
    {
        // finish returns a non-empty description when the run left something unexpected behind,
        // and the test fails with it as the message.
        const QString unexpected = window.finish();
        QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected));
    }

    // Another program rewrites an open file: a clean document reads it
    // again where the user was and says so; nothing is asked.
    void aCleanDocumentFollowsItsFile()
    {
        QByteArray before, after;
        for (int i = 1; i <= 60; ++i) {
            before += "wiersz " + QByteArray::number(i) + "\r\n";
            after += "nowy wiersz " + QByteArray::number(i) + "\r\n";
        }
        home->write(QStringLiteral("w.txt"), before);
        TfMDI *doc = main->createTextDocument();
        QVERIFY(doc->OpenFile(home->path(QStringLiteral("w.txt"))));
        // x is the column and y the line, both 1-based.
        doc->cEdit()->setCaretXY(QPoint(3, 40));
        // The spy starts after opening, so only the hint of the reload is counted.
        QSignalSpy hints(doc, &DocumentWindow::hint);
        home->write(QStringLiteral("w.txt"), after);
        // The rewrite is noticed through the event loop, so the check is retried until the new
        // text arrives.
        QTRY_COMPARE(doc->cEdit()->line(0), QStringLiteral("nowy wiersz 1"));
        QCOMPARE(doc->cEdit()->caretY(), 40);
        QVERIFY(!doc->isModified());
        QCOMPARE(hints.size(), 1);
        QCOMPARE(hints.first().first().toString(),
                 QStringLiteral("Plik został zmieniony przez inny program i wczytany ponownie"));
        // Typing then saving gives the new text plus what was typed, asking nothing.
        doc->cEdit()->setSelText(QStringLiteral("!"));
        doc->mSaveClick();
        QVERIFY(home->read(QStringLiteral("w.txt")).contains("wiersz 39\r\n!nowy wiersz 40\r\n"));
        // Neither the reload nor the save asked anything: the document was clean and the file on
        // disk is the one it last read.
        QVERIFY(prompts->confirmations.isEmpty());
    }

    // A modified document asks; "Nie" keeps the text, and the save that
    // follows asks before it replaces the other program's version.
    void aModifiedDocumentAsksBeforeItLetsItsTextGo()
    {
        home->write(QStringLiteral("m.txt"), "pierwszy");
        TfMDI *doc = main->createTextDocument();
        QVERIFY(doc->OpenFile(home->path(QStringLiteral("m.txt"))));
        doc->cEdit()->setSelText(QStringLiteral("moje "));
        const QString file = QDir::toNativeSeparators(home->path(QStringLiteral("m.txt")));
        // Answers are used in order: "Nie" to reloading, "Nie" to the first save's replace
        // question, "Tak" to the second save's.
        prompts->confirmAnswers = {TfConfBox::No, TfConfBox::No, TfConfBox::Yes};
        home->write(QStringLiteral("m.txt"), "z generatora");
        // The question comes only after the file watcher's notice, so the test waits for it.
        QTRY_COMPARE(prompts->confirmations.size(), 1);
        QCOMPARE(prompts->confirmations.first(),
                 QStringLiteral("Plik \"%1\" został zmieniony przez inny program. Wczytać go ponownie "
                                "i utracić zmiany w programie?").arg(file));
        // "moje " was typed at the start, where the caret stood after opening.
        QCOMPARE(doc->cEdit()->text(), QStringLiteral("moje pierwszy"));
        QVERIFY(doc->isModified());
        doc->mSaveClick(); // "Nie": nothing written
        QCOMPARE(prompts->confirmations.last(),
                 QStringLiteral("Plik \"%1\" został zmieniony przez inny program. Zastąpić go?").arg(file));
        // After "Nie" the other program's text is still on disk.
        QCOMPARE(home->read(QStringLiteral("m.txt")), QByteArray("z generatora"));
        QVERIFY(doc->isModified());
        doc->mSaveClick(); // "Tak"
        // Three questions in all: the reload and two replace questions.
        QCOMPARE(prompts->confirmations.size(), 3);
        QCOMPARE(home->read(QStringLiteral("m.txt")), QByteArray("moje pierwszy"));
        QVERIFY(!doc->isModified());
    }

    // A file removed under an open document: the document becomes modified,
    // the status bar says so, and a save writes the file again.
    void aRemovedFileIsWrittenAgainOnSave()
    {
        home->write(QStringLiteral("r.txt"), "zostan\xea"); // Windows-1250
        TfMDI *doc = main->createTextDocument();
        QVERIFY(doc->OpenFile(home->path(QStringLiteral("r.txt"))));
        QSignalSpy hints(doc, &DocumentWindow::hint);
        QVERIFY(QFile::remove(home->path(QStringLiteral("r.txt"))));
        // Removal is seen through the event loop; the document turns modified without a question,
        // so its text can be written again.
        QTRY_VERIFY(doc->isModified());
        QCOMPARE(hints.size(), 1);
        QVERIFY(hints.first().first().toString().contains(QStringLiteral("usunięty przez inny program")));
        doc->mSaveClick();
        // The same byte comes back, so the text kept since loading is written in the code page it
        // was read in; with no file on disk there is nothing to replace and no question.
        QCOMPARE(home->read(QStringLiteral("r.txt")), QByteArray("zostan\xea"));
        QVERIFY(prompts->confirmations.isEmpty());
    }

    void untitledDocumentsTakeTheNextNumber()
    {
        home->write(QStringLiteral("a.txt"), "a");
        home->write(QStringLiteral("b.txt"), "b");
        // Each FileChoice is a path with the file type picked in the dialog; 10 is the all-files
        // type, as the extension test shows. Windows that then load a file still use up a number,
        // so after two opens the new window is the third.
        prompts->fileAnswers = {Prompts::FileChoice{home->path(QStringLiteral("a.txt")), 10},
                                Prompts::FileChoice{home->path(QStringLiteral("b.txt")), 10}};
        main->mOpenClick();
        main->mOpenClick();
        main->mNewClick();
        QCOMPARE(main->activeDocument()->fileName(), QStringLiteral("nienazwany3.txt"));
        QCOMPARE(main->activeDocument()->windowTitle(), QStringLiteral("nienazwany3.txt"));
        QCOMPARE(main->documentCount(), 3);
    }

    void openFileLoadsWindows1250AndIsClean()
    {
        home->write(QStringLiteral("dir/Plik.TXT"), PolishCp1250);
        TfMDI *doc = main->createTextDocument();
        QVERIFY(doc->OpenFile(home->path(QStringLiteral("dir/Plik.TXT"))));
        // The editor holds UTF-8; decoding it must give PolishText exactly, CR LF and the euro
        // sign included.
        QCOMPARE(QString::fromUtf8(doc->cEdit()->textUtf8()), PolishText);
        QCOMPARE(doc->windowTitle(), QStringLiteral("Plik.TXT"));
        // The title keeps the name as on disk, while the extension comes out in lower case, ".txt"
        // from ".TXT".
        QCOMPARE(doc->document().extension(), QStringLiteral(".txt"));
        QVERIFY(!doc->isModified());
        QVERIFY(!main->cStatusBar()->showsModified());
        // The path panel shows the full path with the platform's separators.
        QCOMPARE(main->cStatusBar()->panelText(StatusBar::Path),
                 QDir::toNativeSeparators(home->path(QStringLiteral("dir/Plik.TXT"))));
        // Loading leaves nothing to undo.
        QVERIFY(!doc->cEdit()->isUndoAvailable());
    }

    void editsMarkTheDocumentModified()
    {
        TfMDI *doc = main->createTextDocument();
        doc->cEdit()->setSelText(QStringLiteral("abc"));
        QVERIFY(doc->isModified());
        QVERIFY(main->cStatusBar()->showsModified());
    }

    void searchCommandsStandInTheEditMenu()
    {
        TfMDI *doc = main->createTextDocument();
        // The search commands must follow Select All after one separator, in the order of the rows
        // below.
        const QList<QAction *> items = doc->items().mEdit->actions();
        const qsizetype after = items.indexOf(doc->items().mSelectAll);
        QVERIFY(after >= 0);
        QVERIFY(items.value(after + 1)->isSeparator());
        const struct {
            const char *name;
            const char *text;
            QKeySequence key;
        } rows[] = {
            {"mFind", "Znajdź...", QKeySequence(Qt::CTRL | Qt::Key_F)},
            {"mFindPrev", "Znajdź poprzedni", QKeySequence(Qt::Key_F2)},
            {"mFindNext", "Znajdź następny", QKeySequence(Qt::Key_F3)},
            {"mReplace", "Znajdź i zastąp...", QKeySequence(Qt::CTRL | Qt::Key_H)},
            {"mGoToLine", "Idź do linii...", QKeySequence()},
            {"mBracket", "Ujmij...", QKeySequence()},
            {"mMultiReplace", "Seria zamian...", QKeySequence()},
        };
        for (qsizetype i = 0; i < qsizetype(std::size(rows)); ++i) {
            // QList::value gives nullptr past the end, so a missing item fails the check instead
            // of crashing.
            QAction *item = items.value(after + 2 + i);
            QVERIFY2(item, rows[i].name);
            QCOMPARE(item->objectName(), QString::fromLatin1(rows[i].name));
            QCOMPARE(item->text(), QString::fromUtf8(rows[i].text));
            QCOMPARE(item->shortcut(), rows[i].key);
        }
        // "Seria zamian" leads the tools bar, then "Podgląd HTML", a separator and the highlighters.
        QCOMPARE(doc->containers().contTBAdvFor.value(0), doc->items().search.tMultiReplace);
        QCOMPARE(doc->containers().contTBAdvFor.value(1), doc->items().TBXItem5);
        QVERIFY(doc->containers().contTBAdvFor.value(2)->isSeparator());
        // The search keys work wherever the focus is in the frame.
        QVERIFY(doc->shortcutActions().contains(doc->items().search.mFindNext));
    }

    void findNextSelectsAndLeavesTheDocumentUnmodified()
    {
        TfMDI *doc = main->createTextDocument();
        doc->cEdit()->loadUtf8("kot i kot");
        // The flag is cleared so the check below sees only what the search does.
        doc->document().setModified(false);
        // Find Next takes its text from the program-wide search settings, with no dialog.
        main->context().settings.search.searchText = QStringLiteral("kot");
        doc->items().search.mFindNext->trigger();
        QCOMPARE(doc->cEdit()->selText(), QStringLiteral("kot"));
        QVERIFY(!doc->isModified());
    }

    void bigReplaceAllShowsItsProgressAndIsOneStep()
    {
        TfMDI *doc = main->createTextDocument();
        // Lowering the threshold makes this replace count as long work, so it reports progress.
        doc->document().work().setThreshold(kSmallWork);
        QByteArray text;
        // At least 4 × 64 KiB, well past the lowered threshold.
        while (text.size() < 4 * kSmallWork)
            text += "Zażółć gęślą jaźń, kot i pies.\r\n";
        // As a big file opens: unwrapped.
        doc->cEdit()->setWrapMode(QsciScintilla::WrapNone);
        doc->cEdit()->loadUtf8(text);
        FakeSearchDialogs dialogs;
        // The dialog's answer keeps the shown state apart from the two texts; the replace question
        // that follows is answered with Replace All.
        dialogs.searchAnswers.push_back([](const SearchDialogState &shown) {
            SearchDialogState s = shown;
            s.searchText = QStringLiteral("kot");
            s.replaceText = QStringLiteral("żubr");
            return std::optional<SearchDialogState>(s);
        });
        dialogs.replaceAnswers = {ReplaceAction::ReplaceAll};
        QStringList shownWork;
        // Records the name of each work shown, since the progress is gone once trigger returns.
        connect(doc, &DocumentWindow::progressChanged, this, [&] {
            if (const auto progress = doc->progress())
                shownWork << progress->what;
        });
        doc->items().search.mReplace->trigger();
        QVERIFY(shownWork.contains(QStringLiteral("Zamiana tekstu")));
        // Replace All runs to its end inside trigger.
        QVERIFY(!doc->progress());
        const QByteArray after = doc->cEdit()->textUtf8();
        QCOMPARE(after.count("kot"), 0);
        // Every "kot" became "żubr"; the count is unchanged.
        QCOMPARE(after.count("żubr"), text.count("kot"));
        QVERIFY(doc->isModified());
        // One undo restores the whole text and nothing is left to undo, so the replacements form a
        // single step and loadUtf8 added none.
        doc->actUndoExecute();
        QVERIFY(doc->cEdit()->textUtf8() == text);
        QVERIFY(!doc->cEdit()->isUndoAvailable());
        doc->document().setModified(false);
    }

    void openingAMissingFileLeavesAnEmptyUntitledWindow()
    {
        TfMDI *doc = main->createTextDocument();
        // OpenFile returns false for a file that does not exist and shows one error through the
        // prompts.
        QVERIFY(!doc->OpenFile(home->path(QStringLiteral("nie-ma.txt"))));
        QCOMPARE(prompts->standardErrors.size(), 1);
        QVERIFY(prompts->standardErrors.first().endsWith(u'.'));
        // The window keeps its untitled name; no half-opened file is left behind.
        QCOMPARE(doc->fileName(), QStringLiteral("nienazwany1.txt"));
        QCOMPARE(main->documentCount(), 1);
    }

    void saveWritesWindows1250AndClearsModified_data()
    {
        QTest::addColumn<bool>("unixLineEnds");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("windows") << false << PolishCp1250;
        // The Unix row expects the same bytes with every CR LF turned into LF.
        QTest::newRow("unix") << true << QByteArray(PolishCp1250).replace("\r\n", "\n");
    }
    void saveWritesWindows1250AndClearsModified()
    {
        QFETCH(bool, unixLineEnds);
        QFETCH(QByteArray, expected);
        // Line ends are a program setting, read at save time.
        main->context().settings.unixLineEnds = unixLineEnds;
        home->write(QStringLiteral("p.txt"), PolishCp1250);
        TfMDI *doc = main->createTextDocument();
        QVERIFY(doc->OpenFile(home->path(QStringLiteral("p.txt"))));
        // Typing and undoing brings back the loaded text; the check below shows the document still
        // counts as modified, so the save does write.
        doc->cEdit()->setSelText(QStringLiteral("x"));
        doc->cEdit()->undo();
        QVERIFY(doc->isModified());
        doc->mSaveClick();
        QVERIFY(!doc->isModified());
        QVERIFY(!main->cStatusBar()->showsModified());
        // The bytes match exactly, so each Polish letter and the euro sign survive a load and a
        // save.
        QCOMPARE(home->read(QStringLiteral("p.txt")), expected);
    }

    // Characters the code page cannot hold: the save asks first. "Nie" saves
    // them as '?', "Tak" saves this document as UTF-8 from now on, "Anuluj"
    // writes nothing and leaves the document modified.
    void charactersOutsideTheCodePageAskFirst_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QByteArray>("written");
        // In the "Nie" row every character outside the code page, 😀 included, becomes one '?';
        // "Anuluj" leaves the old file as it was.
        QTest::newRow("Nie") << int(TfConfBox::No) << QByteArray("\x80 ? ? ? \xa3\xf3" "d\x9f\r\n??");
        QTest::newRow("Tak") << int(TfConfBox::Yes) << QStringLiteral("€ ñ 中 😀 Łódź\r\n日本").toUtf8();
        QTest::newRow("Anuluj") << int(TfConfBox::Cancel) << QByteArray("stary");
    }
    void charactersOutsideTheCodePageAskFirst()
    {
        QFETCH(int, answer);
        QFETCH(QByteArray, written);
        // The question is only asked when saving in Windows-1250.
        main->context().settings.saveMode = SaveModeWindows1250;
        home->write(QStringLiteral("q.txt"), "stary");
        TfMDI *doc = main->createTextDocument();
        QVERIFY(doc->OpenFile(home->path(QStringLiteral("q.txt"))));
        // Selecting all before setSelText replaces the whole loaded text.
        doc->cEdit()->selectAll(true);
        doc->cEdit()->setSelText(QStringLiteral("€ ñ 中 😀 Łódź\r\n日本"));
        prompts->confirmAnswers = {answer};
        doc->mSaveClick();
        QCOMPARE(prompts->confirmations,
                 QStringList{QStringLiteral("Dokument zawiera znaki, których nie można zapisać w kodowaniu "
                                            "Windows-1250 (pierwszy: \"ñ\" w wierszu 1). Zapisać jako UTF-8?")});
        QCOMPARE(home->read(QStringLiteral("q.txt")), written);
        // Only "Anuluj" leaves the document modified; saving with '?' after "Nie" counts as saved.
        QCOMPARE(doc->isModified(), answer == TfConfBox::Cancel);
        // After "Tak" the document stays UTF-8 and asks no more; the program's mode is unchanged.
        QCOMPARE(doc->items().actSaveUTF->isChecked(), answer == TfConfBox::Yes);
        QCOMPARE(main->context().settings.saveMode, SaveModeWindows1250);
        // A second save after "Tak" asks nothing more and writes UTF-8, as the end of the file
        // shows.
        if (answer == TfConfBox::Yes) {
            doc->cEdit()->setSelText(QStringLiteral("!"));
            doc->mSaveClick();
            QCOMPARE(prompts->confirmations.size(), 1);
            QVERIFY(home->read(QStringLiteral("q.txt")).endsWith("日本!"));
        }
    }

    void saveOnAnUntitledNameAlwaysAsks_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::newRow("untitled") << QString();
        // The empty row is the fresh untitled window; the second opens a real file whose name only
        // begins like the untitled names.
        QTest::newRow("named like untitled") << QStringLiteral("nienazwanyPlan.txt");
    }
    void saveOnAnUntitledNameAlwaysAsks()
    {
        QFETCH(QString, fileName);
        TfMDI *doc = main->createTextDocument();
        if (!fileName.isEmpty()) {
            // The name is kept as it was handed over: here without a folder.
            home->write(fileName, "plan");
            const QString before = QDir::currentPath();
            // The current folder changes only around OpenFile and is restored before any check, so
            // a failure cannot leave the process in the test's folder.
            QDir::setCurrent(home->path(QString()));
            const bool opened = doc->OpenFile(fileName);
            QDir::setCurrent(before);
            QVERIFY(opened);
        }
        const QString initial = doc->fileName();
        doc->cEdit()->setSelText(QStringLiteral("x"));
        // The scripted dialog is cancelled, so nothing is written.
        prompts->fileAnswers = {FakePrompts::cancelled()};
        doc->mSaveClick();
        // Save asked for a name even for the opened file, offering its name as handed over and
        // file type 10.
        QCOMPARE(prompts->saveDialogInitialPaths, QStringList{initial});
        QCOMPARE(prompts->saveDialogFileTypes, QList<int>{10});
        QVERIFY(doc->isModified());
        QCOMPARE(doc->fileName(), initial);
    }

    void fileTypeForcesItsExtension_data()
    {
        QTest::addColumn<int>("fileType");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("saved");
        // HTML, type 4, replaces ".htm" with ".html" and Pascal, type 7, replaces ".txt"; the
        // all-files type 10 keeps what was typed, and type 2 adds ".css" to a name without an
        // extension.
        QTest::newRow("HTML") << 4 << "index.htm" << "index.html";
        QTest::newRow("all files") << 10 << "index.htm" << "index.htm";
        QTest::newRow("no extension") << 2 << "style" << "style.css";
        QTest::newRow("Pascal") << 7 << "unit.txt" << "unit.pas";
    }
    void fileTypeForcesItsExtension()
    {
        QFETCH(int, fileType);
        QFETCH(QString, typed);
        QFETCH(QString, saved);
        TfMDI *doc = main->createTextDocument();
        doc->cEdit()->setSelText(QStringLiteral("<p>"));
        // The dialog's answer carries the typed name and the chosen type; the saved name is what
        // the type makes of it.
        prompts->fileAnswers = {Prompts::FileChoice{home->path(typed), fileType}};
        doc->mSaveAsClick();
        QVERIFY(QFile::exists(home->path(saved)));
        // fileName keeps the full path, the title only the file's name.
        QCOMPARE(doc->fileName(), home->path(saved));
        QCOMPARE(doc->windowTitle(), saved);
        QVERIFY(!doc->isModified());
    }

    void overwriteQuestion_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("written");
        QTest::newRow("Tak") << int(TfConfBox::Yes) << true;
        QTest::newRow("Nie") << int(TfConfBox::No) << false;
        // Only "Tak" writes; "Nie" and "Anuluj" both leave the old file and an untitled, modified
        // document.
        QTest::newRow("Anuluj") << int(TfConfBox::Cancel) << false;
    }
    void overwriteQuestion()
    {
        QFETCH(int, answer);
        QFETCH(bool, written);
        home->write(QStringLiteral("old.txt"), "old");
        TfMDI *doc = main->createTextDocument();
        doc->cEdit()->setSelText(QStringLiteral("new"));
        prompts->fileAnswers = {Prompts::FileChoice{home->path(QStringLiteral("old.txt")), 10}};
        prompts->confirmAnswers = {answer};
        doc->mSaveAsClick();
        // Exactly one question, naming the existing file with the platform's separators.
        QCOMPARE(prompts->confirmations,
                 QStringList{QStringLiteral("Plik \"%1\" istnieje!!! Nadpisać?")
                                 .arg(QDir::toNativeSeparators(home->path(QStringLiteral("old.txt"))))});
        QCOMPARE(home->read(QStringLiteral("old.txt")), written ? QByteArray("new") : QByteArray("old"));
        QCOMPARE(doc->isModified(), !written);
        // After a refused overwrite the window keeps its untitled name.
        QCOMPARE(doc->fileName(), written ? home->path(QStringLiteral("old.txt"))
                                        : QStringLiteral("nienazwany1.txt"));
    }

    void closePrompt_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<QByteArray>("onDisk");
        QTest::newRow("Tak saves") << int(TfConfBox::Yes) << true << QByteArray("oldmore");
        QTest::newRow("Nie drops") << int(TfConfBox::No) << true << QByteArray("old");
        // "Tak" saves and closes, "Nie" closes without saving, "Anuluj" keeps both the window and
        // the file.
        QTest::newRow("Anuluj keeps") << int(TfConfBox::Cancel) << false << QByteArray("old");
    }
    void closePrompt()
    {
        QFETCH(int, answer);
        QFETCH(bool, closes);
        QFETCH(QByteArray, onDisk);
        home->write(QStringLiteral("c.txt"), "old");
        TfMDI *doc = main->createTextDocument();
        QVERIFY(doc->OpenFile(home->path(QStringLiteral("c.txt"))));
        // Moves the caret to the end, so "more" is appended and a save gives "oldmore".
        doc->cEdit()->SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
        doc->cEdit()->setSelText(QStringLiteral("more"));
        prompts->confirmAnswers = {answer};
        // QPointer turns null once the window is deleted, which tells whether it closed.
        QPointer<TfMDI> watch(doc);
        doc->mCloseClick();
        // Closing deletes the window later; flushing the deferred deletes makes that happen before
        // the checks.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(prompts->confirmations,
                 QStringList{QStringLiteral("Plik %1 nie został zapisany!!! Zapisać?")
                                 .arg(home->path(QStringLiteral("c.txt")))});
        QCOMPARE(watch.isNull(), closes);
        QCOMPARE(main->documentCount(), closes ? 0 : 1);
        QCOMPARE(home->read(QStringLiteral("c.txt")), onDisk);
    }

    void closingUntitledAndCancellingTheDialogKeepsIt()
    {
        TfMDI *doc = main->createTextDocument();
        doc->cEdit()->setSelText(QStringLiteral("x"));
        // "Tak" asks to save, and an untitled document needs a name first; cancelling that dialog
        // stops the close.
        prompts->confirmAnswers = {TfConfBox::Yes};
        prompts->fileAnswers = {FakePrompts::cancelled()};
        QPointer<TfMDI> watch(doc);
        doc->mCloseClick();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!watch.isNull());
        QVERIFY(doc->isModified());
        QCOMPARE(main->documentCount(), 1);
    }

    void closingTheLastDocumentHidesTheFormattingBars()
    {
        TfMDI *doc = main->createTextDocument();
        // The bars start in opposite states, so the checks show both hide while the remembered
        // values keep what was shown: the format bar visible, the tools bar not.
        main->items().tTBFormat->show();
        main->items().tTBAdvFor->hide();
        doc->mCloseClick();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(main->items().tTBFormat->isHidden());
        QVERIFY(main->items().tTBAdvFor->isHidden());
        QVERIFY(main->context().values.HTMLBarVisible);
        QVERIFY(!main->context().values.AdvForBarVisible);
        // With no document left, the path panel is empty.
        QCOMPARE(main->cStatusBar()->panelText(StatusBar::Path), QString());
        // A new document brings the format bar back by that remembered value, with the tools bar
        // still hidden.
        main->mNewClick();
        QVERIFY(!main->items().tTBFormat->isHidden());
        QVERIFY(main->items().tTBAdvFor->isHidden());
    }

    // A failed save keeps the old file, the name and the modified state.
    void failedSaveChangesNothing_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("folder removed") << "removed";
        QTest::newRow("name is now a folder") << "folder";
        // Three ways to make the write fail: the folder is gone, a folder stands at the file's
        // path, or the file is made immutable with chattr, which needs a file system and rights
        // that allow it.
        QTest::newRow("immutable file") << "immutable";
    }
    void failedSaveChangesNothing()
    {
        QFETCH(QString, how);
        const QString path = home->path(QStringLiteral("sub/f.txt"));
        home->write(QStringLiteral("sub/f.txt"), "old");
        TfMDI *doc = main->createTextDocument();
        QVERIFY(doc->OpenFile(path));
        doc->cEdit()->setSelText(QStringLiteral("new "));
        if (how == QLatin1String("removed")) {
            QVERIFY(QDir(home->path(QStringLiteral("sub"))).removeRecursively());
        } else if (how == QLatin1String("folder")) {
            QVERIFY(QFile::remove(path));
            QVERIFY(QDir().mkpath(path));
        } else if (QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), path}) != 0) {
            QSKIP("chattr +i is not possible on this file system");
        }
        doc->mSaveClick();
        // The flag is cleared as soon as the save is done, so a failing check cannot leave behind
        // a file that cannot be deleted.
        if (how == QLatin1String("immutable"))
            QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), path});
        QCOMPARE(prompts->standardErrors.size(), 1);
        QVERIFY(doc->isModified());
        QCOMPARE(doc->fileName(), path);
        // Only the immutable row still has the old file to compare.
        if (how == QLatin1String("immutable"))
            QCOMPARE(home->read(QStringLiteral("sub/f.txt")), QByteArray("old"));
        // A failed save during closing keeps the window.
        prompts->confirmAnswers = {TfConfBox::Yes};
        // Set again for the close, whose save must fail the same way, and cleared once more right
        // after it.
        if (how == QLatin1String("immutable"))
            QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), path});
        // A failed save during closing gives Failed, and the window stays open.
        QCOMPARE(doc->closeWindow(), TfMDI::CloseAnswer::Failed);
        if (how == QLatin1String("immutable"))
            QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), path});
        QCOMPARE(main->documentCount(), 1);
    }

    // A full disk: the error box names the cause the system gives (not
    // "Unknown error"), and the document keeps its name and its changes.
    void fullDiskNamesTheCause_data()
    {
        QTest::addColumn<QString>("where");
        QTest::newRow("small file system") << "tmpfs";
        // A tiny mounted file system, or /dev/full, on which every write reports no space left.
        QTest::newRow("full device") << "/dev/full";
    }
    void fullDiskNamesTheCause()
    {
        QFETCH(QString, where);
        // SmallFileSystem mounts a small file system for the test; when it cannot, whyNot gives
        // the reason and the row is skipped.
        SmallFileSystem fs(64);
        TfMDI *doc = main->createTextDocument();
        QString path;
        if (where == QLatin1String("tmpfs")) {
            if (!fs.isMounted())
                QSKIP(qPrintable(fs.whyNot()));
            path = fs.filePath(QStringLiteral("f.txt"));
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly) && old.write("old") == 3);
            old.close();
            QVERIFY(doc->OpenFile(path));
            // 204,800 characters, meant not to fit; the check below finds the old three bytes
            // still on disk.
            doc->cEdit()->setSelText(QString(200 * 1024, u'x'));
            doc->mSaveClick();
            QCOMPARE(doc->fileName(), path);
            QFile after(path);
            QVERIFY(after.open(QIODevice::ReadOnly));
            QCOMPARE(after.readAll(), QByteArray("old"));
        } else {
            path = where;
            if (!QFileInfo(path).exists())
                QSKIP("no /dev/full here");
            doc->cEdit()->setSelText(QStringLiteral("text"));
            prompts->fileAnswers = {Prompts::FileChoice{path, 10}};
            // /dev/full exists, so Save As first asks whether to overwrite it.
            prompts->confirmAnswers = {TfConfBox::Yes}; // it exists
            doc->mSaveAsClick();
            // A failed Save As keeps the untitled name.
            QCOMPARE(doc->fileName(), QStringLiteral("nienazwany1.txt"));
        }
        // The error gives the path, then the system's own text for ENOSPC, and ends with a full
        // stop.
        QCOMPARE(prompts->standardErrors,
                 QStringList{withFullStop(QStringLiteral("Nie można zapisać pliku \"%1\". %2")
                                              .arg(path, systemErrorText(ENOSPC)))});
        QVERIFY(doc->isModified());
    }

    void savingThroughASymbolicLinkKeepsTheLink()
    {
        home->write(QStringLiteral("real.txt"), "old");
        // QFile::link makes link.txt a symbolic link to real.txt.
        QVERIFY(QFile::link(home->path(QStringLiteral("real.txt")), home->path(QStringLiteral("link.txt"))));
        TfMDI *doc = main->createTextDocument();
        QVERIFY(doc->OpenFile(home->path(QStringLiteral("link.txt"))));
        doc->cEdit()->setSelText(QStringLiteral("new "));
        doc->mSaveClick();
        // The save writes through the link: the link stays a link and the target gets "new "
        // before its old text.
        QVERIFY(QFileInfo(home->path(QStringLiteral("link.txt"))).isSymLink());
        QCOMPARE(home->read(QStringLiteral("real.txt")), QByteArray("new old"));
    }

    // Save formats: the byte-order mark belongs to the document, the code page
    // and the line ends to the whole program.
    void byteOrderMarkFollowsTheDocument()
    {
        // A UTF-8 file with a byte-order mark, opened while the program saves in Windows-1250.
        home->write(QStringLiteral("bom.txt"), "\xef\xbb\xbf" "\xc5\x82\xc3\xb3" "d\xc5\xba\r\n");
        main->context().settings.saveMode = SaveModeWindows1250;
        TfMDI *doc = main->createTextDocument();
        QVERIFY(doc->OpenFile(home->path(QStringLiteral("bom.txt"))));
        // The mark read from the file belongs to this document's format.
        QVERIFY(doc->document().format().withBom);
        QVERIFY(doc->items().actBOMState->isChecked());
        QVERIFY(doc->items().actSaveWin->isChecked());
        doc->mSaveClick();
        // In Windows-1250 no mark is written, even though the document keeps withBom.
        QCOMPARE(home->read(QStringLiteral("bom.txt")), QByteArray("\xb3\xf3" "d\x9f\r\n"));
        // The encoding item sets the program's save mode, not only this window's.
        doc->items().actSaveUTF->trigger();
        QCOMPARE(main->context().settings.saveMode, SaveModeUtf8);
        // In UTF-8 the same document writes its mark again, and the file comes back byte for byte.
        doc->mSaveClick();
        QCOMPARE(home->read(QStringLiteral("bom.txt")),
                 QByteArray("\xef\xbb\xbf" "\xc5\x82\xc3\xb3" "d\xc5\xba\r\n"));
        // The mark item changes only this document's format.
        doc->items().actBOMState->trigger();
        QVERIFY(!doc->document().format().withBom);
        // Another window shows the shared choices at its next activation, not its neighbour's mark.
        TfMDI *other = main->createTextDocument();
        QVERIFY(other->items().actSaveUTF->isChecked());
        QVERIFY(!other->items().actBOMState->isChecked());
        other->items().actSaveUnix->trigger();
        QVERIFY(main->context().settings.unixLineEnds);
        // Activating doc refreshes its items, so it shows the Unix line ends the other window set.
        main->mdiArea()->setActiveSubWindow(doc);
        QVERIFY(doc->items().actSaveUnix->isChecked());
    }

    void lineEndsOfTheFile_data()
    {
        QTest::addColumn<int>("saveMode");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("Windows-1250 writes CR LF") << 1 << QByteArray("a\r\n\xb9\r\n");
        QTest::newRow("ISO 8859-2 writes CR LF") << 2 << QByteArray("a\r\n\xb1\r\n");
        // Save modes 1 to 3, named by the rows; the two code pages write CR LF where the file had
        // LF, while UTF-8 keeps LF.
        QTest::newRow("UTF-8 keeps LF") << 3 << QByteArray("a\n\xc4\x85\n");
    }
    void lineEndsOfTheFile()
    {
        QFETCH(int, saveMode);
        QFETCH(QByteArray, expected);
        home->write(QStringLiteral("lf.txt"), "a\n\xc4\x85\n");
        TfMDI *doc = main->createTextDocument();
        QVERIFY(doc->OpenFile(home->path(QStringLiteral("lf.txt"))));
        // LF breaks load as lines; the final break leaves an empty last line.
        QCOMPARE(doc->cEdit()->lines(), (QStringList{"a", "ą", ""}));
        main->context().settings.saveMode = SaveMode(saveMode);
        doc->mSaveClick();
        QCOMPARE(home->read(QStringLiteral("lf.txt")), expected);
    }

    // The compressed copy leaves the document as it was and reads back into a
    // new untitled window.
    void compressedCopyRoundTrip()
    {
        home->write(QStringLiteral("pl.txt"), PolishCp1250);
        TfMDI *doc = main->createTextDocument();
        QVERIFY(doc->OpenFile(home->path(QStringLiteral("pl.txt"))));
        doc->cEdit()->setSelText(QStringLiteral("x"));
        // The name is typed without an extension; the copy is written as kopia.kvz.
        prompts->fileAnswers = {Prompts::FileChoice{home->path(QStringLiteral("kopia")), 2}};
        doc->mSaveCompClick();
        // The compressed-copy dialog has its own filter and asks before overwriting.
        QCOMPARE(prompts->dialogs.last().filter, QStringLiteral("KVZ (*.kvz)|*.kvz|All Files (*.*)|*.*"));
        QVERIFY(prompts->dialogs.last().confirmOverwrite);
        // Saving a copy neither clears the modified state nor changes the document's name.
        QVERIFY(doc->isModified());
        QCOMPARE(doc->fileName(), home->path(QStringLiteral("pl.txt")));
        QVERIFY(home->read(QStringLiteral("kopia.kvz")).startsWith("\x78\x9c"));

        // Opening the copy takes the same kind of dialog answer.
        prompts->fileAnswers = {Prompts::FileChoice{home->path(QStringLiteral("kopia.kvz")), 2}};
        main->mOpenCompClick();
        auto *copy = qobject_cast<TfMDI *>(main->activeDocument());
        QVERIFY(copy != doc);
        // The copy opens untitled, taking the next number after the window created above.
        QCOMPARE(copy->fileName(), QStringLiteral("nienazwany2.txt"));
        QCOMPARE(copy->cEdit()->textUtf8(), doc->cEdit()->textUtf8());
        QVERIFY(!copy->isModified());
        QVERIFY(!copy->document().format().streamUtf16); // the 8-bit form, as its source was
        // The compressed file is not added to the recent files list.
        QVERIFY(!main->cMRUList().items().contains(home->path(QStringLiteral("kopia.kvz"))));
    }

    void damagedCompressedFileShowsZlibsError()
    {
        // Text that is no compressed data.
        home->write(QStringLiteral("zly.kvz"), "to nie jest zlib");
        prompts->fileAnswers = {Prompts::FileChoice{home->path(QStringLiteral("zly.kvz")), 2}};
        main->mOpenCompClick();
        // One window remains, empty, as the last check shows, and exactly one error is shown.
        QCOMPARE(main->documentCount(), 1);
        QCOMPARE(prompts->standardErrors.size(), 1);
        // In Polish, naming the file.
        QCOMPARE(prompts->standardErrors.first(),
                 QStringLiteral("Nie można wczytać pliku \"%1\". Dane skompresowane są uszkodzone.")
                     .arg(QDir::toNativeSeparators(home->path(QStringLiteral("zly.kvz")))));
        QCOMPARE(qobject_cast<TfMDI *>(main->activeDocument())->cEdit()->textLengthUtf8(), 0);
    }

    // A big file loads between turns of the event loop: a zero timer set
    // before the load fires before the load ends, the status bar shows the
    // progress meanwhile, and the whole text arrives. It opens unwrapped.
    // Selecting all of a text: what follows a selection (the edit commands'
    // state, the bracket marks) asks only whether something is selected, not
    // how much (counting the characters of 50 MB held the window up; the
    // stall benchmark measures that). The commands still follow the choice.
    void selectingAllEnablesTheCommandsThatNeedASelection()
    {
        const QByteArray line = "Litwo! Ojczyzno moja! ty jeste\x9c jak zdrowie: \xbf\xf3\xb3\xe6\r\n";
        QByteArray text;
        // At least 2 MiB (2 << 20 bytes) of Windows-1250 lines.
        while (text.size() < (2 << 20))
            text += line;
        home->write(QStringLiteral("duzy.txt"), text);
        TfMDI *doc = main->createTextDocument();
        QVERIFY(doc->OpenFile(home->path(QStringLiteral("duzy.txt"))));
        // The load runs through the event loop; the test waits until no progress is left.
        QTRY_VERIFY_WITH_TIMEOUT(!doc->progress(), 30000);
        Editor *editor = doc->cEdit();
        // Nothing is selected after loading, so Copy starts disabled.
        QVERIFY(!doc->items().actCopy->isEnabled());
        doc->items().mSelectAll->trigger();
        QVERIFY(doc->items().actCopy->isEnabled());
        QVERIFY(editor->anythingSelected());
        // Each character is one byte in this file, CR LF included, so the selection's length in
        // characters equals the file's size in bytes.
        QCOMPARE(editor->selLength(), int(text.size()));
        // Moving the caret drops the selection, and Copy follows at once.
        editor->setCaretXY(QPoint(1, 2));
        QVERIFY(!doc->items().actCopy->isEnabled());
        QVERIFY(!editor->anythingSelected());
    }

    void bigFileLoadsWhileTheWindowGoesOn_data() { loadWays(); }
    void bigFileLoadsWhileTheWindowGoesOn()
    {
        const QByteArray line = "Litwo! Ojczyzno moja! ty jeste\x9c jak zdrowie: \xbf\xf3\xb3\xe6\r\n";
        QByteArray text;
        // At least three slices, so the file loads in parts and passes kWrapLimit.
        while (text.size() < 3 * kSmallSlice)
            text += line;
        home->write(QStringLiteral("duzy.txt"), text);
        TfMDI *doc = main->createTextDocument();
        // Sets the row's way of loading before OpenFile starts.
        loadTheChosenWay(doc);
        // A new empty window starts wrapped; the load must turn that off.
        QVERIFY(doc->items().actWordWrap->isChecked());

        bool timerFired = false, firedBeforeTheEnd = false, progressShown = false;
        // Queued before OpenFile; it can fire before the load ends only if the event loop runs in
        // between.
        QTimer::singleShot(0, this, [&] { timerFired = true; });
        // While progress is shown, notes whether the status bar shows it; when the progress ends,
        // notes whether the zero timer had fired by then.
        connect(doc, &DocumentWindow::progressChanged, this, [&] {
            if (doc->progress())
                progressShown = progressShown || main->cStatusBar()->showsProgress();
            else
                firedBeforeTheEnd = timerFired;
        });
        QVERIFY(doc->OpenFile(home->path(QStringLiteral("duzy.txt"))));
        // OpenFile returns while the load still goes on.
        QVERIFY(doc->progress().has_value());
        QTRY_VERIFY_WITH_TIMEOUT(!doc->progress(), 30000);
        QVERIFY(firedBeforeTheEnd);
        QVERIFY(progressShown);
        QVERIFY(!main->cStatusBar()->showsProgress());

        // One editor line per file line, plus the empty line after the final CR LF.
        const qsizetype lines = text.size() / line.size();
        QCOMPARE(doc->cEdit()->lineCount(), int(lines) + 1);
        // The last full line, at 0-based index lines - 1, decoded from Windows-1250.
        QCOMPARE(doc->cEdit()->line(int(lines) - 1),
                 QStringLiteral("Litwo! Ojczyzno moja! ty jesteś jak zdrowie: żółć"));
        QCOMPARE(doc->fileName(), home->path(QStringLiteral("duzy.txt")));
        QVERIFY(!doc->isModified());
        // Past the limit the window opens unwrapped and unchecks the item.
        QVERIFY(!doc->items().actWordWrap->isChecked());
        QCOMPARE(doc->cEdit()->wrapMode(), QsciScintilla::WrapNone);
        // The hint panel says why the file opened this way.
        QVERIFY(main->cStatusBar()->panelText(StatusBar::Hint)
                    .startsWith(QStringLiteral("Duży plik")));
        // Wrapping can still be turned on once the load is over.
        doc->items().actWordWrap->trigger();
        QCOMPARE(doc->cEdit()->wrapMode(), QsciScintilla::WrapWord);
        // The whole text takes typing again, at its end too.
        QVERIFY(!doc->cEdit()->isReadOnly());
        doc->cEdit()->setFocus();
        // Ctrl+End reaches the empty last line, index lines, where the typed text lands.
        QTest::keyClick(doc->cEdit(), Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(doc->cEdit(), QStringLiteral("KONIEC"));
        QCOMPARE(doc->cEdit()->line(int(lines)), QStringLiteral("KONIEC"));
        QVERIFY(doc->isModified());
    }

    // Stopping a load leaves no half document: the window is untitled,
    // empty and clean, and no error is shown.
    void cancelledLoadLeavesNothing_data() { loadWays(); }
    void cancelledLoadLeavesNothing()
    {
        QByteArray text;
        while (text.size() < 3 * kSmallSlice)
            text += "abc def ghi jkl\n";
        home->write(QStringLiteral("duzy.txt"), text);
        TfMDI *doc = main->createTextDocument();
        loadTheChosenWay(doc);
        QVERIFY(doc->OpenFile(home->path(QStringLiteral("duzy.txt"))));
        QVERIFY(doc->progress().has_value());
        // Save is disabled while the load goes on.
        QVERIFY(!doc->mSave->isEnabled()); // a half text must never be saved
        // Typing during the load marks the document modified.
        QTest::keyClicks(doc->cEdit(), QStringLiteral("typed"));
        QVERIFY(doc->isModified());
        // The status bar's cancel button stops the work before click returns.
        main->cStatusBar()->findChild<QToolButton *>(QStringLiteral("btnCancelWork"))->click();
        QVERIFY(!doc->progress());
        // The cancelled load takes the typed text with it: the window is empty, untitled and
        // clean.
        QCOMPARE(doc->cEdit()->textLengthUtf8(), 0);
        QCOMPARE(doc->fileName(), QStringLiteral("nienazwany1.txt"));
        QVERIFY(!doc->isModified());
        QVERIFY(doc->mSave->isEnabled());
        QVERIFY(prompts->standardErrors.isEmpty());
        QTest::keyClicks(doc->cEdit(), QStringLiteral("x"));
        QCOMPARE(doc->cEdit()->text(), QStringLiteral("x")); // typing works again
    }

    // The first screen takes typing while the rest loads: the typed text
    // stays where it was typed, the file's text follows whole, and undo
    // takes back the typing only.
    void typingWhileLoadingKeepsTheFileWhole_data() { loadWays(); }
    void typingWhileLoadingKeepsTheFileWhole()
    {
        const QByteArray line = "Litwo! Ojczyzno moja! ty jeste\x9c jak zdrowie\r\n";
        QByteArray text;
        while (text.size() < 3 * kSmallSlice)
            text += line;
        home->write(QStringLiteral("duzy.txt"), text);
        TfMDI *doc = main->createTextDocument();
        loadTheChosenWay(doc);
        QVERIFY(doc->OpenFile(home->path(QStringLiteral("duzy.txt"))));
        QVERIFY(doc->progress().has_value());
        // Word wrap cannot be switched while the load goes on.
        QVERIFY(!doc->items().actWordWrap->isEnabled());
        QTest::keyClicks(doc->cEdit(), QStringLiteral("Na start: "));
        // Typing is possible before the load ends.
        QVERIFY(doc->progress().has_value()); // typed before the end
        QVERIFY(doc->isModified());
        QTRY_VERIFY_WITH_TIMEOUT(!doc->progress(), 30000);

        // The file's text as the editor holds it, decoded from Windows-1250.
        const QByteArray file = Windows1250::decode(text).toUtf8();
        // The typed text stays in front and the whole file follows it.
        QCOMPARE(doc->cEdit()->textUtf8(), QStringLiteral("Na start: ").toUtf8() + file);
        QVERIFY(doc->isModified());
        QVERIFY(doc->items().actWordWrap->isEnabled());
        // One undo removes only the typing; the loaded text is no undo step.
        doc->cEdit()->undo();
        QVERIFY(doc->cEdit()->textUtf8() == file);
        QVERIFY(!doc->cEdit()->isUndoAvailable());
    }

    // Half a text cannot be saved: closing while loading stops the load
    // without a question and leaves the file as it was.
    void closingWhileLoadingAsksNothingAndKeepsTheFile_data() { loadWays(); }
    void closingWhileLoadingAsksNothingAndKeepsTheFile()
    {
        QByteArray text;
        while (text.size() < 3 * kSmallSlice)
            text += "abc def ghi jkl\r\n";
        home->write(QStringLiteral("duzy.txt"), text);
        TfMDI *doc = main->createTextDocument();
        loadTheChosenWay(doc);
        QVERIFY(doc->OpenFile(home->path(QStringLiteral("duzy.txt"))));
        QTest::keyClicks(doc->cEdit(), QStringLiteral("x"));
        QVERIFY(doc->isModified());
        // The close is accepted at once though the document is modified: half a text is never
        // offered for saving.
        QCOMPARE(doc->closeWindow(), DocumentWindow::CloseAnswer::Accepted);
        QVERIFY(prompts->confirmations.isEmpty());
        QCOMPARE(home->read(QStringLiteral("duzy.txt")), text);
    }

    // Saving a big text runs on a worker thread: the status bar shows how
    // far it is, the window may not close meanwhile, and the file is whole.
    void bigSaveShowsProgressAndKeepsTheWindow()
    {
        QByteArray text;
        // At least 2 × 64 KiB, past the lowered threshold.
        while (text.size() < 2 * kSmallWork)
            text += "Zażółć gęślą jaźń\r\n";
        TfMDI *doc = main->createTextDocument();
        doc->document().work().setThreshold(kSmallWork);
        doc->cEdit()->loadUtf8(text); // wrapped: its first paint comes during the save
        // Marked modified so the save writes.
        doc->document().setModified(true);
        // In UTF-8 the file must equal the loaded UTF-8 bytes exactly.
        main->context().settings.saveMode = SaveModeUtf8;
        const QString path = home->path(QStringLiteral("duzy.txt"));
        // The window is untitled, so the save asks for a name first.
        prompts->fileAnswers = {Prompts::FileChoice{path, 10}};
        bool progressShown = false, closeRefused = false;
        connect(doc, &DocumentWindow::progressChanged, this, [&] {
            if (!doc->progress())
                return;
            progressShown = progressShown || main->cStatusBar()->showsProgress();
            // Closing while the save goes on is refused.
            closeRefused = closeRefused || doc->closeWindow() == DocumentWindow::CloseAnswer::Refused;
        });
        doc->mSaveClick();
        QVERIFY(progressShown);
        QVERIFY(closeRefused);
        QVERIFY(!doc->progress());
        QVERIFY(!main->cStatusBar()->showsProgress());
        QVERIFY(!doc->isModified());
        // The editor takes typing again after the save.
        QVERIFY(!doc->cEdit()->isReadOnly());
        QCOMPARE(home->read(QStringLiteral("duzy.txt")), text);
    }

    // Stopping a compressed copy leaves no file and shows no error.
    void compressedCopyCanBeStopped()
    {
        QByteArray text;
        while (text.size() < 2 * kSmallWork)
            text += "abc def ghi\r\n";
        TfMDI *doc = main->createTextDocument();
        doc->document().work().setThreshold(kSmallWork);
        doc->cEdit()->loadUtf8(text);
        const QString path = home->path(QStringLiteral("kopia.kvz"));
        prompts->fileAnswers = {Prompts::FileChoice{path, 2}};
        // Cancels as soon as the copy first reports progress.
        connect(doc, &DocumentWindow::progressChanged, this, [&] {
            if (doc->progress())
                main->cStatusBar()
                    ->findChild<QToolButton *>(QStringLiteral("btnCancelWork"))
                    ->click();
        });
        doc->mSaveCompClick();
        QVERIFY(!QFile::exists(path));
        // Neither the copy nor any other file with its name in it is left in the folder.
        QVERIFY(QDir(home->dir.path()).entryList({QStringLiteral("*kopia*")}).isEmpty());
        // Stopping is not reported as an error.
        QVERIFY(prompts->standardErrors.isEmpty());
    }

    // A text tool on a big selection in a wrapped text does not wrap the
    // lines it replaced on the spot: they wait for the control's idle time,
    // a screenful at a time, and the view stays wrapped.
    void bigReplacementWrapsLater()
    {
        TfMDI *doc = main->createTextDocument();
        // Maximized so the editor has a width to wrap at.
        doc->showMaximized();
        QByteArray text;
        // 40 repeats make each line long enough to wrap into several display lines.
        const QByteArray line = QByteArray("zażółć gęślą jaźń ").repeated(40) + "\r\n";
        while (text.size() < (600 << 10))
            text += line;
        doc->cEdit()->loadUtf8(text);
        QCOMPARE(doc->cEdit()->wrapMode(), QsciScintilla::WrapWord);
        // Waits until the editor is shown, so wrapping uses its real width.
        QVERIFY(QTest::qWaitForWindowExposed(doc->cEdit())); // laid out at its width
        // The text ends with CR LF, leaving an empty last line, so count - 2 is the 0-based index
        // of the last full line.
        const long last = doc->cEdit()->SendScintilla(QsciScintilla::SCI_GETLINECOUNT) - 2;
        doc->cEdit()->selectAll(true);
        // Upper case on the whole selection replaces every line at once.
        doc->items().mTools->findChild<QAction *>(QStringLiteral("mUpper"))->trigger();
        QVERIFY(doc->cEdit()->line(int(last)).startsWith(QStringLiteral("ZAŻÓŁĆ GĘŚLĄ")));
        QCOMPARE(doc->cEdit()->wrapMode(), QsciScintilla::WrapWord);
        // Display lines above the last one: one each while their wrapping
        // waits, many each once it is done.
        const auto shownLines = [&] {
            return doc->cEdit()->SendScintilla(QsciScintilla::SCI_VISIBLEFROMDOCLINE, last);
        };
        // Straight after the tool most lines above are still one display line each.
        QVERIFY2(shownLines() < 2 * last, qPrintable(QString::number(shownLines())));
        // Once wrapped, each long line above takes more than five display lines.
        QTRY_VERIFY_WITH_TIMEOUT(shownLines() > 5 * last, 30000);
        // The undo restores the lower-case text.
        doc->cEdit()->undo();
        QVERIFY(doc->cEdit()->line(int(last)).startsWith(QStringLiteral("zażółć")));
    }

    void smallFileOpensWrapped()
    {
        // 20,000 bytes, below the wrap limit: it loads at once and opens wrapped.
        home->write(QStringLiteral("maly.txt"), QByteArray(20000, 'a'));
        TfMDI *doc = main->createTextDocument();
        QVERIFY(doc->OpenFile(home->path(QStringLiteral("maly.txt"))));
        QVERIFY(!doc->progress());
        QVERIFY(doc->items().actWordWrap->isChecked());
        QCOMPARE(doc->cEdit()->wrapMode(), QsciScintilla::WrapWord);
    }

    // Each family of text tools, run from the document's own "Narzędzia"
    // menu: one undoable step on the selection.
    void textToolsActOnTheSelection_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("result");
        // Each row gives the tool's object name, the selected text and what must replace it.
        QTest::newRow("ROT13") << "mROT13" << "Abc ąę" << "Nop ąę";
        // "中" comes back from the upper-case tool as '?'.
        QTest::newRow("upper case") << "mUpper" << "żółw 中" << "ŻÓŁW ?";
        QTest::newRow("XOR with a number") << "mCodeXORint" << "€" << QString(QChar(0xE1));
        QTest::newRow("Morse") << "mMorseEncode" << "SOS" << ".../ ---/ .../ ";
        QTest::newRow("Roman") << "mToRoman" << "1999" << "MCMXCIX";
        QTest::newRow("radix") << "mDecToHex" << "255" << "ff";
        QTest::newRow("amount in words") << "mSlownie" << "12" << "dwanaście";
    }
    void textToolsActOnTheSelection()
    {
        QFETCH(QString, action);
        QFETCH(QString, text);
        QFETCH(QString, result);
        FakeKeyDialogs keys;
        // The number the XOR tool asks for is answered with 0x61.
        keys.numbers = {0x61};
        TfMDI *doc = main->createTextDocument();
        // Brackets frame the text, so the checks show the tool touches only the selection and not
        // the characters around it.
        doc->cEdit()->setSelText(QStringLiteral("[") + text + QStringLiteral("]"));
        // Caret at the end, selection from column 2 to the column after the text, so exactly text
        // is selected.
        doc->cEdit()->setCaretAndSelection(QPoint(text.size() + 2, 1), QPoint(2, 1),
                                         QPoint(text.size() + 2, 1));
        QCOMPARE(doc->cEdit()->selText(), text);
        auto *command = doc->items().mTools->findChild<QAction *>(action);
        QVERIFY2(command, qPrintable(action));
        command->trigger();
        QCOMPARE(doc->cEdit()->lines().first(), QStringLiteral("[") + result + QStringLiteral("]"));
        // The caret ends after the result, whose length may differ from the input's.
        QCOMPARE(doc->cEdit()->caretXY(), QPoint(result.size() + 2, 1));
        QVERIFY(doc->isModified());
        doc->cEdit()->undo();
        // One undo brings the input back.
        QCOMPARE(doc->cEdit()->lines().first(), QStringLiteral("[") + text + QStringLiteral("]"));
    }

    void editCommandsFollowTheEditor()
    {
        home->write(QStringLiteral("e.txt"), "abc def");
        TfMDI *doc = main->createTextDocument();
        QVERIFY(doc->OpenFile(home->path(QStringLiteral("e.txt"))));
        // A freshly loaded document has nothing to undo or redo.
        QVERIFY(!doc->items().actUndo->isEnabled());
        QVERIFY(!doc->items().actRedo->isEnabled());
        QVERIFY(!doc->items().actCopy->isEnabled());
        // Selects "abc", columns 1 to 4.
        doc->cEdit()->setCaretAndSelection(QPoint(4, 1), QPoint(1, 1), QPoint(4, 1));
        QVERIFY(doc->items().actCopy->isEnabled());
        QVERIFY(doc->items().actCut->isEnabled());
        // Emptied so that Paste is enabled only by the copy that follows.
        QGuiApplication::clipboard()->clear();
        doc->actCopyExecute();
        QVERIFY(doc->items().actPaste->isEnabled());
        // Copying does not modify the document.
        QVERIFY(!doc->isModified());
        doc->actCutExecute();
        QVERIFY(doc->isModified());
        QCOMPARE(doc->cEdit()->line(0), QStringLiteral(" def"));
        QVERIFY(doc->items().actUndo->isEnabled());
        doc->actUndoExecute();
        QCOMPARE(doc->cEdit()->line(0), QStringLiteral("abc def"));
        QVERIFY(doc->items().actRedo->isEnabled());
        doc->actRedoExecute();
        QCOMPARE(doc->cEdit()->line(0), QStringLiteral(" def"));
        // Column 5 is the end of " def", so the paste appends "abc".
        doc->cEdit()->setCaretXY(QPoint(5, 1));
        doc->actPasteExecute();
        QCOMPARE(doc->cEdit()->line(0), QStringLiteral(" defabc"));
        // Ctrl+Del is the window's "Usuń": the selection goes, nothing else.
        doc->items().mSelectAll->trigger();
        // Select All covers all 7 characters of " defabc".
        QCOMPARE(doc->cEdit()->selLength(), 7);
        // Selects only the leading blank.
        doc->cEdit()->setCaretAndSelection(QPoint(2, 1), QPoint(1, 1), QPoint(2, 1));
        QTest::keyClick(doc->cEdit(), Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(doc->cEdit()->line(0), QStringLiteral("defabc"));
        // With nothing selected Ctrl+Del deletes nothing, and the "Usuń" item is disabled.
        doc->cEdit()->setCaretXY(QPoint(1, 1));
        QTest::keyClick(doc->cEdit(), Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(doc->cEdit()->line(0), QStringLiteral("defabc"));
        QVERIFY(!doc->items().mDel->isEnabled());
    }

    void viewTogglesWriteTheKeysForTheNextWindow()
    {
        TfMDI *first = main->createTextDocument();
        TfMDI *second = main->createTextDocument();
        // Line numbers start off.
        QVERIFY(!lineNumbersShown(*second->cEdit()));
        second->items().actLineNum->trigger();
        QVERIFY(lineNumbersShown(*second->cEdit()));
        QVERIFY(second->items().actLineNum->isChecked());
        // The settings file in the test's home folder; one toggle wrote the whole group of view
        // keys, not just its own.
        const IniFile ini(home->path(QStringLiteral("kalvero.ini")));
        for (const char *key : {"LineNum", "GuttVis", "InstMode", "AutoIndent", "DNDEdit",
                                "ShowSpecialChars", "MultiHigh"})
            QVERIFY2(ini.valueExists(QStringLiteral("Opcje"), QString::fromLatin1(key)), key);
        QCOMPARE(ini.readString(QStringLiteral("Opcje"), QStringLiteral("LineNum"), QString()),
                 QStringLiteral("1"));
        QVERIFY(!lineNumbersShown(*first->cEdit())); // windows already open keep theirs
        // A window created afterwards reads the new value.
        QVERIFY(lineNumbersShown(*main->createTextDocument()->cEdit()));
    }

    void withoutSettingsFileTheOptionSetStays()
    {
        // Without kalvero.ini a new window falls back to its defaults.
        QFile::remove(home->path(QStringLiteral("kalvero.ini")));
        main->context().settings.multiHigh = false;
        TfMDI *doc = main->createTextDocument();
        QVERIFY(gutterVisible(*doc->cEdit()));
        QVERIFY(doc->cEdit()->insertMode());
        // The context's multiHigh, set beforehand, is not overwritten by the defaults.
        QVERIFY(!main->context().settings.multiHigh);
    }

    void caretPanelShowsLineAndPosition()
    {
        TfMDI *doc = main->createTextDocument();
        doc->cEdit()->setSelText(QString(11, u'\n') + QStringLiteral("abcdef"));
        doc->cEdit()->setCaretXY(QPoint(5, 12));
        // The line number is padded to six characters and the column to three after the colon.
        QCOMPARE(main->cStatusBar()->panelText(StatusBar::Caret), QStringLiteral("    12:  5"));
    }

    // The highlighter follows the file's extension; the entry checked follows
    // the extension table, where a later match wins.
    void highlighterByExtension_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("component");
        QTest::addColumn<QString>("checked");
        QTest::addColumn<int>("fileType");
        // A later table entry wins, so ".inc" ends on Pascal; fileType is the save dialog's type
        // that goes with the highlighter.
        QTest::newRow(".inc ends on Pascal") << "a.inc" << "hlPas" << "actPas" << 7;
        QTest::newRow(".TEX in capitals") << "a.TEX" << "hlTeX" << "actTeX" << 9;
        QTest::newRow("unknown extension") << "a.xyz" << "hlGen" << "actGen" << 10;
        QTest::newRow(".htm") << "a.htm" << "hlHTML" << "actHTML" << 4;
        QTest::newRow(".h") << "a.h" << "hlCPP" << "actCPP" << 1;
    }
    void highlighterByExtension()
    {
        QFETCH(QString, file);
        QFETCH(QString, component);
        QFETCH(QString, checked);
        QFETCH(int, fileType);
        // Multi highlighting off, so the choice is also what is shown.
        main->context().settings.multiHigh = false;
        home->write(file, "x");
        TfMDI *doc = main->createTextDocument();
        QVERIFY(doc->OpenFile(home->path(file)));
        QCOMPARE(doc->highlighting()->choice().componentName(), component);
        QVERIFY(doc->findChild<QAction *>(checked)->isChecked());
        QCOMPARE(doc->saveFileType(), fileType);
    }

    void multiHighlightingKeepsTheChoice()
    {
        // The settings file turns MultiHigh off before the windows start.
        home->write(QStringLiteral("kalvero.ini"), "[Opcje]\r\nNEWDoc=0\r\nMultiHigh=0\r\n");
        home->write(QStringLiteral("p.php"), "<?php echo 1; ?>");
        TfMDI *doc = main->createTextDocument();
        TfMDI *other = main->createTextDocument();
        QVERIFY(doc->OpenFile(home->path(QStringLiteral("p.php"))));
        // The HTML item overrides the choice made from ".php".
        doc->findChild<QAction *>(QStringLiteral("actHTML"))->trigger();
        QCOMPARE(doc->highlighting()->choice().componentName(), QStringLiteral("hlHTML"));
        QCOMPARE(doc->highlighting()->shown(), static_cast<const TokenSource *>(&doc->highlighting()->choice()));
        // Turning multi highlighting on shows the multi highlighter but keeps the choice, which is
        // shown again once it is off.
        doc->highlighting()->mMultiHigh->trigger(); // on
        QVERIFY(main->context().settings.multiHigh);
        QCOMPARE(doc->highlighting()->shown(), &doc->highlighting()->cMultiHigh());
        QCOMPARE(doc->highlighting()->choice().componentName(), QStringLiteral("hlHTML"));
        doc->highlighting()->mMultiHigh->trigger(); // off
        QCOMPARE(doc->highlighting()->choice().componentName(), QStringLiteral("hlHTML"));
        QCOMPARE(doc->highlighting()->shown(), static_cast<const TokenSource *>(&doc->highlighting()->choice()));
        // Another window keeps its own item and what it shows.
        doc->highlighting()->mMultiHigh->trigger(); // on again, program-wide
        // The program-wide setting does not reach a window already open: its item stays unchecked
        // and it shows its own choice.
        QVERIFY(!other->highlighting()->mMultiHigh->isChecked());
        QVERIFY(other->highlighting()->shown() != &other->highlighting()->cMultiHigh());
        // Choosing C++ there does not switch it to the multi highlighter, but that highlighter
        // takes C++ as its default.
        other->findChild<QAction *>(QStringLiteral("actCPP"))->trigger();
        QVERIFY(other->highlighting()->shown() != &other->highlighting()->cMultiHigh());
        QCOMPARE(other->highlighting()->cMultiHigh().defaultHighlighter().componentName(),
                 QStringLiteral("hlCPP"));
    }

    void bracketPairAtTheCaret_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("column"); // caret column on line 1
        QTest::addColumn<int>("bracket"); // painted columns, 0 for none
        // bracket and partner are 1-based columns, 0 for none; update reports 0-based positions
        // with -1 for none, so the test adds 1 before comparing.
        QTest::addColumn<int>("partner");
        // "f(x);" with the caret at 5, after ")" at column 4: the partner "(" is at 2.
        QTest::newRow("after a closing parenthesis") << "a.cpp" << "f(x);" << 5 << 4 << 2;
        QTest::newRow("before an opening brace") << "a.cpp" << "{ {x} }" << 1 << 1 << 7;
        // "{ {x} }" with the caret at 5, before the inner "}": its partner is the inner "{" at 3.
        QTest::newRow("nested, from inside") << "a.cpp" << "{ {x} }" << 5 << 5 << 3;
        QTest::newRow("between ( and <") << "a.cpp" << "f(<x)" << 3 << 0 << 0;
        QTest::newRow("inside a string") << "a.cpp" << "s = \"(x)\";" << 7 << 0 << 0;
        // The ")" inside the string is skipped, so "(" at 2 pairs with ")" at 9.
        QTest::newRow("partner past a string") << "a.cpp" << "f(\")\", y)" << 2 << 2 << 9;
        QTest::newRow("generic highlighter") << "a.txt" << "f(x);" << 4 << 0 << 0;
        // A bracket without a partner is still found, with partner 0.
        QTest::newRow("no partner") << "a.cpp" << "f(x;" << 2 << 2 << 0;
    }
    void bracketPairAtTheCaret()
    {
        QFETCH(QString, file);
        QFETCH(QString, text);
        QFETCH(int, column);
        QFETCH(int, bracket);
        QFETCH(int, partner);
        // Bracket matching is a program setting, on for these rows.
        main->context().settings.bracketMatch = true;
        home->write(file, text.toUtf8());
        TfMDI *doc = main->createTextDocument();
        QVERIFY(doc->OpenFile(home->path(file)));
        doc->cEdit()->setCaretXY(QPoint(column, 1));
        auto *brackets = doc->findChild<BracketHighlight *>();
        QVERIFY(brackets);
        // update is called directly, without waiting for the window to run it.
        brackets->update();
        QCOMPARE(brackets->bracket() + 1, qsizetype(bracket));
        QCOMPARE(brackets->partner() + 1, qsizetype(partner));
        // With text selected nothing is painted.
        doc->cEdit()->setCaretAndSelection(QPoint(2, 1), QPoint(1, 1), QPoint(2, 1));
        brackets->update();
        QCOMPARE(brackets->bracket(), qsizetype(-1));
    }

    void editorPositionsAreOneBasedUtf16()
    {
        TfMDI *doc = main->createTextDocument();
        // "😀" takes two UTF-16 units, so columns count it twice; after the insertion the caret
        // stands at (4, 2), after "xyz".
        doc->cEdit()->setSelText(QStringLiteral("ąb😀c\r\nxyz"));
        QCOMPARE(doc->cEdit()->caretXY(), QPoint(4, 2));
        doc->cEdit()->setCaretXY(QPoint(4, 1)); // after the surrogate pair's first half
        // Columns 2 to 6 hold "b", both halves of "😀" and "c": four units.
        doc->cEdit()->setCaretAndSelection(QPoint(6, 1), QPoint(2, 1), QPoint(6, 1));
        QCOMPARE(doc->cEdit()->selText(), QStringLiteral("b😀c"));
        QCOMPARE(doc->cEdit()->selLength(), 4);
        // Across lines the selection holds the CR LF and "x": three units.
        doc->cEdit()->setCaretAndSelection(QPoint(2, 2), QPoint(6, 1), QPoint(2, 2));
        QCOMPARE(doc->cEdit()->selText(), QStringLiteral("\r\nx"));
        QCOMPARE(doc->cEdit()->selLength(), 3);
        QCOMPARE(doc->cEdit()->lines(), (QStringList{QStringLiteral("ąb😀c"), QStringLiteral("xyz")}));
        // "Q" replaces "\r\nx" and joins the lines; the caret after it is at 7: ą 1, b 2, 😀 3 and
        // 4, c 5, Q 6.
        doc->cEdit()->setSelText(QStringLiteral("Q"));
        QCOMPARE(doc->cEdit()->line(0), QStringLiteral("ąb😀cQyz"));
        QCOMPARE(doc->cEdit()->caretXY(), QPoint(7, 1));
        doc->cEdit()->undo();
        // Undo brings back both lines.
        QCOMPARE(doc->cEdit()->lines().size(), 2);
    }

    // The window needs only the program's context and a document area: it
    // numbers itself from the context, tells of its status by a signal and
    // says when it closes for good, not when the user keeps it.
    void windowWorksWithoutAFrame()
    {
        ProgramContext context;
        // The next window takes NewDocNo + 1 and stores it back: 6 gives "nienazwany7.txt" and
        // leaves 7.
        context.values.NewDocNo = 6;
        QMdiArea area;
        area.resize(600, 400);
        area.show();
        // No main window: the context and the area are all the window gets.
        auto *doc = new TfMDI(context);
        QSignalSpy status(doc, &DocumentWindow::statusChanged);
        QSignalSpy closing(doc, &DocumentWindow::closing);
        doc->showIn(&area);
        QCOMPARE(area.currentSubWindow(), doc);
        QCOMPARE(doc->fileName(), QStringLiteral("nienazwany7.txt"));
        QCOMPARE(context.values.NewDocNo, 7);

        // Showing may already have emitted the signal; cleared so that typing alone must emit it.
        status.clear();
        doc->cEdit()->setFocus();
        QTest::keyClicks(doc->cEdit(), QStringLiteral("ab"));
        QVERIFY(doc->isModified());
        QVERIFY(!status.isEmpty());
        QCOMPARE(doc->status().caret, QStringLiteral("     1:  3"));
        QCOMPARE(doc->status().insertMode, QStringLiteral("Insert"));
        doc->setSelectionMode(DocumentWindow::SelectionMode::Column);
        QCOMPARE(doc->status().selectionMode, QStringLiteral("Column"));
        QCOMPARE(doc->editModes()->selection, DocumentWindow::SelectionMode::Column);

        // The settings the window changes are the context's.
        doc->items().actSaveUTF->trigger();
        QCOMPARE(context.settings.saveMode, SaveModeUtf8);

        // "Anuluj" refuses the close with no closing signal; "Nie" then closes without saving.
        prompts->confirmAnswers = {TfConfBox::Cancel, TfConfBox::No};
        QCOMPARE(doc->closeWindow(), DocumentWindow::CloseAnswer::Refused);
        QCOMPARE(closing.size(), 0);
        QPointer<TfMDI> gone(doc);
        QCOMPARE(doc->closeWindow(), DocumentWindow::CloseAnswer::Accepted);
        QCOMPARE(closing.size(), 1);
        // Deletion is deferred, so the test waits for it.
        QTRY_VERIFY(!gone);
    }

    // Two windows share the program-wide save mode: the one brought forward
    // shows what the other one set.
    void activationShowsTheSharedSaveMode()
    {
        TfMDI *first = main->createTextDocument();
        TfMDI *second = main->createTextDocument();
        // ISO, set from the second window, reaches the first only when it is activated.
        second->items().actSaveISO->trigger();
        QVERIFY(!first->items().actSaveISO->isChecked());
        main->mdiArea()->setActiveSubWindow(first);
        QVERIFY(first->items().actSaveISO->isChecked());
        // The path panel follows the active window; an untitled one shows its name alone.
        QCOMPARE(main->cStatusBar()->panelText(StatusBar::Path), QStringLiteral("nienazwany1.txt"));
    }

    // The "Format zapisu" items: menu text, toolbar text and the hint that
    // the tool tip and the status bar show.
    void saveFormatItemsShowTheirTexts_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("menuText");
        QTest::addColumn<QString>("barText");
        QTest::addColumn<QString>("hint");
        QTest::newRow("Win") << "actSaveWin" << "Win-1250" << "Win" << "Kodowanie Win-1250";
        QTest::newRow("ISO") << "actSaveISO" << "ISO 8859-2" << "ISO" << "Kodowanie ISO 8859-2";
        QTest::newRow("UTF-8") << "actSaveUTF" << "UTF-8" << "UTF-8" << "Kodowanie UTF-8";
        QTest::newRow("BOM") << "actBOMState" << "Zapis z BOM" << "BOM" << "Zapis z BOM";
        QTest::newRow("Unix") << "actSaveUnix" << QStringLiteral("Końce linii jak w UNIX-ie")
                              << "Unix" << QStringLiteral("Końce linii UNIX");
    }
    void saveFormatItemsShowTheirTexts()
    {
        QFETCH(QString, name);
        QFETCH(QString, menuText);
        QFETCH(QString, barText);
        QFETCH(QString, hint);
        TfMDI *doc = main->createTextDocument();
        // Each item is looked up by object name among the window's children.
        auto *action = doc->findChild<QAction *>(name);
        QVERIFY2(action, qPrintable(name));
        QCOMPARE(action->text(), menuText);
        QCOMPARE(action->iconText(), barText);
        QCOMPARE(action->toolTip(), hint);
        QCOMPARE(action->statusTip(), hint);
    }

private:
    // A big file loads in slices between turns of the event loop, or, past
    // a size, is built whole on a worker while its first slice is shown.
    void loadWays()
    {
        // Every row of a big-load test runs twice, once for each way of loading.
        QTest::addColumn<bool>("aside");
        QTest::newRow("in slices") << false;
        QTest::newRow("built aside") << true;
    }
    void loadTheChosenWay(TfMDI *doc)
    {
        QFETCH(bool, aside);
        doc->document().setLoadSliceBytes(kSmallSlice);
        // The maximum size turns building aside off for the slice row; the aside row builds aside
        // any file of one slice or more.
        doc->document().setLoadBuildAsideFrom(aside ? kSmallSlice : std::numeric_limits<qsizetype>::max());
    }

    // The fixture that owns the main window, the test's home folder and the scripted prompts.
    MainWindowUnderTest window;
    // References to the fixture's pointers, so they see whatever start installs; they must stay
    // declared after window, as members are initialized in declaration order.
    std::unique_ptr<TestHome> &home = window.home;
    std::unique_ptr<FakePrompts> &prompts = window.prompts;
    std::unique_ptr<TfMain> &main = window.main;
};

// QTEST_MAIN supplies main, which runs every slot; the moc output is included because this
// Q_OBJECT class is defined in a source file.
QTEST_MAIN(TfMDITest)
#include "TfMDITest.moc"
