#include "search/EditorSearch.h"

#include "platform/editor/Editor.h"
#include "search/ReplaceAll.h"
#include "search/TextMatcher.h"
#include "search/Utf8.h"

#include <QCoreApplication>

const QString TooComplexMessage = QStringLiteral(
    "Wyrażenie regularne jest zbyt złożone dla tego tekstu: szukanie przerwano, nic nie zmieniono!!!");

namespace {

// Texts up to this size are replaced on the spot; bigger ones through the busy runner.
constexpr qsizetype kReplaceOnTheSpot = qsizetype(4) << 20;

long sci(const Editor &editor, unsigned int message, unsigned long w = 0, long l = 0)
{
    return editor.SendScintilla(message, w, l);
}

void selectMatch(Editor &editor, long start, long end, bool caretAtStart)
{
    const long anchor = caretAtStart ? end : start;
    const long caret = caretAtStart ? start : end;
    editor.SendScintilla(Editor::SCI_SETSEL, anchor, caret);
    editor.SendScintilla(Editor::SCI_SCROLLRANGE, anchor, caret);
    editor.SendScintilla(Editor::SCI_CHOOSECARETX);
}

void putCaret(Editor &editor, long position)
{
    editor.SendScintilla(Editor::SCI_SETEMPTYSELECTION, position);
    editor.SendScintilla(Editor::SCI_SCROLLCARET);
    editor.SendScintilla(Editor::SCI_CHOOSECARETX);
}

struct Scope {
    long start = 0;
    long end = 0;
    long from = 0; // the start point
};

Scope scopeOf(Editor &editor, const SearchOptions &options, ProgramContext::SearchBounds &bounds)
{
    const long length = sci(editor, Editor::SCI_GETLENGTH);
    const long selStart = sci(editor, Editor::SCI_GETSELECTIONSTART);
    const long selEnd = sci(editor, Editor::SCI_GETSELECTIONEND);
    const long caret = sci(editor, Editor::SCI_GETCURRENTPOS);
    Scope scope{0, length, 0};
    const bool selected = selEnd > selStart;
    if (options.selectedOnly && options.entireScope) {
        // The bounds of this selection; with none, none are left to go on in.
        bounds.start = selected ? editor.indexOfPosition(selStart) : -1;
        bounds.end = selected ? editor.indexOfPosition(selEnd) : -1;
    }
    if (options.selectedOnly && selected && bounds.start >= 0) {
        scope.start = std::min(editor.positionOfIndex(bounds.start), length);
        scope.end = std::min(editor.positionOfIndex(bounds.end), length);
    }
    if (options.entireScope)
        scope.from = options.backwards ? scope.end : scope.start;
    else
        scope.from = std::clamp(caret, scope.start, std::max(scope.start, scope.end));
    return scope;
}

// The new text goes in as one undoable step, a piece at a time with the
// window painted between the pieces; typing waits until the last is in.
void applyInPieces(Editor &editor, const ReplaceAllResult &result)
{
    editor.replaceInPieces(long(result.start), long(result.end), result.text, result.cuts,
                           [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); });
}

// Runs work through the busy runner when [from, to) is big, the matcher
// telling its progress (and hearing a stop) as it goes; false when stopped.
bool runLong(const BusyRunner &busy, const QString &what, TextMatcher &matcher, long from, long to,
             bool backwards, bool always, const std::function<void(const std::function<bool(int)> &)> &work)
{
    if (!busy || to - from <= kReplaceOnTheSpot || !(always || matcher.isExpression())) {
        work({});
        return !matcher.stopped();
    }
    const double span = double(std::max(1L, to - from));
    busy(what, [&](const std::function<bool(int)> &progress) {
        if (progress)
            matcher.setKeepGoing([&](qsizetype at) {
                return progress(int(100.0 * (backwards ? to - at : at - from) / span));
            });
        work(progress);
        matcher.setKeepGoing({});
        return !matcher.stopped();
    });
    return !matcher.stopped();
}

std::optional<TextMatcher::Match> findOne(Editor &editor, TextMatcher &matcher, long from, long to,
                                          bool backwards, bool allowEmpty, const BusyRunner &busy)
{
    const QByteArrayView text = editor.textView();
    std::optional<TextMatcher::Match> m;
    runLong(busy, QStringLiteral("Szukanie"), matcher, from, to, backwards, false,
            [&](const std::function<bool(int)> &) {
                m = backwards ? matcher.findBackward(text, from, to, allowEmpty)
                              : matcher.findForward(text, from, to, allowEmpty);
            });
    return m;
}

