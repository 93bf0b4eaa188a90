/*
 * Checks decodeForEditor and the decoders for each encoding. The tests cover how the encoding is
 * detected from the bytes and how every kind of line break becomes CR LF in the editor text. They
 * also cover byte-order marks, stray bytes and broken sequences, and how large inputs reach the
 * sink in pieces. Most tests run table cases through load, which keeps both the collected text and
 * the attributes the decoder reports.
 */
#include "TestSupport.h"

#include "program/textfile/TextLoad.h"

#include <QString>

#include <algorithm>

namespace {

// Pairs what the sink received with what the decoder returned, so one call can check both.
struct Loaded {
    CollectedText collected;
    LoadedText attributes;
};

Loaded load(const QByteArray &file)
{
    Loaded loaded;
    // The sink holds a pointer to loaded.collected. It is used only while decodeForEditor runs,
    // before loaded is returned.
    loaded.attributes = decodeForEditor(file, loaded.collected.sink());
    return loaded;
}

// Files made by iconv from one UTF-8 sample (data/make-fixtures.sh). Whatever
// the encoding and line ends, the editor gets the CR LF copy of the sample.
TEST(TextLoad, FilesMadeByIconv)
{
    const struct {
        const char *file;
        LineFormat lineFormat;
        bool streamUtf16;
        bool withBom;
    } cases[] = {
        {"sample-lf.cp1250", LineFormat::Lf, false, false},
        {"sample-crlf.cp1250", LineFormat::CrLf, false, false},
        {"sample-lf.utf8", LineFormat::Lf, true, false},
        {"sample-crlf.utf8", LineFormat::CrLf, true, false},
        {"sample-lf-bom.utf8", LineFormat::Lf, true, true},
        {"sample-lf-bom.utf16le", LineFormat::Lf, true, true},
        {"sample-lf-bom.utf16be", LineFormat::Lf, true, true},
    };
    // Every fixture must decode to the same bytes as the UTF-8 CR LF sample, whatever its
    // encoding, mark or line breaks.
    const QByteArray editorText = readTestData("sample-crlf.utf8");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        const Loaded loaded = load(readTestData(c.file));
        EXPECT_EQ(loaded.collected.text, editorText);
        EXPECT_EQ(loaded.attributes.lineFormat, c.lineFormat);
        EXPECT_EQ(loaded.attributes.streamUtf16, c.streamUtf16);
        EXPECT_EQ(loaded.attributes.withBom, c.withBom);
    }
}

// The editor's buffer is sized from the estimate: it must never be short (the
// buffer would grow, copying the text), and for 8-bit files with CR LF it is
// exact.
TEST(TextLoad, SizeEstimateIsNeverShort)
{
    // Nine fixtures, covering each encoding and break style the samples have plus two 8-bit letter
    // files.
    const char *files[] = {"sample-lf.cp1250",      "sample-crlf.cp1250",    "sample-lf.utf8",
                           "sample-crlf.utf8",      "sample-lf-bom.utf8",    "sample-lf-bom.utf16le",
                           "sample-lf-bom.utf16be", "letters-crlf.iso88592", "all-bytes.cp1250"};
    for (const char *file : files) {
        SCOPED_TRACE(file);
        const QByteArray bytes = readTestData(file);
        // An estimate below the decoded size would make the editor's buffer grow during the load.
        EXPECT_GE(editorTextSizeEstimate(bytes), load(bytes).collected.text.size());
    }
    // Only this fixture is held to exact equality; the others may be overestimated.
    const QByteArray crlf = readTestData("sample-crlf.cp1250");
    EXPECT_EQ(editorTextSizeEstimate(crlf), load(crlf).collected.text.size());
    // An empty input estimates zero, with no minimum buffer.
    EXPECT_EQ(editorTextSizeEstimate(QByteArray()), 0);
}

