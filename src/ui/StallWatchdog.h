#pragma once

#include "program/stall/StallBook.h"
#include "program/stall/StallNotes.h"

#include <QElapsedTimer>
#include <QFile>
#include <QObject>
#include <QTimer>

#include <memory>

// Finds the moments the window stops answering. A timer on the event loop
// beats every 10 ms; a beat that comes more than 50 ms after the one before
// ends a stall, which goes into the log with the command the user started
// last (a menu item, a toolbar button or a shortcut of any action) and the
// long work that ran meanwhile. Off unless KALVERO_STALL_LOG names a log
// file; for finding what holds the window up, not for the user.
class StallWatchdog : public QObject, private StallNotes::Listener {
    Q_OBJECT
public:
    static constexpr const char *kEnvironmentVariable = "KALVERO_STALL_LOG";

    // The watchdog the environment asks for, watching the application's
    // event loop; nothing when it asks for none or the log cannot be opened
    // (said once on standard error).
    static std::unique_ptr<StallWatchdog> fromEnvironment();

    // Watches from now on and appends to the file at logPath.
    explicit StallWatchdog(const QString &logPath, qint64 thresholdMs = StallBook::kDefaultThresholdMs);
    ~StallWatchdog() override;

    bool isLogging() const { return m_log.isOpen(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void commandStarted(const QString &menuText) override;
    void workStarted(const QString &what) override;
    void workEnded(const QString &what) override;
    void beat();
    void writeLine(const QString &line);

    QElapsedTimer m_clock;
    QTimer m_heartbeat;
    StallBook m_book;
    QFile m_log;
};
