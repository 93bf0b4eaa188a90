/*
 * Keeps the stall watchdog's record between event-loop turns. commandStarted keeps only the latest
 * command. workStarted and workEnded keep a list of long work with its end times. loopTurned
 * measures the gap since the previous turn, builds a Stall from what overlapped that gap and trims
 * finished work. commandName and stallLine turn menu texts and stalls into log text.
 */
#include "program/stall/StallBook.h"

#include <algorithm>

StallBook::StallBook(qint64 thresholdMs) : m_thresholdMs(thresholdMs) {}

void StallBook::commandStarted(const QString &name, qint64 atMs)
{
    m_command = Activity{name, atMs};
}

void StallBook::workStarted(const QString &name, qint64 atMs)
{
    m_works.push_back({Activity{name, atMs}, std::nullopt});
}

void StallBook::workEnded(const QString &name, qint64 atMs)
{
    // Searching from the back ends the most recently started running work of that name; a name
    // with no running work is ignored.
    const auto running = std::find_if(m_works.rbegin(), m_works.rend(), [&](const Work &w) {
        return !w.endedMs && w.activity.name == name;
    });
    if (running != m_works.rend())
        running->endedMs = atMs;
}

std::optional<StallBook::Stall> StallBook::loopTurned(qint64 atMs)
{
    std::optional<Stall> stall;
    // The gap must exceed the threshold: with 50 ms and the last turn at 1000, a turn at 1051
    // reports a 51 ms stall, while one at 1050 reports none.
    if (m_lastTurnMs && atMs - *m_lastTurnMs > m_thresholdMs) {
        stall = Stall{*m_lastTurnMs, atMs, std::nullopt, {}};
        if (m_command && m_command->startedMs <= atMs)
            stall->command = m_command;
        for (const Work &w : m_works)
            if (w.activity.startedMs <= atMs && (!w.endedMs || *w.endedMs >= *m_lastTurnMs))
                stall->work.push_back(w.activity);
    }
    m_lastTurnMs = atMs;
    // Work that ended before this turn can be part of no later stall.
    std::erase_if(m_works, [atMs](const Work &w) { return w.endedMs && *w.endedMs < atMs; });
    return stall;
}

QString commandName(const QString &menuText)
{
    QString name;
    // Only the text before the first tab is kept, so "Save &As\tCtrl+S" gives "Save As".
    const QString text = menuText.section(u'\t', 0, 0);
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&') {
            // "&&" is one "&" shown; a single one only marks the next letter.
            if (i + 1 < text.size() && text[i + 1] == u'&') {
                name += u'&';
                ++i;
            }
            continue;
        }
        name += text[i] == u'\n' || text[i] == u'\r' ? QChar(u' ') : text[i];
    }
    return name;
}

namespace {

QString seconds(qint64 ms)
{
    return QString::number(double(ms) / 1000.0, 'f', 3) + QStringLiteral(" s");
}

QString activityText(const char *kind, const StallBook::Activity &a)
{
    return QStringLiteral("; %1 \"%2\" (from %3)").arg(QLatin1String(kind), a.name, seconds(a.startedMs));
}

} // namespace

QString stallLine(const StallBook::Stall &stall)
{
    QString line = QStringLiteral("at %1: stall %2 ms").arg(seconds(stall.endedMs)).arg(stall.lengthMs());
    if (stall.command)
        line += activityText("command", *stall.command);
    for (const StallBook::Activity &work : stall.work)
        line += activityText("work", work);
    return line;
}
