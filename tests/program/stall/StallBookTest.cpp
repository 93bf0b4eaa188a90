/*
 * Tests StallBook. It is fed loop turns, command starts and work starts and ends, all in
 * milliseconds, and loopTurned returns a stall when the gap since the previous turn is longer than
 * the threshold given to the constructor. A stall carries its start and end, the last command
 * started before it ended, and the works running at some moment of it. commandName turns menu
 * texts into command names, and stallLine turns a stall into one line of text.
 */
#include "program/stall/StallBook.h"

#include <gtest/gtest.h>

#include <algorithm>

using Activity = StallBook::Activity;

TEST(StallBook, aStallIsAGapBetweenTurnsLongerThanTheThreshold)
{
    struct Case {
        const char *name;
        std::vector<qint64> turns;
        std::vector<std::pair<qint64, qint64>> stalls; // began, ended
    };
    // With a threshold of 50, a gap of exactly 50 is no stall and 51 is one. Each gap is measured
    // from the previous turn alone, so gaps of 40 never add up to a stall.
    const Case cases[] = {
        {"the first turn only starts the count", {500}, {}},
        {"regular beats", {0, 10, 20, 30, 40}, {}},
        {"exactly the threshold is no stall", {0, 50}, {}},
        {"one past it is", {0, 51}, {{0, 51}}},
        {"each gap on its own", {0, 10, 200, 210, 400}, {{10, 200}, {210, 400}}},
        {"short gaps never add up", {0, 40, 80, 120, 160}, {}},
    };
    for (const Case &c : cases) {
        StallBook book(50);
        std::vector<std::pair<qint64, qint64>> seen;
        for (qint64 t : c.turns)
            if (auto stall = book.loopTurned(t))
                seen.emplace_back(stall->beganMs, stall->endedMs);
        EXPECT_EQ(seen, c.stalls) << c.name;
    }
}

TEST(StallBook, aStallNamesTheLastCommandStartedBeforeItEnded)
{
    StallBook book(50);
    book.loopTurned(0);
    book.commandStarted(QStringLiteral("Zapisz"), 5);
    book.loopTurned(10);
    book.commandStarted(QStringLiteral("Znajdź..."), 15);
    const auto stall = book.loopTurned(400);
    ASSERT_TRUE(stall);
    // Zapisz started at 5, but Znajdź started later at 15, before the turn at 400 ended the stall,
    // so the stall from 10 to 400 names Znajdź and lasts 390.
    EXPECT_EQ(stall->command, (Activity{QStringLiteral("Znajdź..."), 15}));
    EXPECT_EQ(stall->lengthMs(), 390);

    StallBook quiet(50);
    quiet.loopTurned(0);
    const auto before = quiet.loopTurned(100);
    ASSERT_TRUE(before);
    // No command was ever started, so command is empty.
    EXPECT_FALSE(before->command) << "no command started yet";
}

TEST(StallBook, aStallNamesTheWorkThatRanAtSomeMomentOfIt)
{
    struct Case {
        const char *name;
        qint64 started, ended; // ended < 0: still running
        bool named;            // in the stall from 100 to 300
    };
    // For the stall from 100 to 300, work that ended exactly at the turn at 100 still counts; work
    // that ended at 90 had finished before the stall began.
    const Case cases[] = {
        {"runs throughout", 50, -1, true},
        {"starts inside", 150, -1, true},
        {"ends inside", 50, 200, true},
        {"starts and ends inside", 120, 180, true},
        {"ended at the turn before", 40, 100, true},
        {"ended before that turn", 20, 90, false},
    };
    for (const Case &c : cases) {
        // The turns at 0, 100 and 300 and the work's start and end, told in
        // the order of their times (a turn first at the same moment).
        enum Kind { Turn, Start, End };
        std::vector<std::pair<qint64, Kind>> events = {{0, Turn}, {100, Turn}, {300, Turn}, {c.started, Start}};
        if (c.ended >= 0)
            events.emplace_back(c.ended, End);
        // stable_sort keeps the listed order for equal times, which is how turns come before
        // starts and ends.
        std::stable_sort(events.begin(), events.end(),
                         [](const auto &a, const auto &b) { return a.first < b.first; });
        StallBook book(50);
        // The gap from 0 to 100 is also a stall; keeping only the last one leaves the stall from
        // 100 to 300.
        std::optional<StallBook::Stall> stall;
        for (const auto &[at, kind] : events) {
            if (kind == Start)
                book.workStarted(QStringLiteral("Zapisywanie"), at);
            else if (kind == End)
                book.workEnded(QStringLiteral("Zapisywanie"), at);
            else if (auto s = book.loopTurned(at))
                stall = s;
        }
        ASSERT_TRUE(stall) << c.name;
        EXPECT_EQ(stall->beganMs, 100) << c.name;
        const std::vector<Activity> expected =
            c.named ? std::vector<Activity>{{QStringLiteral("Zapisywanie"), c.started}} : std::vector<Activity>{};
        EXPECT_EQ(stall->work, expected) << c.name;
    }
}

TEST(StallBook, worksOfOneNameEndLastOneFirstAndEndedWorkIsForgotten)
{
    StallBook book(50);
    book.loopTurned(0);
    book.workStarted(QStringLiteral("Szukanie"), 1);
    book.workStarted(QStringLiteral("Szukanie"), 2);
    // This ends the Szukanie started at 2, the latest of that name, and leaves the one started at
    // 1. That one is named in the stall from 10 to 100, while the gap from 0 to 10 is no stall.
    book.workEnded(QStringLiteral("Szukanie"), 3);
    book.workEnded(QStringLiteral("Nieznana"), 3); // nothing of that name runs
    book.loopTurned(10);
    const auto stall = book.loopTurned(100);
    ASSERT_TRUE(stall);
    EXPECT_EQ(stall->work, (std::vector<Activity>{{QStringLiteral("Szukanie"), 1}}));
}

TEST(StallBook, commandNamesComeFromMenuTexts)
{
    // Single ampersands are dropped, "&&" becomes one "&", the text is cut at a tab, and a newline
    // becomes a space.
    const std::pair<const char16_t *, const char16_t *> cases[] = {
        {u"&Znajdź...", u"Znajdź..."},
        {u"Zapisz &jako...", u"Zapisz jako..."},
        {u"Tekst && grafika", u"Tekst & grafika"},
        {u"Kopiuj\tCtrl+C", u"Kopiuj"},
        {u"dwa\nwiersze", u"dwa wiersze"},
        {u"", u""},
    };
    for (const auto &[menu, name] : cases)
        EXPECT_EQ(commandName(QString::fromUtf16(menu)), QString::fromUtf16(name));
}

TEST(StallBook, aLineTellsTheStallAndWhatRan)
{
    // The stall runs from 12033 to 12345, so it lasts 312 ms. The line gives the end and each
    // start in seconds with three decimals, so a start at 5 ms prints as 0.005 s.
    StallBook::Stall stall{12033, 12345, Activity{QStringLiteral("Znajdź..."), 11900},
                           {{QStringLiteral("Szukanie"), 12000}, {QStringLiteral("Zapisywanie pliku a.txt"), 5}}};
    EXPECT_EQ(stallLine(stall), QStringLiteral("at 12.345 s: stall 312 ms; command \"Znajdź...\" (from 11.900 s); "
                                               "work \"Szukanie\" (from 12.000 s); "
                                               "work \"Zapisywanie pliku a.txt\" (from 0.005 s)"));
    // With no command and no work, the line stops after the length.
    EXPECT_EQ(stallLine({0, 75, std::nullopt, {}}), QStringLiteral("at 0.075 s: stall 75 ms"));
}
