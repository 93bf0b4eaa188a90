/*
 * Carries out the document window's search commands: find and replace through a dialog, find next
 * and previous, go to line, enclosing the selection, and a series of replacements. The dialog
 * reads and writes the search settings in the program context, and runSearch uses those settings,
 * so Find Next and Find Previous search again with the last dialog's text and options but never
 * replace. m_continueFromCaret decides whether a run covers the whole scope or goes on from the
 * caret. Every search goes through callSearchReplace, which reads the m_regexEngine that runSearch
 * sets, shows any error and hands each replace question to cEditReplaceText.
 */
#include "search/DocumentSearch.h"

#include "platform/codepage/Windows1250.h"
#include "model/LongWork.h"
#include "model/TextDocument.h"
#include "platform/editor/DocumentText.h"
#include "program/ProgramContext.h"
#include "search/SearchDialogs.h"
#include "search/SearchHistory.h"
#include "tools/SelectionCommand.h"
#include "ui/Prompts.h"

#include <limits>

// The document is the QObject parent, so this object is deleted along with it.
DocumentSearch::DocumentSearch(TextDocument &document, ProgramContext &context, QWidget *window)
    : QObject(&document), m_document(document), m_context(context), m_window(window)
{
}

DocumentText &DocumentSearch::text() const
{
    return m_document.text();
}

void DocumentSearch::mFindClick()
{
    showDialog(false);
}

void DocumentSearch::mReplaceClick()
{
    showDialog(true);
}

void DocumentSearch::mFindNextClick()
{
    runSearch(false, false);
}

void DocumentSearch::mFindPrevClick()
{
    runSearch(false, true);
}

// Takes the word bounds around the caret and uses them as offsets into textView, so the word is
// cut from the editor's bytes and then decoded from UTF-8.
QString DocumentSearch::wordAtCaret() const
{
    const long pos = text().caretPosition();
    const long start = text().wordStart(pos);
    const long end = text().wordEnd(pos);
    return QString::fromUtf8(text().textView().sliced(start, end - start));
}

void DocumentSearch::showDialog(bool replacing)
{
    SearchSettings &search = m_context.settings.search;
    SearchDialogState state;
    state.backwards = search.backwards;
    state.caseSensitive = search.caseSensitive;
    state.fromCaret = search.fromCaret;
    state.selectedOnly = search.selectedOnly;
    state.wholeWords = search.wholeWords;
    state.regex = false; // the box starts unchecked every time
    state.searchText = search.searchText;
    state.searchHistory = m_context.searchHistory;
    // Only a selection within one line is taken as the search text; an empty selection or one over
    // several lines falls back to the word at the caret.
    if (search.textAtCaret) {
        const long selStart = text().selectionStart();
        const long selEnd = text().selectionEnd();
        const bool oneLine = text().lineOfPosition(selStart) == text().lineOfPosition(selEnd);
        state.searchText = selEnd > selStart && oneLine ? text().selText() : wordAtCaret();
    }
    if (replacing) {
        state.replaceText = search.replaceText;
        state.replaceHistory = m_context.replaceHistory;
    }
    const std::optional<SearchDialogState> chosen =
        SearchDialogs::current().askSearch(m_window, state, replacing);
    // A cancelled dialog leaves the settings, the histories and the continue state as they were.
    if (!chosen)
        return;
    search.backwards = chosen->backwards;
    search.caseSensitive = chosen->caseSensitive;
    search.fromCaret = chosen->fromCaret;
    search.selectedOnly = chosen->selectedOnly;
    search.wholeWords = chosen->wholeWords;
    search.regex = chosen->regex;
    search.searchText = chosen->searchText;
    m_context.searchHistory = SearchHistory::withText(chosen->searchHistory, chosen->searchText);
    if (replacing) {
        search.replaceText = chosen->replaceText;
        m_context.replaceHistory = SearchHistory::withText(chosen->replaceHistory, chosen->replaceText);
    }
    // The first run uses the dialog's own From caret choice; after it, m_continueFromCaret is
    // true, so a later Find Next goes on from where this run ended. An empty search text runs
    // nothing but still sets the flag from the dialog.
    m_continueFromCaret = search.fromCaret;
    if (!search.searchText.isEmpty()) {
        runSearch(replacing, search.backwards);
        m_continueFromCaret = true;
    }
}

SearchOutcome DocumentSearch::callSearchReplace(const QString &searchText, const QString &replaceText,
                                                const SearchOptions &options)
{
    SearchOptions withEngine = options;
    withEngine.regex = m_regexEngine;
    // Replacing all of a big text runs on a worker thread with its progress
    // shown; so does any search by expression, which may take long on a
    // short text too.
    const BusyRunner busy = [this](const QString &what, const LongWork::Work &work) {
        // A regex search reports the largest qint64 as its size, so it counts as bigger than any
        // text, however short the text is.
        const qint64 bytes = m_regexEngine ? std::numeric_limits<qint64>::max() : text().textLength();
        return m_document.work().run(what, bytes, true, work);
    };
    const SearchOutcome outcome = searchReplace(
        text(), searchText, replaceText, withEngine, m_context.searchBounds,
        [this](const QString &s, const QString &r, int line, int column) {
            return cEditReplaceText(s, r, line, column);
        },
        busy);
    // The error is shown here and the outcome is still returned, so callers can tell an error from
    // not finding anything.
    if (!outcome.error.isEmpty())
        Prompts::current().errorBox(m_window, outcome.error);
    return outcome;
}

