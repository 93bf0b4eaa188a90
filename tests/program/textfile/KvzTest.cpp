#include "TestSupport.h"

#include "program/textfile/Kvz.h"
#include "program/textfile/TextFile.h"

#include <QProcess>
#include <QTemporaryDir>

namespace {

struct Opened {
    bool ok = false;
    QString error;
    CollectedText editor;
    LoadedText attributes;
};

// Reads a compressed document as the program does: inflate, then decode.
Opened openKvz(const QByteArray &file)
{
    Opened opened;
    QByteArray content;
    opened.ok = kvzInflate(file, &content, &opened.error);
    if (opened.ok)
        opened.attributes = decodeKvzContent(content, opened.editor.sink());
    return opened;
}

QByteArray compress(const QByteArray &content)
{
    QByteArray compressed;
    QString error;
    EXPECT_TRUE(kvzCompress(content, &compressed, &error)) << error.toStdString();
    return compressed;
}

// Writes a compressed document as the program does, straight from the
// editor text.
QByteArray write(const QByteArray &editorText, const LoadedText &document)
{
    QByteArray file;
    QString error;
    EXPECT_TRUE(kvzWrite(editorText, document.streamUtf16, document.lineFormat,
                         [&file](const char *data, qsizetype size) { file.append(data, size); }, &error))
        << error.toStdString();
    return file;
}

// Files written by Python's zlib (data/make-fixtures.sh).
TEST(Kvz, FilesWrittenByPythonOpen)
{
    const struct {
        const char *file;
        const char *editorText; // a fixture file
        LineFormat lineFormat;
        bool streamUtf16;
    } cases[] = {
        {"sample-lf-utf16le.kvz", "sample-crlf.utf8", LineFormat::Lf, true},
        {"sample-lf-utf16be.kvz", "sample-crlf.utf8", LineFormat::Lf, true},
        {"sample-crlf-cp1250.kvz", "sample-crlf.utf8", LineFormat::CrLf, false},
        {"trailing-bytes.kvz", "sample-crlf.utf8", LineFormat::CrLf, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        const Opened opened = openKvz(readTestData(c.file));
        ASSERT_TRUE(opened.ok) << opened.error.toStdString();
        EXPECT_EQ(opened.editor.text, readTestData(c.editorText));
        EXPECT_EQ(opened.attributes.lineFormat, c.lineFormat);
        EXPECT_EQ(opened.attributes.streamUtf16, c.streamUtf16);
        EXPECT_FALSE(opened.attributes.withBom);
    }
}

TEST(Kvz, DamagedAndShortFiles)
{
    const struct {
        const char *name;
        QByteArray file;
        bool ok;
        QByteArray content;
        const char *error;
    } cases[] = {
        {"an empty document", readTestData("empty-utf16.kvz"), true, "\xFF\xFE", ""},
        {"cut short: what it holds, no error", readTestData("cut-short.kvz"), true, readTestData("cut-short.content"),
         ""},
        {"an empty file is a stream cut short", "", true, "", ""},
        {"the header alone", "\x78\x9C", true, "", ""},
        {"not a zlib stream", readTestData("not-zlib.kvz"), false, "", "Dane skompresowane są uszkodzone."},
        {"wrong checksum", readTestData("bad-checksum.kvz"), false, "", "Dane skompresowane są uszkodzone."},
        {"a preset dictionary is a wrong header", "\x78\xBB\x01\x02\x03\x04\x05", false, "", "Dane skompresowane są uszkodzone."},
        {"bad deflate data", "\x78\x9C\xFF\xFF\xFF\xFF", false, "", "Dane skompresowane są uszkodzone."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray content("left over");
        QString error;
        EXPECT_EQ(kvzInflate(c.file, &content, &error), c.ok);
        if (c.ok) {
            EXPECT_EQ(content, c.content);
        } else {
            EXPECT_EQ(error.toStdString(), c.error);
        }
    }
}

// The content form: FF FE and UTF-16LE, or Windows-1250 as it is (no
// substitution), with the separator of the line format.
TEST(Kvz, ContentForms)
{
    const struct {
        const char *name;
        QByteArray editor;
        bool streamUtf16;
        LineFormat lineFormat;
        QByteArray content;
    } cases[] = {
        {"empty, UTF-16", "", true, LineFormat::CrLf, "\xFF\xFE"},
        {"empty, 8-bit", "", false, LineFormat::CrLf, ""},
        {"UTF-16, CR LF", "a\r\nb", true, LineFormat::CrLf, bytes("\xFF\xFE" "a\0\r\0\n\0b\0")},
        {"UTF-16, LF", "a\r\nb", true, LineFormat::Lf, bytes("\xFF\xFE" "a\0\n\0b\0")},
        {"UTF-16, CR", "a\r\nb\r\n", true, LineFormat::Cr, bytes("\xFF\xFE" "a\0\r\0b\0\r\0")},
        {"UTF-16, U+2028", "a\r\nb", true, LineFormat::LineSeparator, bytes("\xFF\xFE" "a\0\x28\x20" "b\0")},
        {"UTF-16 beyond U+FFFF", "\U0001F600", true, LineFormat::CrLf, bytes("\xFF\xFE\x3D\xD8\x00\xDE")},
        {"8-bit, LF", "a\r\nb", false, LineFormat::Lf, "a\nb"},
        {"8-bit, CR", "a\r\nb", false, LineFormat::Cr, "a\rb"},
        {"8-bit, U+2028 becomes CR LF", "a\r\nb\r\n", false, LineFormat::LineSeparator, "a\r\nb\r\n"},
        {"8-bit, no substitution", "ą±ś¶", false, LineFormat::CrLf, "\xB9\xB1\x9C\xB6"},
        {"8-bit, outside Windows-1250", "a日b", false, LineFormat::CrLf, "a?b"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(kvzContent(c.editor, c.streamUtf16, c.lineFormat), c.content);
    }
    // And against iconv's files.
    const QByteArray sample = readTestData("sample-crlf.utf8");
    EXPECT_EQ(kvzContent(sample, true, LineFormat::Lf), readTestData("sample-lf-bom.utf16le"));
    EXPECT_EQ(kvzContent(sample, false, LineFormat::CrLf), readTestData("sample-crlf.cp1250"));
}

// Written, then read back: the same text and attributes. The first file of
// each case is opened as the program opens a file.
TEST(Kvz, DocumentsWrittenAndReadBack)
{
    const struct {
        const char *name;
        QByteArray opened;
        bool streamUtf16;
    } cases[] = {
        {"a new empty document", "", true},
        {"Windows-1250 with Polish letters", readTestData("sample-crlf.cp1250"), false},
        {"UTF-8", readTestData("sample-crlf.utf8"), true},
        {"LF line ends", readTestData("sample-lf.cp1250"), false},
        {"U+2028 line ends", "a\u2028b\u2028", true},
        {"CR line ends, UTF-16", bytes("\xFF\xFE" "a\0\r\0b\0"), true},
        {"undefined Windows-1250 bytes", "\x81\x83\x88\x90\x98\r\n", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        CollectedText editor;
        LoadedText document = decodeForEditor(c.opened, editor.sink());
        if (c.opened.isEmpty())
            document.streamUtf16 = true; // a new document
        ASSERT_EQ(document.streamUtf16, c.streamUtf16);

        const QByteArray file = write(editor.text, document);
        EXPECT_TRUE(file.startsWith("\x78\x9C"));
        const Opened opened = openKvz(file);
        ASSERT_TRUE(opened.ok) << opened.error.toStdString();
        EXPECT_EQ(opened.editor.text, editor.text);
        EXPECT_EQ(opened.attributes.streamUtf16, c.streamUtf16); // so a later write uses the same form
        EXPECT_EQ(opened.attributes.lineFormat, document.lineFormat);
    }
}

// Content that compresses well inflates to many times the file's size: the
// output buffer must grow, several times over.
TEST(Kvz, BigContentRoundTrip)
{
    const QByteArray content = kvzContent(readTestData("sample-crlf.utf8").repeated(40000), true, LineFormat::CrLf);
    const QByteArray file = compress(content);
    QByteArray back;
    QString error;
    ASSERT_TRUE(kvzInflate(file, &back, &error)) << error.toStdString();
    EXPECT_EQ(back, content);
}

// What the program writes, Python's zlib reads: the content form, fed to
// deflate in several pieces.
TEST(Kvz, PythonReadsWhatIsWritten)
{
    const QByteArray editorText = readTestData("sample-crlf.utf8").repeated(30000);
    LoadedText document;
    document.streamUtf16 = true;
    document.lineFormat = LineFormat::Lf;
    const QByteArray file = write(editorText, document);
    const QByteArray content = kvzContent(editorText, true, LineFormat::Lf);
    ASSERT_GT(content.size(), 2 << 20);
    EXPECT_TRUE(content.startsWith("\xFF\xFE"));
    QProcess python;
    python.start(QStringLiteral("python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import sys, zlib; "
                                 "sys.stdout.buffer.write(zlib.decompress(sys.stdin.buffer.read()))")});
    if (!python.waitForStarted())
        GTEST_SKIP() << "python3 cannot be started";
    python.write(file);
    python.closeWriteChannel();
    ASSERT_TRUE(python.waitForFinished());
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    EXPECT_EQ(python.readAllStandardOutput(), content);
    EXPECT_TRUE(file.startsWith("\x78\x9C"));
}

} // namespace

namespace {

// The text of a compressed file as the program opens it, a slice at a time.
QByteArray readInSlices(const QByteArray &file)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cut.kvz"));
    QFile out(path);
    EXPECT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(file);
    out.close();
    QByteArray read;
    QString error;
    const TextReceiver receiver{[](qsizetype) {}, [&read](const char *p, qsizetype n) { read.append(p, n); }};
    EXPECT_TRUE(readCompressedFile(path, receiver, &error).has_value()) << error.toStdString();
    return read;
}

} // namespace

// A stream cut short of very compressible text: its last input holds more
// output than one buffer, and the reader in slices must take it all, as the
// reader at once does (found by the fuzz target kvz).
TEST(Kvz, AStreamCutShortReadsTheSameInSlices)
{
    QByteArray content("\xFF\xFE", 2);
    const QString line = QStringLiteral("zażółć gęślą jaźń\r\n");
    while (content.size() < 300 * 1024)
        content.append(reinterpret_cast<const char *>(line.utf16()), line.size() * 2);
    const QByteArray whole = compress(content);
    const QByteArray files[] = {whole.first(whole.size() / 2), whole.first(whole.size() - 8),
                                // the fuzz target's input: 317 bytes that inflate to 256 KiB
                                readTestData("cut-short-full-buffer.kvz")};
    for (const QByteArray &file : files) {
        SCOPED_TRACE(file.size());
        const Opened atOnce = openKvz(file);
        ASSERT_TRUE(atOnce.ok);
        EXPECT_TRUE(readInSlices(file) == atOnce.editor.text) << "the slices lost the end";
    }
}
