/*
 * Exercises SingleInstance by starting a separate helper program as the "other start" while this
 * test process keeps its event loop running. The possible outcomes are becoming the first
 * instance, handing a path to a running one, or running standalone. Helper wraps a QProcess and
 * gathers its stdout into lines that the tests compare, such as "role:Second", "sent" or
 * "answer:1". Each test takes a fresh base name from uniqueBaseName so its socket cannot meet
 * another test's. Received or a local slot records what pathReceived delivered. Some tests stand
 * in for the first instance with a bare QLocalServer or a QLockFile to control timing, and the
 * last three need root and setpriv to act as a second user.
 */
#include "platform/instance/HandOverMessage.h"
#include "platform/instance/SingleInstance.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Runs the helper program (the "other start") while this process keeps its event loop going,
// as the running instance must do to answer.
class Helper
{
public:
    // Same runs the helper as this process's user. Nobody runs it through setpriv under another
    // user and group with supplementary groups cleared, as the cross-user tests need.
    enum class User { Same, Nobody };

    // The process starts at once and the constructor does not wait for it, so all checks go
    // through finish or waitForLine. With Nobody, setpriv gets the program path followed by the
    // arguments, so the program must be one that user can run, which is why the cross-user tests
    // pass the copy in SharedFolder.
    explicit Helper(const QStringList &arguments, User user = User::Same,
                    const QString &program = QStringLiteral(HELPER_PATH))
    {
        if (user == User::Nobody)
            m_process.start(QStringLiteral("setpriv"),
                            QStringList{QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                                        QStringLiteral("--clear-groups"), program}
                                + arguments);
        else
            m_process.start(program, arguments);
    }

    ~Helper()
    {
        // A helper that stays listening ends when its stdin closes, removing its socket.
        m_process.closeWriteChannel();
        // Waits up to five seconds after closing stdin and then kills, so a helper left running by
        // a failed check does not outlive the test.
        if (m_process.state() != QProcess::NotRunning && !m_process.waitForFinished(5000)) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }

