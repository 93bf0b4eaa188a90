/*
 * Checks TextCodec, the conversion between file bytes in Windows-1250 and the editor's UTF-8 text.
 * toEditorText decodes each byte and turns LF, lone CR and CR LF alike into CR LF; fromEditorText
 * encodes back, writes '?' for a character the code page lacks and, when asked, turns each CR LF
 * into LF. Together they keep every byte other than CR and LF through a load and a save.
 */
#include "document/TextCodec.h"

#include <QFile>

#include <gtest/gtest.h>

#include <ostream>

// Lets GoogleTest print a QByteArray in a failed comparison as spaced hex rather than raw bytes
// that may hold NULs or unprintable codes.
void PrintTo(const QByteArray &bytes, std::ostream *os) { *os << "hex " << bytes.toHex(' ').toStdString(); }

namespace {

// Bytes with embedded NULs need their length stated.
template <std::size_t N>
QByteArray bytes(const char (&literal)[N])
{
    // N counts the literal's terminating NUL, so N - 1 keeps exactly the written bytes, embedded
    // NULs included.
    return QByteArray(literal, N - 1);
}

QByteArray readTestData(const char *name)
{
    // KALVERO_TEST_DATA, when set, overrides the folder fixed at build time.
    const QString dir = qEnvironmentVariable("KALVERO_TEST_DATA", QStringLiteral(DOCUMENT_CORE_TEST_DATA));
    QFile file(dir + QStringLiteral("/data/") + QLatin1String(name));
    // EXPECT rather than ASSERT: a missing file fails the test and the empty bytes it returns fail
    // the comparisons as well.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name << ": " << file.errorString().toStdString();
    return file.readAll();
}

// The fixture is two lines of every Polish letter, small and capital, with
// CR LF after each, made in tests/document/core/data with:
//   printf 'Zażółć gęślą jaźń\r\nZAŻÓŁĆ GĘŚLĄ JAŹŃ\r\n' | iconv -f UTF-8 -t CP1250 > polish-cp1250.txt
TEST(TextCodec, PolishLettersBothWays)
{
    const QByteArray file = readTestData("polish-cp1250.txt");
    const QByteArray editorText("Zażółć gęślą jaźń\r\nZAŻÓŁĆ GĘŚLĄ JAŹŃ\r\n");
    // 17 letters and blanks plus CR LF per line, twice, make 38: each Polish letter is one byte in
    // the file.
    ASSERT_EQ(file.size(), 38);

    EXPECT_EQ(TextCodec::toEditorText(file), editorText);
    EXPECT_EQ(TextCodec::fromEditorText(editorText, false), file);
    EXPECT_EQ(TextCodec::fromEditorText(editorText, true),
              QByteArray(file).replace("\r\n", "\n"));
}

// A CR is a break of its own unless an LF follows it directly, so "\r\r\n" and "\n\r" each give
// two breaks.
TEST(TextCodec, LineBreaksOfTheFileBecomeCrLf)
{
    const struct {
        const char *name;
        QByteArray file;
        QByteArray editor;
    } cases[] = {
        {"empty file", "", ""},
        {"no break", "abc", "abc"},
        {"CR LF kept", "a\r\nb", "a\r\nb"},
        {"LF", "a\nb\nc", "a\r\nb\r\nc"},
        {"lone CR", "a\rb\rc", "a\r\nb\r\nc"},
        {"final break kept", "a\n", "a\r\n"},
        {"final lone CR kept", "a\r", "a\r\n"},
        {"only a break", "\r\n", "\r\n"},
        {"empty lines", "\n\n", "\r\n\r\n"},
        {"CR CR LF is two breaks", "a\r\r\nb", "a\r\n\r\nb"},
        {"LF CR is two breaks", "a\n\rb", "a\r\n\r\nb"},
        {"mixed", "a\r\nb\nc\rd", "a\r\nb\r\nc\r\nd"},
        {"NUL byte kept", bytes("a\0b\n"), bytes("a\0b\r\n")},
        {"euro sign", "\x80", "\xE2\x82\xAC"},
        {"undefined byte stays a control character", "\x81", "\xC2\x81"},
        {"no-break space", "\xA0", "\xC2\xA0"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TextCodec::toEditorText(c.file), c.editor);
    }
}

// A character without a place in the code page becomes one '?'; even one beyond U+FFFF, two UTF-16
// units in Qt, gives a single '?'.
TEST(TextCodec, EditorTextToWindows1250)
{
    const struct {
        const char *name;
        QByteArray editor;
        bool unixLineEnds;
        QByteArray file;
    } cases[] = {
        {"empty", "", false, ""},
        {"CR LF kept", "a\r\nb\r\n", false, "a\r\nb\r\n"},
        {"Unix line ends", "a\r\nb\r\n", true, "a\nb\n"},
        {"Unix line ends, empty lines", "\r\n\r\nx", true, "\n\nx"},
        {"euro sign survives", "100 €", false, "100 \x80"},
        {"Cyrillic letter", "Жук", false, "???"},
        {"Greek letter among Polish ones", "ąβć", false, "\xB9?\xE6"},
        {"character beyond U+FFFF is one character", "a😀b", false, "a?b"},
        {"NUL kept", bytes("a\0b"), true, bytes("a\0b")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TextCodec::fromEditorText(c.editor, c.unixLineEnds), c.file);
    }
}

// Every byte but the two line-break bytes comes back unchanged after a load
// and a save.
TEST(TextCodec, EveryOtherByteSurvivesLoadAndSave)
{
    QByteArray file;
    for (int byte = 0; byte < 256; ++byte) {
        if (byte != '\r' && byte != '\n')
            file.append(char(byte));
    }
    // The 254 bytes include the undefined ones, which decode to control characters, so the editor
    // text stays valid UTF-8 and encodes back to the same bytes.
    const QByteArray editor = TextCodec::toEditorText(file);
    EXPECT_TRUE(QString::fromUtf8(editor).toUtf8() == editor) << "editor text is valid UTF-8";
    EXPECT_EQ(TextCodec::fromEditorText(editor, false), file);
    // With no CR or LF in the text, the line-end flag cannot change the result.
    EXPECT_EQ(TextCodec::fromEditorText(editor, true), file);
}

} // namespace
