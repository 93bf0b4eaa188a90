/*
 * Tests saveWithBackup, which writes new content through a ContentWriter callback given a file
 * descriptor and can keep the previous file under backupName(path). BackupSaveOptions.fault
 * injects an errno at a named BackupSaveStep, so each failure point is tried without a broken
 * disk. The cases then compare content, the folder listing, the mode, and what an earlier reader
 * sees. The last test forks a child so the save can run as an unprivileged user.
 */
#include "platform/fileio/BackupSave.h"

#include "platform/fileio/FileDescriptor.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

void writeRaw(const QString &path, const QByteArray &data)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(data), data.size());
}

std::optional<QByteArray> contentOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

QStringList entriesOf(const QString &dir)
{
    // Hidden entries are listed so that a leftover temporary file with a dot name shows up.
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

ContentWriter writing(const QByteArray &data)
{
    // data is captured by value, so the writer stays valid after the call that built it returns.
    return [data](int fd) { return writeAll(fd, data.constData(), data.size()); };
}

struct FaultCase {
    const char *name;
    BackupSaveStep step;
    int error;
};

// Runs TheNameKeepsACompleteFile once for each FaultCase.
class StepFails : public ::testing::TestWithParam<FaultCase> {};

// A save that fails at any step leaves the old file whole under its name,
// the older backup as it was or replaced by the same old content, and no
// temporary file.
TEST_P(StepFails, TheNameKeepsACompleteFile)
{
    const FaultCase &c = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("plik.bin"));
    writeRaw(path, "old content");
    writeRaw(backupName(path), "older backup");
    BackupSaveOptions options;
    // The hook returns the case's errno at its chosen step and 0, meaning go on, at every other
    // step.
    options.fault = [&c](BackupSaveStep step) { return step == c.step ? c.error : 0; };
    QString error;
    EXPECT_FALSE(saveWithBackup(path, writing("new content, longer"), &error, options));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(contentOf(path), QByteArray("old content"));
    // A missing backup reads as "missing", which matches neither allowed content and so fails.
    const QByteArray backup = contentOf(backupName(path)).value_or("missing");
    EXPECT_TRUE(backup == "older backup" || backup == "old content") << backup.constData();
    EXPECT_EQ(entriesOf(dir.path()), (QStringList{"plik.bin", "plik.bin.bak"}));
}

const FaultCase FaultCases[] = {
    {"CreateTemporary", BackupSaveStep::CreateTemporary, ENOSPC},
    {"WriteContent", BackupSaveStep::WriteContent, ENOSPC},
    {"SyncTemporary", BackupSaveStep::SyncTemporary, EIO},
    {"LinkBackup", BackupSaveStep::LinkBackup, EIO},
    {"ReplaceBackup", BackupSaveStep::ReplaceBackup, EACCES},
    {"ReplaceFile", BackupSaveStep::ReplaceFile, EACCES},
};

// The case's name becomes the test's name suffix, so a failure names the step.
INSTANTIATE_TEST_SUITE_P(BackupSave, StepFails, ::testing::ValuesIn(FaultCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(BackupSave, KeepsTheOldFileAsBackupAndReplacesAnOlderOne)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("plik.bin"));
    writeRaw(path, "old content");
    writeRaw(backupName(path), "older backup");
    ::chmod(QFile::encodeName(path).constData(), 0640);
    // A reader that opened the old file before the save still reads it after.
    FileDescriptor reader = openPath(path, O_RDONLY);
    QString error;
    ASSERT_TRUE(saveWithBackup(path, writing("new"), &error)) << error.toStdString();
    EXPECT_EQ(contentOf(path), QByteArray("new"));
    EXPECT_EQ(contentOf(backupName(path)), QByteArray("old content"));
    EXPECT_EQ(entriesOf(dir.path()), (QStringList{"plik.bin", "plik.bin.bak"}));
    struct stat info {};
    // The new file must keep the old file's 0640, not take the umask's default.
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    // Zeroed, so the 11 bytes read stay terminated for EXPECT_STREQ.
    char old[32] = {};
    // Reading 11 bytes, "old content", through the early descriptor shows the old file was not
    // overwritten in place.
    EXPECT_EQ(::pread(reader.get(), old, sizeof old, 0), 11);
    EXPECT_STREQ(old, "old content");
}