void DocumentSearch::runSearch(bool replacing, bool backwards)
{
    const SearchSettings &search = m_context.settings.search;
    SearchOptions options;
    options.matchCase = search.caseSensitive;
    options.wholeWord = search.wholeWords;
    options.backwards = backwards;
    // The scope is whole only until a dialog search has run, or when the dialog asked for it with
    // From caret off and nothing has run since.
    options.entireScope = !m_continueFromCaret;
    options.selectedOnly = search.selectedOnly;
    options.replace = options.prompt = replacing;
    m_regexEngine = search.regex;
    const SearchOutcome outcome = callSearchReplace(search.searchText, search.replaceText, options);
    // Nothing found, with no error and no stop, beeps and collapses the selection to its end in
    // the search direction: its start when going backwards, otherwise its end.
    if (outcome.found == 0 && outcome.error.isEmpty() && !outcome.stopped) {
        Prompts::current().beep();
        text().setCaretPosition(backwards ? text().selectionStart() : text().selectionEnd());
    }
    // Called after every run, whether it found, replaced, failed or was stopped.
    SearchDialogs::current().endReplaceRun();
}

ReplaceAction DocumentSearch::cEditReplaceText(const QString &searchText, const QString &replaceText,
                                               int, int)
{
    // Identical texts are skipped without asking, since replacing one with the other would change
    // nothing; the line and column go unused.
    if (searchText == replaceText)
        return ReplaceAction::Skip;
    const QRect line = text().screenRectOf(text().selectionStart());
    // The window's client area: inside its frame and caption.
    const QRect inside = m_window->contentsRect();
    // The client rectangle is moved into screen coordinates to match the selection's screen
    // rectangle, as confirmBoxPlace needs both in screen coordinates.
    const QRect client(m_window->mapToGlobal(inside.topLeft()), inside.size());
    return SearchDialogs::current().askReplace(m_window, searchText, line.topLeft(), line.height(), client);
}

void DocumentSearch::mGoToLineClick()
{
    const std::optional<int> number = SearchDialogs::current().askLine(m_window);
    if (!number)
        return;
    // A number outside the text is pulled to the nearest line: 0 goes to 1, and 5000 in a 120-line
    // text goes to 120.
    const int line = std::clamp(*number, 1, text().lineCount());
    // Column 1 puts the caret at the start of the line.
    text().setCaretXY(QPoint(1, line));
    text().centreLine(line);
}

void DocumentSearch::mBracketClick()
{
    if (!SelectionCommand::hasSelection(text()))
        return;
    const std::optional<Enclosure> enclosure = SearchDialogs::current().askEnclosure(m_window);
    if (!enclosure)
        return;
    // The texts are encoded to Windows-1250 bytes, and the CR LF break comes in only when ownLines
    // is set. Before "(" and after ")" with ownLines turn the selection S into "(" CR LF S CR LF
    // ")".
    const QByteArray before = Windows1250::encode(enclosure->before);
    const QByteArray after = Windows1250::encode(enclosure->after);
    const QByteArray nl = enclosure->ownLines ? QByteArray("\r\n") : QByteArray();
    SelectionCommand::run(text(), m_window, [&](const QByteArray &selected) -> std::optional<QByteArray> {
        return before + nl + selected + nl + after;
    });
}

void DocumentSearch::mMultiReplaceClick()
{
    const std::optional<SeriesChoice> choice =
        SearchDialogs::current().askSeries(m_window, m_context.settings.saveMultiCh);
    if (choice) {
        m_context.settings.saveMultiCh = choice->keepList;
        SearchOptions options;
        options.replace = true;
        options.matchCase = choice->caseSensitive;
        options.prompt = choice->prompt;
        options.selectedOnly = choice->selectedOnly;
        options.entireScope = !choice->fromCaret;
        options.backwards = choice->backward;
        // Every pair runs with the same options, in the order of the grid.
        for (const auto &[find, replacement] : ListGrid::pairs(choice->rows)) {
            // Before each pair, the selection is kept as character indexes rather than as
            // positions, since the replacements change the positions.
            const qsizetype start = text().indexOfPosition(text().selectionStart());
            const qsizetype length = text().indexOfPosition(text().selectionEnd()) - start;
            const SearchOutcome outcome = callSearchReplace(find, replacement, options);
            // The same range of characters, whatever the replacements did to the text.
            text().select(text().positionOfIndex(start), text().positionOfIndex(start + length));
            // An error stops the series; the pairs still to come are not run.
            if (!outcome.error.isEmpty())
                break;
        }
    }
    // Whatever happened, the selection collapses to its start.
    text().setCaretPosition(text().selectionStart());
    SearchDialogs::current().endReplaceRun();
}
