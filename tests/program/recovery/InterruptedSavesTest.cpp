// What a start does with the marks a killed save left: which files it
// removes, which it asks about, and which it leaves alone.
#include "platform/fileio/SaveMarks.h"
#include "platform/fileio/WriterProcess.h"
#include "program/recovery/InterruptedSaves.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <unistd.h>

namespace {

// kOld is what the marked file holds; kTorn is what the target holds, as a save cut off midway
// would leave it.
const QByteArray kOld = "stara treść\n";
const QByteArray kTorn = "nowa tre";

// When the file cannot be opened, "(none)" is returned, so a missing file matches neither expected
// content.
QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)");
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Ended gives the mark a writer string naming another run; Running leaves the writer that
// markForNewFile put in the mark.
enum class Writer { Ended, Running };
// FileReplaced puts a different file under the marked name after the mark is written.
enum class Afterwards { Untouched, FileReplaced };
enum class Outcome { Removed, Kept };

struct Case {
    const char *name;
    SaveMark::Kind kind;
    bool overwriting;
    Writer writer;
    Afterwards afterwards;
    InterruptedSaveAnswer answer;
    // Expected:
    bool asked;
    Outcome markedFile;
    Outcome mark;
    QByteArray target; // what both names of the target hold
};

// In this table a question comes only for OldContent marks with overwriting set, an ended writer
// and the marked file left as it was; among those, only Restore brings kOld back into the target.
// Later keeps both the file and the mark, and a replaced file loses its mark but is itself kept.
const Case kCases[] = {
    {"OurTemporaryGoes", SaveMark::Kind::Temporary, false, Writer::Ended, Afterwards::Untouched,
     InterruptedSaveAnswer::Later, false, Outcome::Removed, Outcome::Removed, kTorn},
    {"TemporaryOfARunningSaveStays", SaveMark::Kind::Temporary, false, Writer::Running,
     Afterwards::Untouched, InterruptedSaveAnswer::Later, false, Outcome::Kept, Outcome::Kept, kTorn},
    {"AnotherFileUnderTheTemporarysNameStays", SaveMark::Kind::Temporary, false, Writer::Ended,
     Afterwards::FileReplaced, InterruptedSaveAnswer::Later, false, Outcome::Kept, Outcome::Removed, kTorn},
    {"CopyNotYetWholeGoesUnasked", SaveMark::Kind::OldContent, false, Writer::Ended,
     Afterwards::Untouched, InterruptedSaveAnswer::Restore, false, Outcome::Removed, Outcome::Removed, kTorn},
    {"YesWritesTheOldContentBackThroughTheFile", SaveMark::Kind::OldContent, true, Writer::Ended,
     Afterwards::Untouched, InterruptedSaveAnswer::Restore, true, Outcome::Removed, Outcome::Removed, kOld},
    {"NoLetsTheCopyGo", SaveMark::Kind::OldContent, true, Writer::Ended, Afterwards::Untouched,
     InterruptedSaveAnswer::LetGo, true, Outcome::Removed, Outcome::Removed, kTorn},
    {"CancelAsksAgainNextTime", SaveMark::Kind::OldContent, true, Writer::Ended, Afterwards::Untouched,
     InterruptedSaveAnswer::Later, true, Outcome::Kept, Outcome::Kept, kTorn},
    {"CopyOfARunningSaveIsNotOffered", SaveMark::Kind::OldContent, true, Writer::Running,
     Afterwards::Untouched, InterruptedSaveAnswer::Restore, false, Outcome::Kept, Outcome::Kept, kTorn},
    {"AnotherFileUnderTheCopysNameIsNotOffered", SaveMark::Kind::OldContent, true, Writer::Ended,
     Afterwards::FileReplaced, InterruptedSaveAnswer::Restore, false, Outcome::Kept, Outcome::Removed, kTorn},
};

class InterruptedSaves : public testing::TestWithParam<Case> {};

