/*
 * Tests ByteBuffer, which holds a loaded file's content plus the edits made to it as
 * replace(offset, remove, bytes) steps. Table rows and a seeded random run check the content after
 * each edit, through writeTo on a POSIX descriptor, and through full undo and redo. Further tests
 * cover which bytes count as changed, the counts of added bytes and pieces, and rebasing onto a
 * saved file. They also cover load errors, joined hex typing, a file shortened under the buffer,
 * and keeping a sparse file's holes when saving.
 */
#include "model/ByteBuffer.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace {

QString writeFixture(const QTemporaryDir &dir, const QByteArray &content, const char *name = "data.bin")
{
    const QString path = dir.filePath(QString::fromLatin1(name));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    return path;
}

QByteArray contentOf(const ByteBuffer &buffer)
{
    return buffer.bytes(0, buffer.size());
}

// Saves through writeTo into a created or truncated file, where 0 means success, and returns the
// bytes that landed.
QByteArray written(const ByteBuffer &buffer, const QTemporaryDir &dir)
{
    const QString path = dir.filePath(QStringLiteral("written.bin"));
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    EXPECT_GE(fd, 0);
    EXPECT_EQ(buffer.writeTo(fd), 0);
    ::close(fd);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

// One replace call: at offset, remove that many bytes and put in bytes, a C string and so free of
// NUL bytes.
struct Edit {
    qint64 offset;
    qint64 remove;
    const char *bytes;
};

struct EditCase {
    const char *name;
    const char *file;
    std::vector<Edit> edits;
    const char *expected;
};

class EditTable : public ::testing::TestWithParam<EditCase> {};

// Each table row: edits on a small file, then the content, then every step
// undone (back to the file) and redone (back to the result).
TEST_P(EditTable, EditsUndoAndRedo)
{
    const EditCase &c = GetParam();
    QTemporaryDir dir;
    ByteBuffer buffer;
    QString error;
    ASSERT_TRUE(buffer.load(writeFixture(dir, c.file), &error)) << error.toStdString();
    // states[0] is the file and states[i] the content after edit i, so undoing step i must give
    // states[i - 1].
    std::vector<QByteArray> states{contentOf(buffer)};
    for (const Edit &e : c.edits) {
        buffer.replace(e.offset, e.remove, QByteArrayView(e.bytes));
        states.push_back(contentOf(buffer));
    }
    EXPECT_EQ(contentOf(buffer), QByteArray(c.expected));
    EXPECT_EQ(written(buffer, dir), QByteArray(c.expected));
    const std::size_t steps = states.size() - 1;
    // The loop stops early if undo runs out; the check against the file after it then fails for
    // any step left undone.
    for (std::size_t i = steps; i > 0 && buffer.canUndo(); --i) {
        buffer.undo();
        EXPECT_EQ(contentOf(buffer), states[i - 1]) << "after undoing step " << i;
    }
    EXPECT_EQ(contentOf(buffer), QByteArray(c.file));
    for (std::size_t i = 1; i <= steps && buffer.canRedo(); ++i) {
        buffer.redo();
        EXPECT_EQ(contentOf(buffer), states[i]) << "after redoing step " << i;
    }
    EXPECT_EQ(contentOf(buffer), QByteArray(c.expected));
}

// In OverwriteAcrossEdits, "abcdef" becomes "a12bcdef", then "a12b34cdef", and removing 8 from 0
// leaves "Z" plus "ef". In RemovePastTheEndIsClamped, removing 100 from offset 1 of "abc" takes
// only "bc".
const EditCase EditCases[] = {
    {"InsertAtStart", "abcdef", {{0, 0, "XY"}}, "XYabcdef"},
    {"InsertAtEnd", "abcdef", {{6, 0, "XY"}}, "abcdefXY"},
    {"InsertInside", "abcdef", {{3, 0, "XY"}}, "abcXYdef"},
    {"OverwriteInside", "abcdef", {{2, 2, "XY"}}, "abXYef"},
    {"OverwriteAcrossEdits", "abcdef", {{1, 0, "12"}, {4, 0, "34"}, {0, 8, "Z"}}, "Zef"},
    {"DeleteAll", "abcdef", {{0, 6, ""}}, ""},
    {"DeleteAcrossPieces", "abcdef", {{3, 0, "XY"}, {2, 2, ""}}, "abYdef"},
    {"TypingInARow", "abc", {{1, 0, "1"}, {2, 0, "2"}, {3, 0, "3"}}, "a123bc"},
    {"IntoEmptyFile", "", {{0, 0, "new"}, {3, 0, "!"}}, "new!"},
    {"RemovePastTheEndIsClamped", "abc", {{1, 100, ""}}, "a"},
};

INSTANTIATE_TEST_SUITE_P(ByteBuffer, EditTable, ::testing::ValuesIn(EditCases),
                         [](const auto &info) { return std::string(info.param.name); });

// Random edits checked against a plain copy after every step, then undone
// all the way and redone all the way.
TEST(ByteBuffer, RandomEditsAgreeWithAPlainCopy)
{
    QTemporaryDir dir;
    QByteArray model(4096, Qt::Uninitialized);
    // A fixed seed makes every run perform the same edits.
    QRandomGenerator random(17);
    for (char &b : model)
        b = char(random.bounded(256));
    ByteBuffer buffer;
    QString error;
    ASSERT_TRUE(buffer.load(writeFixture(dir, model), &error));
    std::vector<QByteArray> states{model};
    for (int i = 0; i < 400; ++i) {
        // Offsets run from 0 to the size inclusive, so edits at the very end occur. About a third
        // of edits remove nothing and about a third insert nothing.
        const qint64 offset = random.bounded(int(model.size()) + 1);
        const qint64 remove = random.bounded(3) == 0 ? 0 : random.bounded(40);
        QByteArray bytes(random.bounded(3) == 0 ? 0 : random.bounded(1, 20), 'x');
        for (char &b : bytes)
            b = char(random.bounded(256));
        // An edit that neither removes nor inserts is skipped, so each pushed state matches one
        // undo step.
        if (remove == 0 && bytes.isEmpty())
            continue;
        buffer.replace(offset, remove, bytes);
        // The remove count is clamped to what lies after offset, matching how the buffer clamps.
        model.replace(offset, qMin<qint64>(remove, model.size() - offset), bytes);
        ASSERT_EQ(contentOf(buffer), model) << "edit " << i;
        // A read in the middle of the content sees the same bytes.
        if (model.size() > 100) {
            // A read starting at 50 checks bytes away from both ends of the content.
            ASSERT_EQ(buffer.bytes(50, 33), model.mid(50, 33));
        }
        states.push_back(model);
    }
    EXPECT_EQ(written(buffer, dir), model);
    // Every state is undone one step at a time, back to the file.
    for (std::size_t i = states.size() - 1; i > 0; --i) {
        buffer.undo();
        ASSERT_EQ(contentOf(buffer), states[i - 1]);
    }
    EXPECT_FALSE(buffer.canUndo());
    while (buffer.canRedo())
        buffer.redo();
    EXPECT_EQ(contentOf(buffer), model);
}

TEST(ByteBuffer, ChangedBytesAreTheEditedOnes)
{
    QTemporaryDir dir;
    ByteBuffer buffer;
    QString error;
    ASSERT_TRUE(buffer.load(writeFixture(dir, "0123456789"), &error));
    buffer.replace(4, 1, "x");
    buffer.replace(7, 0, "yy");
    char bytes[12];
    bool changed[12];
    // After the two edits the content is "0123x56yy789", 12 bytes, so the typed bytes sit at 4, 7
    // and 8.
    ASSERT_EQ(buffer.read(0, 12, bytes, changed), 12);
    const bool expected[12] = {false, false, false, false, true, false, false, true, true, false, false, false};
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(changed[i], expected[i]) << "byte " << i;
    buffer.undo();
    buffer.undo();
    // Two undos remove both edits, so byte 4 is the file's again.
    EXPECT_FALSE(buffer.isChanged(4)) << "undone back to the file's own byte";
}

TEST(ByteBuffer, EditsNeverCopyTheFile)
{
    // A megabyte file and a thousand one-byte edits spread over it: the
    // added bytes are the typed ones, and typing in a row stays one piece.
    QTemporaryDir dir;
    // The overwrites at 0, 1000, ..., 999000 each add one byte and leave the size as it was.
    const QByteArray file(1 << 20, 'a');
    ByteBuffer buffer;
    QString error;
    ASSERT_TRUE(buffer.load(writeFixture(dir, file), &error));
    for (int i = 0; i < 1000; ++i)
        buffer.replace(qint64(i) * 1000, 1, "b");
    EXPECT_EQ(buffer.addedBytes(), 1000);
    EXPECT_EQ(buffer.size(), file.size());
    const std::size_t pieces = buffer.pieceCount();
    // The first insert at 500 splits the stretch there and adds one piece, for +2; the other 99
    // each follow the byte before and join that piece.
    for (int i = 0; i < 100; ++i)
        buffer.replace(500 + i, 0, "c");
    EXPECT_EQ(buffer.pieceCount(), pieces + 2) << "bytes typed in a row are one piece";
}

TEST(ByteBuffer, RebaseMakesTheSavedFileTheOriginal)
{
    QTemporaryDir dir;
    ByteBuffer buffer;
    QString error;
    ASSERT_TRUE(buffer.load(writeFixture(dir, "abcdef"), &error));
    buffer.replace(1, 1, "X");
    const QString saved = writeFixture(dir, contentOf(buffer), "saved.bin");
    ASSERT_TRUE(buffer.rebase(saved, &error)) << error.toStdString();
    // Byte 1 now matches the saved file's own "X".
    EXPECT_FALSE(buffer.isChanged(1));
    EXPECT_EQ(contentOf(buffer), QByteArray("aXcdef"));
    // The step before the save can still be undone, and its bytes count as
    // changed against the saved file.
    ASSERT_TRUE(buffer.canUndo());
    // Undoing puts back "b", which differs from the saved "X", so byte 1 counts as changed.
    buffer.undo();
    EXPECT_EQ(contentOf(buffer), QByteArray("abcdef"));
    EXPECT_TRUE(buffer.isChanged(1));
}

TEST(ByteBuffer, FilesThatCannotBeLoaded)
{
    QTemporaryDir dir;
    ByteBuffer buffer;
    QString error;
    EXPECT_FALSE(buffer.load(dir.filePath(QStringLiteral("missing.bin")), &error));
    EXPECT_FALSE(error.isEmpty());
    error.clear();
    // A missing file gives some error, while a folder gives this exact message.
    EXPECT_FALSE(buffer.load(dir.path(), &error));
    EXPECT_EQ(error, QStringLiteral("To jest folder, nie plik."));
}

TEST(ByteBuffer, ANewEditEndsTheRedo)
{
    ByteBuffer buffer;
    // The description passed with the edit is what undoDescription reports.
    buffer.replace(0, 0, "abc", QStringLiteral("wpis"));
    EXPECT_EQ(buffer.undoDescription(), QStringLiteral("wpis"));
    buffer.undo();
    EXPECT_TRUE(buffer.canRedo());
    buffer.replace(0, 0, "z");
    EXPECT_FALSE(buffer.canRedo());
    EXPECT_EQ(contentOf(buffer), QByteArray("z"));
    EXPECT_TRUE(buffer.isChanged(0)) << "typed into an untitled document";
}

} // namespace