// The first byte above 0x7F in the first 16384 bytes alone tells UTF-8.
TEST(TextLoad, Utf8DetectionByTheFirstByteAbove7F)
{
    // Each case is checked twice: by looksLikeUtf8 alone and through a full load, whose
    // streamUtf16 flag must agree with it.
    const struct {
        const char *name;
        QByteArray file;
        bool utf8;
    } cases[] = {
        {"ASCII only", "plain text\r\n", false},
        {"empty", "", false},
        {"C3 with one continuation", "caf\xC3\xA9", true},
        {"C3 with none", "caf\xC3 ", false},
        {"C3 at the very end", "caf\xC3", false},
        {"C3 with two continuations", "caf\xC3\xA9\xA9", false},
        {"C2 80", "\xC2\x80", true},
        {"DF BF", "\xDF\xBF", true},
        {"C0, overlong", "\xC0\xAF", false},
        {"C1, overlong", "\xC1\xBF", false},
        {"lone continuation 80", "\x80\x80", false},
        {"BF", "\xBF", false},
        {"E0 A0 80", "\xE0\xA0\x80", true},
        {"E0 9F 80, overlong", "\xE0\x9F\x80", false},
        {"E0 A0 and the end", "\xE0\xA0", false},
        {"E1 80 80", "\xE1\x80\x80", true},
        {"EC BF BF", "\xEC\xBF\xBF", true},
        {"E1 with a run of three", "\xE1\x80\x80\x80", false},
        {"E1 with one continuation", "\xE1\x80 ", false},
        {"ED 9F BF", "\xED\x9F\xBF", true},
        {"ED A0 80, a surrogate", "\xED\xA0\x80", false},
        {"EE 80 80", "\xEE\x80\x80", true},
        {"EF BF BF", "\xEF\xBF\xBF", true},
        {"F0 90 80 80", "\xF0\x90\x80\x80", true},
        {"F0 8F BF BF, overlong", "\xF0\x8F\xBF\xBF", false},
        {"F1 80 80 80", "\xF1\x80\x80\x80", true},
        {"F3 BF BF BF", "\xF3\xBF\xBF\xBF", true},
        {"F1 with a run of four", "\xF1\x80\x80\x80\x80", false},
        {"F4 8F BF BF", "\xF4\x8F\xBF\xBF", true},
        {"F4 90 80 80, above U+10FFFF", "\xF4\x90\x80\x80", false},
        {"F5 80 80 80", "\xF5\x80\x80\x80", false},
        {"FF", "\xFF\x41", false},
        {"NUL bytes are passed over", bytes("\0\0\xC3\xA9"), true},
        {"a later byte does not count", "\xC5\xBC then \xB9", true},
        {"a later sequence does not count", "\xB9 then \xC5\xBC", false},
    };
    // The verdict rests only on the first byte above 0x7F. It must start a well-formed sequence
    // (no overlong form, no surrogate, nothing above U+10FFFF) that is followed by a
    // non-continuation byte or by the end. So "caf" C3 A9 is UTF-8, but C3 A9 A9 and a lone C3 at
    // the end are not. Bytes after that sequence never change the answer.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(looksLikeUtf8(c.file), c.utf8);
        EXPECT_EQ(load(c.file).attributes.streamUtf16, c.utf8);
    }
}

