/*
 * Exercises whole-file reading and writing on real files in a temporary folder. Plain and
 * compressed reads return the detected format or fill an error string, and saves are checked byte
 * for byte and then read back. The slice reader is also driven directly, to check its memory limit
 * and its size estimate. Every read goes through a Received, which records the size announced
 * before any text and each piece of text that follows.
 */
#include "TestSupport.h"

#include "program/textfile/Kvz.h"
#include "program/textfile/TextFile.h"
#include "program/textfile/TextReader.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// expected starts at -1 so a test can tell whether the size callback was ever called.
struct Received {
    qsizetype expected = -1;
    CollectedText text;
    TextReceiver receiver()
    {
        // The first callback gets the announced text size; the second is the sink that collects
        // the text.
        return TextReceiver{[this](qsizetype bytes) { expected = bytes; }, text.sink()};
    }
};

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened yields an empty array, which then fails the comparison instead
    // of stopping the test.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class TextFileTest : public ::testing::Test {
protected:
    // Each test gets a fresh folder, which is removed when the fixture is destroyed.
    QTemporaryDir dir;
    QString path(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }
};

// A file that cannot be read gives the program's message naming it, and the
// receiver gets nothing, not even the start of a load.
TEST_F(TextFileTest, UnreadableFileNamesItself)
{
    // The same missing file is tried through both readers. The message must begin with the
    // program's text and the native path, and whatever follows is left unchecked.
    for (const bool compressed : {false, true}) {
        SCOPED_TRACE(compressed);
        Received got;
        QString error;
        const QString missing = path("brak.txt");
        const auto format = compressed ? readCompressedFile(missing, got.receiver(), &error)
                                       : readTextFile(missing, got.receiver(), &error);
        EXPECT_FALSE(format.has_value());
        EXPECT_TRUE(error.startsWith(QStringLiteral("Nie można otworzyć pliku \"")
                                     + QDir::toNativeSeparators(missing) + QStringLiteral("\". ")))
            << error.toStdString();
        EXPECT_EQ(got.expected, -1);
        EXPECT_TRUE(got.text.text.isEmpty());
    }
}

