/*
 * Tests ChangedSpan. The span is reset to a text's length, told of each edit before the edit is
 * made (position, bytes removed, bytes inserted, text length at that moment), and then asked for
 * one stretch that covers every edit. The tests check that replacing stretch->removed bytes at
 * stretch->start in the marked text with stretch->inserted bytes of the current text rebuilds the
 * current text. A table fixes the exact stretch for chosen edits, a seeded random run checks only
 * the rebuild, and one test checks that a no-op edit gives no stretch.
 */
#include "program/recovery/ChangedSpan.h"

#include <QByteArray>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <vector>

namespace {

// One edit: at byte position, remove removed bytes, then insert the NUL-terminated inserted text.
struct Change {
    qint64 position;
    qint64 removed;
    const char *inserted;
};

// Makes the changes on text, telling span of each first, then rebuilds the
// changed text from the text at the mark and the stretch alone.
QByteArray rebuilt(const QByteArray &atMark, const std::vector<Change> &changes, QByteArray *now)
{
    // The span starts from the marked text's length, and each later note is measured against the
    // text as it stands just before that change.
    ChangedSpan span;
    span.reset(atMark.size());
    *now = atMark;
    for (const Change &c : changes) {
        const QByteArray inserted(c.inserted);
        // note comes before replace, so the length it is told is the length before this edit.
        span.note(c.position, c.removed, inserted.size(), now->size());
        now->replace(c.position, c.removed, inserted);
    }
    const auto stretch = span.stretch(now->size());
    // No stretch means nothing changed, so the marked text is already the text now.
    if (!stretch)
        return atMark;
    QByteArray result = atMark;
    // Example: marking "abcdefghij", inserting "XYZ" at 5, then deleting 1 at 2 gives
    // "abdeXYZfghij" and the stretch {2, 3, 5}; replacing "cde" with now.mid(2, 5) = "deXYZ" gives
    // the same bytes.
    result.replace(stretch->start, stretch->removed, now->mid(stretch->start, stretch->inserted));
    return result;
}

TEST(ChangedSpanTest, TheStretchTurnsTheMarkedTextIntoTheTextNow)
{
    const struct {
        const char *what;
        std::vector<Change> changes;
        // Counts are in bytes. "łódź" is 7 bytes in UTF-8, so replacing 2 bytes at 4 gives {4, 2,
        // 7}. Edits at both ends cover all 10 marked bytes, which are replaced by the 12 bytes now
        // there.
        qint64 start, removed, inserted;
    } cases[] = {
        {"typing in the middle", {{5, 0, "X"}, {6, 0, "Y"}, {7, 0, "Z"}}, 5, 0, 3},
        {"typing at the end", {{10, 0, "ab"}}, 10, 0, 2},
        {"a deletion", {{2, 3, ""}}, 2, 3, 0},
        {"everything deleted", {{0, 10, ""}}, 0, 10, 0},
        {"a replacement", {{4, 2, "łódź"}}, 4, 2, 7},
        {"an insertion, then a deletion before it", {{5, 0, "XYZ"}, {2, 1, ""}}, 2, 3, 5},
        {"an insertion taken back", {{5, 0, "XYZ"}, {5, 3, ""}}, 5, 0, 0},
        {"edits at both ends", {{0, 0, "<"}, {11, 0, ">"}}, 0, 10, 12},
        {"a deletion reaching over an insertion", {{3, 0, "XYZ"}, {0, 8, ""}}, 0, 5, 0},
    };
    const QByteArray atMark = "abcdefghij";
    for (const auto &c : cases) {
        QByteArray now;
        // The changes go once through rebuilt, then again by hand so that the stretch itself can
        // be compared with the table.
        EXPECT_EQ(rebuilt(atMark, c.changes, &now), now) << c.what;
        ChangedSpan span;
        span.reset(atMark.size());
        QByteArray text = atMark;
        for (const Change &change : c.changes) {
            span.note(change.position, change.removed, qstrlen(change.inserted), text.size());
            text.replace(change.position, change.removed, change.inserted);
        }
        const auto stretch = span.stretch(text.size());
        ASSERT_TRUE(stretch) << c.what;
        EXPECT_EQ(stretch->start, c.start) << c.what;
        EXPECT_EQ(stretch->removed, c.removed) << c.what;
        EXPECT_EQ(stretch->inserted, c.inserted) << c.what;
    }
}

TEST(ChangedSpanTest, NothingChangedIsNoStretch)
{
    ChangedSpan span;
    span.reset(10);
    // A note that removes nothing and inserts nothing leaves the span empty.
    span.note(4, 0, 0, 10);
    EXPECT_TRUE(span.isEmpty());
    EXPECT_FALSE(span.stretch(10));
}

TEST(ChangedSpanTest, RandomEditsAreAlwaysCovered)
{
    // The fixed seed makes the 2000 rounds the same on every run.
    QRandomGenerator random(2008);
    for (int round = 0; round < 2000; ++round) {
        QByteArray atMark(random.bounded(0, 40), 'a');
        for (char &c : atMark)
            c = char('a' + random.bounded(26));
        std::vector<QByteArray> inserts;
        std::vector<Change> changes;
        qint64 length = atMark.size();
        const int count = random.bounded(1, 6);
        for (int i = 0; i < count; ++i) {
            // The position lies in 0..length and removed is at most the bytes after it, so each
            // change fits the text as the earlier changes left it.
            const qint64 position = random.bounded(length + 1);
            const qint64 removed = random.bounded(length - position + 1);
            // Change holds only a pointer, so the inserted bytes are kept in inserts; each change
            // inserts 0 to 4 copies of its own letter.
            inserts.emplace_back(random.bounded(0, 5), char('A' + i));
            changes.push_back({position, removed, inserts.back().constData()});
            // length follows the text after this change, for the next change's bounds.
            length += inserts.back().size() - removed;
        }
        QByteArray now;
        ASSERT_EQ(rebuilt(atMark, changes, &now), now) << "round " << round;
    }
}

} // namespace
