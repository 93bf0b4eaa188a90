/*
 * Checks encodeForSave, which turns the editor's UTF-8 CR LF text into file bytes for a save mode,
 * along with the winToIso and isoToWin byte swaps. Round-trip cases load fixtures and compare the
 * save with other fixtures. Rule cases give the editor text directly. A big text checks that the
 * output reaches the callback in bounded pieces.
 */
#include "TestSupport.h"

#include "program/textfile/TextLoad.h"
#include "program/textfile/TextSave.h"

namespace {

// A file made by iconv or Python, opened and saved: the bytes must equal
// another such file (data/make-fixtures.sh). The byte-order mark and the
// line format come from the load, as in the program.
TEST(TextSave, OpenedFilesSaveAsIconvWritesThem)
{
    // Modes are given as numbers. The expected files pair 1 with Windows-1250 fixtures, 2 with ISO
    // 8859-2 ones and 3 with UTF-8 ones.
    const struct {
        const char *name;
        const char *opened;
        int saveMode;
        bool unixLineEnds;
        const char *expected;
    } cases[] = {
        {"UTF-8 with mark saved in Windows-1250 has no mark", "sample-lf-bom.utf8", 1, false, "sample-crlf.cp1250"},
        {"UTF-8 with mark saved in UTF-8 keeps it", "sample-lf-bom.utf8", 3, false, "sample-lf-bom.utf8"},
        {"UTF-8 without mark stays so, LF kept", "sample-lf.utf8", 3, true, "sample-lf.utf8"},
        {"CR LF kept in UTF-8", "sample-crlf.utf8", 3, true, "sample-crlf.utf8"},
        {"LF file in Windows-1250 gets CR LF", "sample-lf.cp1250", 1, false, "sample-crlf.cp1250"},
        {"LF file in Windows-1250, Unix line ends", "sample-lf.cp1250", 1, true, "sample-lf.cp1250"},
        {"Windows-1250 file saved in UTF-8 keeps LF", "sample-lf.cp1250", 3, false, "sample-lf.utf8"},
        {"UTF-16LE saved in Windows-1250", "sample-lf-bom.utf16le", 1, true, "sample-lf.cp1250"},
        {"UTF-16BE saved in UTF-8, with the mark", "sample-lf-bom.utf16be", 3, false, "sample-lf-bom.utf8"},
        {"ISO 8859-2 letters become Windows-1250", "letters-crlf.iso88592", 1, false, "letters-crlf.cp1250"},
        {"ISO 8859-2 letters kept in ISO 8859-2", "letters-crlf.iso88592", 2, false, "letters-crlf.iso88592"},
        {"Windows-1250 letters to ISO 8859-2", "letters-crlf.cp1250", 2, false, "letters-crlf.iso88592"},
        {"UTF-8 letters to ISO 8859-2", "letters-crlf.utf8", 2, false, "letters-crlf.iso88592"},
        {"every byte but the six comes back", "all-bytes.cp1250", 1, false, "all-bytes-isotowin.cp1250"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        CollectedText editor;
        // The mark and line format passed to the save are the ones the load reported, so a file's
        // own settings carry through to its save.
        const LoadedText loaded = decodeForEditor(readTestData(c.opened), editor.sink());
        EXPECT_EQ(encodeForSave(editor.text, SaveMode(c.saveMode), c.unixLineEnds, loaded.withBom, loaded.lineFormat),
                  readTestData(c.expected));
    }
}

TEST(TextSave, SaveRules)
{
    // Short aliases keep each table row on one line.
    constexpr LineFormat CrLf = LineFormat::CrLf;
    constexpr LineFormat Lf = LineFormat::Lf;
    constexpr LineFormat Cr = LineFormat::Cr;
    constexpr LineFormat Ls = LineFormat::LineSeparator;
    const struct {
        const char *name;
        QByteArray editor;
        // Kept as an int so a row can hold values outside the named modes, such as 0 and 4.
        int saveMode;
        bool unixLineEnds;
        bool withBom;
        LineFormat lineFormat;
        QByteArray file;
    } cases[] = {
        {"empty, Windows-1250", "", 1, false, true, CrLf, ""},
        {"empty, UTF-8 with mark", "", 3, false, true, CrLf, "\xEF\xBB\xBF"},
        {"empty, ISO 8859-2: never a mark", "", 2, true, true, CrLf, ""},
        {"ASCII comes back", "Plain text.\r\nLine 2", 1, false, false, CrLf, "Plain text.\r\nLine 2"},
        {"final break kept", "a\r\n", 1, false, false, CrLf, "a\r\n"},
        {"final break kept, Unix", "a\r\n", 1, true, false, CrLf, "a\n"},
        {"no final break, none written", "a\r\nb", 2, true, false, CrLf, "a\nb"},
        {"8-bit ignores the line format", "a\r\nb\r\n", 1, false, false, Lf, "a\r\nb\r\n"},
        {"UTF-8, CR LF", "a\r\nb\r\n", 3, false, false, CrLf, "a\r\nb\r\n"},
        {"UTF-8, LF", "a\r\nb\r\n", 3, false, false, Lf, "a\nb\n"},
        {"UTF-8, CR", "a\r\nb\r\n", 3, false, false, Cr, "a\rb\r"},
        {"UTF-8, U+2028", "a\r\nb\r\n", 3, false, false, Ls, "a\u2028b\u2028"},
        {"UTF-8 ignores Unix line ends", "a\r\nb", 3, true, false, CrLf, "a\r\nb"},
        {"UTF-8 text kept as it is", "zażółć 日本 \U0001F600", 3, false, false, CrLf, "zażółć 日本 \U0001F600"},
        {"a lone LF in the buffer is a break", "a\nb", 1, false, false, CrLf, "a\r\nb"},
        {"a lone CR in the buffer is a break", "a\rb", 3, false, false, Ls, "a\u2028b"},
        {"CR CR LF is two breaks", "a\r\r\nb", 3, false, false, Lf, "a\n\nb"},
        {"ś in Windows-1250", "ś", 1, false, false, CrLf, "\x9C"},
        {"ś in ISO 8859-2", "ś", 2, false, false, CrLf, "\xB6"},
        {"all six in ISO 8859-2", "ąĄśŚźŹ", 2, false, false, CrLf, "\xB1\xA1\xB6\xA6\xBC\xAC"},
        {"plus-minus in Windows-1250 becomes ą", "±", 1, false, false, CrLf, "\xB9"},
        {"plus-minus stays in ISO 8859-2", "±", 2, false, false, CrLf, "\xB1"},
        {"the five others IsoToWin rewrites", "ˇ¦¬¶Ľ", 1, false, false, CrLf, "\xA5\x8C\x8F\x9C\x9F"},
        {"the other Polish letters agree", "ćęłńóżĆĘŁŃÓŻ", 2, false, false, CrLf,
         "\xE6\xEA\xB3\xF1\xF3\xBF\xC6\xCA\xA3\xD1\xD3\xAF"},
        {"outside Windows-1250", "a日本b", 1, false, false, CrLf, "a??b"},
        {"beyond U+FFFF is one '?'", "\U0001F600!", 2, false, false, CrLf, "?!"},
        {"U+2028 in a line", "a\u2028b", 1, false, false, CrLf, "a?b"},
        {"undefined Windows-1250 bytes", "\u0081\u0083\u0088\u0090\u0098", 1, false, false, CrLf,
         "\x81\x83\x88\x90\x98"},
        {"NUL kept", bytes("a\0b"), 1, false, false, CrLf, bytes("a\0b")},
        {"unknown save mode 0 is Windows-1250", "ś±\r\n", 0, false, true, Lf, "\x9C\xB9\r\n"},
        {"unknown save mode 4 is Windows-1250", "ś±\r\n", 4, true, true, CrLf, "\x9C\xB9\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // In the 8-bit modes the output uses CR LF, or LF with Unix line ends, and lineFormat is
        // ignored. UTF-8 ignores Unix line ends and writes the break lineFormat names. A mark is
        // written only in UTF-8 with withBom set. Any lone CR or LF counts as a break, and CR CR
        // LF as two. A character an 8-bit mode lacks becomes one '?', even above U+FFFF.
        EXPECT_EQ(encodeForSave(c.editor, SaveMode(c.saveMode), c.unixLineEnds, c.withBom, c.lineFormat), c.file);
    }
}

// A big text is written in pieces of about 1 MB; a CR LF or a character cut
// by the blocks it is encoded in must come out whole.
TEST(TextSave, BigTextsAreWrittenInPieces)
{
    const int copies = 60000; // about 5 MB
    const QByteArray editorText = readTestData("sample-crlf.utf8").repeated(copies);
    // The U+2028 case builds its expected file by turning each LF of the UTF-8 fixture into U+2028
    // before repeating it.
    const struct {
        const char *name;
        int saveMode;
        bool unixLineEnds;
        LineFormat lineFormat;
        QByteArray file;
    } cases[] = {
        {"Windows-1250", 1, true, LineFormat::CrLf, readTestData("sample-lf.cp1250").repeated(copies)},
        {"UTF-8, LF", 3, false, LineFormat::Lf, readTestData("sample-lf.utf8").repeated(copies)},
        {"UTF-8, U+2028", 3, false, LineFormat::LineSeparator,
         readTestData("sample-lf.utf8").replace("\n", "\u2028").repeated(copies)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QList<QByteArray> pieces;
        // The callback form delivers the bytes in pieces. Joined, they must equal the whole
        // expected file, and none may exceed 1 MiB plus 512 KiB.
        encodeForSave(editorText, SaveMode(c.saveMode), c.unixLineEnds, false, c.lineFormat,
                      [&pieces](const char *data, qsizetype size) { pieces.append(QByteArray(data, size)); });
        EXPECT_EQ(pieces.join(), c.file);
        ASSERT_GE(pieces.size(), 3);
        for (const QByteArray &piece : pieces)
            EXPECT_LE(piece.size(), (1 << 20) + (1 << 19));
    }
}

// The six letters' bytes and nothing else: ą Ą ś Ś ź Ź.
TEST(TextSave, WinToIsoAndIsoToWinSwapSixBytesOnly)
{
    // The two arrays correspond by position: the i-th Windows-1250 byte maps to the i-th ISO byte,
    // and back.
    const QByteArray windows("\xB9\xA5\x9C\x8C\x9F\x8F");
    const QByteArray iso("\xB1\xA1\xB6\xA6\xBC\xAC");
    EXPECT_EQ(winToIso(windows), iso);
    EXPECT_EQ(isoToWin(iso), windows);
    // No result is the source of another substitution.
    EXPECT_EQ(winToIso(iso), iso);
    EXPECT_EQ(isoToWin(windows), windows);

    // All 256 byte values go through both maps. Any byte that is not among the six of a map's
    // source set must come out unchanged.
    QByteArray allBytes(256, Qt::Uninitialized);
    for (int b = 0; b < 256; ++b)
        allBytes[b] = char(b);
    const QByteArray toIso = winToIso(allBytes);
    const QByteArray toWin = isoToWin(allBytes);
    for (int b = 0; b < 256; ++b) {
        SCOPED_TRACE(b);
        if (!windows.contains(char(b))) {
            EXPECT_EQ(toIso[b], char(b));
        }
        if (!iso.contains(char(b))) {
            EXPECT_EQ(toWin[b], char(b));
        }
    }
}

} // namespace
