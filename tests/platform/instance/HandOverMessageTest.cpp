/*
 * Tests the hand-over message codec. encode turns a path into a length header followed by the
 * path's UTF-8 bytes. decode reports Complete with the path, Incomplete while bytes are still
 * missing, or Malformed when the announced length or the text is unacceptable. header() builds raw
 * prefixes so the tests can reach inputs that encode never produces.
 */
#include "platform/instance/HandOverMessage.h"

#include <gtest/gtest.h>

namespace {

using HandOverMessage::Status;

QByteArray header(quint32 size)
{
    // Writes the size as 8 hex digits and turns them into 4 big-endian bytes. For example, 2
    // becomes "00000002" and then 00 00 00 02.
    return QByteArray::fromHex(QByteArray::number(size, 16).rightJustified(8, '0'));
}

QString longPolishPath()
{
    QString path = QStringLiteral("/home/użytkownik/");
    while (path.size() < 5000)
        path += QStringLiteral("zażółć gęślą jaźń ŻÓŁW/");
    path.truncate(4995);
    return path + QStringLiteral(".html");
}

TEST(HandOverMessage, EncodedPathsDecodeToThemselves)
{
    const QString paths[] = {
        QStringLiteral("/tmp/a.txt"),
        QStringLiteral("C:\\Dokumenty\\Łódź\\spis treści.htm"),
        longPolishPath(),
        QStringLiteral("/tmp/\U0001F600 emoji.txt"), // four UTF-8 bytes, a surrogate pair in UTF-16
        QStringLiteral("\uFEFFstarts with U+FEFF"),
    };
    for (const QString &path : paths) {
        SCOPED_TRACE(path.left(40).toStdString());
        const QByteArray message = HandOverMessage::encode(path);
        // The message is the header plus the UTF-8 bytes, with nothing else added.
        ASSERT_EQ(message.size(), HandOverMessage::HeaderSize + path.toUtf8().size());
        const HandOverMessage::Decoded decoded = HandOverMessage::decode(message);
        EXPECT_EQ(decoded.status, Status::Complete);
        EXPECT_EQ(decoded.path, path);
    }
}

TEST(HandOverMessage, EveryProperPrefixOfAMessageIsIncomplete)
{
    const QByteArray message = HandOverMessage::encode(QStringLiteral("/tmp/żółw.txt"));
    // Every length from 0 up to one byte short of the full message must report Incomplete.
    for (qsizetype size = 0; size < message.size(); ++size) {
        SCOPED_TRACE(size);
        EXPECT_EQ(HandOverMessage::decode(message.first(size)).status, Status::Incomplete);
    }
}

TEST(HandOverMessage, BytesAfterTheMessageAreIgnored)
{
    const HandOverMessage::Decoded decoded =
        HandOverMessage::decode(HandOverMessage::encode(QStringLiteral("/a")) + "garbage");
    EXPECT_EQ(decoded.status, Status::Complete);
    EXPECT_EQ(decoded.path, QStringLiteral("/a"));
}

TEST(HandOverMessage, ReceivedBytesAreJudgedByTheirLengthPrefixAndText)
{
    const qsizetype max = HandOverMessage::MaxPayloadSize;
    struct Case
    {
        const char *name;
        QByteArray received;
        Status expected;
    };
    // A size of zero, or one above MaxPayloadSize, is Malformed from the header alone, without
    // waiting for a payload. Text that is not valid UTF-8 is Malformed even when all announced
    // bytes are there.
    const Case cases[] = {
        {"empty payload", header(0), Status::Malformed},
        {"one byte over the limit, header alone", header(max + 1), Status::Malformed},
        {"largest announced size", header(0xFFFFFFFF), Status::Malformed},
        {"exactly at the limit", header(max) + QByteArray(max, 'a'), Status::Complete},
        {"at the limit, last byte missing", header(max) + QByteArray(max - 1, 'a'),
         Status::Incomplete},
        {"invalid UTF-8", header(2) + "\xC3\x28", Status::Malformed},
        {"UTF-8 cut inside a character", header(1) + "\xC5", Status::Malformed},
        {"overlong encoding of '/'", header(2) + "\xC0\xAF", Status::Malformed},
        {"encoded surrogate", header(3) + "\xED\xA0\x80", Status::Malformed},
        {"valid two-byte letter", header(2) + "\xC5\x82", Status::Complete},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(HandOverMessage::decode(c.received).status, c.expected);
    }
}

TEST(HandOverMessage, PathsThatCannotBeSentGiveNoMessage)
{
    // An empty path, or one whose UTF-8 is longer than MaxPayloadSize, gives an empty message. A
    // path exactly at the limit is still encoded.
    EXPECT_TRUE(HandOverMessage::encode(QString()).isEmpty());
    EXPECT_TRUE(HandOverMessage::encode(QString(HandOverMessage::MaxPayloadSize + 1, u'a')).isEmpty());
    EXPECT_FALSE(HandOverMessage::encode(QString(HandOverMessage::MaxPayloadSize, u'a')).isEmpty());
}

} // namespace
