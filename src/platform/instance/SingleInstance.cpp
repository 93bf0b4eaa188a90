#include "platform/instance/SingleInstance.h"

#include "platform/instance/HandOverMessage.h"
#include "platform/instance/PeerCredentials.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>

#if defined(Q_OS_UNIX)
#include <unistd.h>
#endif

namespace {

// Another start only holds the lock while it connects or starts listening.
constexpr int LockWaitMs = 10'000;
constexpr int ConnectWaitMs = 5'000;
// Once it took the path, the running instance may be showing a modal box
// while it opens the file.
constexpr int HandledWaitMs = 30'000;

// The running instance says at once that it took the path (its event loop
// turns, even inside a modal box), and again once it has handled it.
const char Taken = '+';
const char Answer = '1';

QString lockFileName(const QString &serverName)
{
#if defined(Q_OS_WIN)
    // A pipe name is no file path; the user's own temporary folder keeps the lock.
    return QDir::tempPath() + QLatin1Char('/') + serverName + QStringLiteral(".lock");
#else
    return serverName + QStringLiteral(".lock");
#endif
}

enum class Heard { Byte, Closed, Silence };

// Reads what the other side sends until `wanted` comes, the other side goes
// away, or waitMs pass in silence.
Heard waitForByte(QLocalSocket &socket, char wanted, int waitMs)
{
    QDeadlineTimer deadline(waitMs);
    for (;;) {
        char byte = 0;
        while (socket.getChar(&byte)) {
            if (byte == wanted)
                return Heard::Byte;
        }
        if (socket.state() != QLocalSocket::ConnectedState)
            return Heard::Closed;
        if (deadline.hasExpired() || !socket.waitForReadyRead(int(deadline.remainingTime())))
            return socket.state() == QLocalSocket::ConnectedState ? Heard::Silence : Heard::Closed;
    }
}

// Sends the message and waits for the answer; false when the other side
// keeps the connection but does not take the path within answerWaitMs (it
// hangs). One that closes the connection has dealt with the message.
bool handOver(QLocalSocket &socket, const QString &path, int answerWaitMs)
{
    const QByteArray message = HandOverMessage::encode(path);
    if (message.isEmpty())
        return true;
    QDeadlineTimer deadline(answerWaitMs);
    socket.write(message);
    while (socket.bytesToWrite() > 0) {
        // A hung instance reads nothing: a long path fills the socket.
        if (!socket.waitForBytesWritten(int(deadline.remainingTime())))
            return socket.state() != QLocalSocket::ConnectedState;
    }
    const Heard taken = waitForByte(socket, Taken, int(deadline.remainingTime()));
    if (taken == Heard::Silence)
        return false;
    if (taken == Heard::Byte)
        waitForByte(socket, Answer, HandledWaitMs);
    return true;
}

} // namespace

SingleInstance::SingleInstance(const QString &baseName, QObject *parent)
    : SingleInstance(ServerName{serverNameFor(baseName)}, parent)
{
}

SingleInstance::SingleInstance(ServerName serverName, QObject *parent)
    : QObject(parent)
    , m_serverName(std::move(serverName.value))
{
}

SingleInstance::~SingleInstance()
{
    // Closing removes the socket file, so the name exists only while this instance runs.
    if (m_server)
        m_server->close();
}

QString SingleInstance::serverNameFor(const QString &baseName)
{
#if defined(Q_OS_UNIX)
    // Qt creates the runtime folder with mode 0700 and refuses one another user owns.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        return {};
    return folder + QLatin1Char('/') + baseName + QLatin1Char('-') + QString::number(::geteuid());
#else
    const QString user = qEnvironmentVariable("USERNAME");
    if (user.isEmpty())
        return {};
    return baseName + QLatin1Char('-') + user;
#endif
}

SingleInstance::Role SingleInstance::registerOrHandOver(const QString &path)
{
    if (m_server)
        return Role::First;
    if (m_serverName.isEmpty())
        return Role::Standalone;

    // Two starts at the same moment must not both find nobody and both listen.
    QLockFile lock(lockFileName(m_serverName));
    const bool locked = lock.tryLock(LockWaitMs);

    QLocalSocket socket;
    socket.connectToServer(m_serverName);
    if (socket.waitForConnected(ConnectWaitMs)) {
        // Someone listens: later starts need not wait while this one hands over.
        if (locked)
            lock.unlock();
        if (!peerIsSameUser(socket.socketDescriptor()))
            return Role::Standalone;
        if (!path.isEmpty() && !handOver(socket, path, m_answerWaitMs))
            return Role::Unanswered;
        return Role::Second;
    }

    if (!locked)
        return Role::Standalone;
    const QLocalSocket::LocalSocketError error = socket.error();
    // Any other failure (a socket of another user that keeps us out, say) is not ours to remove.
    if (error != QLocalSocket::ServerNotFoundError && error != QLocalSocket::ConnectionRefusedError)
        return Role::Standalone;
    // Nobody listens: a socket file left here belongs to an instance that crashed.
    QLocalServer::removeServer(m_serverName);
    return listen() ? Role::First : Role::Standalone;
}

bool SingleInstance::listen()
{
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(m_serverName)) {
        delete m_server;
        m_server = nullptr;
        return false;
    }
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::acceptConnections);
    return true;
}

void SingleInstance::acceptConnections()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        if (!peerIsSameUser(socket->socketDescriptor())) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        socket->setReadBufferSize(HandOverMessage::HeaderSize + HandOverMessage::MaxPayloadSize);
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readMessage(socket); });
        readMessage(socket);
    }
}

void SingleInstance::readMessage(QLocalSocket *socket)
{
    const HandOverMessage::Decoded message =
        HandOverMessage::decode(socket->peek(socket->bytesAvailable()));
    switch (message.status) {
    case HandOverMessage::Status::Incomplete:
        return;
    case HandOverMessage::Status::Malformed:
        socket->disconnect(this);
        socket->abort();
        socket->deleteLater();
        return;
    case HandOverMessage::Status::Complete:
        // One message per connection: whatever follows it is ignored.
        socket->disconnect(this);
        socket->write(&Taken, 1);
        m_received.append({socket, message.path});
        deliverReceived();
        return;
    }
}

void SingleInstance::deliverReceived()
{
    // A slot may run a nested event loop; a path that arrives meanwhile waits for this loop.
    if (m_delivering)
        return;
    m_delivering = true;
    while (!m_received.isEmpty()) {
        const Received received = m_received.takeFirst();
        emit pathReceived(received.path);
        if (received.sender) {
            received.sender->write(&Answer, 1);
            received.sender->disconnectFromServer();
        }
    }
    m_delivering = false;
}