// One undoable step of every replacement in [from, to), on the spot or
// through the busy runner; the number replaced, or -1 when stopped or given up.
int replaceAllAt(Editor &editor, TextMatcher &matcher, long from, long to,
                 const QString &replaceText, bool backwards, const BusyRunner &busy,
                 long *caret)
{
    const QByteArrayView text = editor.textView();
    ReplaceAllResult result;
    const bool finished = runLong(busy, QStringLiteral("Zamiana tekstu"), matcher, from, to, backwards, true,
                                  [&](const std::function<bool(int)> &progress) {
                                      result = replaceAll(matcher, text, from, to, replaceText,
                                                          backwards, progress);
                                  });
    if (!finished || result.stopped || matcher.gaveUp())
        return -1;
    if (result.count == 0)
        return 0;
    applyInPieces(editor, result);
    *caret = backwards ? result.start : result.start + long(result.text.size());
    return result.count;
}

} // namespace

SearchOutcome searchReplace(Editor &editor, const QString &searchText, const QString &replaceText,
                            const SearchOptions &options, ProgramContext::SearchBounds &bounds,
                            const ReplaceQuestion &ask, const BusyRunner &busy)
{
    SearchOutcome outcome;
    TextMatcher matcher(searchText, options);
    if (!matcher.isValid()) {
        outcome.error = QStringLiteral("Błędne wyrażenie regularne: ") + matcher.errorText();
        return outcome;
    }
    if (searchText.isEmpty())
        return outcome;
    Scope scope = scopeOf(editor, options, bounds);

    if (!options.replace) {
        const auto m = options.backwards
                           ? findOne(editor, matcher, scope.start, scope.from, true, false, busy)
                           : findOne(editor, matcher, scope.from, scope.end, false, false, busy);
        outcome.stopped = matcher.stopped();
        if (matcher.gaveUp()) {
            outcome.error = TooComplexMessage;
            return outcome;
        }
        if (m) {
            selectMatch(editor, long(m->start), long(m->end), options.backwards);
            outcome.found = 1;
        }
        return outcome;
    }

    long caret = scope.from;
    if (!options.prompt || !ask) {
        const long from = options.backwards ? scope.start : scope.from;
        const long to = options.backwards ? scope.from : scope.end;
        const int count = replaceAllAt(editor, matcher, from, to, replaceText, options.backwards, busy, &caret);
        if (count < 0 && matcher.gaveUp())
            outcome.error = TooComplexMessage;
        outcome.stopped = matcher.stopped() || (count < 0 && !matcher.gaveUp());
        outcome.found = std::max(0, count);
        if (count > 0)
            putCaret(editor, caret);
        return outcome;
    }

    // Asking before each one: the scope's far end moves with the replacements.
    long at = scope.from;
    long limit = options.backwards ? scope.start : scope.end;
    while (true) {
        const auto m = options.backwards ? findOne(editor, matcher, limit, at, true, true, busy)
                                         : findOne(editor, matcher, at, limit, false, true, busy);
        outcome.stopped = outcome.stopped || matcher.stopped();
        if (matcher.gaveUp()) {
            outcome.error = TooComplexMessage;
            break;
        }
        if (!m)
            break;
        ++outcome.found;
        const long start = long(m->start);
        const long end = long(m->end);
        selectMatch(editor, start, end, options.backwards);
        const long line = sci(editor, Editor::SCI_LINEFROMPOSITION, start);
        const long column = sci(editor, Editor::SCI_COUNTCODEUNITS,
                                sci(editor, Editor::SCI_POSITIONFROMLINE, line), start);
        const ReplaceAction action = ask(searchText, replaceText, int(line) + 1, int(column) + 1);
        if (action == ReplaceAction::Cancel)
            break;
        if (action == ReplaceAction::ReplaceAll) {
            const long from = options.backwards ? limit : start;
            const long to = options.backwards ? end : limit;
            const int count = replaceAllAt(editor, matcher, from, to, replaceText, options.backwards,
                                           busy, &caret);
            if (count < 0 && matcher.gaveUp())
                outcome.error = TooComplexMessage;
            outcome.stopped = count < 0 && !matcher.gaveUp();
            outcome.found += std::max(0, count) - 1;
            break;
        }
        long next = 0;
        if (action == ReplaceAction::Replace) {
            const QByteArray replacement = matcher.replacementFor(*m, replaceText);
            editor.replaceRange(start, end, replacement);
            const long growth = long(replacement.size()) - (end - start);
            caret = options.backwards ? start : start + long(replacement.size());
            if (!options.backwards)
                limit += growth;
            next = options.backwards ? start : start + long(replacement.size());
        } else {
            caret = options.backwards ? start : end;
            next = options.backwards ? start : end;
        }
        // Past an empty occurrence by one character, so that it is not found again.
        if (start == end) {
            const QByteArrayView now = editor.textView();
            if (options.backwards) {
                if (next <= limit)
                    break;
                next = long(Utf8::previousStart(now, next));
            } else {
                if (next >= now.size())
                    break;
                int length = 0;
                Utf8::decode(now, next, &length);
                next += length;
            }
        }
        at = next;
    }
    putCaret(editor, caret);
    return outcome;
}
