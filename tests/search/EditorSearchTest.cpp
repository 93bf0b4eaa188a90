// The editor's search and replace on a real editor: what gets selected,
// the scope and start point, the answers to the question, and the undo steps.
#include "platform/editor/Editor.h"
#include "search/EditorSearch.h"

#include <QtTest>

#include <deque>

namespace {

// With entireScope set, a search starts at the scope's start, or at its end when backwards. With
// it cleared, it goes on from the caret, as the tests below rely on.
SearchOptions find(bool backwards = false, bool entireScope = true)
{
    SearchOptions o;
    o.backwards = backwards;
    o.entireScope = entireScope;
    return o;
}

// Replacement always covers the whole scope. prompt decides whether each match goes through the
// question callback in run.
SearchOptions replacing(bool prompt)
{
    SearchOptions o;
    o.entireScope = true;
    o.replace = true;
    o.prompt = prompt;
    return o;
}

} // namespace

// QtTest runs init before each private slot and cleanup after it, so every test gets a fresh
// editor and empty queues.
class EditorSearchTest : public QObject {
    Q_OBJECT

    Editor *editor = nullptr;
    // Handed to searchReplace on every run, which updates it. Selection-only searches later in the
    // same test read the bounds it remembered, and start -1 means none are kept.
    ProgramContext::SearchBounds bounds;
    // Replies to the replace question, taken front first. When they run out, the callback answers
    // Cancel.
    std::deque<ReplaceAction> answers;
    QStringList asked; // "line:column" of each question

    void load(const QString &text)
    {
        // The text goes in as UTF-8 bytes. The helpers below convert the editor's byte positions
        // back to character indexes, so tests can count Polish letters as one.
        editor->loadUtf8(text.toUtf8());
    }
    QString text() const { return QString::fromUtf8(editor->textUtf8()); }
    // Positions as character indexes.
    int selStart() const { return int(editor->indexOfPosition(editor->SendScintilla(Editor::SCI_GETSELECTIONSTART))); }
    int selEnd() const { return int(editor->indexOfPosition(editor->SendScintilla(Editor::SCI_GETSELECTIONEND))); }
    int caret() const { return int(editor->indexOfPosition(editor->SendScintilla(Editor::SCI_GETCURRENTPOS))); }
    // Takes character indexes, as selStart returns them, and turns them into editor positions
    // before selecting.
    void select(int start, int end)
    {
        editor->SendScintilla(Editor::SCI_SETSEL, editor->positionOfIndex(start), editor->positionOfIndex(end));
    }
    // The callback ignores the two texts it gets. It records the 1-based line and column of each
    // match it is asked about, then pops the next queued answer.
    SearchOutcome run(const QString &search, const QString &replace, const SearchOptions &options)
    {
        return searchReplace(*editor, search, replace, options, bounds,
                             [this](const QString &, const QString &, int line, int column) {
                                 asked << QStringLiteral("%1:%2").arg(line).arg(column);
                                 if (answers.empty())
                                     return ReplaceAction::Cancel;
                                 const ReplaceAction a = answers.front();
                                 answers.pop_front();
                                 return a;
                             });
    }
    // Counts undo steps until the text matches original again. For example, a single grouped
    // replacement gives 1. It returns -1 if undo runs out or 100 steps pass without reaching it.
    int undoSteps(const QString &original)
    {
        int steps = 0;
        while (text() != original && editor->isUndoAvailable() && steps < 100) {
            editor->undo();
            ++steps;
        }
        // The loop may also stop because undo is unavailable or the cap is hit, so the text is
        // checked again rather than trusting the loop's exit.
        return text() == original ? steps : -1;
    }

private slots:
    void init()
    {
        editor = new Editor;
        bounds = {};
        answers.clear();
        asked.clear();
    }
    void cleanup() { delete editor; }

