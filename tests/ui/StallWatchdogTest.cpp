// The stall watchdog names what held the window up: the command the user
// started, however it was started, and the long work that ran.
#include "model/LongWork.h"
#include "ui/Actions.h"
#include "ui/StallWatchdog.h"

#include <QAction>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QWidget>
#include <QtTest>

namespace {

// Holds the event loop up, as a long command would.
void block(int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms)
        QThread::usleep(1000);
}

QString logText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The log's first stall line naming `what`, polled for until it comes.
QString stallNaming(const QString &path, const QString &what)
{
    QString found;
    // Empty when it never came: the caller's check says so.
    (void)QTest::qWaitFor([&] {
        for (const QString &line : logText(path).split(u'\n'))
            if (line.contains(QStringLiteral(": stall ")) && line.contains(what))
                found = line;
        return !found.isEmpty();
    }, 5000);
    return found;
}

int stallMs(const QString &line)
{
    static const QRegularExpression number(QStringLiteral("stall (\\d+) ms"));
    return number.match(line).captured(1).toInt();
}

} // namespace

class StallWatchdogTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        QVERIFY(m_dir.isValid());
        m_log = m_dir.filePath(QStringLiteral("stalls-%1.log").arg(++m_round));
    }

    void onlyALogFileNamedInTheEnvironmentTurnsItOn()
    {
        const struct {
            const char *name;
            QString value; // null: unset
            bool on;
        } cases[] = {
            {"unset", QString(), false},
            {"empty", QStringLiteral(""), false},
            {"a file that cannot be made", m_dir.filePath(QStringLiteral("no/such/folder/log")), false},
            {"a file", m_log, true},
        };
        for (const auto &c : cases) {
            if (c.value.isNull())
                qunsetenv(StallWatchdog::kEnvironmentVariable);
            else
                qputenv(StallWatchdog::kEnvironmentVariable, c.value.toUtf8());
            QCOMPARE(bool(StallWatchdog::fromEnvironment()), c.on);
        }
        qunsetenv(StallWatchdog::kEnvironmentVariable);
    }

    void aCommandOfTheActionTableIsNamedInItsStall()
    {
        StallWatchdog watchdog(m_log);
        QAction *action = makeAction(this, {.name = "mSaveAs", .text = QStringLiteral("Zapisz &jako...")});
        connect(action, &QAction::triggered, this, [] { block(150); });
        QTimer::singleShot(20, action, &QAction::trigger);
        const QString line = stallNaming(m_log, QStringLiteral("command \"Zapisz jako...\""));
        QVERIFY2(!line.isEmpty(), qPrintable(logText(m_log)));
        QVERIFY2(stallMs(line) >= 140, qPrintable(line));
    }

    void aShortcutOfAnyActionIsNamedBeforeItsCommandRuns()
    {
        // An action made without the table, whose command stalls inside a
        // nested event loop (as a dialog's would) before its slot returns.
        QWidget window;
        auto *action = new QAction(QStringLiteral("&Eksportuj do HTML"), &window);
        action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
        window.addAction(action);
        connect(action, &QAction::triggered, this, [] {
            QEventLoop loop;
            QTimer::singleShot(30, &loop, [&loop] {
                block(150);
                loop.quit();
            });
            loop.exec();
        });
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        StallWatchdog watchdog(m_log);
        QTest::keyClick(&window, Qt::Key_E, Qt::ControlModifier);
        const QString line = stallNaming(m_log, QStringLiteral("command \"Eksportuj do HTML\""));
        QVERIFY2(!line.isEmpty(), qPrintable(logText(m_log)));
    }

    void longWorkIsNamedInTheStallsItCauses()
    {
        StallWatchdog watchdog(m_log);
        LongWork work;
        QTimer::singleShot(20, &work, [&work] {
            // Small work runs on the spot, holding the loop up.
            work.run(QStringLiteral("Eksportowanie pliku a.html"), 10, false, [](const LongWork::Progress &) {
                block(150);
                return true;
            });
        });
        const QString line = stallNaming(m_log, QStringLiteral("work \"Eksportowanie pliku a.html\""));
        QVERIFY2(!line.isEmpty(), qPrintable(logText(m_log)));
    }

private:
    QTemporaryDir m_dir;
    QString m_log;
    int m_round = 0;
};

QTEST_MAIN(StallWatchdogTest)
#include "StallWatchdogTest.moc"
