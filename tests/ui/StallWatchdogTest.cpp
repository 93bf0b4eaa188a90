// The stall watchdog names what held the window up: the command the user
// started, however it was started, and the long work that ran.
#include "model/LongWork.h"
#include "ui/Actions.h"
#include "ui/StallWatchdog.h"
#include "program/stall/StallNotes.h"

#include <QAction>
#include <QElapsedTimer>
#include <QDialog>
#include <QFile>
#include <QMessageBox>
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

QStringList stallLines(const QString &path)
{
    QStringList stalls;
    for (const QString &line : logText(path).split(u'\n'))
        if (line.contains(QStringLiteral(": stall ")))
            stalls.append(line);
    return stalls;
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

    void aModalQuestionWaitingForTheUserIsNoStall_data()
    {
        QTest::addColumn<bool>("fromATimer");
        QTest::addColumn<bool>("dialog");
        // A queued call is how the first showing of the main window asks
        // its start-up questions; a timer's slot is how many commands run.
        QTest::newRow("message box from a queued call") << false << false;
        QTest::newRow("message box from a timer") << true << false;
        QTest::newRow("dialog from a queued call") << false << true;
        QTest::newRow("dialog from a timer") << true << true;
    }

    void aModalQuestionWaitingForTheUserIsNoStall()
    {
        QFETCH(bool, fromATimer);
        QFETCH(bool, dialog);
        QWidget window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        StallWatchdog watchdog(m_log);
        bool answered = false;
        const auto ask = [&] {
            std::unique_ptr<QDialog> box;
            if (dialog)
                box = std::make_unique<QDialog>(&window);
            else
                box = std::make_unique<QMessageBox>(QMessageBox::Question, QStringLiteral("Kalvero"),
                                                    QStringLiteral("Przywrócić go?"),
                                                    QMessageBox::Yes | QMessageBox::No, &window);
            // The user thinks it over, well past any stall's length.
            QTimer::singleShot(400, box.get(), &QDialog::accept);
            box->exec();
            answered = true;
        };
        if (fromATimer)
            QTimer::singleShot(20, &window, ask);
        else
            QMetaObject::invokeMethod(&window, ask, Qt::QueuedConnection);
        QVERIFY(QTest::qWaitFor([&] { return answered; }, 5000));
        // A stall of its own after the answer: once it is in the log, one
        // ended by the answer would be there before it.
        QTimer::singleShot(0, &window, [] {
            StallNotes::commandStarted(QStringLiteral("Po pytaniu"));
            block(150);
        });
        QVERIFY(!stallNaming(m_log, QStringLiteral("command \"Po pytaniu\"")).isEmpty());
        QVERIFY2(stallLines(m_log).size() == 1, qPrintable(logText(m_log)));
    }

    void workInsideAModalDialogStillStalls()
    {
        QWidget window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        StallWatchdog watchdog(m_log);
        QDialog box(&window);
        QTimer::singleShot(50, &box, [&box] {
            block(150); // the dialog's own work, with the box on the screen
            QTimer::singleShot(50, &box, &QDialog::accept);
        });
        QTimer::singleShot(0, &window, [&box] { box.exec(); });
        QVERIFY(QTest::qWaitFor([&] { return stallLines(m_log).size() == 1; }, 5000));
        QVERIFY2(stallMs(stallLines(m_log).constFirst()) >= 140, qPrintable(logText(m_log)));
        QVERIFY(QTest::qWaitFor([&] { return !box.isVisible(); }, 5000));
    }

private:
    QTemporaryDir m_dir;
    QString m_log;
    int m_round = 0;
};

QTEST_MAIN(StallWatchdogTest)
#include "StallWatchdogTest.moc"
