/*
 * Stands in for the search commands' dialogs while it exists. The constructor installs it through
 * SearchDialogs::install, and the destructor installs nullptr, so the code under test must not ask
 * after it is gone. Each ask method records what it was given, then pops its reply from its own
 * queue. Search replies are functions, so a test can build the reply from the state the dialog was
 * shown.
 */
#pragma once

#include "search/SearchDialogs.h"

#include <QStringList>

#include <deque>
#include <functional>

// Answers the search commands' dialogs from queues and remembers what they
// were shown. Nothing queued: the dialog counts as cancelled.
class FakeSearchDialogs : public SearchDialogs {
public:
    FakeSearchDialogs() { SearchDialogs::install(this); }
    // This installs nullptr whichever object is installed, so two fakes alive at once would leave
    // none.
    ~FakeSearchDialogs() override { SearchDialogs::install(nullptr); }

    // The dialog's answer made from what it was shown; nullopt: cancelled.
    std::deque<std::function<std::optional<SearchDialogState>(const SearchDialogState &)>> searchAnswers;
    std::deque<ReplaceAction> replaceAnswers;
    std::deque<std::optional<int>> lines;
    std::deque<std::optional<Enclosure>> enclosures;
    std::deque<std::optional<SeriesChoice>> series;

    QList<SearchDialogState> shown;
    // Parallel to shown: one entry per askSearch call, telling whether it was the replace form.
    QList<bool> shownReplacing;
    QStringList questions; // the search text of each replace question
    int replaceRunsEnded = 0;
    int lineQuestions = 0;
    int enclosureQuestions = 0;
    QList<bool> seriesKeepList;

    std::optional<SearchDialogState> askSearch(QWidget *, const SearchDialogState &state,
                                               bool replacing) override
    {
        shown << state;
        shownReplacing << replacing;
        if (searchAnswers.empty())
            return std::nullopt;
        auto answer = searchAnswers.front();
        searchAnswers.pop_front();
        // The reply function gets the state exactly as shown, so a test can return it changed or
        // return nullopt.
        return answer(state);
    }
    ReplaceAction askReplace(QWidget *, const QString &searchText, QPoint, int, const QRect &) override
    {
        questions << searchText;
        if (replaceAnswers.empty())
            return ReplaceAction::Cancel;
        const ReplaceAction a = replaceAnswers.front();
        replaceAnswers.pop_front();
        return a;
    }
    // Counts runs of replace questions that the command reports as ended.
    void endReplaceRun() override { ++replaceRunsEnded; }
    std::optional<int> askLine(QWidget *) override
    {
        ++lineQuestions;
        return next(lines);
    }
    std::optional<Enclosure> askEnclosure(QWidget *) override
    {
        ++enclosureQuestions;
        return next(enclosures);
    }
    std::optional<SeriesChoice> askSeries(QWidget *, bool keepList) override
    {
        seriesKeepList << keepList;
        return next(series);
    }

private:
    // Swapping the queued value out takes it without copying before the front is popped. An empty
    // queue leaves v as nullopt, which reads as a cancelled dialog.
    template <typename T>
    static std::optional<T> next(std::deque<std::optional<T>> &queue)
    {
        std::optional<T> v;
        if (!queue.empty()) {
            v.swap(queue.front());
            queue.pop_front();
        }
        return v;
    }
};