namespace {

// The second half of a typed hex byte joins the step that put the byte
// there, and only that step.
TEST(ByteBuffer, RetypingTheLastByteJoinsItsStep)
{
    ByteBuffer buffer;
    buffer.replace(0, 0, "ab");
    // 0x40 goes in as its own step, then is retyped as 0x41 ("A"); the single undo after it shows
    // both went as one step.
    buffer.replace(1, 0, QByteArray(1, '\x40'));
    EXPECT_TRUE(buffer.retypeLastByte(1, '\x41'));
    EXPECT_EQ(contentOf(buffer), QByteArray("aAb"));
    buffer.undo();
    EXPECT_EQ(contentOf(buffer), QByteArray("ab"));
    buffer.redo();
    EXPECT_EQ(contentOf(buffer), QByteArray("aAb"));

    // Another place, a step of more bytes, or an undone step: a new step.
    EXPECT_FALSE(buffer.retypeLastByte(0, 'x'));
    buffer.replace(0, 0, "xy");
    // The last step put in two bytes, so retyping one of them is refused.
    EXPECT_FALSE(buffer.retypeLastByte(1, 'z'));
    buffer.undo();
    // After an undo there is no step left to join.
    EXPECT_FALSE(buffer.retypeLastByte(0, 'z'));
    EXPECT_EQ(contentOf(buffer), QByteArray("aAb"));
}

} // namespace

