/*
 * Builds and checks the message a second start sends. encode puts a 4-byte big-endian byte count
 * before the path's UTF-8; decode runs again on each longer prefix of received bytes until the
 * message is whole or broken.
 */
#include "platform/instance/HandOverMessage.h"

#include <QStringDecoder>
#include <QtEndian>

namespace HandOverMessage {

QByteArray encode(const QString &path)
{
    const QByteArray payload = path.toUtf8();
    if (payload.isEmpty() || payload.size() > MaxPayloadSize)
        return {};
    QByteArray message(HeaderSize, Qt::Uninitialized);
    // For example, a 5-byte path gives the header 00 00 00 05 and then those 5 bytes.
    qToBigEndian<quint32>(quint32(payload.size()), message.data());
    message += payload;
    return message;
}

Decoded decode(QByteArrayView received)
{
    if (received.size() < HeaderSize)
        return {};
    const quint32 payloadSize = qFromBigEndian<quint32>(received.data());
    // A bad length is judged from the header alone, so the connection ends without waiting for a
    // payload.
    if (payloadSize == 0 || payloadSize > quint32(MaxPayloadSize))
        return {Status::Malformed, {}};
    if (received.size() < HeaderSize + qsizetype(payloadSize))
        return {};

    // A leading U+FEFF belongs to the path, it is no byte-order mark here.
    QStringDecoder fromUtf8(QStringDecoder::Utf8,
                            QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString path = fromUtf8(received.sliced(HeaderSize, payloadSize));
    if (fromUtf8.hasError())
        return {Status::Malformed, {}};
    return {Status::Complete, path};
}

} // namespace HandOverMessage
