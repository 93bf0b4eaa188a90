// The search commands of a document with their dialogs answered: what the
// dialogs are filled with, what is stored, where searches start, the beep,
// go to line, enclosing and the series of replacements.
#include "FakePrompts.h"
#include "FakeSearchDialogs.h"
#include "TestHome.h"

#include "model/TextDocument.h"
#include "platform/editor/Editor.h"
#include "program/ProgramContext.h"
#include "search/DocumentSearch.h"

#include <QtTest>

#include <memory>

// Test fixture for the search commands: init builds a fresh document, editor and DocumentSearch
// before every test function, and the fake prompts and dialogs record what was asked and hand back
// the answers queued in each test.
class SearchCommandsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestHome> home;
    // Counts beeps and collects error texts; cleanup fails the test if it recorded any prompt
    // listed in unexpected.
    std::unique_ptr<FakePrompts> prompts;
    // Holds the answers queued for the search, replace, line, enclosure and series dialogs, and
    // records the states and questions they were shown.
    std::unique_ptr<FakeSearchDialogs> dialogs;
    std::unique_ptr<ProgramContext> context;
    std::unique_ptr<QWidget> window;
    std::unique_ptr<TextDocument> document;
    // Points into document, which owns the editor; it is not deleted through this pointer.
    Editor *editor = nullptr;
    // Not deleted here; it is created with window as its parent.
    DocumentSearch *search = nullptr;

    void load(const QString &text) { editor->loadUtf8(text.toUtf8()); }
    QString text() const { return QString::fromUtf8(editor->textUtf8()); }
    // Scintilla reports byte positions in the UTF-8 buffer, so they are turned into character
    // indices; a test can then write 6 for the end of "Zażółć", which takes more than 6 bytes.
    int selStart() const { return int(editor->indexOfPosition(editor->SendScintilla(Editor::SCI_GETSELECTIONSTART))); }
    int selEnd() const { return int(editor->indexOfPosition(editor->SendScintilla(Editor::SCI_GETSELECTIONEND))); }
    void select(int start, int end)
    {
        // Takes character indices and converts each to a byte position before setting the
        // selection.
        editor->SendScintilla(Editor::SCI_SETSEL, editor->positionOfIndex(start), editor->positionOfIndex(end));
    }
    // The dialog closes with OK after change has had its way with what it showed.
    void answerSearch(std::function<void(SearchDialogState &)> change)
    {
        // Each queued answer is used by one dialog showing; it starts from the state the dialog
        // was filled with, so the test only has to set the fields it cares about, and returning a
        // value means OK.
        dialogs->searchAnswers.push_back([change](const SearchDialogState &shown) {
            SearchDialogState s = shown;
            change(s);
            return std::optional<SearchDialogState>(s);
        });
    }
    SearchSettings &settings() { return context->settings.search; }

