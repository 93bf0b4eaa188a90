// The other process of the single-instance tests.
//
//   helper (--base NAME | --server SERVERNAME) [--path PATH] [--marker FILE] [--stay] [--answer-wait MS]
//     registerOrHandOver(PATH) and print "role:First|Second|Standalone|Unanswered", waiting MS
//     for the running instance to take the path (its default otherwise). With --marker, then
//     print "marker:yes|no" for whether FILE exists. With --stay, a First instance keeps
//     listening, prints "received:PATH" per handed-over path, and ends when stdin closes.
//
//   helper --raw SERVERNAME (--path PATH | --hex BYTES) [--no-wait]
//     connect without any check and send a hand-over message for PATH, or the given bytes;
//     print "sent" (or "connect-failed"), then "answer:BYTES" (what followed the '+' by which
//     the server took the path), "answer:none" when the server closed the connection without
//     answering, or "answer:timeout" after 30 s of silence.
//     With --no-wait, disconnect right after sending.

#include "platform/instance/HandOverMessage.h"
#include "platform/instance/SingleInstance.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QLocalSocket>
#include <QSocketNotifier>
#include <QTextStream>

#include <memory>
#include <unistd.h>

namespace {

void say(const QString &line)
{
    QTextStream out(stdout);
    out << line << '\n';
    out.flush();
}

QString roleName(SingleInstance::Role role)
{
    switch (role) {
    case SingleInstance::Role::First:
        return QStringLiteral("First");
    case SingleInstance::Role::Second:
        return QStringLiteral("Second");
    case SingleInstance::Role::Standalone:
        return QStringLiteral("Standalone");
    case SingleInstance::Role::Unanswered:
        return QStringLiteral("Unanswered");
    }
    return {};
}

int sendRaw(const QString &serverName, const QByteArray &message, bool waitForAnswer)
{
    QLocalSocket socket;
    socket.connectToServer(serverName);
    if (!socket.waitForConnected(5000)) {
        say(QStringLiteral("connect-failed"));
        return 1;
    }
    socket.write(message);
    while (socket.bytesToWrite() > 0 && socket.waitForBytesWritten(30000)) {
    }
    say(QStringLiteral("sent"));
    if (!waitForAnswer)
        return 0;
    QByteArray answer;
    while (socket.waitForReadyRead(30000))
        answer += socket.readAll();
    answer += socket.readAll();
    if (answer.startsWith('+'))
        answer.remove(0, 1);
    if (!answer.isEmpty())
        say(QStringLiteral("answer:") + QString::fromUtf8(answer));
    else if (socket.state() == QLocalSocket::ConnectedState)
        say(QStringLiteral("answer:timeout"));
    else
        say(QStringLiteral("answer:none"));
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    const QCommandLineOption base(QStringLiteral("base"), {}, QStringLiteral("name"));
    const QCommandLineOption server(QStringLiteral("server"), {}, QStringLiteral("name"));
    const QCommandLineOption raw(QStringLiteral("raw"), {}, QStringLiteral("name"));
    const QCommandLineOption path(QStringLiteral("path"), {}, QStringLiteral("path"));
    const QCommandLineOption hex(QStringLiteral("hex"), {}, QStringLiteral("bytes"));
    const QCommandLineOption marker(QStringLiteral("marker"), {}, QStringLiteral("file"));
    const QCommandLineOption stay(QStringLiteral("stay"));
    const QCommandLineOption noWait(QStringLiteral("no-wait"));
    const QCommandLineOption answerWait(QStringLiteral("answer-wait"), {}, QStringLiteral("ms"));
    parser.addOptions({base, server, raw, path, hex, marker, stay, noWait, answerWait});
    parser.process(app);

    if (parser.isSet(raw)) {
        const QByteArray message = parser.isSet(hex)
                                       ? QByteArray::fromHex(parser.value(hex).toLatin1())
                                       : HandOverMessage::encode(parser.value(path));
        return sendRaw(parser.value(raw), message, !parser.isSet(noWait));
    }

    const auto instance = parser.isSet(server)
        ? std::make_unique<SingleInstance>(SingleInstance::ServerName{parser.value(server)})
        : std::make_unique<SingleInstance>(parser.value(base));
    if (parser.isSet(answerWait))
        instance->setAnswerWait(parser.value(answerWait).toInt());
    QObject::connect(instance.get(), &SingleInstance::pathReceived, [](const QString &received) {
        say(QStringLiteral("received:") + received);
    });

    const SingleInstance::Role role = instance->registerOrHandOver(parser.value(path));
    say(QStringLiteral("role:") + roleName(role));
    if (parser.isSet(marker))
        say(QFile::exists(parser.value(marker)) ? QStringLiteral("marker:yes")
                                                : QStringLiteral("marker:no"));
    if (role != SingleInstance::Role::First || !parser.isSet(stay))
        return 0;

    // Listen until the test closes our stdin.
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&app] {
        char buffer[256];
        if (::read(STDIN_FILENO, buffer, sizeof buffer) <= 0)
            app.quit();
    });
    return app.exec();
}