    // The caret sits at 7 inside the second "kot", yet a whole-scope find still takes the first
    // one at 0..3. The caret goes to its end, 3.
    void findSelectsTheOccurrenceWithTheCaretAtItsEnd()
    {
        load(QStringLiteral("kot i kot"));
        editor->SendScintilla(Editor::SCI_GOTOPOS, 7L);
        QCOMPARE(run(QStringLiteral("kot"), {}, find()).found, 1);
        QCOMPARE(selStart(), 0);
        QCOMPARE(selEnd(), 3);
        QCOMPARE(caret(), 3);
        // Going on from the caret finds the next one.
        QCOMPARE(run(QStringLiteral("kot"), {}, find(false, false)).found, 1);
        QCOMPARE(selStart(), 6);
        // Past the last "kot" a search from the caret finds nothing: it does not wrap round to the
        // start.
        QCOMPARE(run(QStringLiteral("kot"), {}, find(false, false)).found, 0);
    }

    // The capitals "KOT" match lower-case text, so matching ignores case here. Backwards over the
    // whole scope takes the last match at 6, with the caret at its start. Going on backwards from
    // 6 reaches 0.
    void backwardsPutsTheCaretAtTheStart()
    {
        load(QStringLiteral("kot i kot\r\nłódź"));
        QCOMPARE(run(QStringLiteral("KOT"), {}, find(true)).found, 1);
        QCOMPARE(selStart(), 6);
        QCOMPARE(caret(), 6);
        QCOMPARE(run(QStringLiteral("kot"), {}, find(true, false)).found, 1);
        QCOMPARE(caret(), 0);
    }

    void polishCapitalsFindSmallLetters()
    {
        load(QStringLiteral("Jadę do łodzi, do miasta łódź."));
        // "ŁÓDŹ" folds to "łódź" and does not stop at "łodzi", whose letters differ after "ł".
        QCOMPARE(run(QStringLiteral("ŁÓDŹ"), {}, find()).found, 1);
        QCOMPARE(editor->selText(), QStringLiteral("łódź"));
    }

    void replaceAllWithoutPromptIsOneUndoStep()
    {
        const QString original = QStringLiteral("kot, Kot i KOT\r\nkot");
        load(original);
        // Case folding gives four matches, one of them on the line after CR LF, all in a single
        // undo step.
        QCOMPARE(run(QStringLiteral("kot"), QStringLiteral("pies"), replacing(false)).found, 4);
        QCOMPARE(text(), QStringLiteral("pies, pies i pies\r\npies"));
        QCOMPARE(undoSteps(original), 1);
    }

    void bigReplaceAllGoesInPiecesAsOneStep()
    {
        QString original;
        QString expected;
        // 120000 lines make the replacement large enough that it is applied in pieces, yet the
        // test expects one undo step.
        for (int i = 0; i < 120000; ++i) {
            original += QStringLiteral("żółw i kot nr %1\r\n").arg(i);
            expected += QStringLiteral("żółw i pies nr %1\r\n").arg(i);
        }
        load(original);
        QSignalSpy changed(editor, &Editor::changed);
        QSignalSpy lines(editor, &QsciScintilla::linesChanged);
        QCOMPARE(run(QStringLiteral("kot"), QStringLiteral("pies"), replacing(false)).found, 120000);
        QVERIFY(text() == expected);
        // Those who listen hear of the change, told without its text.
        QVERIFY(changed.count() > 0);
        QVERIFY(lines.count() > 0);
        // The closing CR LF leaves an empty last line, so 120000 text lines count as 120001.
        QCOMPARE(editor->lineCount(), 120001);
        QCOMPARE(undoSteps(original), 1);
        // Redo and undo again, as fast as the change was made.
        editor->redo();
        QVERIFY(text() == expected);
        editor->undo();
        QVERIFY(text() == original);
        // With a step after it, both are undone and redone in order, the big
        // one still without its text handed round.
        editor->redo();
        editor->SendScintilla(Editor::SCI_GOTOPOS, 0L);
        // This insert after the redo makes a second, small undo step on top of the big one.
        editor->setSelText(QStringLiteral("x"));
        int longestTold = 0;
        // Only notifications that carry text are measured. The big step's text runs to megabytes,
        // so a maximum under 1000 shows its undo and redo arrive without it, while the "x" may
        // still report its one character.
        connect(editor, &QsciScintillaBase::SCN_MODIFIED, this,
                [&](int, int, const char *text, int length, int, int, int, int, int, int) {
                    if (text)
                        longestTold = std::max(longestTold, length);
                });
        QCOMPARE(undoSteps(original), 2);
        QVERIFY(longestTold < 1000);
        editor->redo();
        QVERIFY(text() == expected);
        editor->redo();
        QVERIFY(text() == QStringLiteral("x") + expected);
        // Both redos replay the two steps in order, which leaves nothing more to redo.
        QVERIFY(!editor->isRedoAvailable());
    }

