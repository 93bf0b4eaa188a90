/*
 * Tests encoding and decoding journal entries. An entry is a header of "key: value" lines, a blank
 * line, the text, and then any number of encoded changes, which are applied to the text in file
 * order. A round trip must give back every field. An entry that is incomplete or altered is
 * refused with one of four reason texts. A change cut off at the end of the file is ignored, while
 * a damaged change refuses the whole entry.
 */
#include "program/recovery/JournalEntry.h"

#include <gtest/gtest.h>

namespace {

// Builds an entry: lines, unicode and bom fill the format, and kind stays at its default.
JournalEntry entry(const char *name, bool untitled, LineFormat lines, bool unicode, bool bom,
                   QByteArray text)
{
    JournalEntry e;
    e.name = QString::fromUtf8(name);
    e.untitled = untitled;
    e.format.lineFormat = lines;
    e.format.streamUtf16 = unicode;
    e.format.withBom = bom;
    e.text = std::move(text);
    return e;
}

TEST(JournalEntryTest, EveryDocumentComesBackExactly)
{
    // The cases include a name holding a newline, empty text, text with NUL and 0xff bytes, and
    // text with blank lines followed by lines that look like header lines ("length: 3", "base:
    // x"); these must come back as text.
    JournalEntry cases[] = {
        entry("nienazwany1.txt", true, LineFormat::CrLf, true, false, "Zażółć gęślą jaźń\r\n"),
        entry("/home/ala/Dokumenty/Łódź: notatki %20.htm", false, LineFormat::Lf, false, false,
              "<p>a</p>\r\n\r\n\r\nkoniec"),
        entry("/tmp/nowy\nwiersz w nazwie.txt", false, LineFormat::Cr, true, true, ""),
        entry("/tmp/ls.txt", false, LineFormat::LineSeparator, true, false,
              QByteArray("\0\xff\n\nlength: 3\n", 15)),
        entry("/tmp/ls", false, LineFormat::CrLf, true, false, QByteArray("base: x\n\n\0", 10)),
    };
    // Only the last entry is given the Hex kind, so both kinds make the round trip.
    cases[4].kind = JournalEntry::Kind::Hex;
    for (const JournalEntry &e : cases) {
        QString error;
        const auto back = decodeJournalEntry(encodeJournalEntry(e), &error);
        ASSERT_TRUE(back) << e.name.toStdString() << ": " << error.toStdString();
        EXPECT_EQ(back->kind, e.kind);
        EXPECT_EQ(back->name, e.name);
        EXPECT_EQ(back->untitled, e.untitled);
        EXPECT_EQ(back->format.lineFormat, e.format.lineFormat);
        EXPECT_EQ(back->format.streamUtf16, e.format.streamUtf16);
        EXPECT_EQ(back->format.withBom, e.format.withBom);
        EXPECT_EQ(back->text, e.text);
    }
}

TEST(JournalEntryTest, AnythingButAWholeEntryIsRefusedWithAReason)
{
    const QByteArray good = encodeJournalEntry(
        entry("/tmp/a.txt", false, LineFormat::CrLf, true, false, "tekst dokumentu"));
    // textAt is the first byte of the text, just past the blank line that ends the header.
    const qsizetype textAt = good.indexOf("\n\n") + 2;
    auto changed = [&](const char *from, const char *to) {
        QByteArray b = good;
        return b.replace(from, to);
    };
    QByteArray flipped = good;
    // Changing one text byte keeps the length right, so the failure must come from a check of the
    // content.
    flipped[textAt + 3] = 'X';
    // "torn in the header" keeps 30 bytes, and "longer than said" adds a byte past the stated
    // length. The header edits work by replacing text, and the "length: 15" edit relies on "tekst
    // dokumentu" being 15 bytes.
    const struct {
        const char *what;
        QByteArray bytes;
        const char *reason;
    } cases[] = {
        {"empty", QByteArray(), "to nie jest zapis dokumentu"},
        {"another file", "<html></html>", "to nie jest zapis dokumentu"},
        {"torn in the header", good.first(30), "zapis jest niepełny"},
        {"torn in the text", good.first(textAt + 4), "zapis jest niepełny"},
        {"longer than said", good + "x", "zapis jest niepełny"},
        {"a changed byte", flipped, "tekst zapisu jest uszkodzony"},
        {"an unknown line format", changed("lines: crlf", "lines: dos"),
         "nagłówek zapisu jest uszkodzony"},
        {"a flag that is no flag", changed("bom: 0", "bom: tak"), "nagłówek zapisu jest uszkodzony"},
        {"a negative length", changed("length: 15", "length: -15"),
         "nagłówek zapisu jest uszkodzony"},
        {"no name", changed("name: /tmp/a.txt\n", ""), "nagłówek zapisu jest uszkodzony"},
        {"a line without a value", changed("untitled: 0", "untitled"),
         "nagłówek zapisu jest uszkodzony"},
        {"an unknown kind", changed("name: ", "kind: obraz\nname: "), "nagłówek zapisu jest uszkodzony"},
    };
    for (const auto &c : cases) {
        QString error;
        EXPECT_FALSE(decodeJournalEntry(c.bytes, &error)) << c.what;
        EXPECT_EQ(error, QString::fromUtf8(c.reason)) << c.what;
    }
}

TEST(JournalEntryTest, ChangesAfterTheTextAreMadeOnIt)
{
    const JournalEntry base =
        entry("/tmp/a.txt", false, LineFormat::CrLf, false, false, "Zażółć gęślą jaźń\r\n");
    // Changes apply in order: the first inserts "Ala: " at 0, then the second replaces the 10
    // bytes at 5, which are "Zażółć" now that the 5-byte prefix is in place, with "zmieniła".
    const JournalChange first{0, 0, "Ala: "};
    const JournalChange second{5, 10, "zmieniła"}; // "Zażółć" is 10 bytes
    const QByteArray file = encodeJournalEntry(base) + encodeJournalChange(first)
                            + encodeJournalChange(second);
    QString error;
    const auto back = decodeJournalEntry(file, &error);
    ASSERT_TRUE(back) << error.toStdString();
    EXPECT_EQ(back->text, QByteArray("Ala: zmieniła gęślą jaźń\r\n"));

    // A crash while a change was appended leaves it cut anywhere: the text
    // is then as the changes before it left it.
    const QByteArray withFirst = encodeJournalEntry(base) + encodeJournalChange(first);
    // Each cut, from just after the first change up to one byte short of the whole file, leaves
    // the second change incomplete; each must decode to the text with only the first change
    // applied.
    for (qsizetype cut = withFirst.size(); cut < file.size(); ++cut) {
        const auto torn = decodeJournalEntry(file.first(cut), &error);
        ASSERT_TRUE(torn) << "cut at " << cut << ": " << error.toStdString();
        EXPECT_EQ(torn->text, QByteArray("Ala: Zażółć gęślą jaźń\r\n")) << "cut at " << cut;
    }
}

TEST(JournalEntryTest, DamagedChangesAreRefused)
{
    const QByteArray good =
        encodeJournalEntry(entry("/tmp/a.txt", false, LineFormat::Lf, false, false, "0123456789"));
    QByteArray flipped = encodeJournalChange({2, 1, "abc"});
    // Overwriting the last byte alters the change's inserted text while keeping its length.
    flipped[flipped.size() - 1] = 'X';
    // Removing 3 bytes at 8 runs past the 10-byte text. Bytes that start with a blank line are no
    // change at all, and they count as incomplete rather than damaged.
    const struct {
        const char *what;
        QByteArray change;
        const char *reason;
    } cases[] = {
        {"a changed byte", flipped, "tekst zapisu jest uszkodzony"},
        {"past the end", encodeJournalChange({8, 3, "x"}), "tekst zapisu jest uszkodzony"},
        {"a field missing", "change: 1 2 3\nabc", "tekst zapisu jest uszkodzony"},
        {"something else", "\n\nreszta\n", "zapis jest niepełny"},
    };
    for (const auto &c : cases) {
        QString error;
        EXPECT_FALSE(decodeJournalEntry(good + c.change, &error)) << c.what;
        EXPECT_EQ(error, QString::fromUtf8(c.reason)) << c.what;
    }
}

} // namespace