TEST(TextLoad, OnlyTheFirst16384BytesAreInspected)
{
    const struct {
        const char *name;
        qsizetype asciiBefore;
        bool utf8;
    } cases[] = {
        {"sequence ends at the last inspected byte", 16382, true},
        {"continuation beyond the inspected bytes", 16383, false},
        {"sequence wholly beyond them", 16384, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // asciiBefore shifts the two-byte sequence. At 16382 it ends on the last inspected byte
        // (16382 + 2 = 16384). At 16383 its continuation falls outside, and at 16384 the whole
        // sequence lies past the limit.
        const QByteArray file = QByteArray(c.asciiBefore, 'a') + "\xC5\xBC";
        const Loaded loaded = load(file);
        EXPECT_EQ(loaded.attributes.streamUtf16, c.utf8);
        // Undetected, the two bytes are the Windows-1250 letters Ĺ and Ľ.
        EXPECT_EQ(loaded.collected.text.sliced(c.asciiBefore), c.utf8 ? "ż" : "ĹĽ");
    }
}

// Line splitting and LineFormat, the same in every encoding.
TEST(TextLoad, LineBreaksAndLineFormat)
{
    // Each case is decoded as UTF-8 and as UTF-16 in both byte orders. When the input is ASCII it
    // is also decoded as Windows-1250. The editor text and LineFormat must come out the same every
    // time.
    const struct {
        const char *name;
        QByteArray file;
        QByteArray editor;
        LineFormat lineFormat;
    } cases[] = {
        {"empty file", "", "", LineFormat::CrLf},
        {"no break", "abc", "abc", LineFormat::CrLf},
        {"CR LF", "a\r\nb", "a\r\nb", LineFormat::CrLf},
        {"LF", "a\nb\nc", "a\r\nb\r\nc", LineFormat::Lf},
        {"CR", "a\rb\rc", "a\r\nb\r\nc", LineFormat::Cr},
        {"CR LF and LF mixed", "a\r\nb\nc", "a\r\nb\r\nc", LineFormat::CrLf},
        {"lone CR and lone LF mixed", "a\rb\nc", "a\r\nb\r\nc", LineFormat::CrLf},
        {"final break gives a final empty line", "a\n", "a\r\n", LineFormat::Lf},
        {"only a break", "\r", "\r\n", LineFormat::Cr},
        {"empty lines", "\n\n\n", "\r\n\r\n\r\n", LineFormat::Lf},
        {"LF CR is two breaks", "a\n\rb", "a\r\n\r\nb", LineFormat::CrLf},
        {"CR CR LF is two breaks", "a\r\r\nb", "a\r\n\r\nb", LineFormat::CrLf},
        {"U+2028", "a\u2028b", "a\r\nb", LineFormat::LineSeparator},
        {"U+2028 then CR LF is one break", "a\u2028\r\nb", "a\r\nb", LineFormat::LineSeparator},
        {"U+2028 then LF is one break", "a\u2028\nb", "a\r\nb", LineFormat::LineSeparator},
        {"U+2028 then CR is one break", "a\u2028\rb", "a\r\nb", LineFormat::LineSeparator},
        {"U+2028 then LF LF", "a\u2028\n\nb", "a\r\n\r\nb", LineFormat::LineSeparator},
        {"U+2028 then CR CR", "a\u2028\r\rb", "a\r\n\r\nb", LineFormat::LineSeparator},
        {"U+2028 then LF CR", "a\u2028\n\rb", "a\r\n\r\nb", LineFormat::LineSeparator},
        {"two U+2028", "a\u2028\u2028b", "a\r\n\r\nb", LineFormat::LineSeparator},
        {"U+2028 at the end", "a\u2028", "a\r\n", LineFormat::LineSeparator},
        {"U+2028 wins over LF", "a\nb\u2028c", "a\r\nb\r\nc", LineFormat::LineSeparator},
        {"CR before U+2028 is its own break", "a\r\u2028b", "a\r\n\r\nb", LineFormat::LineSeparator},
        {"U+2029 is no break", "a\u2029b", "a\u2029b", LineFormat::CrLf},
        {"NUL kept", bytes("a\0b"), bytes("a\0b"), LineFormat::CrLf},
    };
    // LineFormat names the one kind of break when only one kind appears. A mix of CR, LF and CR LF
    // gives CrLf, and any U+2028 gives LineSeparator. A U+2028 absorbs one directly following CR
    // LF, LF or CR, so "a" U+2028 LF LF "b" gives two breaks, not three.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString text = QString::fromUtf8(c.file);
        // On platforms where char is signed, this finds inputs with no byte above 0x7F. Only those
        // are given to the Windows-1250 decoder, since higher bytes mean other characters there.
        const bool ascii = std::all_of(c.file.begin(), c.file.end(), [](char b) { return b >= 0; });
        const auto check = [&](const char *form, const LoadedText &attributes, const CollectedText &collected) {
            SCOPED_TRACE(form);
            EXPECT_EQ(collected.text, c.editor);
            EXPECT_EQ(attributes.lineFormat, c.lineFormat);
        };
        {
            CollectedText collected;
            check("UTF-8", decodeUtf8ForEditor(c.file, collected.sink()), collected);
        }
        for (const bool bigEndian : {false, true}) {
            CollectedText collected;
            // The raw QString code units serve as the UTF-16LE input, and swapping each byte pair
            // gives the big-endian form.
            const QByteArray utf16(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
            QByteArray file = utf16;
            if (bigEndian) {
                for (qsizetype i = 0; i + 1 < file.size(); i += 2)
                    std::swap(file[i], file[i + 1]);
            }
            check(bigEndian ? "UTF-16BE" : "UTF-16LE", decodeUtf16ForEditor(file, bigEndian, collected.sink()),
                  collected);
        }
        if (ascii) {
            CollectedText collected;
            check("Windows-1250", decodeWindows1250ForEditor(c.file, collected.sink()), collected);
        }
    }
}

TEST(TextLoad, ByteOrderMarksAndOddFiles)
{
    const struct {
        const char *name;
        QByteArray file;
        QByteArray editor;
        bool streamUtf16;
        bool withBom;
    } cases[] = {
        {"UTF-8 mark only", "\xEF\xBB\xBF", "", true, true},
        {"UTF-8 mark, then text", "\xEF\xBB\xBF\xC5\xBC\n", "ż\r\n", true, true},
        {"UTF-8 mark, then ASCII", "\xEF\xBB\xBF" "abc", "abc", true, true},
        {"a second mark is text", "\xEF\xBB\xBF\xEF\xBB\xBF", "\uFEFF", true, true},
        {"EF BB alone", "\xEF\xBB", "ď»", false, false},
        {"UTF-16LE mark only", "\xFF\xFE", "", true, true},
        {"UTF-16BE mark only", "\xFE\xFF", "", true, true},
        {"UTF-16LE", bytes("\xFF\xFE" "a\0\x7C\x01\r\0\n\0"), "aż\r\n", true, true},
        {"UTF-16BE", bytes("\xFE\xFF\0a\x01\x7C\0\n"), "aż\r\n", true, true},
        {"UTF-16 surrogate pair", bytes("\xFF\xFE\x3D\xD8\x00\xDE"), "\U0001F600", true, true},
        {"UTF-16 lone high surrogate", bytes("\xFF\xFE\x3D\xD8" "a\0"), "\uFFFD" "a", true, true},
        {"UTF-16 lone low surrogate", bytes("\xFF\xFE\x00\xDE" "a\0"), "\uFFFD" "a", true, true},
        {"UTF-16 high surrogate at the end", bytes("\xFF\xFE" "a\0\x3D\xD8"), "a\uFFFD", true, true},
        {"UTF-16 odd last byte", bytes("\xFF\xFE" "a\0b"), "a\uFFFD", true, true},
        {"one byte FF", "\xFF", "˙", false, false},
        {"one byte", "x", "x", false, false},
        {"FF FF", "\xFF\xFF", "˙˙", false, false},
        {"Windows-1250 letters", "\xB9\x9C\x9F\xA5\x8C\x8F\x80\x84\x94", "ąśźĄŚŹ€„”", false, false},
        {"undefined Windows-1250 bytes", "\x81\x83\x88\x90\x98", "\u0081\u0083\u0088\u0090\u0098", false, false},
    };
    // A leading three-byte UTF-8 mark or two-byte UTF-16 mark sets both flags and is left out of
    // the text. Only one mark is removed, so a second one stays as text. A partial mark or a lone
    // FF leaves the file 8-bit. In UTF-16 an unpaired surrogate or an odd last byte becomes
    // U+FFFD. Windows-1250 bytes with no character come through as the code point of the same
    // number.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const Loaded loaded = load(c.file);
        EXPECT_EQ(loaded.collected.text, c.editor);
        EXPECT_EQ(loaded.attributes.streamUtf16, c.streamUtf16);
        EXPECT_EQ(loaded.attributes.withBom, c.withBom);
    }
}

