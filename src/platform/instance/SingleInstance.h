#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class QLocalServer;
class QLocalSocket;

// The channel between the running instance of the program and a second start of it: the
// second start hands its command-line file over and ends. A local socket (a named pipe on
// Windows) whose name carries the user's identity, so that the instances of different users
// never meet; on Unix it lies in the user's private runtime folder and every peer of another
// user is refused on both sides.
class SingleInstance : public QObject
{
    Q_OBJECT
public:
    enum class Role {
        First,      // no instance of this user runs: this one now listens
        Second,     // another instance runs; the path (if any) has been handed to it
        Standalone, // the channel could not be used: run as an ordinary instance
        Unanswered, // another instance runs but did not take the path in time: it was not handed
                    // over; run as an ordinary instance and open it here
    };
    Q_ENUM(Role)

    // A channel at an exact server name (the socket's path on Unix), for tests that must
    // meet a process of another user there.
    struct ServerName
    {
        QString value;
    };

    // baseName plus the user's identity (uid on Unix, user name on Windows) names the channel.
    explicit SingleInstance(const QString &baseName, QObject *parent = nullptr);
    explicit SingleInstance(ServerName serverName, QObject *parent = nullptr);
    ~SingleInstance() override;

    // The channel's server name for baseName; empty when there is no private folder for it.
    static QString serverNameFor(const QString &baseName);
    QString serverName() const { return m_serverName; }

    // If an instance of the same user already listens, hands path over to it and returns
    // Second once it has handled the path and answered (or gave no answer for 30 s after
    // taking it). An instance that keeps the connection open without taking the path within
    // answerWait() (it hangs) gives Unanswered. An empty path is not sent. Otherwise starts listening and returns First;
    // Standalone when the channel cannot be created or the one listening belongs to another user.
    Role registerOrHandOver(const QString &path);

    // How long a second start waits for the running instance to take its path.
    int answerWait() const { return m_answerWaitMs; }
    void setAnswerWait(int milliseconds) { m_answerWaitMs = milliseconds; }
    static constexpr int DefaultAnswerWaitMs = 5'000;

signals:
    // In the running instance, once per handed-over path, on the GUI thread. The sender gets
    // its answer only after every connected slot has returned. While a slot runs (even in a
    // nested event loop, such as a modal box) no further path is emitted; those wait their turn.
    // A slot must not delete this object directly (deleteLater is fine).
    void pathReceived(const QString &path);

private:
    struct Received
    {
        QPointer<QLocalSocket> sender;
        QString path;
    };

    bool listen();
    void acceptConnections();
    void readMessage(QLocalSocket *socket);
    void deliverReceived();

    QString m_serverName;
    int m_answerWaitMs = DefaultAnswerWaitMs;
    QLocalServer *m_server = nullptr;
    QList<Received> m_received;
    bool m_delivering = false;
};
