// A hex document's edits as the crash-recovery journal keeps them: named
// stretches of its file plus the typed bytes, built again after a restart.
#include "model/ByteBuffer.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Truncates, so writing the same name again replaces the content; the refused-file loop relies on
// this to restore the file each round. The file closes when the QFile goes out of scope.
QString writeFile(const QTemporaryDir &dir, const QByteArray &content, const char *name = "data.bin")
{
    const QString path = dir.filePath(QString::fromLatin1(name));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
    return path;
}

QByteArray contentOf(const ByteBuffer &buffer)
{
    return buffer.bytes(0, buffer.size());
}

// One row: a name for the test, the edits made on the loaded buffer (also given the file's path,
// for the rebase row), and the content they must give.
struct PatchCase {
    const char *name;
    std::function<void(ByteBuffer &, const QString &file)> edit;
    QByteArray expected;
};

class PatchRoundTrip : public testing::TestWithParam<PatchCase> {};

// The content comes back byte for byte through the patch's bytes, changed
// where it was changed, and the patch holds only what the file does not.
TEST_P(PatchRoundTrip, ContentComesBackThroughItsBytes)
{
    QTemporaryDir dir;
    const QString file = writeFile(dir, "0123456789abcdef");
    ByteBuffer before;
    QString error;
    ASSERT_TRUE(before.load(file, &error));
    GetParam().edit(before, file);
    ASSERT_EQ(contentOf(before), GetParam().expected);

    const BufferPatch patch = before.patch();
    // The rows add at most three typed bytes, so this bound breaks if undone bytes or file
    // stretches get stored, such as the 100 undone "x" bytes.
    EXPECT_LE(patch.added.size(), 8) << "only the typed bytes are kept";
    // Encoding then decoding must give back an equal patch before it is applied.
    const auto decoded = decodeBufferPatch(encodeBufferPatch(patch), &error);
    ASSERT_TRUE(decoded) << error.toStdString();
    EXPECT_EQ(*decoded, patch);

    ByteBuffer after;
    ASSERT_TRUE(after.applyPatch(*decoded, &error)) << error.toStdString();
    EXPECT_EQ(contentOf(after), GetParam().expected);
    // Change marks survive the trip byte for byte.
    for (qint64 i = 0; i < after.size(); ++i)
        EXPECT_EQ(after.isChanged(i), before.isChanged(i)) << "byte " << i;
    // A rebuilt buffer starts with no undo history.
    EXPECT_FALSE(after.canUndo());
    EXPECT_EQ(after.baseFile(), before.baseFile());
}

INSTANTIATE_TEST_SUITE_P(
    Edits, PatchRoundTrip,
    testing::Values(
        PatchCase{"Unchanged", [](ByteBuffer &, const QString &) {}, "0123456789abcdef"},
        PatchCase{"Overwritten", [](ByteBuffer &b, const QString &) { b.replace(0, 1, "K"); },
                  "K123456789abcdef"},
        PatchCase{"InsertedAndDeleted",
                  [](ByteBuffer &b, const QString &) {
                      // The explicit length 3 keeps the NUL byte in. "0123" + "\0\n\n" +
                      // "456789abcdef" is 19 bytes; removing 3 at 12 drops "9ab" and leaves the 16
                      // expected.
                      b.replace(4, 0, QByteArray("\0\n\n", 3));
                      b.replace(12, 3, "");
                  },
                  QByteArray("0123\0\n\n45678cdef", 16)},
        PatchCase{"EverythingDeleted", [](ByteBuffer &b, const QString &) { b.replace(0, 16, ""); }, ""},
        PatchCase{"UndoneBytesAreNotKept",
                  [](ByteBuffer &b, const QString &) {
                      // The 100 bytes are undone before the next edit, so the patch must not keep
                      // them.
                      b.replace(0, 0, QByteArray(100, 'x'));
                      b.undo();
                      b.replace(2, 1, "Z");
                  },
                  "01Z3456789abcdef"},
        PatchCase{"UndoPastASaveKeepsTheOldBytes",
                  [](ByteBuffer &b, const QString &file) {
                      b.replace(1, 1, "X");
                      QFile saved(file + QStringLiteral(".saved"));
                      ASSERT_TRUE(saved.open(QIODevice::WriteOnly));
                      saved.write(contentOf(b));
                      saved.close();
                      QString error;
                      ASSERT_TRUE(b.rebase(saved.fileName(), &error));
                      b.undo(); // "1" again, from the first file: kept as added bytes
                  },
                  "0123456789abcdef"}),
    [](const testing::TestParamInfo<PatchCase> &info) { return std::string(info.param.name); });

