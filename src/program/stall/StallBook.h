#pragma once

#include <QString>

#include <optional>
#include <vector>

// The bookkeeping of the stall watchdog, without any clock or event loop of
// its own: it is told, in milliseconds of one monotonic clock, when the event
// loop turns, which command the user started and which long work runs, and
// answers each turn that came later than the threshold with the stall it
// ended and what was going on meanwhile.
class StallBook {
public:
    static constexpr qint64 kDefaultThresholdMs = 50;

    // Something that began at a moment: a command or a piece of long work.
    struct Activity {
        QString name;
        qint64 startedMs = 0;
        bool operator==(const Activity &) const = default;
    };
    struct Stall {
        qint64 beganMs = 0; // the last turn before it
        qint64 endedMs = 0; // the turn that ended it
        std::optional<Activity> command; // the last command started before it ended
        std::vector<Activity> work;      // long work that ran at some moment of it
        qint64 lengthMs() const { return endedMs - beganMs; }
    };

    explicit StallBook(qint64 thresholdMs = kDefaultThresholdMs);

    // The user started a command (its menu text, see commandName).
    void commandStarted(const QString &name, qint64 atMs);
    // Long work began or ended; works of the same name end last one first.
    void workStarted(const QString &name, qint64 atMs);
    void workEnded(const QString &name, qint64 atMs);

    // The event loop turned at atMs: the stall it ends when it had not turned
    // for longer than the threshold. The first turn only starts the count.
    std::optional<Stall> loopTurned(qint64 atMs);

private:
    struct Work {
        Activity activity;
        std::optional<qint64> endedMs;
    };
    qint64 m_thresholdMs;
    std::optional<qint64> m_lastTurnMs;
    std::optional<Activity> m_command;
    std::vector<Work> m_works; // running, and ended since the last turn
};

// A command's name as the log shows it: a menu text without its "&" marks
// (a doubled one stays a single "&") and without the shortcut after a tab,
// on one line.
QString commandName(const QString &menuText);

// One line of the stall log, times in seconds from the watchdog's start:
//   at 12.345 s: stall 312 ms; command "Znajdź..." (from 11.900 s); work "Szukanie" (from 12.000 s)
QString stallLine(const StallBook::Stall &stall);