TEST(BackupSave, WithoutHardLinksTheBackupIsACopy)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("plik.bin"));
    writeRaw(path, "old content");
    BackupSaveOptions options;
    // EPERM at LinkBackup lets the save go on with a copied backup, while EIO at the same step in
    // FaultCases makes it fail.
    options.fault = [](BackupSaveStep step) { return step == BackupSaveStep::LinkBackup ? EPERM : 0; };
    QString error;
    ASSERT_TRUE(saveWithBackup(path, writing("new"), &error, options)) << error.toStdString();
    EXPECT_EQ(contentOf(path), QByteArray("new"));
    EXPECT_EQ(contentOf(backupName(path)), QByteArray("old content"));
    EXPECT_EQ(entriesOf(dir.path()), (QStringList{"plik.bin", "plik.bin.bak"}));
}

TEST(BackupSave, NoBackupForANewFileOrWhenNoneIsWanted)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("nowy.bin"));
    QString error;
    ASSERT_TRUE(saveWithBackup(path, writing("first"), &error));
    EXPECT_EQ(entriesOf(dir.path()), QStringList{"nowy.bin"});
    BackupSaveOptions options;
    // With keepBackup off no backup is made, even though the file already exists.
    options.keepBackup = false;
    ASSERT_TRUE(saveWithBackup(path, writing("second"), &error, options));
    EXPECT_EQ(contentOf(path), QByteArray("second"));
    EXPECT_EQ(entriesOf(dir.path()), QStringList{"nowy.bin"});
}

TEST(BackupSave, AFolderInTheWay)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("plik.bin"));
    writeRaw(path, "old content");
    // A folder named like the backup blocks the backup step, and the save must fail without
    // touching the file.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("plik.bin.bak")));
    QString error;
    EXPECT_FALSE(saveWithBackup(path, writing("new"), &error));
    EXPECT_EQ(contentOf(path), QByteArray("old content"));
    EXPECT_EQ(entriesOf(dir.path()), (QStringList{"plik.bin", "plik.bin.bak"}));
    // Saving to a folder's own path fails, and the error text must end with the given phrase.
    EXPECT_FALSE(saveWithBackup(dir.path(), writing("new"), &error));
    EXPECT_TRUE(error.endsWith(QStringLiteral("jest katalogiem"))) << error.toStdString();
}

} // namespace

// A write-protected file in a folder its owner may write stays as it was:
// no new content, no backup, and the system's reason. Root may write any
// file, so as root the save runs in a child process as the user nobody.
TEST(BackupSave, RefusesAWriteProtectedFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("chroniony.bin"));
    writeRaw(path, "old");
    // The file is read-only for everyone, while its folder stays writable by its owner.
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0444), 0);
    // The user and group ID the code uses for the user nobody.
    const uid_t nobody = 65534;
    const bool asRoot = ::geteuid() == 0;
    // As root, the folder and the file are handed to nobody, so the child, once it is nobody, owns
    // a writable folder with a read-only file in it.
    if (asRoot) {
        for (const QString &name : {dir.path(), path})
            ASSERT_EQ(::chown(QFile::encodeName(name).constData(), nobody, nobody), 0);
    }

    // The child answers 0 when the save was refused with the right reason.
    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // The group is set before the user, because after setuid the process could no longer
        // change its group.
        if (asRoot && (::setgid(nobody) != 0 || ::setuid(nobody) != 0))
            ::_exit(3);
        QString error;
        // _exit ends the child without running the exit handlers and destructors it shares with
        // the parent; the exit status carries the result.
        const bool saved = saveWithBackup(path, writing("new"), &error, {});
        ::_exit(saved ? 1 : error == systemErrorText(EACCES) ? 0 : 2);
    }
    int status = 0;
    // The parent waits for the child and requires a normal exit before reading the exit status.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: saved, 2: another reason, 3: could not become nobody";
    EXPECT_EQ(contentOf(path), QByteArray("old"));
    // Only the original file may remain: no backup and no temporary file.
    EXPECT_EQ(entriesOf(dir.path()), QStringList{QStringLiteral("chroniony.bin")});
}
