// The marks a save leaves while it makes a file of its own beside the one it
// saves, and how a later process tells whether their writer still runs.
#include "platform/fileio/SafeWrite.h"
#include "platform/fileio/SaveMarks.h"
#include "platform/fileio/WriterProcess.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/wait.h>
#include <unistd.h>

namespace {

QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)");
}

// The marks in the folder, read back.
QList<SaveMark> marksIn(const QString &folder)
{
    QList<SaveMark> marks;
    const QDir dir(folder);
    for (const QString &name : dir.entryList({QStringLiteral("*.kvs")}, QDir::Files)) {
        if (const auto mark = decodeSaveMark(bytesOf(dir.filePath(name))))
            marks << *mark;
    }
    return marks;
}

TEST(SaveMarks, SurviveTheirTextWithAnyPath)
{
    SaveMark mark;
    mark.kind = SaveMark::Kind::OldContent;
    mark.target = QStringLiteral("/tmp/a b/zażółć\nnowy wiersz: %41.txt");
    mark.file = mark.target + QStringLiteral(".kopia-Ab12Cd");
    mark.device = 2049;
    mark.inode = 18446744073709551557ull;
    mark.overwriting = true;
    mark.writer = thisProcessStamp();
    const std::optional<SaveMark> back = decodeSaveMark(encodeSaveMark(mark));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->kind, mark.kind);
    EXPECT_EQ(back->target, mark.target);
    EXPECT_EQ(back->file, mark.file);
    EXPECT_EQ(back->device, mark.device);
    EXPECT_EQ(back->inode, mark.inode);
    EXPECT_TRUE(back->overwriting);
    EXPECT_EQ(back->writer, mark.writer);

    // Anything cut short or damaged is no mark: its files are never touched.
    const QByteArray whole = encodeSaveMark(mark);
    for (qsizetype cut = 0; cut < whole.size(); ++cut)
        EXPECT_FALSE(decodeSaveMark(whole.left(cut))) << cut;
    EXPECT_FALSE(decodeSaveMark(QByteArray(whole).replace("old-content", "something")));
}

TEST(WriterProcess, EndedProcessesAreToldApartFromRunningOnes)
{
    const QString mine = thisProcessStamp();
    EXPECT_TRUE(processStillRuns(mine));

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0)
        ::_exit(0);
    ASSERT_EQ(::waitpid(child, nullptr, 0), child);
    QStringList ended = mine.split(u' ');
    ASSERT_EQ(ended.size(), 3);
    ended[1] = QString::number(child);
    EXPECT_FALSE(processStillRuns(ended.join(u' ')));

    QStringList otherBoot = mine.split(u' ');
    otherBoot[0] = QStringLiteral("inny-rozruch");
    EXPECT_FALSE(processStillRuns(otherBoot.join(u' ')));

    // This process's id, but given to a process that started at another time.
    QStringList reused = mine.split(u' ');
    reused[2] = QString::number(reused[2].toLongLong() + 1);
    EXPECT_FALSE(processStillRuns(reused.join(u' ')));

    // What cannot be read counts as running: nothing of it is removed.
    EXPECT_TRUE(processStillRuns(QString()));
    EXPECT_TRUE(processStillRuns(QStringLiteral("x y z")));
}

// While the save runs its own file is marked; once it is done, nothing is.
struct Way {
    const char *name;
    bool secondName; // a file with two names is rewritten where it stands
    SaveMark::Kind kind;
};

class MarkedSave : public testing::TestWithParam<Way> {};

TEST_P(MarkedSave, MarksItsOwnFileOnlyWhileItRuns)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString marks = dir.filePath(QStringLiteral("zapisy"));
    const QString target = dir.filePath(QStringLiteral("plik.txt"));
    {
        QFile f(target);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("stare");
    }
    if (GetParam().secondName) {
        ASSERT_EQ(::link(QFile::encodeName(target).constData(),
                         QFile::encodeName(dir.filePath(QStringLiteral("twin.txt"))).constData()),
                  0);
    }

    WriteOptions options;
    options.markFolder = marks;
    QList<SaveMark> seen;
    QByteArray markedContent;
    for (const bool succeed : {true, false}) {
        QString error;
        const bool written = writeFileSafely(
            target,
            [&](const ByteSink &sink, QString *reason) {
                seen = marksIn(marks);
                if (seen.size() == 1)
                    markedContent = bytesOf(seen.first().file);
                sink("nowe", 4);
                *reason = QStringLiteral("przerwane");
                return succeed;
            },
            &error, options);
        EXPECT_EQ(written, succeed);
        ASSERT_EQ(seen.size(), 1);
        const SaveMark &mark = seen.first();
        EXPECT_EQ(mark.kind, GetParam().kind);
        EXPECT_EQ(mark.target, target);
        EXPECT_TRUE(mark.file.startsWith(target + u'.'));
        EXPECT_TRUE(processStillRuns(mark.writer));
        if (mark.kind == SaveMark::Kind::OldContent) {
            EXPECT_TRUE(mark.overwriting);
            EXPECT_EQ(markedContent, QByteArray("stare"));
        }
        EXPECT_TRUE(marksIn(marks).isEmpty());
        EXPECT_FALSE(QFile::exists(mark.file));
        EXPECT_EQ(bytesOf(target), QByteArray(succeed ? "nowe" : "stare")) << succeed;
        if (succeed) {
            QFile f(target);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("stare");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Ways, MarkedSave,
                         testing::Values(Way{"ByRename", false, SaveMark::Kind::Temporary},
                                         Way{"InPlace", true, SaveMark::Kind::OldContent}),
                         [](const testing::TestParamInfo<Way> &info) { return info.param.name; });

} // namespace
