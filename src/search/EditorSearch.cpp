/*
 * Implements searchReplace, the find and replace on a DocumentText's UTF-8 bytes within a scope
 * computed from the options, the selection and the stored SearchBounds. A TextMatcher does the
 * matching. Long searches and replace-all runs go through a BusyRunner, which sees progress
 * through the matcher's keep-going callback. Replacing without a prompt collects every match with
 * replaceAll and applies them as one edit. Replacing with a prompt walks the matches one at a
 * time, selecting each, asking the ReplaceQuestion, and adjusting the range for text that each
 * replacement added or removed.
 */
#include "search/EditorSearch.h"

#include "platform/editor/DocumentText.h"
#include "search/ReplaceAll.h"
#include "search/TextMatcher.h"
#include "search/Utf8.h"

#include <QCoreApplication>

const QString TooComplexMessage = QStringLiteral(
    "Wyrażenie regularne jest zbyt złożone dla tego tekstu: szukanie przerwano, nic nie zmieniono!!!");

QString overBudgetMessage(std::chrono::milliseconds budget)
{
    // For example, 2000 ms gives "2" and 1500 ms gives "1,5".
    const qint64 ms = budget.count();
    // Whole seconds as they are, a part of one with a decimal comma.
    const QString seconds = ms % 1000 == 0 ? QString::number(ms / 1000)
                                           : QString::number(double(ms) / 1000.0, 'f', 1).replace(u'.', u',');
    return QStringLiteral("Szukanie wyrażenia regularnego przekroczyło limit czasu %1 s: szukanie przerwano, "
                          "nic nie zmieniono!!!")
        .arg(seconds);
}

namespace {

// Why the matcher gave up, as the user reads it; empty when it did not.
QString failureText(const TextMatcher &matcher)
{
    // The time budget is checked before the complexity give-up, so a matcher that hit both reports
    // the time limit.
    if (matcher.overBudget())
        return overBudgetMessage(matcher.timeBudget());
    return matcher.gaveUp() ? TooComplexMessage : QString();
}

void selectMatch(DocumentText &text, long start, long end, bool caretAtStart)
{
    // Backwards the selection is made from end to start, which leaves the caret at the
    // occurrence's start.
    if (caretAtStart)
        text.select(end, start);
    else
        text.select(start, end);
}

// Byte positions in the text. [start, end) is the range searched, and from lies inside it.
struct Scope {
    long start = 0;
    long end = 0;
    long from = 0; // the start point
};

Scope scopeOf(DocumentText &text, const SearchOptions &options, ProgramContext::SearchBounds &bounds)
{
    const long length = long(text.textLength());
    const long selStart = text.selectionStart();
    const long selEnd = text.selectionEnd();
    const long caret = text.caretPosition();
    Scope scope{0, length, 0};
    const bool selected = selEnd > selStart;
    // The bounds are taken only when a search starts over the whole selection. Later searches from
    // the caret reuse them, because by then the selection is the last occurrence rather than the
    // range the user chose.
    if (options.selectedOnly && options.entireScope) {
        // The bounds of this selection; with none, none are left to go on in.
        bounds.start = selected ? text.indexOfPosition(selStart) : -1;
        bounds.end = selected ? text.indexOfPosition(selEnd) : -1;
    }
    // Stored bounds are turned back into positions and clamped to the current length, so a text
    // that has since shrunk cannot push the scope past its end.
    if (options.selectedOnly && selected && bounds.start >= 0) {
        scope.start = std::min(text.positionOfIndex(bounds.start), length);
        scope.end = std::min(text.positionOfIndex(bounds.end), length);
    }
    if (options.entireScope)
        scope.from = options.backwards ? scope.end : scope.start;
    else
        scope.from = std::clamp(caret, scope.start, std::max(scope.start, scope.end));
    return scope;
}

// The new text goes in as one undoable step, a piece at a time with the
// window painted between the pieces; typing waits until the last is in.
void applyInPieces(DocumentText &text, const ReplaceAllResult &result)
{
    // The callback runs between the pieces and paints without taking user input, so no keystroke
    // can land in a half-replaced text.
    text.replaceInPieces(long(result.start), long(result.end), result.text, result.cuts,
                           [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); });
}