    // Returns true only on a normal exit, whatever the exit code, so a crash or kill gives false.
    // The spy is made only while the process still runs, because a finished signal that already
    // fired would never reach it and the wait would time out after a minute.
    bool finish()
    {
        if (m_process.state() != QProcess::NotRunning) {
            QSignalSpy finished(&m_process, &QProcess::finished);
            if (!finished.wait(60'000))
                return false;
        }
        return m_process.exitStatus() == QProcess::NormalExit;
    }

    // Rescans all output collected so far each time new output arrives. It gives up when the
    // process has ended or no output came within a minute, and then returns whether the line
    // appeared by that point.
    bool waitForLine(const QString &prefix)
    {
        QSignalSpy output(&m_process, &QProcess::readyReadStandardOutput);
        while (lineStartingWith(prefix).isNull()) {
            if (m_process.state() == QProcess::NotRunning || !output.wait(60'000))
                return !lineStartingWith(prefix).isNull();
        }
        return true;
    }

    // Returns a null QString when no line matches, which waitForLine tests with isNull.
    QString lineStartingWith(const QString &prefix)
    {
        for (const QString &line : lines()) {
            if (line.startsWith(prefix))
                return line;
        }
        return {};
    }

    // Appends whatever stdout is pending to m_output before splitting, so each call sees all
    // output so far and repeated calls give the same lines plus any new ones.
    QStringList lines()
    {
        m_output += QString::fromUtf8(m_process.readAllStandardOutput());
        return m_output.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    // Lets a helper started with --stay end, so a later finish does not wait out its full minute.
    void closeInput() { m_process.closeWriteChannel(); }
    void kill() { m_process.kill(); }

private:
    QProcess m_process;
    QString m_output;
};

// The pid plus a per-process counter makes the names distinct, so tests in one run or in parallel
// test processes do not share a socket. For example, pid 4242 gives "kalvero-test-4242-1", then
// "kalvero-test-4242-2".
QString uniqueBaseName()
{
    static int counter = 0;
    return QStringLiteral("kalvero-test-%1-%2").arg(QCoreApplication::applicationPid()).arg(++counter);
}

// Builds a path of exactly 5000 QString units. The loop overshoots 5000, truncation leaves 4995,
// and ".html" adds 5, so the last segment may be cut mid-word. The Polish letters take two bytes
// each in UTF-8, so the encoded message is longer than the character count.
QString longPolishPath()
{
    QString path = QStringLiteral("/home/użytkownik/");
    while (path.size() < 5000)
        path += QStringLiteral("zażółć gęślą jaźń ŻÓŁW/");
    path.truncate(4995);
    return path + QStringLiteral(".html");
}

// Records every handed-over path.
struct Received
{
    explicit Received(SingleInstance &instance)
    {
        // Appends in arrival order, so comparing paths with a QStringList checks both which paths
        // came and how many.
        QObject::connect(&instance, &SingleInstance::pathReceived,
                         [this](const QString &path) { paths << path; });
    }
    QStringList paths;
};

bool canRunAsAnotherUser()
{
    // Switching to another user needs an effective uid of 0 and setpriv on PATH. Without both, the
    // cross-user tests skip rather than fail.
    return ::geteuid() == 0 && !QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty();
}

// A folder that the user "nobody" may enter and write, holding a copy of the helper it can run.
struct SharedFolder
{
    SharedFolder()
    {
        // The && chain stops at the first failure, so a failed chmod leaves no helper copy and ok
        // false. Mode 0777 has no sticky bit, so both users may create and remove entries.
        ok = dir.isValid() && ::chmod(QFile::encodeName(dir.path()).constData(), 0777) == 0
             && QFile::copy(QStringLiteral(HELPER_PATH), helper());
    }
    // The socket path the cross-user tests give SingleInstance through ServerName, which takes a
    // full path instead of a base name.
    QString channel() const { return dir.filePath(QStringLiteral("channel")); }
    QString helper() const { return dir.filePath(QStringLiteral("helper")); }

    QTemporaryDir dir;
    bool ok = false;
};

} // namespace

class SingleInstanceTest : public QObject
{
    Q_OBJECT

private slots:
    // Stops the run early if the helper program is missing or not executable, since most tests
    // start it.
    void initTestCase() { QVERIFY(QFileInfo(QStringLiteral(HELPER_PATH)).isExecutable()); }

    // Checks that the first start's server name is a real Unix socket, and that its folder belongs
    // to this user with no group or other permission bits.
    void firstStartListensInAPrivateFolder()
    {
        SingleInstance first(uniqueBaseName());
        QCOMPARE(first.registerOrHandOver(QStringLiteral("/tmp/ignored.txt")),
                 SingleInstance::Role::First);

        struct stat socketInfo{};
        QCOMPARE(::stat(QFile::encodeName(first.serverName()).constData(), &socketInfo), 0);
        QVERIFY(S_ISSOCK(socketInfo.st_mode));
        const QFileInfo folder(QFileInfo(first.serverName()).path());
        QCOMPARE(folder.ownerId(), ::geteuid());
        // Masks out everything but the six group and other bits; an empty Permissions means all of
        // them are clear.
        QCOMPARE(folder.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup
                                         | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther),
                 QFile::Permissions());
    }

    void unusableFolderGivesStandalone()
    {
        // Nothing can listen on or connect to a socket in a folder that does not exist, so the
        // start must run on its own rather than fail.
        SingleInstance instance(SingleInstance::ServerName{QStringLiteral("/nonexistent-kalvero/channel")});
        QCOMPARE(instance.registerOrHandOver(QString()), SingleInstance::Role::Standalone);
    }

    void senderEndsOnlyAfterThePathWasHandled_data()
    {
        // The rows cover a plain ASCII path, the 5000-character path from longPolishPath, and a
        // character outside the BMP, which QString stores as a surrogate pair.
        QTest::addColumn<QString>("path");
        QTest::newRow("plain") << QStringLiteral("/tmp/dokument.txt");
        QTest::newRow("5000 characters, Polish letters") << longPolishPath();
        QTest::newRow("outside the BMP") << QStringLiteral("/tmp/\U0001F600 ą.txt");
    }

    void senderEndsOnlyAfterThePathWasHandled()
    {
        // The slot creates the marker only after its 200 ms nested wait. The expected "marker:yes"
        // from the helper, given --marker, is how the test sees that the sender ended only after
        // the slot had finished.
        QFETCH(QString, path);
        QTemporaryDir markers;
        const QString marker = markers.filePath(QStringLiteral("handled"));
        const QString base = uniqueBaseName();
        SingleInstance first(base);
        QCOMPARE(first.registerOrHandOver(QString()), SingleInstance::Role::First);
        QStringList received;
        connect(&first, &SingleInstance::pathReceived, this, [&](const QString &p) {
            received << p;
            // Opening the file may show a modal box, which runs an event loop of its own.
            QTest::qWait(200);
            QFile(marker).open(QIODevice::WriteOnly);
        });

        Helper second({QStringLiteral("--base"), base, QStringLiteral("--path"), path,
                       QStringLiteral("--marker"), marker});
        QVERIFY(second.finish());

        QCOMPARE(second.lines(), QStringList({QStringLiteral("role:Second"), QStringLiteral("marker:yes")}));
        QCOMPARE(received.size(), 1);
        // Compares lengths first, so a truncated or padded path fails with a plain count before
        // the full comparison.
        QCOMPARE(received.first().size(), path.size());
        QCOMPARE(received.first(), path);
    }

    // A running instance that takes the connection but never the path (it hangs) is given
    // up after the answer wait, and the path was not handed over; one that took the path
    // but is slow to handle it (a modal box) is waited for.
    void secondStartGivesUpOnlyOnAnInstanceThatDoesNotTakeThePath_data()
    {
        QTest::addColumn<bool>("hung");
        QTest::addColumn<QString>("role");
        QTest::newRow("hung: connection taken, never read") << true << QStringLiteral("role:Unanswered");
        QTest::newRow("busy: handles the path after the wait") << false << QStringLiteral("role:Second");
    }

    void secondStartGivesUpOnlyOnAnInstanceThatDoesNotTakeThePath()
    {
        QFETCH(bool, hung);
        QFETCH(QString, role);
        // Kept short so the hung case ends quickly. The busy slot waits three times as long, 900
        // ms, so it runs past the answer wait yet must still count as handled.
        constexpr int AnswerWaitMs = 300;
        const QString base = uniqueBaseName();
        QLocalServer hungServer;
        SingleInstance first(base);
        QStringList received;
        if (hung) {
            // In the hung case a bare QLocalServer listens on the name SingleInstance would use,
            // but nothing ever accepts, so the helper's message is never read. Here first is
            // constructed but never registers.
            QVERIFY(hungServer.listen(SingleInstance::serverNameFor(base)));
        } else {
            QCOMPARE(first.registerOrHandOver(QString()), SingleInstance::Role::First);
            connect(&first, &SingleInstance::pathReceived, this, [&](const QString &p) {
                // Opening the file shows a box the user answers later than the wait.
                QTest::qWait(3 * AnswerWaitMs);
                received << p;
            });
        }
        QElapsedTimer clock;
        clock.start();
        Helper second({QStringLiteral("--base"), base, QStringLiteral("--path"), QStringLiteral("/plik.txt"),
                       QStringLiteral("--answer-wait"), QString::number(AnswerWaitMs)});
        QVERIFY(second.finish());
        QCOMPARE(second.lines(), QStringList{role});
        if (hung) {
            // Given up after the wait, not after the half minute a handled path may take.
            QVERIFY2(clock.elapsed() < 20'000, qPrintable(QString::number(clock.elapsed())));
            // The connection still waits unaccepted, which shows the helper did connect and then
            // gave up on the answer.
            QVERIFY(hungServer.hasPendingConnections());
        } else {
            QCOMPARE(received, QStringList{QStringLiteral("/plik.txt")});
        }
    }

    // An empty path still makes the start a second one, but no empty string may be delivered.
    void secondStartWithoutPathSendsNothing()
    {
        const QString base = uniqueBaseName();
        SingleInstance first(base);
        QCOMPARE(first.registerOrHandOver(QString()), SingleInstance::Role::First);
        Received received(first);

        Helper withoutPath({QStringLiteral("--base"), base, QStringLiteral("--path"), QString()});
        QVERIFY(withoutPath.finish());
        QCOMPARE(withoutPath.lines(), QStringList{QStringLiteral("role:Second")});
        // A later hand-over shows whether anything else was delivered before it.
        Helper withPath({QStringLiteral("--base"), base, QStringLiteral("--path"), QStringLiteral("/b")});
        QVERIFY(withPath.finish());
        QCOMPARE(received.paths, QStringList{QStringLiteral("/b")});
    }

    // The slot starts a second sender while still inside its first call, then spins nested event
    // loops in waitForLine and qWait. depth and deepest record whether pathReceived re-entered:
    // deepest 1 means "/b" arrived only after the slot for "/a" returned, and "answer:1" shows the
    // later helper was still answered then.
    void pathsAreDeliveredOneAtATimeWhileASlotWaits()
    {
        const QString base = uniqueBaseName();
        SingleInstance first(base);
        QCOMPARE(first.registerOrHandOver(QString()), SingleInstance::Role::First);
        QStringList received;
        int depth = 0;
        int deepest = 0;
        std::unique_ptr<Helper> later;
        connect(&first, &SingleInstance::pathReceived, this, [&](const QString &path) {
            deepest = std::max(deepest, ++depth);
            received << path;
            // Only the first call, for "/a", starts the later helper; the call for "/b" just
            // records it.
            if (!later) {
                // Like a modal box: a nested event loop while another start hands its path over.
                later = std::make_unique<Helper>(QStringList{QStringLiteral("--raw"), first.serverName(),
                                                             QStringLiteral("--path"), QStringLiteral("/b")});
                // Waits for the later helper's "sent" line, so its message is pending while this
                // nested loop runs.
                later->waitForLine(QStringLiteral("sent"));
                QTest::qWait(200);
            }
            --depth;
        });

        Helper earlier({QStringLiteral("--base"), base, QStringLiteral("--path"), QStringLiteral("/a")});
        QVERIFY(earlier.finish());
        // later is set only if the slot ran, so this also catches "/a" never arriving.
        QVERIFY(later);
        QVERIFY(later->finish());

        QCOMPARE(received, QStringList({QStringLiteral("/a"), QStringLiteral("/b")}));
        QCOMPARE(deepest, 1);
        QCOMPARE(earlier.lines(), QStringList{QStringLiteral("role:Second")});
        QCOMPARE(later->lines(), QStringList({QStringLiteral("sent"), QStringLiteral("answer:1")}));
    }

    void malformedMessagesAreDropped_data()
    {
        QTest::addColumn<QString>("hex");
        QTest::addColumn<bool>("waitForAnswer");
        // Each row's hex is written verbatim by the helper through --hex, and the row names say
        // what kind of message it forms.
        QTest::newRow("empty path") << QStringLiteral("00000000") << true;
        QTest::newRow("over 1 MB announced") << QStringLiteral("00100001") << true;
        QTest::newRow("4 GB announced") << QStringLiteral("ffffffff2f61") << true;
        QTest::newRow("invalid UTF-8") << QStringLiteral("00000002c328") << true;
        // The cut-short row passes --no-wait, so the helper does not sit waiting for an answer to
        // a message that never completes.
        QTest::newRow("cut short") << QStringLiteral("000000102f612f62") << false;
    }

    // After each malformed message, a well-formed one on a new connection must still be answered
    // and be the only path received. This shows the bad message was dropped without being
    // delivered and without stopping the server.
    void malformedMessagesAreDropped()
    {
        QFETCH(QString, hex);
        QFETCH(bool, waitForAnswer);
        SingleInstance first(uniqueBaseName());
        QCOMPARE(first.registerOrHandOver(QString()), SingleInstance::Role::First);
        Received received(first);

        QStringList arguments{QStringLiteral("--raw"), first.serverName(), QStringLiteral("--hex"), hex};
        if (!waitForAnswer)
            arguments << QStringLiteral("--no-wait");
        Helper malformed(arguments);
        QVERIFY(malformed.finish());
        // value() gives an empty string past the end, so a missing line fails the compare instead
        // of aborting the test.
        QCOMPARE(malformed.lines().value(0), QStringLiteral("sent"));
        if (waitForAnswer)
            QCOMPARE(malformed.lines().value(1), QStringLiteral("answer:none"));

        Helper wellFormed({QStringLiteral("--raw"), first.serverName(), QStringLiteral("--path"), QStringLiteral("/ok")});
        QVERIFY(wellFormed.finish());
        QCOMPARE(wellFormed.lines(), QStringList({QStringLiteral("sent"), QStringLiteral("answer:1")}));
        QCOMPARE(received.paths, QStringList{QStringLiteral("/ok")});
    }

    void leftoverSocketFileDoesNotStopANewFirst_data()
    {
        QTest::addColumn<bool>("killFirstInstance");
        QTest::newRow("file in the socket's place") << false;
        QTest::newRow("first instance killed") << true;
    }

    // Each row leaves something at the server name before the real first start: a plain file, or
    // the socket of a helper killed with SIGKILL while listening, which gets no chance to remove
    // it. The new start must still become First and be reachable.
    void leftoverSocketFileDoesNotStopANewFirst()
    {
        QFETCH(bool, killFirstInstance);
        const QString base = uniqueBaseName();
        const QString serverName = SingleInstance::serverNameFor(base);
        QVERIFY(!serverName.isEmpty());
        if (killFirstInstance) {
            Helper crashing({QStringLiteral("--base"), base, QStringLiteral("--stay")});
            QVERIFY(crashing.waitForLine(QStringLiteral("role:First")));
            crashing.kill();
            // The result is ignored because a killed process counts as a crash, so finish returns
            // false here.
            crashing.finish();
        } else {
            QVERIFY(QFile(serverName).open(QIODevice::WriteOnly));
        }
        // Guards the setup: without a leftover at the name the test would show nothing.
        QVERIFY(QFileInfo::exists(serverName));

        SingleInstance first(base);
        QCOMPARE(first.registerOrHandOver(QString()), SingleInstance::Role::First);
        Received received(first);
        Helper second({QStringLiteral("--base"), base, QStringLiteral("--path"), QStringLiteral("/p")});
        QVERIFY(second.finish());
        QCOMPARE(second.lines(), QStringList{QStringLiteral("role:Second")});
        QCOMPARE(received.paths, QStringList{QStringLiteral("/p")});
    }

    // Destroying the instance must remove its socket file, so the next start finds nothing and
    // becomes First even though it carries a path.
    void nameDisappearsWithTheInstance()
    {
        const QString base = uniqueBaseName();
        auto first = std::make_unique<SingleInstance>(base);
        QCOMPARE(first->registerOrHandOver(QString()), SingleInstance::Role::First);
        QVERIFY(QFileInfo::exists(first->serverName()));
        first.reset();
        QVERIFY(!QFileInfo::exists(SingleInstance::serverNameFor(base)));

        Helper next({QStringLiteral("--base"), base, QStringLiteral("--path"), QStringLiteral("/x")});
        QVERIFY(next.finish());
        QCOMPARE(next.lines(), QStringList{QStringLiteral("role:First")});
    }

    // Six helpers race on one base with --stay, so the winner keeps listening while the rest hand
    // over. Exactly one First and five Second show that no two starts both became First and none
    // fell back to Standalone.
    void simultaneousStartsGiveOneFirst()
    {
        const QString base = uniqueBaseName();
        std::vector<std::unique_ptr<Helper>> starts;
        for (int i = 0; i < 6; ++i)
            starts.push_back(std::make_unique<Helper>(QStringList{QStringLiteral("--base"), base, QStringLiteral("--stay")}));
        QStringList roles;
        for (const auto &start : starts) {
            QVERIFY(start->waitForLine(QStringLiteral("role:")));
            roles << start->lineStartingWith(QStringLiteral("role:"));
        }
        QCOMPARE(roles.count(QStringLiteral("role:First")), 1);
        QCOMPARE(roles.count(QStringLiteral("role:Second")), 5);
        for (const auto &start : starts) {
            // Closing stdin lets the listening helper end; finish then checks that each exited
            // normally.
            start->closeInput();
            QVERIFY(start->finish());
        }
    }

    // By holding the .lock file beside the server name, this process acts as a start in the middle
    // of its check-and-listen. The helper must wait on that lock rather than conclude that nobody
    // listens. Once the lock is released and a plain QLocalServer listens, the helper must connect
    // and hand over "/w".
    void startWaitsWhileAnotherStartChecksAndListens()
    {
        const QString base = uniqueBaseName();
        const QString serverName = SingleInstance::serverNameFor(base);
        // This process plays a start in the middle of its check-and-listen.
        QLockFile checking(serverName + QStringLiteral(".lock"));
        // tryLock(0) takes the lock without waiting; failing would mean something already holds
        // it.
        QVERIFY(checking.tryLock(0));
        Helper waiting({QStringLiteral("--base"), base, QStringLiteral("--path"), QStringLiteral("/w"),
                        QStringLiteral("--stay")});
        QTest::qWait(500); // time for the helper to find nobody listening, were it not waiting
        // No output yet: a role line here would mean the helper decided without waiting for the
        // lock.
        QCOMPARE(waiting.lines(), QStringList());
        QLocalServer listening;
        QVERIFY(listening.listen(serverName));
        checking.unlock();

        QSignalSpy connected(&listening, &QLocalServer::newConnection);
        QVERIFY(connected.wait(60'000));
        std::unique_ptr<QLocalSocket> socket(listening.nextPendingConnection());
        QByteArray message;
        // Reads until decode stops reporting Incomplete, waiting up to a minute for each further
        // chunk. The loop ends on any other status or when no more data comes.
        while (HandOverMessage::decode(message).status == HandOverMessage::Status::Incomplete
               && (socket->bytesAvailable() > 0 || socket->waitForReadyRead(60'000)))
            message += socket->readAll();
        QCOMPARE(HandOverMessage::decode(message).path, QStringLiteral("/w"));
        // Closes the connection without writing anything back; the helper is expected to end as a
        // second start all the same.
        socket.reset();
        QVERIFY(waiting.finish());
        QCOMPARE(waiting.lines(), QStringList{QStringLiteral("role:Second")});
    }

    // The tests below run the helper as the user "nobody" in a folder both users can reach,
    // as if the socket's folder or mode let another user come near it.

    void serverIgnoresAPeerOfAnotherUser()
    {
        if (!canRunAsAnotherUser())
            QSKIP("needs root and setpriv to start a process of another user");
        SharedFolder shared;
        QVERIFY(shared.ok);
        SingleInstance first(SingleInstance::ServerName{shared.channel()});
        QCOMPARE(first.registerOrHandOver(QString()), SingleInstance::Role::First);
        Received received(first);
        // Widens the socket to mode 0666 after listening so the stranger can connect at all; the
        // server's own check of the peer must then ignore its message.
        QCOMPARE(::chmod(QFile::encodeName(shared.channel()).constData(), 0666), 0);

        Helper stranger({QStringLiteral("--raw"), shared.channel(), QStringLiteral("--path"), QStringLiteral("/tmp/x")},
                        Helper::User::Nobody, shared.helper());
        QVERIFY(stranger.finish());
        QCOMPARE(stranger.lines(), QStringList({QStringLiteral("sent"), QStringLiteral("answer:none")}));

        // A same-user sender afterwards shows the server still works, and that "/tmp/x" was never
        // delivered.
        Helper same({QStringLiteral("--raw"), shared.channel(), QStringLiteral("--path"), QStringLiteral("/ok")});
        QVERIFY(same.finish());
        QCOMPARE(received.paths, QStringList{QStringLiteral("/ok")});
    }

    void clientRefusesAServerOfAnotherUser()
    {
        if (!canRunAsAnotherUser())
            QSKIP("needs root and setpriv to start a process of another user");
        SharedFolder shared;
        QVERIFY(shared.ok);
        Helper stranger({QStringLiteral("--server"), shared.channel(), QStringLiteral("--stay")},
                        Helper::User::Nobody, shared.helper());
        QVERIFY(stranger.waitForLine(QStringLiteral("role:")));
        QCOMPARE(stranger.lineStartingWith(QStringLiteral("role:")), QStringLiteral("role:First"));

        // Root may connect to the stranger's socket in spite of its mode; the check must stop it.
        SingleInstance mine(SingleInstance::ServerName{shared.channel()});
        QCOMPARE(mine.registerOrHandOver(QStringLiteral("/tmp/secret.txt")), SingleInstance::Role::Standalone);

        stranger.closeInput();
        QVERIFY(stranger.finish());
        // The stranger printed nothing beyond its role line.
        QCOMPARE(stranger.lines(), QStringList{QStringLiteral("role:First")});
    }

    void unreachableServerOfAnotherUserIsLeftAlone()
    {
        if (!canRunAsAnotherUser())
            QSKIP("needs root and setpriv to start a process of another user");
        SharedFolder shared;
        QVERIFY(shared.ok);
        SingleInstance first(SingleInstance::ServerName{shared.channel()});
        QCOMPARE(first.registerOrHandOver(QString()), SingleInstance::Role::First);
        Received received(first);

        // The socket's mode keeps the stranger out; it must not take the name for a stale one.
        Helper stranger({QStringLiteral("--server"), shared.channel(), QStringLiteral("--path"), QStringLiteral("/tmp/x")},
                        Helper::User::Nobody, shared.helper());
        QVERIFY(stranger.finish());
        QCOMPARE(stranger.lines(), QStringList{QStringLiteral("role:Standalone")});

        // Still Second and delivered, so the stranger left the original socket in place.
        Helper same({QStringLiteral("--server"), shared.channel(), QStringLiteral("--path"), QStringLiteral("/ok")});
        QVERIFY(same.finish());
        QCOMPARE(same.lines(), QStringList{QStringLiteral("role:Second")});
        QCOMPARE(received.paths, QStringList{QStringLiteral("/ok")});
    }
};

// Supplies main with an application object, which the event-driven QProcess, QLocalServer and
// signal spies need.
QTEST_MAIN(SingleInstanceTest)
#include "SingleInstanceTest.moc"
