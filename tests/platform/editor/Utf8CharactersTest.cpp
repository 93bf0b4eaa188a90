// Counting and decoding the editor's UTF-8 a word at a time: the same
// answers as a plain decoder, wherever the text falls against the words.
#include "platform/editor/Utf8Characters.h"

#include <QRandomGenerator>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

struct Case {
    const char *name;
    QByteArray bytes;
    std::optional<qsizetype> characters;
};

// Shifted by 0 to 9 ASCII bytes before and after, so that every byte falls
// at every place of an eight-byte word.
void expectAtEveryPlace(const Case &c)
{
    for (int before = 0; before < 10; ++before) {
        for (int after = 0; after < 10; ++after) {
            const QByteArray text = QByteArray(before, 'a') + c.bytes + QByteArray(after, 'b');
            const std::optional<qsizetype> expected =
                c.characters ? std::optional<qsizetype>(*c.characters + before + after) : std::nullopt;
            EXPECT_EQ(validUtf8Characters(text), expected) << c.name << " with " << before << " bytes before and " << after << " after";
            QString decoded = QStringLiteral("x");
            EXPECT_EQ(appendValidUtf8(text, decoded), expected) << c.name;
            EXPECT_EQ(decoded, expected ? QStringLiteral("x") + QString::fromUtf8(text) : QStringLiteral("x"))
                << c.name;
        }
    }
}

TEST(Utf8CharactersTest, CountsAndDecodesAsAPlainDecoder)
{
    const QList<Case> cases{
        {"nothing", "", 0},
        {"ASCII", "Ala ma kota\r\n", 13},
        {"Polish letters", "zażółć gęślą jaźń", 17},
        {"Polish letters only", "ąęśćżźółńĄĘŚĆŻŹÓŁŃ", 18},
        {"three bytes", "cena 5 \xE2\x82\xAC", 8},
        {"four bytes", "nuta \xF0\x9D\x84\x9E!", 7},
        {"the last code point", "\xF4\x8F\xBF\xBF", 1},
        {"a stray continuation byte", "ab\x80" "cd", std::nullopt},
        {"a lead byte before ASCII", "\xC5z", std::nullopt},
        {"a sequence cut at the end", "\xE2\x82", std::nullopt},
        {"an overlong two bytes", "\xC0\xAF", std::nullopt},
        {"an overlong two bytes, C1", "\xC1\xBF", std::nullopt},
        {"an overlong three bytes", "\xE0\x80\xAF", std::nullopt},
        {"an overlong four bytes", "\xF0\x80\x80\xAF", std::nullopt},
        {"a surrogate", "\xED\xA0\x80", std::nullopt},
        {"past U+10FFFF", "\xF4\x90\x80\x80", std::nullopt},
        {"a byte never used", "\xF5\x80\x80\x80", std::nullopt},
        {"too many continuations", "\xC5\xBC\xBC", std::nullopt},
    };
    for (const Case &c : cases)
        expectAtEveryPlace(c);
}

// Random text of every kind of character, then the same with one byte
// changed: valid exactly when Qt's own check says so, and the same characters.
TEST(Utf8CharactersTest, AgreesWithQtOnRandomText)
{
    const QStringList pieces{QStringLiteral("a"),  QStringLiteral("zdanie "), QStringLiteral("ż"),
                             QStringLiteral("ó"),  QStringLiteral("€"),       QStringLiteral("\U0001D11E"),
                             QStringLiteral("\r\n")};
    QRandomGenerator random(20261217);
    for (int round = 0; round < 2000; ++round) {
        QString text;
        const int length = int(random.bounded(60));
        for (int i = 0; i < length; ++i)
            text += pieces[random.bounded(int(pieces.size()))];
        QByteArray bytes = text.toUtf8();
        EXPECT_EQ(validUtf8Characters(bytes), text.toUcs4().size());
        if (!bytes.isEmpty())
            bytes[random.bounded(int(bytes.size()))] = char(random.bounded(256));
        const bool valid = QByteArrayView(bytes).isValidUtf8();
        const std::optional<qsizetype> counted = validUtf8Characters(bytes);
        ASSERT_EQ(counted.has_value(), valid) << bytes.toHex().constData();
        QString decoded;
        ASSERT_EQ(appendValidUtf8(bytes, decoded), counted) << bytes.toHex().constData();
        if (valid) {
            EXPECT_EQ(*counted, QString::fromUtf8(bytes).toUcs4().size());
            EXPECT_EQ(decoded, QString::fromUtf8(bytes));
        }
    }
}

} // namespace
