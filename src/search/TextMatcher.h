#pragma once

#include "search/SearchOptions.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QRegularExpression>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>
#include <vector>

// Finds a text or a regular expression in UTF-8 text, line by line: a match
// never holds a line break (CR or LF). Offsets are byte offsets into the text.
//
// Plain search compares case-folded characters unless matchCase is set
// ("ŁÓDŹ" finds "łódź"); wholeWord wants no word character (a letter, a digit
// or "_") right before and right after. A regular expression is Perl-style,
// without regard to case unless matchCase is set, \w knows Polish letters, and
// wholeWord does not apply; the replacement may use \0..\9 and $0..$99 (also
// ${name}) for the groups, "\\" and "$$" for the characters themselves.
class TextMatcher {
public:
    struct Match {
        qsizetype start = 0;
        qsizetype end = 0;
        QStringList groups; // a regular expression's groups, 0 the whole match
    };

    enum class Failure { None, BadPattern, TooComplex };

    // An empty search text finds nothing. A bad regular expression gives an
    // invalid matcher with the engine's error text.
    TextMatcher(const QString &searchText, const SearchOptions &options);

    bool isValid() const { return m_error.isEmpty(); }
    // Searching by a valid regular expression (slow enough to need a worker on big texts).
    bool isExpression() const { return m_isRegex; }
    QString errorText() const { return m_error; }
    // Set once a search gave up on a line the expression could not settle
    // within its step limit; what was found so far stays valid.
    bool gaveUp() const { return m_gaveUp; }

    // The time every search of this matcher by expression may take together:
    // one command's whole search, however many lines and occurrences. Past it
    // the search stops as if it found nothing and overBudget() is set.
    // It comes from the options (regexBudget).
    std::chrono::milliseconds timeBudget() const { return m_options.regexBudget; }
    bool overBudget() const { return m_overBudget; }

    // A long search by expression asks this now and then with where it has
    // got to; false stops it (and every later one): nothing is found then.
    void setKeepGoing(std::function<bool(qsizetype position)> keepGoing) { m_keepGoing = std::move(keepGoing); }
    bool stopped() const { return m_stopped; }

    // The first match starting at or after from and ending at or before to.
    // Empty matches of a regular expression count only when allowEmpty.
    std::optional<Match> findForward(QByteArrayView text, qsizetype from, qsizetype to,
                                     bool allowEmpty = false) const;
    // The last match starting at or after from and ending at or before to.
    std::optional<Match> findBackward(QByteArrayView text, qsizetype from, qsizetype to,
                                      bool allowEmpty = false) const;

    // The UTF-8 text that replaces a match: the replacement as it stands for
    // plain search, with its group references filled in for an expression.
    QByteArray replacementFor(const Match &match, const QString &replacement) const;

    // The step limit of a regular expression on one line.
    static constexpr int kStepLimit = 5'000'000;
    // Lines searched by expression between two questions to keepGoing.
    static constexpr int kLinesBetweenChecks = 4096;
    // Start places (characters) one call of the engine tries on a long line:
    // the step limit then bounds each call, not each start place.
    static constexpr int kStartsPerCall = 256;

private:
    std::optional<Match> plainForward(QByteArrayView text, qsizetype from, qsizetype to) const;
    std::optional<Match> plainBackward(QByteArrayView text, qsizetype from, qsizetype to) const;
    bool plainMatchAt(QByteArrayView text, qsizetype at, qsizetype to, qsizetype *end) const;
    bool wholeWordAt(QByteArrayView text, qsizetype start, qsizetype end) const;
    bool keepGoing(qsizetype position) const;
    class BudgetClock;
    QRegularExpressionMatch matchFrom(const QString &line, qsizetype offset) const;
    bool spentBudget() const;
    std::optional<Match> regexInLine(QByteArrayView text, qsizetype lineStart, qsizetype lineEnd,
                                     qsizetype from, qsizetype to, bool last,
                                     bool allowEmpty) const;

    SearchOptions m_options;
    QString m_error;
    QByteArray m_utf8;            // the search text, case sensitive
    std::vector<char32_t> m_folded; // the search text folded, case-insensitive search
    bool m_leadBytes[256] = {};  // bytes a case-insensitive match may begin with
    QRegularExpression m_regex;
    bool m_isRegex = false; // a valid expression to search with
    // The expression tried from one start place to kStartsPerCall places
    // after it, and from one place only (invalid when the pattern cannot be
    // put inside a group, as with its own leading verbs).
    QRegularExpression m_window;
    QRegularExpression m_single;
    mutable std::chrono::nanoseconds m_spent{0};
    mutable std::optional<std::chrono::steady_clock::time_point> m_searchStarted;
    mutable bool m_overBudget = false;
    mutable bool m_gaveUp = false;
    std::function<bool(qsizetype)> m_keepGoing;
    mutable bool m_stopped = false;
};