    void eachConfirmedReplacementIsAStep()
    {
        const QString original = QStringLiteral("a a a a");
        load(original);
        // With "bb" replacing "a", columns shift as the run goes. Questions come at 1:1, then 1:4
        // in "bb a a a", 1:6, and 1:9 in "bb a bb a". Cancel leaves the last "a", yet found still
        // counts all four.
        answers = {ReplaceAction::Replace, ReplaceAction::Skip, ReplaceAction::Replace, ReplaceAction::Cancel};
        QCOMPARE(run(QStringLiteral("a"), QStringLiteral("bb"), replacing(true)).found, 4);
        QCOMPARE(text(), QStringLiteral("bb a bb a"));
        QCOMPARE(asked, (QStringList{"1:1", "1:4", "1:6", "1:9"}));
        // Each confirmed replacement is its own undo step: two Replace answers give two.
        QCOMPARE(undoSteps(original), 2);
    }

    void yesToAllIsOneStepForTheRest()
    {
        const QString original = QStringLiteral("a a a a");
        load(original);
        // ReplaceAll on the second question replaces the remaining three without asking. Together
        // with the first Replace this makes two undo steps.
        answers = {ReplaceAction::Replace, ReplaceAction::ReplaceAll};
        QCOMPARE(run(QStringLiteral("a"), QStringLiteral("b"), replacing(true)).found, 4);
        QCOMPARE(text(), QStringLiteral("b b b b"));
        QCOMPARE(asked.size(), 2);
        QCOMPARE(undoSteps(original), 2);
    }

    void cancelKeepsWhatWasReplaced()
    {
        load(QStringLiteral("a a a"));
        answers = {ReplaceAction::Replace, ReplaceAction::Cancel};
        run(QStringLiteral("a"), QStringLiteral("b"), replacing(true));
        // Cancel stops the run but does not undo the replacement already confirmed.
        QCOMPARE(text(), QStringLiteral("b a a"));
    }

    void backwardsReplacementStartsAtTheEnd()
    {
        load(QStringLiteral("a1 a2 a3"));
        SearchOptions o = replacing(true);
        o.backwards = true;
        answers = {ReplaceAction::Replace, ReplaceAction::Skip, ReplaceAction::Replace};
        QCOMPARE(run(QStringLiteral("a"), QStringLiteral("xy"), o).found, 3);
        QCOMPARE(text(), QStringLiteral("xy1 a2 xy3"));
        // Going backwards, questions come from the end at 1:7, 1:4 and 1:1. The earlier
        // replacement does not move the later questions' columns, which lie before it.
        QCOMPARE(asked, (QStringList{"1:7", "1:4", "1:1"}));
    }

    void selectionOnlyStaysInsideAndRemembersTheBounds()
    {
        load(QStringLiteral("a a a b a"));
        // Indexes 2..5 cover the second and third "a" only.
        select(2, 5); // "a a"
        SearchOptions o = replacing(false);
        o.selectedOnly = true;
        QCOMPARE(run(QStringLiteral("a"), QStringLiteral("xx"), o).found, 2);
        QCOMPARE(text(), QStringLiteral("a xx xx b a"));
        QCOMPARE(bounds.start, 2);
        // The bounds kept are the selection's 2..5 from before the replacements, even though the
        // text grew.
        QCOMPARE(bounds.end, 5);
    }

