#include "search/DocumentSearch.h"

#include "platform/codepage/Windows1250.h"
#include "platform/editor/Editor.h"
#include "program/ProgramContext.h"
#include "search/SearchDialogs.h"
#include "search/SearchHistory.h"
#include "tools/SelectionCommand.h"
#include "ui/Prompts.h"

DocumentSearch::DocumentSearch(Editor *editor, ProgramContext &context, QWidget *window, BusyRunner busy)
    : QObject(editor), m_editor(editor), m_context(context), m_window(window), m_busy(std::move(busy))
{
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

QString DocumentSearch::wordAtCaret() const
{
    const long pos = m_editor->SendScintilla(Editor::SCI_GETCURRENTPOS);
    const long start = m_editor->SendScintilla(Editor::SCI_WORDSTARTPOSITION, pos, 1L);
    const long end = m_editor->SendScintilla(Editor::SCI_WORDENDPOSITION, pos, 1L);
    return QString::fromUtf8(m_editor->textView().sliced(start, end - start));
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
    if (search.textAtCaret) {
        const long selStart = m_editor->SendScintilla(Editor::SCI_GETSELECTIONSTART);
        const long selEnd = m_editor->SendScintilla(Editor::SCI_GETSELECTIONEND);
        const bool oneLine = m_editor->SendScintilla(Editor::SCI_LINEFROMPOSITION, selStart)
                             == m_editor->SendScintilla(Editor::SCI_LINEFROMPOSITION, selEnd);
        state.searchText = selEnd > selStart && oneLine ? m_editor->selText() : wordAtCaret();
    }
    if (replacing) {
        state.replaceText = search.replaceText;
        state.replaceHistory = m_context.replaceHistory;
    }
    const std::optional<SearchDialogState> chosen =
        SearchDialogs::current().askSearch(m_window, state, replacing);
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
    const SearchOutcome outcome = searchReplace(
        *m_editor, searchText, replaceText, withEngine, m_context.searchBounds,
        [this](const QString &s, const QString &r, int line, int column) {
            return cEditReplaceText(s, r, line, column);
        },
        m_busy);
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
    options.entireScope = !m_continueFromCaret;
    options.selectedOnly = search.selectedOnly;
    options.replace = options.replaceAll = options.prompt = replacing;
    m_regexEngine = search.regex;
    const SearchOutcome outcome = callSearchReplace(search.searchText, search.replaceText, options);
    if (outcome.found == 0 && outcome.error.isEmpty() && !outcome.stopped) {
        Prompts::current().beep();
        const long anchor = m_editor->SendScintilla(Editor::SCI_GETSELECTIONSTART);
        const long end = m_editor->SendScintilla(Editor::SCI_GETSELECTIONEND);
        const long at = backwards ? anchor : end;
        m_editor->SendScintilla(Editor::SCI_SETEMPTYSELECTION, at);
        m_editor->SendScintilla(Editor::SCI_CHOOSECARETX);
    }
    SearchDialogs::current().endReplaceRun();
}

ReplaceAction DocumentSearch::cEditReplaceText(const QString &searchText, const QString &replaceText,
                                               int, int)
{
    if (searchText == replaceText)
        return ReplaceAction::Skip;
    const long pos = m_editor->SendScintilla(Editor::SCI_GETSELECTIONSTART);
    const QPoint inView(int(m_editor->SendScintilla(Editor::SCI_POINTXFROMPOSITION, 0UL, pos)),
                        int(m_editor->SendScintilla(Editor::SCI_POINTYFROMPOSITION, 0UL, pos)));
    const QPoint top = m_editor->viewport()->mapToGlobal(inView);
    const int lineHeight = int(m_editor->SendScintilla(Editor::SCI_TEXTHEIGHT, 0UL, 0L));
    // The window's client area: inside its frame and caption.
    const QRect inside = m_window->contentsRect();
    const QRect client(m_window->mapToGlobal(inside.topLeft()), inside.size());
    return SearchDialogs::current().askReplace(m_window, searchText, top, lineHeight, client);
}

void DocumentSearch::mGoToLineClick()
{
    const std::optional<int> number = SearchDialogs::current().askLine(m_window);
    if (!number)
        return;
    const int line = std::clamp(*number, 1, m_editor->lineCount());
    m_editor->setCaretXY(QPoint(1, line));
    // The line in the middle of the view.
    const long visible = m_editor->SendScintilla(Editor::SCI_VISIBLEFROMDOCLINE, long(line - 1));
    const long onScreen = m_editor->SendScintilla(Editor::SCI_LINESONSCREEN);
    m_editor->SendScintilla(Editor::SCI_SETFIRSTVISIBLELINE, std::max(0L, visible - onScreen / 2));
}

void DocumentSearch::mBracketClick()
{
    if (!SelectionCommand::hasSelection(*m_editor))
        return;
    const std::optional<Enclosure> enclosure = SearchDialogs::current().askEnclosure(m_window);
    if (!enclosure)
        return;
    const QByteArray before = Windows1250::encode(enclosure->before);
    const QByteArray after = Windows1250::encode(enclosure->after);
    const QByteArray nl = enclosure->ownLines ? QByteArray("\r\n") : QByteArray();
    SelectionCommand::run(*m_editor, [&](const QByteArray &selected) -> std::optional<QByteArray> {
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
        options.replace = options.replaceAll = true;
        options.matchCase = choice->caseSensitive;
        options.prompt = choice->prompt;
        options.selectedOnly = choice->selectedOnly;
        options.entireScope = !choice->fromCaret;
        options.backwards = choice->backward;
        for (const auto &[find, replacement] : ListGrid::pairs(choice->rows)) {
            const long selStart = m_editor->SendScintilla(Editor::SCI_GETSELECTIONSTART);
            const long selEnd = m_editor->SendScintilla(Editor::SCI_GETSELECTIONEND);
            const qsizetype start = m_editor->indexOfPosition(selStart);
            const qsizetype length = m_editor->indexOfPosition(selEnd) - start;
            const SearchOutcome outcome = callSearchReplace(find, replacement, options);
            // The same range of characters, whatever the replacements did to the text.
            const long newStart = m_editor->positionOfIndex(start);
            const long newEnd = m_editor->positionOfIndex(start + length);
            m_editor->SendScintilla(Editor::SCI_SETSEL, newStart, newEnd);
            if (!outcome.error.isEmpty())
                break;
        }
    }
    // Whatever happened, the selection collapses to its start.
    const long start = m_editor->SendScintilla(Editor::SCI_GETSELECTIONSTART);
    m_editor->SendScintilla(Editor::SCI_SETEMPTYSELECTION, start);
    m_editor->SendScintilla(Editor::SCI_CHOOSECARETX);
    SearchDialogs::current().endReplaceRun();
}