private slots:
    void init()
    {
        home = std::make_unique<TestHome>();
        prompts = std::make_unique<FakePrompts>();
        dialogs = std::make_unique<FakeSearchDialogs>();
        context = std::make_unique<ProgramContext>();
        window = std::make_unique<QWidget>();
        document = std::make_unique<TextDocument>(QStringLiteral("nienazwany1.txt"), context->settings);
        editor = &document->editor();
        editor->setParent(window.get());
        // The search commands act on this document and store their choices in context.
        search = new DocumentSearch(*document, *context, window.get());
    }
    void cleanup()
    {
        // Checked before teardown so an unanswered prompt fails the test that raised it.
        QVERIFY2(prompts->unexpected.isEmpty(), qPrintable(prompts->unexpected.join(u'\n')));
        // The document goes before context because it was built with a reference to
        // context->settings.
        document.reset();
        window.reset();
        context.reset();
        dialogs.reset();
        prompts.reset();
        home.reset();
    }

    // No answers are queued, so both dialogs are cancelled; the test checks only how they were
    // filled.
    void dialogIsFilledFromTheSettings()
    {
        settings().backwards = true;
        settings().caseSensitive = true;
        settings().wholeWords = true;
        settings().regex = true;
        settings().searchText = QStringLiteral("kot");
        settings().replaceText = QStringLiteral("pies");
        context->searchHistory = {QStringLiteral("kot"), QStringLiteral("mysz")};
        search->mFindClick();
        search->mReplaceClick();
        QCOMPARE(dialogs->shown.size(), 2);
        for (const SearchDialogState &s : dialogs->shown) {
            QVERIFY(s.backwards);
            QVERIFY(s.caseSensitive);
            QVERIFY(s.wholeWords);
            QVERIFY(!s.regex); // always starts unchecked
            QCOMPARE(s.searchText, QStringLiteral("kot"));
            QCOMPARE(s.searchHistory, context->searchHistory);
        }
        QCOMPARE(dialogs->shownReplacing, (QList<bool>{false, true}));
        // The find dialog is filled with an empty replacement, the replace dialog with the stored
        // one.
        QCOMPARE(dialogs->shown[0].replaceText, QString());
        QCOMPARE(dialogs->shown[1].replaceText, QStringLiteral("pies"));
        // Cancelled: nothing stored.
        QVERIFY(settings().regex);
        // A cancelled dialog does not turn on continuing from the caret.
        QVERIFY(!search->continueFromCaret());
    }

    // Indices are characters of "Zażółć gęślą\r\njaźń": 0..6 is "Zażółć" on one line, caret 9 lies
    // inside "gęślą", and 9..20 crosses the line break, so no selection is offered and the
    // expected result is "jaźń".
    void textAtCaretOffersTheSelectionOrTheWord_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<QString>("offered");
        QTest::newRow("selection on one line") << 0 << 6 << QStringLiteral("Zażółć");
        QTest::newRow("nothing selected: the word") << 9 << 9 << QStringLiteral("gęślą");
        QTest::newRow("selection over two lines: the word") << 9 << 20 << QStringLiteral("jaźń");
    }
    void textAtCaretOffersTheSelectionOrTheWord()
    {
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(QString, offered);
        load(QStringLiteral("Zażółć gęślą\r\njaźń"));
        // With textAtCaret on, the stored "stary" is not what the dialog shows.
        settings().textAtCaret = true;
        settings().searchText = QStringLiteral("stary");
        select(start, end);
        search->mFindClick();
        QCOMPARE(dialogs->shown.value(0).searchText, offered);
    }

    void okStoresTheSettingsAndSearchesFromTheStart()
    {
        load(QStringLiteral("kot pies kot"));
        // Byte 10 lies inside the last "kot", yet the search below still lands at 0.
        editor->SendScintilla(Editor::SCI_GOTOPOS, 10L);
        context->searchHistory = {QStringLiteral("a"), QStringLiteral("kot"), QStringLiteral("b")};
        answerSearch([](SearchDialogState &s) {
            s.searchText = QStringLiteral("kot");
            s.caseSensitive = true;
            s.selectedOnly = true;
            s.regex = true;
        });
        search->mFindClick();
        QCOMPARE(settings().searchText, QStringLiteral("kot"));
        QVERIFY(settings().caseSensitive);
        QVERIFY(settings().selectedOnly);
        QVERIFY(settings().regex);
        // "kot" was already in the history; it moves to the front and is not listed twice:
        // {"a","kot","b"} becomes {"kot","a","b"}.
        QCOMPARE(context->searchHistory, (QStringList{"kot", "a", "b"}));
        // "Szukaj od kursora" off: from the start, wherever the caret was.
        QCOMPARE(selStart(), 0);
        // After a dialog search with OK, the next searches continue from the caret, and the regex
        // engine chosen in the dialog is kept.
        QVERIFY(search->continueFromCaret());
        QVERIFY(search->regexEngine());
        // "Znajdź następny" goes on from there.
        search->mFindNextClick();
        // In "kot pies kot" the match after the one at 0 starts at 9.
        QCOMPARE(selStart(), 9);
        QCOMPARE(prompts->beeps, 0);
    }

    // Ten stored entries plus the new one would make eleven; the list stays at ten with the new
    // text first, while the empty replace history gets its first entry.
    void historiesKeepTenEntries()
    {
        for (int i = 0; i < 10; ++i)
            context->searchHistory << QString::number(i);
        answerSearch([](SearchDialogState &s) {
            s.searchText = QStringLiteral("nowy");
            s.replaceText = QStringLiteral("zamiennik");
        });
        search->mReplaceClick();
        QCOMPARE(context->searchHistory.size(), 10);
        QCOMPARE(context->searchHistory.first(), QStringLiteral("nowy"));
        QCOMPARE(context->replaceHistory, QStringList{QStringLiteral("zamiennik")});
        QCOMPARE(settings().replaceText, QStringLiteral("zamiennik"));
    }

    // An empty search text still stores the dialog's settings but runs no search, so nothing
    // beeps.
    void emptyTextStoresButDoesNotSearch()
    {
        load(QStringLiteral("abc"));
        answerSearch([](SearchDialogState &s) {
            s.searchText.clear();
            s.fromCaret = true;
        });
        search->mFindClick();
        QVERIFY(settings().fromCaret);
        QVERIFY(search->continueFromCaret());
        QCOMPARE(prompts->beeps, 0);
    }

    // With no dialog search done yet, Find next starts from the top each time, so it finds 0
    // twice, and Find previous finds the last of the matches at 0, 4 and 8.
    void findNextBeforeAnyDialogFindsTheFirstAgain()
    {
        load(QStringLiteral("kot kot kot"));
        settings().searchText = QStringLiteral("kot");
        search->mFindNextClick();
        QCOMPARE(selStart(), 0);
        search->mFindNextClick();
        QCOMPARE(selStart(), 0);
        search->mFindPrevClick();
        QCOMPARE(selStart(), 8);
    }

    // A failed search collapses the selection to the end it was moving toward: 1..5 goes to 5
    // forward and to 1 backward; each failure beeps once and shows no error.
    void nothingFoundBeepsAndCollapsesTheSelection()
    {
        load(QStringLiteral("abc def"));
        settings().searchText = QStringLiteral("xyz");
        select(1, 5);
        search->mFindNextClick();
        QCOMPARE(prompts->beeps, 1);
        QCOMPARE(selStart(), 5);
        QCOMPARE(selEnd(), 5);
        select(1, 5);
        search->mFindPrevClick();
        QCOMPARE(prompts->beeps, 2);
        QCOMPARE(selStart(), 1);
        QCOMPARE(selEnd(), 1);
        QVERIFY(prompts->errors.isEmpty());
    }

    // With no search text stored, Find next only beeps.
    void emptyStoredTextBeeps()
    {
        load(QStringLiteral("abc"));
        search->mFindNextClick();
        QCOMPARE(prompts->beeps, 1);
    }

    // No replace answers are queued, so any question would show in dialogs->questions.
    void replacingATextByItselfAsksNothingAndDoesNotBeep()
    {
        load(QStringLiteral("kot kot"));
        answerSearch([](SearchDialogState &s) {
            s.searchText = QStringLiteral("kot");
            s.replaceText = QStringLiteral("kot");
        });
        search->mReplaceClick();
        QVERIFY(dialogs->questions.isEmpty());
        QCOMPARE(prompts->beeps, 0);
        QCOMPARE(text(), QStringLiteral("kot kot"));
    }

    // The search is not case-sensitive, so all three words match; each question carries the search
    // text, and the answers Replace, Skip, Replace leave the middle word.
    void replaceAsksAboutEachOccurrence()
    {
        load(QStringLiteral("kot Kot KOT"));
        dialogs->replaceAnswers = {ReplaceAction::Replace, ReplaceAction::Skip, ReplaceAction::Replace};
        answerSearch([](SearchDialogState &s) {
            s.searchText = QStringLiteral("kot");
            s.replaceText = QStringLiteral("pies");
        });
        search->mReplaceClick();
        QCOMPARE(dialogs->questions, (QStringList{"kot", "kot", "kot"}));
        QCOMPARE(text(), QStringLiteral("pies Kot pies"));
        QVERIFY(dialogs->replaceRunsEnded >= 1);
    }

    // With regex on, whole words is not applied, so "kot" matches inside "kotek".
    void wholeWordsDoNothingWithAnExpression()
    {
        load(QStringLiteral("kotek"));
        answerSearch([](SearchDialogState &s) {
            s.searchText = QStringLiteral("kot");
            s.wholeWords = true;
            s.regex = true;
        });
        search->mFindClick();
        QCOMPARE(editor->selText(), QStringLiteral("kot"));
    }

    // The error shown is the expression engine's own message; nothing is replaced and a bad
    // expression does not also beep.
    void badExpressionShowsTheEnginesText()
    {
        load(QStringLiteral("a(b"));
        answerSearch([](SearchDialogState &s) {
            s.searchText = QStringLiteral("a(b");
            s.replaceText = QStringLiteral("x");
            s.regex = true;
        });
        search->mReplaceClick();
        QCOMPARE(prompts->errors.size(), 1);
        QVERIFY(prompts->errors[0].contains(QStringLiteral("missing closing parenthesis")));
        QCOMPARE(text(), QStringLiteral("a(b"));
        QCOMPARE(prompts->beeps, 0);
    }

    void goToLine_data()
    {
        QTest::addColumn<int>("typed");
        QTest::addColumn<int>("line");
        QTest::newRow("0 is line 1") << 0 << 1;
        QTest::newRow("a line") << 3 << 3;
        QTest::newRow("beyond the end is the last") << 99 << 5;
    }
    void goToLine()
    {
        QFETCH(int, typed);
        QFETCH(int, line);
        load(QStringLiteral("1\r\n2\r\n3 trzy\r\n4\r\n5"));
        select(6, 8);
        dialogs->lines = {typed};
        search->mGoToLineClick();
        // caretXY is column and line, both counted from 1.
        QCOMPARE(editor->caretXY(), QPoint(1, line));
        QCOMPARE(editor->selLength(), 0);
    }

    // No line is queued, so the line dialog is shown once and cancelled.
    void goToLineCancelledStaysPut()
    {
        load(QStringLiteral("1\r\n2"));
        editor->setCaretXY(QPoint(1, 2));
        search->mGoToLineClick();
        QCOMPARE(dialogs->lineQuestions, 1);
        QCOMPARE(editor->caretXY(), QPoint(1, 2));
    }

    // With nothing selected, the enclosure dialog is not opened at all.
    void encloseWithoutSelectionShowsNothing()
    {
        load(QStringLiteral("x"));
        search->mBracketClick();
        QCOMPARE(dialogs->enclosureQuestions, 0);
    }

    // ownLines puts before and after on lines of their own, joined with CRLF; the last row checks
    // non-ASCII text in the markers.
    void encloseTheSelection_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<bool>("ownLines");
        QTest::addColumn<QString>("result");
        QTest::newRow("brackets") << "(" << ")" << false << "a (x) b";
        QTest::newRow("own lines") << "(" << ")" << true << "a (\r\nx\r\n) b";
        QTest::newRow("apostrophes") << "'" << "'" << false << "a 'x' b";
        QTest::newRow("polish tags") << "<ż>" << "</ż>" << false << "a <ż>x</ż> b";
    }
    void encloseTheSelection()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(bool, ownLines);
        QFETCH(QString, result);
        load(QStringLiteral("a x b"));
        select(2, 3);
        dialogs->enclosures = {Enclosure{before, after, ownLines}};
        search->mBracketClick();
        QCOMPARE(text(), result);
        // One undo restores the text, so the enclosing is a single undo step.
        editor->undo();
        QCOMPARE(text(), QStringLiteral("a x b"));
    }

    // No enclosure is queued, so the dialog is cancelled.
    void encloseCancelledChangesNothing()
    {
        load(QStringLiteral("a x b"));
        select(2, 3);
        search->mBracketClick();
        QCOMPARE(text(), QStringLiteral("a x b"));
    }

    // Builds a series whose first row is the header; the header is never used as a pair.
    SeriesChoice series(std::initializer_list<std::pair<const char *, const char *>> pairs)
    {
        SeriesChoice c;
        c.rows = {{QStringLiteral("Każde wystąpienie"), QStringLiteral("Zamień na")}};
        for (const auto &[find, repl] : pairs)
            c.rows << QStringList{QString::fromUtf8(find), QString::fromUtf8(repl)};
        return c;
    }

    // Pairs run in order over the whole text: "a b c a" becomes "b b c b" after a→b, then "c c c
    // c" after b→c.
    void seriesChainsPairs()
    {
        const QString original = QStringLiteral("a b c a");
        load(original);
        dialogs->series = {series({{"a", "b"}, {"b", "c"}})};
        search->mMultiReplaceClick();
        QCOMPARE(text(), QStringLiteral("c c c c"));
        // One undo step per pair.
        editor->undo();
        QCOMPARE(text(), QStringLiteral("b b c b"));
        editor->undo();
        QCOMPARE(text(), original);
    }

    void seriesWithoutCaseReplacesEveryCase()
    {
        load(QStringLiteral("cat Cat CAT"));
        SeriesChoice c = series({{"cat", "dog"}});
        // SeriesChoice is case-sensitive unless cleared; with it cleared, all three spellings are
        // replaced.
        c.caseSensitive = false;
        dialogs->series = {c};
        search->mMultiReplaceClick();
        QCOMPARE(text(), QStringLiteral("dog dog dog"));
        load(QStringLiteral("cat Cat CAT"));
        dialogs->series = {series({{"cat", "dog"}})}; // "Wielkość liter" checked
        search->mMultiReplaceClick();
        QCOMPARE(text(), QStringLiteral("dog Cat CAT"));
    }

    void seriesInTheSelectionKeepsTheCharacterRange()
    {
        // The first pair lengthens the text: the second sees the same range,
        // which now ends before the former selection's end.
        load(QStringLiteral("a b b x b"));
        // Characters 0..5 of "a b b x b" are "a b b"; after a→aa, the text is "aa b b x b" and
        // 0..5 covers only "aa b ", so only the first "b" becomes "X".
        select(0, 5); // "a b b"
        SeriesChoice c = series({{"a", "aa"}, {"b", "X"}});
        c.selectedOnly = true;
        dialogs->series = {c};
        search->mMultiReplaceClick();
        QCOMPARE(text(), QStringLiteral("aa X b x b"));
        // The selection collapsed to its start.
        QCOMPARE(selStart(), 0);
        QCOMPARE(selEnd(), 0);
    }

    // An empty find text is skipped and a pair with no match ends without a beep, so the last pair
    // still runs.
    void seriesEmptyFindAndNothingFoundGoOnQuietly()
    {
        load(QStringLiteral("a"));
        dialogs->series = {series({{"", "x"}, {"zzz", "y"}, {"a", "b"}})};
        search->mMultiReplaceClick();
        QCOMPARE(text(), QStringLiteral("b"));
        QCOMPARE(prompts->beeps, 0);
    }

    // With no series queued the dialog is cancelled, yet the selection 2..6 still collapses to 2.
    void seriesCancelledStillCollapsesTheSelection()
    {
        load(QStringLiteral("abc def"));
        select(2, 6);
        context->settings.saveMultiCh = false;
        search->mMultiReplaceClick(); // nothing queued: "Anuluj"
        // The dialog was opened with the keep-list flag taken from saveMultiCh, which is false
        // here.
        QCOMPARE(dialogs->seriesKeepList, QList<bool>{false});
        QCOMPARE(selStart(), 2);
        QCOMPARE(selEnd(), 2);
        QVERIFY(!context->settings.saveMultiCh);
    }

    // An empty series accepted with keepList ticked stores that choice in saveMultiCh.
    void seriesOkStoresTheKeepListSetting()
    {
        load(QStringLiteral("a"));
        SeriesChoice c = series({});
        c.keepList = true;
        dialogs->series = {c};
        search->mMultiReplaceClick();
        QVERIFY(context->settings.saveMultiCh);
    }

    // Cancel on the second "a" ends the a→x pair only; the b→y pair is still asked and replaced,
    // giving "x a y".
    void seriesPromptCancelEndsOnlyThatPair()
    {
        load(QStringLiteral("a a b"));
        SeriesChoice c = series({{"a", "x"}, {"b", "y"}});
        c.prompt = true;
        dialogs->series = {c};
        dialogs->replaceAnswers = {ReplaceAction::Replace, ReplaceAction::Cancel, ReplaceAction::Replace};
        search->mMultiReplaceClick();
        QCOMPARE(text(), QStringLiteral("x a y"));
    }

    // The earlier dialog search chose the regex engine, so the series treats its pairs as
    // expressions: "(\w)(\d)" with "$2$1" swaps "a1" into "1a".
    void seriesUsesTheEngineOfTheLastDialogSearch()
    {
        load(QStringLiteral("a1 b2"));
        answerSearch([](SearchDialogState &s) {
            s.searchText = QStringLiteral("\\d");
            s.regex = true;
        });
        search->mFindClick();
        dialogs->series = {series({{"(\\w)(\\d)", "$2$1"}})};
        search->mMultiReplaceClick();
        QCOMPARE(text(), QStringLiteral("1a 2b"));
    }
};

QTEST_MAIN(SearchCommandsTest)
#include "SearchCommandsTest.moc"