// Runs work through the busy runner (which runs small work on the spot and
// big work while the window paints), the matcher telling its progress (and
// hearing a stop) as it goes; false when stopped.
bool runLong(const BusyRunner &busy, const QString &what, TextMatcher &matcher, long from, long to,
             bool backwards, bool always, const std::function<void(const std::function<bool(int)> &)> &work)
{
    // Without a runner, or for a plain-text search that is not marked always, the work runs
    // directly with no progress callback.
    if (!busy || !(always || matcher.isExpression())) {
        work({});
        return !matcher.stopped();
    }
    // The span is at least 1, which keeps the percentage finite for an empty range.
    const double span = double(std::max(1L, to - from));
    busy(what, [&](const std::function<bool(int)> &progress) {
        if (progress)
            matcher.setKeepGoing([&](qsizetype at) {
                // The percentage is the distance covered from the start point. Forwards over
                // 0..2000, offset 500 gives 25. Backwards, offset 1500 also gives 25.
                return progress(int(100.0 * (backwards ? to - at : at - from) / span));
            });
        work(progress);
        // The callback captures locals of this call by reference, so it is removed before they go
        // out of scope.
        matcher.setKeepGoing({});
        return !matcher.stopped();
    });
    return !matcher.stopped();
}

std::optional<TextMatcher::Match> findOne(DocumentText &text, TextMatcher &matcher, long from, long to,
                                          bool backwards, bool allowEmpty, const BusyRunner &busy)
{
    const QByteArrayView utf8 = text.textView();
    std::optional<TextMatcher::Match> m;
    // always is false here, so plain-text searches never go through the busy runner.
    runLong(busy, QStringLiteral("Szukanie"), matcher, from, to, backwards, false,
            [&](const std::function<bool(int)> &) {
                m = backwards ? matcher.findBackward(utf8, from, to, allowEmpty)
                              : matcher.findForward(utf8, from, to, allowEmpty);
            });
    return m;
}

// One undoable step of every replacement in [from, to), on the spot or
// through the busy runner; the number replaced, or -1 when stopped or given up.
int replaceAllAt(DocumentText &text, TextMatcher &matcher, long from, long to,
                 const QString &replaceText, bool backwards, const BusyRunner &busy,
                 long *caret)
{
    const QByteArrayView utf8 = text.textView();
    ReplaceAllResult result;
    // always is true here: replacing all goes through the runner even for plain text, because
    // building and applying the new text can be long.
    const bool finished = runLong(busy, QStringLiteral("Zamiana tekstu"), matcher, from, to, backwards, true,
                                  [&](const std::function<bool(int)> &progress) {
                                      result = replaceAll(matcher, utf8, from, to, replaceText,
                                                          backwards, progress);
                                  });
    // A stop, a give-up or an exceeded time budget returns -1 before anything is applied, so the
    // document stays unchanged.
    if (!finished || result.stopped || matcher.gaveUp() || matcher.overBudget())
        return -1;
    if (result.count == 0)
        return 0;
    applyInPieces(text, result);
    *caret = backwards ? result.start : result.start + long(result.text.size());
    return result.count;
}

} // namespace

