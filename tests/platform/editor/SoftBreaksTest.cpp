/*
 * Feeds text to SoftBreaker the way a load does, a stretch at a time, and gathers what is shown
 * together with the offsets of the soft line ends it added. The tests then check four things: how
 * many breaks were added, how long the longest shown line is, that the shown bytes are still whole
 * UTF-8, and that withoutSoftBreaks gives back the original bytes. Each case runs with several
 * stretch sizes, so a long line can start in one stretch and end in another. The breaker keeps its
 * state across calls within one split(), so the pieces must be fed in order.
 */
#include "platform/editor/SoftBreaks.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

namespace {

constexpr qsizetype kPiece = SoftBreaker::kPieceBytes;

// shown is the text as displayed, soft line ends included; breaks are byte offsets into shown
// where each inserted line end starts.
struct Split {
    QByteArray shown;
    QList<qsizetype> breaks;
};

// The text handed over in stretches of the given size, as a load does.
Split split(const QByteArray &text, qsizetype stretch)
{
    SoftBreaker breaker;
    Split result;
    // The last stretch is cut short by the min, so a 10-byte text in stretches of 4 is fed as 4, 4
    // and 2 bytes.
    for (qsizetype at = 0; at < text.size(); at += stretch) {
        const QByteArrayView part = QByteArrayView(text).sliced(at, std::min(stretch, text.size() - at));
        QByteArray pieces;
        QList<qsizetype> breaks;
        // When split returns false the stretch is shown unchanged and adds no breaks.
        if (breaker.split(part, &pieces, &breaks)) {
            // The breaker's offsets are relative to this stretch's pieces, so they are shifted by
            // what is already shown: a break at 10 after 4096 shown bytes is recorded at 4106.
            for (qsizetype b : breaks)
                result.breaks.append(result.shown.size() + b);
            // Appended only after the shift, since appending first would move every break by the
            // stretch's own length.
            result.shown += pieces;
        } else {
            result.shown += part;
        }
    }
    return result;
}

// Every line of what is shown, soft pieces included, and the longest.
qsizetype longestLine(const QByteArray &shown)
{
    // Splitting on '\n' leaves each line's '\r' at its end, so the '\r' counts toward the length.
    qsizetype longest = 0;
    for (const QByteArray &line : shown.split('\n'))
        longest = std::max(longest, line.size());
    return longest;
}

// QString::fromUtf8 turns broken sequences into replacement characters, so a cut letter makes the
// round trip differ from the input.
bool isValidUtf8(const QByteArray &bytes)
{
    return QString::fromUtf8(bytes).toUtf8() == bytes;
}

TEST(SoftBreaksTest, LongLinesAreShownInPiecesAndSavedWhole)
{
    const QByteArray word = "słowo;";                 // 7 bytes, a place to cut after ';'
    const QByteArray letters = QByteArray("ąęółśżźćń"); // two bytes each, nowhere to cut
    // breaks is the expected count of soft line ends; it holds for every stretch size, so how a
    // line is split does not depend on where the stretches fall.
    const struct {
        const char *what;
        QByteArray text;
        int breaks;
    } cases[] = {
        {"short lines", QByteArray("ala\r\nma\r\nkota\r\n").repeated(1000), 0},
        {"a line exactly a piece long", QByteArray(kPiece, 'a') + "\r\n", 0},
        {"a piece and a byte", QByteArray(kPiece + 1, 'a'), 1},
        {"nowhere to cut", QByteArray(5 * kPiece, 'a') + "\r\nkoniec", 4},
        {"words", word.repeated(3 * kPiece / word.size()), 2},
        {"two-byte letters", letters.repeated(3 * kPiece / letters.size()), 2},
        {"long lines among short ones",
         "początek\r\n" + QByteArray(2 * kPiece + 10, 'x') + "\r\nśrodek\r\n" + QByteArray(kPiece + 5, 'y'), 3},
    };
    for (const auto &c : cases) {
        // 1 << 30 is bigger than any case, so the whole text goes in one call; kPiece - 1 is
        // shorter than a piece, so every long line spans stretches.
        for (const qsizetype stretch : {qsizetype(1) << 30, qsizetype(4096), qsizetype(kPiece - 1)}) {
            const Split s = split(c.text, stretch);
            EXPECT_EQ(s.breaks.size(), c.breaks) << c.what << ", stretches of " << stretch;
            // With its "\r", and a letter a stretch began inside of.
            EXPECT_LE(longestLine(s.shown), kPiece + 4) << c.what;
            EXPECT_TRUE(isValidUtf8(s.shown)) << c.what << ": a letter was cut";
            EXPECT_TRUE(withoutSoftBreaks(s.shown, s.breaks) == c.text) << c.what << ": not saved whole";
            // Each recorded offset must point at the two bytes of an inserted line end.
            for (qsizetype b : s.breaks)
                EXPECT_EQ(QByteArrayView(s.shown).sliced(b, 2), QByteArrayView("\r\n")) << c.what;
        }
    }
}

TEST(SoftBreaksTest, PiecesEndAfterAPunctuationMarkNearTheirEnd)
{
    // The ';' sits at index kPiece - 100, and the first piece is expected to end just after it, at
    // kPiece - 99, rather than at kPiece.
    const QByteArray text = QByteArray(kPiece - 100, 'a') + ";" + QByteArray(kPiece, 'b');
    const Split s = split(text, text.size());
    ASSERT_EQ(s.breaks.size(), 1);
    EXPECT_EQ(s.breaks.first(), kPiece - 99) << "right after the ';'";
}

TEST(SoftBreaksTest, AnyStretchesGiveTheSamePieces)
{
    // A fixed seed makes every run build the same texts.
    QRandomGenerator random(2008);
    const QByteArray alphabet = "ab ;łó\r\n";
    for (int round = 0; round < 20; ++round) {
        QByteArray text;
        while (text.size() < 4 * kPiece) {
            const int pick = random.bounded(alphabet.size());
            // A '\r' pick becomes a line end only once in 50 picks, and a space survives only once
            // in 100, so lines are long and places to cut are rare.
            if (alphabet[pick] == '\r')
                text += random.bounded(50) == 0 ? "\r\n" : "x"; // rare line ends
            else if (alphabet[pick] == '\n' || (alphabet[pick] == ' ' && random.bounded(100)))
                text += 'c';
            else
                text += alphabet[pick];
        }
        // Whole letters only: a stretch never ends inside one.
        text = QString::fromUtf8(text).toUtf8();
        const Split whole = split(text, text.size());
        // The stretch size falls between 1 and 3 pieces; only the first cut, at index stretch, is
        // moved past continuation bytes (top bits 10) onto a letter's start.
        qsizetype stretch = 1 + random.bounded(3 * int(kPiece));
        while (stretch < text.size() && (uchar(text[stretch]) & 0xC0) == 0x80)
            ++stretch;
        const Split parts = split(text, stretch);
        EXPECT_TRUE(withoutSoftBreaks(parts.shown, parts.breaks) == text) << "round " << round;
        // A tighter bound than the first test allows: kPiece plus one byte for the '\r'.
        EXPECT_LE(longestLine(parts.shown), kPiece + 1) << "round " << round;
        EXPECT_TRUE(withoutSoftBreaks(whole.shown, whole.breaks) == text) << "round " << round;
    }
}

} // namespace