// Past the first well-formed sequence, each byte that is not part of a
// well-formed one is taken as a Windows-1250 character: nothing is lost.
TEST(TextLoad, MalformedUtf8FurtherOnIsReadAsWindows1250)
{
    const struct {
        const char *name;
        QByteArray file;
        QByteArray editor;
    } cases[] = {
        {"a Windows-1250 file that starts like UTF-8", "\xC3\xA9 \xB9\x9C\xE6", "é ąść"},
        {"stray letters between UTF-8 ones", "\xC5\xBC ok \xB3\xF3" "d\xEA", "ż ok łódę"},
        {"letter before a continuation-like byte", "\xC5\xBC\xEA\x9C\xE6", "żęść"},
        {"cut short at the end", "\xC5\xBC \xC5", "ż Ĺ"},
        {"surrogate", "\xC5\xBC\xED\xA0\x80", "żí\u00A0€"},
        {"overlong", "\xC5\xBC\xC0\xAF", "żŔŻ"},
        {"above U+10FFFF", "\xC5\xBC\xF4\x90\x80\x80", "żô\u0090€€"},
        {"four-byte character kept", "\xC5\xBC\xF0\x9F\x98\x80", "ż\U0001F600"},
        {"U+2028 needs all three bytes", "\xC5\xBC\xE2\x80" "a", "żâ€a"},
        {"line breaks between stray letters", "\xC5\xBC \xB9\r\n\xB9\n", "ż ą\r\ną\r\n"},
    };
    // Once the first sequence has made the file UTF-8, each later byte that does not start a
    // complete, valid sequence is decoded alone as Windows-1250. Decoding then restarts at the
    // next byte, so a rejected three-byte run yields three separate characters.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const Loaded loaded = load(c.file);
        EXPECT_TRUE(loaded.attributes.streamUtf16);
        EXPECT_EQ(loaded.collected.text, c.editor);
    }
}