namespace {

// Another program shortens the loaded file: reads come back short (no
// signal ends the program), and writing the content fails instead of
// inventing the missing bytes.
TEST(ByteBuffer, AShortenedFileReadsShortAndCannotBeWritten)
{
    QTemporaryDir dir;
    const QString path = writeFixture(dir, QByteArray(64 * 1024, 'x'), "big.bin");
    ByteBuffer buffer;
    QString error;
    ASSERT_TRUE(buffer.load(path, &error));
    // Byte 0 now comes from the added bytes, not the file.
    buffer.replace(0, 1, "A");
    {
        QFile file(path);
        // The file is cut to 5 bytes behind the buffer's back.
        ASSERT_TRUE(file.resize(5));
    }
    char out[16];
    // Bytes past the file's new end read as nothing, and the buffer records that its source got
    // shorter.
    EXPECT_EQ(buffer.read(60000, 16, out), 0);
    EXPECT_TRUE(buffer.sourceShortened());
    // "A" from the edit plus the file bytes still there at 1 to 4; the read stops where the file
    // ends.
    EXPECT_EQ(buffer.bytes(0, 100), QByteArray("Axxxx"));
    EXPECT_EQ(buffer.size(), 64 * 1024) << "the content keeps its length until reloaded";
    const QString target = dir.filePath(QStringLiteral("copy.bin"));
    const int fd = ::open(QFile::encodeName(target).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(fd, 0);
    // Any non-zero result means the write failed.
    EXPECT_NE(buffer.writeTo(fd), 0);
    ::close(fd);
    // Loading again gives the file as it is now.
    ASSERT_TRUE(buffer.load(path, &error));
    EXPECT_FALSE(buffer.sourceShortened());
    EXPECT_EQ(contentOf(buffer), QByteArray("xxxxx"));
}

} // namespace

namespace {

// A 64 MiB file holding two short stretches of data, the rest holes.
QString writeSparseFixture(const QTemporaryDir &dir)
{
    // Only "head" at 0 and "middle" at 32 MiB are written; the resize to 64 MiB leaves the rest
    // unwritten, which file systems that keep holes do not allocate.
    const QString path = dir.filePath(QStringLiteral("sparse.bin"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("head");
    file.seek(qint64(32) << 20);
    file.write("middle");
    file.resize(qint64(64) << 20);
    return path;
}

qint64 allocatedBytes(const QString &path)
{
    struct stat info {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
    // st_blocks counts 512-byte units.
    return qint64(info.st_blocks) * 512;
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

} // namespace

TEST(ByteBuffer, ASparseFileStaysSparse)
{
    QTemporaryDir dir;
    const QString source = writeSparseFixture(dir);
    // If the source alone takes 1 MiB or more, its holes were not kept and the test has nothing to
    // check.
    if (allocatedBytes(source) >= (qint64(1) << 20))
        GTEST_SKIP() << "the temporary folder's file system keeps no holes";
    ByteBuffer buffer;
    QString error;
    ASSERT_TRUE(buffer.load(source, &error));
    buffer.replace(qint64(1) << 20, 1, "X"); // an edit inside a hole

    const QString target = dir.filePath(QStringLiteral("saved.bin"));
    // O_EXCL makes the target a new, empty file, so any holes in it come from writeTo.
    const int fd = ::open(QFile::encodeName(target).constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(buffer.writeTo(fd), 0);
    ::close(fd);

    QByteArray expected = readAll(source);
    expected[qint64(1) << 20] = 'X';
    EXPECT_TRUE(readAll(target) == expected) << "the saved bytes differ";
    // Under 1 MiB allocated means the 64 MiB of mostly zeros were not all written out.
    EXPECT_LT(allocatedBytes(target), qint64(1) << 20) << "holes were written as zeros";
}

TEST(ByteBuffer, HolesOverOldBytesAreWrittenAsZeros)
{
    // Written over a file's old content (from its start, not truncated),
    // a skipped hole would leave the old bytes: zeros are written instead.
    QTemporaryDir dir;
    const QString source = writeSparseFixture(dir);
    ByteBuffer buffer;
    QString error;
    ASSERT_TRUE(buffer.load(source, &error));
    const QString target = writeFixture(dir, QByteArray(qsizetype(64) << 20, 'Z'), "old.bin");
    // Opened without O_TRUNC over 64 MiB of "Z", the same size as the source.
    const int fd = ::open(QFile::encodeName(target).constData(), O_WRONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(buffer.writeTo(fd), 0);
    ::close(fd);
    // Every hole must read back as zeros, not "Z".
    EXPECT_TRUE(readAll(target) == readAll(source)) << "old bytes were left in the holes";
}