TEST(BufferPatch, AnUntitledDocumentIsAllAddedBytes)
{
    ByteBuffer before;
    // With nothing loaded, the patch names no base file and holds only the typed bytes, which come
    // back marked as changed.
    before.replace(0, 0, "nowy");
    const BufferPatch patch = before.patch();
    EXPECT_TRUE(patch.basePath.isEmpty());
    ByteBuffer after;
    QString error;
    ASSERT_TRUE(after.applyPatch(patch, &error)) << error.toStdString();
    EXPECT_EQ(contentOf(after), QByteArray("nowy"));
    EXPECT_TRUE(after.isChanged(0));
}

// The file under the edits changed or went away after the crash: stretches
// of it would show other bytes, so nothing is built; a patch that needs no
// stretch of it still comes back.
TEST(BufferPatch, AFileThatChangedSinceIsRefused)
{
    QTemporaryDir dir;
    const QString file = writeFile(dir, "0123456789");
    ByteBuffer buffer;
    QString error;
    ASSERT_TRUE(buffer.load(file, &error));
    buffer.replace(0, 1, "K");
    const BufferPatch partly = buffer.patch();
    // Replacing all ten bytes gives a patch that needs no stretch of the file, unlike partly,
    // which still takes bytes 1 to 9 from it.
    buffer.replace(0, 10, "wszystko");
    const BufferPatch whole = buffer.patch();

    const struct {
        const char *what;
        std::function<void()> change;
    } changes[] = {
        {"longer", [&] { writeFile(dir, "0123456789+"); }},
        {"same size, other time",
         [&] {
             QFile f(file);
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             ASSERT_TRUE(f.setFileTime(QFileInfo(file).lastModified().addSecs(-60),
                                       QFileDevice::FileModificationTime));
         }},
        {"removed", [&] { QFile::remove(file); }},
    };
    for (const auto &c : changes) {
        // Each round restores the file's content and sets its time to what partly recorded, so
        // only the change under test differs.
        writeFile(dir, "0123456789");
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(QDateTime::fromMSecsSinceEpoch(partly.baseModified),
                                  QFileDevice::FileModificationTime));
        f.close();
        c.change();
        ByteBuffer after;
        error.clear();
        EXPECT_FALSE(after.applyPatch(partly, &error)) << c.what;
        EXPECT_FALSE(error.isEmpty()) << c.what;
        // A refused patch leaves the buffer empty.
        EXPECT_EQ(after.size(), 0) << c.what;
        // whole still builds, whatever happened to the file.
        ASSERT_TRUE(after.applyPatch(whole, &error)) << c.what << ": " << error.toStdString();
        EXPECT_EQ(contentOf(after), QByteArray("wszystko")) << c.what;
    }
}

TEST(BufferPatch, DamagedBytesAreRefused)
{
    // Header lines come first, then one span per line: "b offset length" from the base file, "a
    // offset length" from the added bytes. A blank line and the added bytes follow. Here 4 + 2 + 4
    // = 10 bytes, matching base-size, and the path's %20 reads as a space.
    const QByteArray good = "base: /tmp/a%20b\nbase-size: 10\nbase-modified: 5\nb 0 4\na 0 2\nb 6 4\n\nXY";
    QString error;
    const auto read = decodeBufferPatch(good, &error);
    ASSERT_TRUE(read) << error.toStdString();
    EXPECT_EQ(read->basePath, QStringLiteral("/tmp/a b"));
    EXPECT_EQ(read->spans.size(), 3u);
    EXPECT_EQ(read->added, QByteArray("XY"));

    const auto with = [&good](const char *from, const char *to) { return QByteArray(good).replace(from, to); };
    // Each case swaps one piece of the good patch. For example, "a 1 2" ends at 3 with only two
    // added bytes, and "b 7 4" ends at 11, past base-size 10.
    const struct {
        const char *what;
        QByteArray bytes;
    } cases[] = {
        {"empty", ""},
        {"no blank line", good.first(good.indexOf("\n\n"))},
        {"no base line", with("base: /tmp/a%20b\n", "")},
        {"a size that is no number", with("base-size: 10", "base-size: dziesięć")},
        {"a negative size", with("base-size: 10", "base-size: -10")},
        {"an unknown span", with("a 0 2", "c 0 2")},
        {"an empty span", with("a 0 2", "a 0 0")},
        {"a span past the added bytes", with("a 0 2", "a 1 2")},
        {"a span past the file", with("b 6 4", "b 7 4")},
        {"a span whose end overflows", with("b 6 4", "b 6 999999999999999999")},
        {"a span with a word too many", with("a 0 2", "a 0 2 3")},
    };
    // Every damaged patch is refused with an error message.
    for (const auto &c : cases) {
        error.clear();
        EXPECT_FALSE(decodeBufferPatch(c.bytes, &error)) << c.what;
        EXPECT_FALSE(error.isEmpty()) << c.what;
    }
}

} // namespace