// A big file reaches the editor in pieces of about 1 MB, each ending between
// two characters and never inside a CR LF.
TEST(TextLoad, BigFilesArriveInPiecesOfAboutOneMegabyte)
{
    // 60000 copies make several megabytes, enough for at least three pieces of about 1 MiB.
    const int copies = 60000; // about 3 to 5 MB of editor text
    const QByteArray editorText = readTestData("sample-crlf.utf8").repeated(copies);
    const struct {
        const char *file;
    } cases[] = {{"sample-lf.cp1250"}, {"sample-lf.utf8"}, {"sample-lf-bom.utf16be"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        QByteArray one = readTestData(c.file);
        QByteArray file = one;
        // The UTF-16BE fixture starts with its mark, which must appear only once, so only the text
        // after it is repeated.
        if (file.startsWith("\xFE\xFF"))
            file = file.left(2) + one.sliced(2).repeated(copies);
        else
            file = one.repeated(copies);
        const Loaded loaded = load(file);
        EXPECT_EQ(loaded.collected.text, editorText);
        EXPECT_EQ(loaded.attributes.lineFormat, LineFormat::Lf);
        ASSERT_GE(loaded.collected.pieces.size(), 3);
        // Every piece but the last must hold at least 1 MiB, and no piece may exceed 1 MiB plus
        // 256 KiB. A piece that comes back unchanged through fromUtf8 and toUtf8 is taken to hold
        // only whole characters.
        for (qsizetype i = 0; i < loaded.collected.pieces.size(); ++i) {
            const QByteArray &piece = loaded.collected.pieces[i];
            if (i + 1 < loaded.collected.pieces.size()) {
                EXPECT_GE(piece.size(), 1 << 20);
            }
            EXPECT_LE(piece.size(), (1 << 20) + (1 << 18));
            EXPECT_EQ(QString::fromUtf8(piece).toUtf8(), piece) << "piece " << i << " splits a character";
            // A trailing CR would mean its LF went into the next piece.
            EXPECT_FALSE(piece.endsWith('\r')) << "piece " << i << " splits a CR LF";
        }
    }
}

// Letters and line breaks packed close together all through a text of some
// hundred kilobytes: wherever a decoder cuts its input into blocks, a break
// or a character is cut, and must still come out whole. The prefixes move
// the cuts to every place in the pattern.
TEST(TextLoad, NothingIsCutWhereTheInputIsCutIntoBlocks)
{
    const int copies = 40000;
    // Each 15-byte unit packs multibyte letters, a U+2028 directly before CR LF, and a CR before
    // CR LF. Over 40000 copies, block cuts land inside each of these somewhere.
    const QByteArray utf8Unit("\xC5\xBC-\u2028\r\n\xC4\x87\r\r\nx\n");     // ż-<LS><CR LF>ć<CR><CR LF>x<LF>
    const QByteArray strayUnit("\xC5\xBC-\xB9\u2028\r\n\xC4\x87\r\r\nx\n"); // a Windows-1250 ą too
    const QByteArray windowsUnit("\xBF-\r\n\xE6\r\r\nx\n");
    const QString utf16Unit = QString::fromUtf8(utf8Unit);
    const struct {
        const char *name;
        QByteArray fileUnit;
        QByteArray editorUnit;
        LineFormat lineFormat;
    } cases[] = {
        {"UTF-8", utf8Unit, "ż-\r\nć\r\n\r\nx\r\n", LineFormat::LineSeparator},
        {"UTF-8 with stray letters", strayUnit, "ż-ą\r\nć\r\n\r\nx\r\n", LineFormat::LineSeparator},
        {"Windows-1250", windowsUnit, "ż-\r\nć\r\n\r\nx\r\n", LineFormat::CrLf},
        {"UTF-16LE", QByteArray("\xFF\xFE") + QByteArray(reinterpret_cast<const char *>(utf16Unit.utf16()), 2 * utf16Unit.size()),
         "ż-\r\nć\r\n\r\nx\r\n", LineFormat::LineSeparator},
    };
    for (const auto &c : cases) {
        // Prefixes of zero to three bytes shift where the units fall relative to the decoder's
        // block boundaries.
        for (const QByteArray prefix : {"", "a", "ab", "abc"}) {
            SCOPED_TRACE(std::string(c.name) + ", prefix \"" + prefix.toStdString() + "\"");
            QByteArray file;
            // For UTF-16LE the prefix must itself be UTF-16LE and come after the mark. Each ASCII
            // byte therefore gets a zero high byte, and the mark is written only once, in front.
            if (c.fileUnit.startsWith("\xFF\xFE")) {
                QByteArray prefix16;
                for (char ch : prefix)
                    prefix16 += QByteArray(1, ch) + QByteArray(1, '\0');
                file = "\xFF\xFE" + prefix16 + c.fileUnit.sliced(2).repeated(copies);
            } else {
                file = prefix + c.fileUnit.repeated(copies);
            }
            const Loaded loaded = load(file);
            EXPECT_EQ(loaded.collected.text, prefix + c.editorUnit.repeated(copies));
            EXPECT_EQ(loaded.attributes.lineFormat, c.lineFormat);
        }
    }
}

} // namespace
