/*
 * Times how late the event loop turns and writes each stall to a log file as it happens. A precise
 * timer calls beat at a short fixed interval, and each beat hands the elapsed time to a StallBook,
 * which returns a stall when the gap since the previous turn was too long. An application-wide
 * event filter and the StallNotes listener feed the same book with the command the user just
 * started and with work that begins and ends, so a stall line can name them. Everything after the
 * log file opens depends on that file: with no open file the constructor sets nothing up and the
 * destructor undoes nothing.
 */
#include "ui/StallWatchdog.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QToolButton>

#include <cstdio>

namespace {

// Heartbeat interval in milliseconds; the book, not this value, decides how long a gap must be to
// count as a stall.
constexpr int kBeatMs = 10;

// The action a click or a key is about to trigger, if any.
QAction *actionAbout(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    // Qt delivers a shortcut event to the action itself, so the watched object is the action.
    case QEvent::Shortcut:
        return qobject_cast<QAction *>(watched);
    // Release, not press, is what triggers a menu item or a button, and the filter sees it before
    // the target does, so the command is noted before its slot runs.
    case QEvent::MouseButtonRelease:
        if (auto *menu = qobject_cast<QMenu *>(watched))
            return menu->actionAt(static_cast<QMouseEvent *>(event)->position().toPoint());
        // A release outside the button does not click it, hence the underMouse check.
        if (auto *button = qobject_cast<QToolButton *>(watched))
            return button->underMouse() ? button->defaultAction() : nullptr;
        return nullptr;
    case QEvent::KeyPress:
        if (auto *menu = qobject_cast<QMenu *>(watched)) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)
                return menu->activeAction();
        }
        return nullptr;
    default:
        return nullptr;
    }
}

} // namespace

std::unique_ptr<StallWatchdog> StallWatchdog::fromEnvironment()
{
    const QString path = qEnvironmentVariable(kEnvironmentVariable);
    if (path.isEmpty())
        return nullptr;
    auto watchdog = std::make_unique<StallWatchdog>(path);
    if (!watchdog->isLogging()) {
        std::fprintf(stderr, "%s: cannot write %s\n", kEnvironmentVariable, qPrintable(path));
        return nullptr;
    }
    return watchdog;
}

StallWatchdog::StallWatchdog(const QString &logPath, qint64 thresholdMs)
    : m_book(thresholdMs), m_log(logPath)
{
    // If the file cannot be opened the watchdog stays idle: no timer, no filter, no listener, and
    // isLogging reports false.
    if (!m_log.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        return;
    m_clock.start();
    writeLine(QStringLiteral("# stalls over %1 ms, process %2, times from %3")
                  .arg(thresholdMs)
                  .arg(QCoreApplication::applicationPid())
                  .arg(QDateTime::currentDateTime().toString(Qt::ISODateWithMs)));
    m_heartbeat.setTimerType(Qt::PreciseTimer);
    m_heartbeat.setInterval(kBeatMs);
    connect(&m_heartbeat, &QTimer::timeout, this, &StallWatchdog::beat);
    m_heartbeat.start();
    // First reference turn, so the first beat measures its gap from here; the result is ignored.
    m_book.loopTurned(m_clock.elapsed());
    qApp->installEventFilter(this);
    StallNotes::setListener(this);
}

StallWatchdog::~StallWatchdog()
{
    if (!m_log.isOpen())
        return;
    StallNotes::setListener(nullptr);
    qApp->removeEventFilter(this);
}

bool StallWatchdog::eventFilter(QObject *watched, QEvent *event)
{
    if (QAction *action = actionAbout(watched, event))
        if (action->isEnabled() && !action->isSeparator() && !action->menu())
            commandStarted(action->text());
    // The event always goes on to its target unchanged.
    return false;
}

void StallWatchdog::commandStarted(const QString &menuText)
{
    m_book.commandStarted(commandName(menuText), m_clock.elapsed());
}

void StallWatchdog::workStarted(const QString &what)
{
    m_book.workStarted(what, m_clock.elapsed());
}

void StallWatchdog::workEnded(const QString &what)
{
    m_book.workEnded(what, m_clock.elapsed());
}

void StallWatchdog::beat()
{
    if (const auto stall = m_book.loopTurned(m_clock.elapsed()))
        writeLine(stallLine(*stall));
}

void StallWatchdog::writeLine(const QString &line)
{
    // Each line reaches the file at once: a reader follows it while the program runs.
    m_log.write(line.toUtf8() + '\n');
    m_log.flush();
}