TEST_P(InterruptedSaves, SettlesWhatTheMarkNames)
{
    const Case &c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString marks = dir.filePath(QStringLiteral("zapisy"));
    const QString target = dir.filePath(QStringLiteral("plik z ą.txt"));
    const QString twin = dir.filePath(QStringLiteral("drugie imię.txt"));
    writeBytes(target, kTorn);
    // The hard link gives the target a second name. Expecting both names to hold the same bytes
    // checks that a restore writes through the existing file rather than putting a new file under
    // one name.
    ASSERT_EQ(::link(QFile::encodeName(target).constData(), QFile::encodeName(twin).constData()), 0);
    const QString marked = target
                           + (c.kind == SaveMark::Kind::Temporary ? QStringLiteral(".tmp-abc123")
                                                                  : QStringLiteral(".kopia-abc123"));
    // O_EXCL makes the marked file new, with mode 0600, and the descriptor is still open when
    // markForNewFile reads it.
    const int fd = ::open(QFile::encodeName(marked).constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, kOld.constData(), size_t(kOld.size())), kOld.size());
    SaveMark mark = markForNewFile(c.kind, target, marked, fd);
    ::close(fd);
    mark.overwriting = c.overwriting;
    if (c.writer == Writer::Ended)
        mark.writer = QStringLiteral("inne-uruchomienie-systemu 1 1");
    ASSERT_TRUE(QDir().mkpath(marks));
    const QString markPath = QDir(marks).filePath(QStringLiteral("zapis-1.kvs"));
    writeBytes(markPath, encodeSaveMark(mark));
    // Writing beside the marked file and renaming over it puts a different file under that name
    // after the mark recorded the original.
    if (c.afterwards == Afterwards::FileReplaced) {
        const QString other = marked + QStringLiteral("-inny");
        writeBytes(other, kOld);
        ASSERT_EQ(::rename(QFile::encodeName(other).constData(), QFile::encodeName(marked).constData()), 0);
    }

    QStringList asked;
    // The callback records every path it is asked about and answers with the case's answer.
    const InterruptedSavesSettled settled = settleInterruptedSaves(marks, [&](const QString &path) {
        asked << path;
        return c.answer;
    });

    // When a question is expected, it is asked once and only about the target.
    EXPECT_EQ(asked, c.asked ? QStringList{target} : QStringList());
    EXPECT_EQ(QFile::exists(marked), c.markedFile == Outcome::Kept);
    EXPECT_EQ(QFile::exists(markPath), c.mark == Outcome::Kept);
    EXPECT_EQ(bytesOf(target), c.target);
    EXPECT_EQ(bytesOf(twin), c.target);
    EXPECT_TRUE(settled.errors.isEmpty()) << settled.errors.join(u'\n').toStdString();
    // restored is 1 exactly in the cases where the target ends up holding kOld.
    EXPECT_EQ(settled.restored, c.target == kOld ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Marks, InterruptedSaves, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case> &info) { return info.param.name; });

// A restore that cannot be made keeps the copy and says where it is.
TEST(InterruptedSavesRestore, FailingRestoreNamesTheCopyAndKeepsIt)
{
    QTemporaryDir dir;
    const QString marks = dir.filePath(QStringLiteral("zapisy"));
    // The target is never created, so restoring into it fails.
    const QString target = dir.filePath(QStringLiteral("usunięty.txt"));
    const QString copy = target + QStringLiteral(".kopia-xyz");
    const int fd = ::open(QFile::encodeName(copy).constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    ASSERT_GE(fd, 0);
    SaveMark mark = markForNewFile(SaveMark::Kind::OldContent, target, copy, fd);
    ::close(fd);
    // Setting overwriting and an ended writer makes this copy one that is offered, so the
    // callback's Restore is tried.
    mark.overwriting = true;
    mark.writer = QStringLiteral("inne-uruchomienie-systemu 1 1");
    ASSERT_TRUE(QDir().mkpath(marks));
    writeBytes(QDir(marks).filePath(QStringLiteral("zapis-1.kvs")), encodeSaveMark(mark));

    const InterruptedSavesSettled settled =
        settleInterruptedSaves(marks, [](const QString &) { return InterruptedSaveAnswer::Restore; });

    // The one error must name the copy by its native path and carry the missing-file message, and
    // the copy stays on disk.
    ASSERT_EQ(settled.errors.size(), 1);
    EXPECT_TRUE(settled.errors.first().contains(QDir::toNativeSeparators(copy)))
        << settled.errors.first().toStdString();
    EXPECT_TRUE(settled.errors.first().contains(QStringLiteral("Nie ma takiego pliku")));
    EXPECT_TRUE(QFile::exists(copy));
    EXPECT_EQ(settled.restored, 0);
}

} // namespace