SearchOutcome searchReplace(DocumentText &text, const QString &searchText, const QString &replaceText,
                            const SearchOptions &options, ProgramContext::SearchBounds &bounds,
                            const ReplaceQuestion &ask, const BusyRunner &busy)
{
    SearchOutcome outcome;
    TextMatcher matcher(searchText, options);
    if (!matcher.isValid()) {
        outcome.error = QStringLiteral("Błędne wyrażenie regularne: ") + matcher.errorText();
        return outcome;
    }
    // An empty search text finds nothing and changes nothing. It is tested after validity, so a
    // bad expression is still reported.
    if (searchText.isEmpty())
        return outcome;
    Scope scope = scopeOf(text, options, bounds);

    if (!options.replace) {
        // Backwards the search covers [scope.start, from), forwards [from, scope.end). Empty
        // matches are refused here, so a find always selects something.
        const auto m = options.backwards
                           ? findOne(text, matcher, scope.start, scope.from, true, false, busy)
                           : findOne(text, matcher, scope.from, scope.end, false, false, busy);
        outcome.stopped = matcher.stopped();
        outcome.error = failureText(matcher);
        // When the matcher gave up, nothing is selected, even if a match came back.
        if (!outcome.error.isEmpty())
            return outcome;
        if (m) {
            selectMatch(text, long(m->start), long(m->end), options.backwards);
            outcome.found = 1;
        }
        return outcome;
    }

    long caret = scope.from;
    // With no question callback, a prompting run replaces everything just as an unprompted one
    // does.
    if (!options.prompt || !ask) {
        const long from = options.backwards ? scope.start : scope.from;
        const long to = options.backwards ? scope.from : scope.end;
        const int count = replaceAllAt(text, matcher, from, to, replaceText, options.backwards, busy, &caret);
        if (count < 0)
            outcome.error = failureText(matcher);
        // A negative count with no error text means the run was stopped rather than given up.
        outcome.stopped = matcher.stopped() || (count < 0 && outcome.error.isEmpty());
        outcome.found = std::max(0, count);
        if (count > 0)
            text.setCaretPosition(caret);
        return outcome;
    }

    // Asking before each one: the scope's far end moves with the replacements.
    long at = scope.from;
    // limit is the far end of the scope. Forwards it moves as replacements change the text length.
    long limit = options.backwards ? scope.start : scope.end;
    while (true) {
        // Empty matches are allowed here, unlike in a plain find, so a pattern that can match
        // nothing still visits every place.
        const auto m = options.backwards ? findOne(text, matcher, limit, at, true, true, busy)
                                         : findOne(text, matcher, at, limit, false, true, busy);
        outcome.stopped = outcome.stopped || matcher.stopped();
        outcome.error = failureText(matcher);
        if (!outcome.error.isEmpty())
            break;
        if (!m)
            break;
        ++outcome.found;
        const long start = long(m->start);
        const long end = long(m->end);
        selectMatch(text, start, end, options.backwards);
        const QPoint columnLine = text.columnLineOf(start);
        const ReplaceAction action = ask(searchText, replaceText, columnLine.y(), columnLine.x());
        if (action == ReplaceAction::Cancel)
            break;
        if (action == ReplaceAction::ReplaceAll) {
            const long from = options.backwards ? limit : start;
            const long to = options.backwards ? end : limit;
            const int count = replaceAllAt(text, matcher, from, to, replaceText, options.backwards,
                                           busy, &caret);
            if (count < 0)
                outcome.error = failureText(matcher);
            outcome.stopped = count < 0 && outcome.error.isEmpty();
            // The current occurrence was already counted and is the first one replaced, hence the
            // minus one. With 3 found so far and 5 replaced, found becomes 7.
            outcome.found += std::max(0, count) - 1;
            break;
        }
        long next = 0;
        if (action == ReplaceAction::Replace) {
            const QByteArray replacement = matcher.replacementFor(*m, replaceText);
            text.replaceRange(start, end, replacement);
            const long growth = long(replacement.size()) - (end - start);
            caret = options.backwards ? start : start + long(replacement.size());
            // Forwards, the scope's end shifts by the size change. Replacing 5 bytes with 8 moves
            // a limit of 100 to 103. Backwards the limit is before the match and stays put.
            if (!options.backwards)
                limit += growth;
            // The search resumes after the inserted text, so a replacement that contains the
            // search text is not matched again.
            next = options.backwards ? start : start + long(replacement.size());
        } else {
            caret = options.backwards ? start : end;
            next = options.backwards ? start : end;
        }
        // Past an empty occurrence by one character, so that it is not found again.
        if (start == end) {
            const QByteArrayView now = text.textView();
            if (options.backwards) {
                // Backwards, an empty occurrence at or before the limit ends the run, since there
                // is nothing left to step over.
                if (next <= limit)
                    break;
                next = long(Utf8::previousStart(now, next));
            } else {
                // Forwards, an empty occurrence at the end of the text ends the run. Otherwise the
                // search resumes after the character that starts at next, by the length
                // Utf8::decode reports.
                if (next >= now.size())
                    break;
                int length = 0;
                Utf8::decode(now, next, &length);
                next += length;
            }
        }
        at = next;
    }
    // Also runs after Cancel or an error, leaving the caret at the last visited occurrence, or at
    // the start point if there was none.
    text.setCaretPosition(caret);
    return outcome;
}