    void selectionOnlyWithPromptFollowsTheGrowingRange()
    {
        load(QStringLiteral("a a a b a"));
        select(0, 5);
        SearchOptions o = replacing(true);
        o.selectedOnly = true;
        // Four answers are queued but only three matches lie in 0..5. The range grows with each
        // "xx", so the third "a" is still reached and the "a" after "b" is not.
        answers = {ReplaceAction::Replace, ReplaceAction::Replace, ReplaceAction::Replace, ReplaceAction::Replace};
        QCOMPARE(run(QStringLiteral("a"), QStringLiteral("xx"), o).found, 3);
        QCOMPARE(text(), QStringLiteral("xx xx xx b a"));
    }

    void selectionOnlyFromTheCaretSearchesTheRememberedBounds()
    {
        load(QStringLiteral("k k k k k"));
        select(2, 7);
        SearchOptions o = find();
        o.selectedOnly = true;
        QCOMPARE(run(QStringLiteral("k"), {}, o).found, 1);
        // The first find leaves only 2..3 selected. The searches from the caret below still stay
        // in the remembered 2..7.
        QCOMPARE(selStart(), 2);
        o.entireScope = false;
        QCOMPARE(run(QStringLiteral("k"), {}, o).found, 1);
        QCOMPARE(selStart(), 4);
        QCOMPARE(run(QStringLiteral("k"), {}, o).found, 1);
        QCOMPARE(selStart(), 6);
        // The last "k" lies outside the remembered bounds.
        QCOMPARE(run(QStringLiteral("k"), {}, o).found, 0);
    }

    void selectionOnlyWithoutBoundsGoesOnInTheWholeText()
    {
        load(QStringLiteral("k k k"));
        select(0, 3);
        SearchOptions o = find();
        o.selectedOnly = true;
        run(QStringLiteral("k"), {}, o); // bounds 0..3
        editor->SendScintilla(Editor::SCI_GOTOPOS, 0L);
        // With the caret moved to 0 nothing is selected, so the remembered bounds are dropped and
        // the whole text is searched.
        QCOMPARE(run(QStringLiteral("k"), {}, o).found, 1); // nothing selected: forgets them
        QCOMPARE(bounds.start, -1);
        o.entireScope = false;
        QCOMPARE(run(QStringLiteral("k"), {}, o).found, 1);
        QCOMPARE(run(QStringLiteral("k"), {}, o).found, 1);
        // The third search reaches the "k" at 4, outside the old bounds 0..3.
        QCOMPARE(selStart(), 4);
    }

    void selectionOnlyWithNothingSelectedSearchesEverything()
    {
        load(QStringLiteral("x k"));
        SearchOptions o = find();
        o.selectedOnly = true;
        // With nothing selected, selection-only searches the whole text and finds the "k" at 2.
        QCOMPARE(run(QStringLiteral("k"), {}, o).found, 1);
        QCOMPARE(selStart(), 2);
    }

    void replacingATextByItselfCountsButChangesNothing()
    {
        load(QStringLiteral("kot kot"));
        // The question's handler answers "skip" for such a text.
        answers = {ReplaceAction::Skip, ReplaceAction::Skip};
        QCOMPARE(run(QStringLiteral("kot"), QStringLiteral("kot"), replacing(true)).found, 2);
        QCOMPARE(text(), QStringLiteral("kot kot"));
        // Both matches are counted, yet the undo history stays empty: nothing was changed.
        QVERIFY(!editor->isUndoAvailable());
    }