TEST_F(TextFileTest, DamagedCompressedFileGivesZlibsText)
{
    QFile file(path("zly.kvz"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // These bytes are not compressed data at all, so the reader must fail with the damaged-data
    // message and pass no text.
    file.write("not a zlib stream at all");
    file.close();
    Received got;
    QString error;
    EXPECT_FALSE(readCompressedFile(path("zly.kvz"), got.receiver(), &error).has_value());
    EXPECT_EQ(error, QStringLiteral("Dane skompresowane są uszkodzone."));
    EXPECT_TRUE(got.text.text.isEmpty());
}

// What a save writes comes back with the format it was written in.
TEST_F(TextFileTest, SavedFileReadsBackWithItsFormat)
{
    // The editor text uses CR LF. Each case pairs save options with the exact bytes expected on
    // disk and with the format a later read should detect. In the second case the LF in the file
    // makes the read report Lf, even though the options carried CrLf.
    const QByteArray editorText = "Zażółć\r\ngęślą";
    const struct {
        const char *name;
        SaveOptions options;
        QByteArray file;
        TextFileFormat format;
    } cases[] = {
        {"Windows-1250, CR LF", {SaveModeWindows1250, false, false, LineFormat::CrLf},
         "Za\xBF\xF3\xB3\xE6\r\ng\xEA\x9Cl\xB9", {LineFormat::CrLf, false, false}},
        {"Windows-1250, Unix ends", {SaveModeWindows1250, true, false, LineFormat::CrLf},
         "Za\xBF\xF3\xB3\xE6\ng\xEA\x9Cl\xB9", {LineFormat::Lf, false, false}},
        {"UTF-8 with mark, LF kept", {SaveModeUtf8, false, true, LineFormat::Lf},
         "\xEF\xBB\xBF" "Zażółć\ngęślą", {LineFormat::Lf, true, true}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QString error;
        ASSERT_TRUE(writeTextFile(path("a.txt"), editorText, c.options, &error)) << error.toStdString();
        EXPECT_EQ(fileBytes(path("a.txt")), c.file);

        Received got;
        const auto format = readTextFile(path("a.txt"), got.receiver(), &error);
        ASSERT_TRUE(format.has_value());
        EXPECT_EQ(got.text.text, editorText);
        // The announced size may exceed the delivered text but must never fall short of it.
        EXPECT_GE(got.expected, editorText.size());
        EXPECT_EQ(format->lineFormat, c.format.lineFormat);
        EXPECT_EQ(format->streamUtf16, c.format.streamUtf16);
        EXPECT_EQ(format->withBom, c.format.withBom);
    }
}

// A failed save names the file and leaves what was there.
TEST_F(TextFileTest, FailedSaveKeepsTheOldFile)
{
    QString error;
    const QString missingFolder = path("brak/a.txt");
    // Writing into a folder that does not exist must fail before anything appears at the target
    // path.
    EXPECT_FALSE(writeTextFile(missingFolder, "x", SaveOptions{}, &error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("Nie można zapisać pliku \"")
                                 + QDir::toNativeSeparators(missingFolder)))
        << error.toStdString();
    EXPECT_FALSE(QFile::exists(missingFolder));

    // The compressed writer is held to the same rule; its message is not checked.
    EXPECT_FALSE(writeCompressedFile(missingFolder, "x", TextFileFormat{}, &error));
    EXPECT_FALSE(QFile::exists(missingFolder));
}

TEST_F(TextFileTest, CompressedCopyKeepsUnicodeAndLineEnds)
{
    const QByteArray editorText = "ąę\r\nŁ";
    QString error;
    // Both the Lf line format and the UTF-16 flag must survive the compressed round trip, while
    // the editor text comes back unchanged with its CR LF.
    const TextFileFormat written{LineFormat::Lf, true, false};
    ASSERT_TRUE(writeCompressedFile(path("a.kvz"), editorText, written, &error));
    Received got;
    const auto format = readCompressedFile(path("a.kvz"), got.receiver(), &error);
    ASSERT_TRUE(format.has_value()) << error.toStdString();
    EXPECT_EQ(got.text.text, editorText);
    EXPECT_EQ(format->lineFormat, LineFormat::Lf);
    EXPECT_TRUE(format->streamUtf16);
}

// A small compressed file may hold a huge content: reading stops with zlib's
// "insufficient memory" as soon as the text would not fit, long before all
// of it is taken, and every slice hands over about what was asked, however
// small the file.
TEST_F(TextFileTest, CompressedBombStopsEarly)
{
    // 8 MiB of one repeated byte compresses to under 64 KiB, so the file is small but its content
    // is large.
    const QByteArray content(8 << 20, 'a');
    QByteArray compressed;
    QString error;
    ASSERT_TRUE(kvzCompress(content, &compressed, &error));
    ASSERT_LT(compressed.size(), 64 << 10);
    QFile file(path("bomba.kvz"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(compressed);
    file.close();

    // The reader is told only 4 MiB remain. editorMemoryFor maps the text handed out to the memory
    // the editor needs for it, and that figure must stay within the limit when reading fails.
    const qint64 limit = 4 << 20; // the memory left
    auto reader = compressedFileReader(path("bomba.kvz"), limit);
    ASSERT_TRUE(reader->open(&error));
    qsizetype handed = 0, largestSlice = 0;
    bool failed = false;
    // Slices of 1 MiB are asked for until the reader fails or ends. The callback sums each slice's
    // size, and no slice may exceed the request by more than 256 KiB.
    while (!reader->atEnd() && !failed) {
        qsizetype slice = 0;
        failed = !reader->readSlice(qsizetype(1) << 20, [&](const char *, qsizetype n) { slice += n; },
                                    &error);
        handed += slice;
        largestSlice = std::max(largestSlice, slice);
    }
    EXPECT_TRUE(failed);
    EXPECT_EQ(error, insufficientMemoryText());
    EXPECT_EQ(error, QStringLiteral("Brak pamięci."));
    EXPECT_LE(editorMemoryFor(handed), limit);
    EXPECT_LE(largestSlice, (qsizetype(1) << 20) + (256 << 10));

    // With room enough the same file reads whole.
    Received got;
    // A limit of 2^40 bytes leaves room for all 8 MiB, so this reader must reach its end without
    // an error.
    auto roomy = compressedFileReader(path("bomba.kvz"), qint64(1) << 40);
    ASSERT_TRUE(roomy->open(&error));
    while (!roomy->atEnd())
        ASSERT_TRUE(roomy->readSlice(qsizetype(1) << 20, got.text.sink(), &error));
    EXPECT_EQ(got.text.text, content);
}

// The reader's guess of the text size, made from the start of the file, is a
// little over and never far from the truth for a file of one kind of text.
TEST_F(TextFileTest, SizeEstimateFromTheStart)
{
    QByteArray prose;
    // One line is repeated to at least 1 MiB, so the start of the file is typical of the whole,
    // and an estimate taken there should hold for all of it.
    while (prose.size() < (1 << 20))
        prose += "Za\xbf\xf3\xb3\xe6 g\xea\x9cl\xb9 ja\x9f\xf1, \x80 100\n";
    QFile file(path("proza.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(prose);
    file.close();
    QString error;
    auto reader = textFileReader(path("proza.txt"));
    ASSERT_TRUE(reader->open(&error));
    Received got;
    while (!reader->atEnd())
        ASSERT_TRUE(reader->readSlice(64 << 10, got.text.sink(), &error));
    // The estimate may be at most 5% over the text delivered; for example, 1,000,000 bytes of text
    // allows an estimate of up to 1,050,000.
    EXPECT_GE(reader->textSizeEstimate(), got.text.text.size());
    EXPECT_LE(reader->textSizeEstimate(), got.text.text.size() * 105 / 100);
    EXPECT_EQ(reader->format().lineFormat, LineFormat::Lf);
}

TEST(FileExtension, LowerCaseWithItsDot)
{
    const struct {
        // Only the last dot counts, and a folder name's dot does not. A name that starts with a
        // dot is all extension, and the result is lower-cased.
        const char *path, *extension;
    } cases[] = {{"/a/b/Strona.HTM", ".htm"}, {"/a/b.d/plik", ""}, {"/a/archiwum.tar.gz", ".gz"},
                 {".bashrc", ".bashrc"}};
    for (const auto &c : cases)
        EXPECT_EQ(fileExtension(QString::fromUtf8(c.path)), QString::fromUtf8(c.extension)) << c.path;
}

} // namespace
