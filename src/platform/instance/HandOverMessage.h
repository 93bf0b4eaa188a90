#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// The message a second start sends to the running instance: the path to open as UTF-8,
// preceded by its length in bytes (4 bytes, big-endian). One message per connection.
namespace HandOverMessage {

constexpr qsizetype HeaderSize = 4;
// A path longer than this (in UTF-8 bytes) is never sent, and a message announcing more is
// dropped: nothing the program opens has a name that long.
constexpr qsizetype MaxPayloadSize = 1024 * 1024;

// The message for path; empty when the path is empty or longer than MaxPayloadSize.
QByteArray encode(const QString &path);

enum class Status {
    Incomplete, // more bytes are needed
    Complete,   // path holds the handed-over path
    Malformed,  // empty, oversized or not UTF-8: drop the connection
};

struct Decoded
{
    Status status = Status::Incomplete;
    QString path;
};

// Looks at the bytes received so far on a connection.
Decoded decode(QByteArrayView received);

} // namespace HandOverMessage