    void regularExpressionReplacesWithGroups()
    {
        const QString original = QStringLiteral("2008-12\r\n2009-01");
        load(original);
        SearchOptions o = replacing(false);
        o.regex = true;
        // $2 and $1 swap the two captured numbers on each line. The CR LF between them is left
        // intact, and the whole change is one undo step.
        QCOMPARE(run(QStringLiteral("(\\d+)-(\\d+)"), QStringLiteral("$2/$1"), o).found, 2);
        QCOMPARE(text(), QStringLiteral("12/2008\r\n01/2009"));
        QCOMPARE(undoSteps(original), 1);
    }

    void badExpressionChangesNothing()
    {
        load(QStringLiteral("a(b"));
        SearchOptions o = replacing(false);
        o.regex = true;
        // "a(b" has an unclosed group, so the expression fails to compile. The command reports an
        // error with a fixed prefix, finds nothing and changes nothing.
        const SearchOutcome outcome = run(QStringLiteral("a(b"), QStringLiteral("x"), o);
        QCOMPARE(outcome.found, 0);
        QVERIFY(outcome.error.startsWith(QStringLiteral("Błędne wyrażenie regularne: ")));
        QCOMPARE(text(), QStringLiteral("a(b"));
        QVERIFY(!editor->isUndoAvailable());
    }

    void catastrophicExpressionStopsWithAMessage()
    {
        load(QString(40, u'a') + QStringLiteral("\r\nab"));
        SearchOptions o = replacing(false);
        o.regex = true;
        // No "b" or "c" follows the 40 "a"s, so the nested + must try a great many ways to split
        // them. The test expects TooComplexMessage. The "ab" on the next line, which alone would
        // match, is left unreplaced.
        const SearchOutcome outcome = run(QStringLiteral("(a+)+[bc]"), QStringLiteral("x"), o);
        QCOMPARE(outcome.error, TooComplexMessage);
        QVERIFY(text().endsWith(QStringLiteral("ab")));
        QVERIFY(!editor->isUndoAvailable());
    }

    void aSearchPastItsTimeBudgetStopsWithAMessageNamingIt()
    {
        // Each start place of the long line costs thousands of steps, none
        // beyond the step limit: only the command's budget stops it. A budget
        // of nothing is spent by the first stretch of start places on any
        // machine, however quick.
        QString line;
        while (line.size() < 58 * 1024)
            line += QString(20, u'a') + QStringLiteral("cb");
        load(line + QStringLiteral("\r\nab"));
        for (const bool replace : {false, true}) {
            // The find run uses default options and the replace run uses replacing(false). Both
            // search the whole text from its start, and each must stop on the 0 ms budget with
            // nothing changed.
            SearchOptions o = replace ? replacing(false) : SearchOptions{};
            o.entireScope = true;
            o.regex = true;
            o.regexBudget = std::chrono::milliseconds(0);
            const SearchOutcome outcome = run(QStringLiteral("(a|aa)+b"), QStringLiteral("x"), o);
            QCOMPARE(outcome.error, overBudgetMessage(o.regexBudget));
            QCOMPARE(outcome.found, 0);
            QVERIFY(text().endsWith(QStringLiteral("ab")));
            QVERIFY(!editor->isUndoAvailable());
        }
        // Budgets are shown in seconds with a decimal comma: 500 ms reads "0,5 s" and 30000 ms
        // reads "30 s".
        QVERIFY(overBudgetMessage(std::chrono::milliseconds(500)).contains(QStringLiteral("limit czasu 0,5 s:")));
        QCOMPARE(overBudgetMessage(std::chrono::milliseconds(30000)),
                 QStringLiteral("Szukanie wyrażenia regularnego przekroczyło limit czasu 30 s: szukanie przerwano, "
                                "nic nie zmieniono!!!"));
    }

    void emptySearchTextFindsNothing()
    {
        load(QStringLiteral("abc"));
        // An empty search text finds nothing, even though the text itself is not empty.
        QCOMPARE(run(QString(), {}, find()).found, 0);
    }
};

// The moc output is included because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(EditorSearchTest)
#include "EditorSearchTest.moc"
