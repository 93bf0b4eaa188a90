// Saving a document keeps what the user had: the file's owner, group and
// mode, and every name it has, also where a new file could not keep them.
#include "TestHome.h"

#include "platform/fileio/SystemErrorText.h"
#include "program/textfile/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr uid_t Nobody = 65534;
constexpr gid_t NoGroup = 65534;

struct Identity {
    uid_t owner = 0;
    gid_t group = 0;
    unsigned mode = 0;
    ino_t inode = 0;
    nlink_t links = 0;
};

Identity identityOf(const QString &path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return Identity{};
    return Identity{st.st_uid, st.st_gid, unsigned(st.st_mode & 07777), st.st_ino, st.st_nlink};
}

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

void writeFile(const QString &path, const QByteArray &content, unsigned mode)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(file.write(content), content.size());
    file.close();
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0) << std::strerror(errno);
}

QStringList entriesOf(const QString &dir)
{
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                               QDir::Name);
}

bool save(const QString &path, const QByteArray &text, QString *error)
{
    return writeTextFile(path, text, SaveOptions{}, error);
}

// Root saves a file that belongs to another user: it stays theirs.
TEST(SaveKeepsOwnership, AsRootAnotherUsersFileStaysTheirs)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can give a file to another user";
    TestHome home;
    const QString path = home.path(QStringLiteral("theirs.txt"));
    writeFile(path, "old", 0640);
    ASSERT_EQ(::chown(QFile::encodeName(path).constData(), Nobody, NoGroup), 0) << std::strerror(errno);

    QString error;
    ASSERT_TRUE(save(path, "new", &error)) << error.toStdString();
    const Identity after = identityOf(path);
    EXPECT_EQ(after.owner, Nobody);
    EXPECT_EQ(after.group, NoGroup);
    EXPECT_EQ(after.mode, 0640u);
    EXPECT_EQ(contentOf(path), QByteArray("new"));
}

// A hard link stays one file with two names; both show the saved text.
TEST(SaveKeepsOwnership, AHardLinkStaysOneFile)
{
    TestHome home;
    const QString path = home.path(QStringLiteral("doc.txt"));
    const QString other = home.path(QStringLiteral("other name.txt"));
    writeFile(path, "old", 0644);
    ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(other).constData()), 0);
    const Identity before = identityOf(path);

    QString error;
    ASSERT_TRUE(save(path, "new\r\ntext", &error)) << error.toStdString();
    EXPECT_EQ(contentOf(other), QByteArray("new\r\ntext"));
    const Identity after = identityOf(path);
    EXPECT_EQ(after.inode, before.inode);
    EXPECT_EQ(after.links, 2u);
    EXPECT_EQ(after.mode, 0644u);
    EXPECT_EQ(entriesOf(home.dir.path()),
              (QStringList{QStringLiteral("doc.txt"), QStringLiteral("other name.txt")}));
}

// Saves run as another user (nobody) in a folder of their own under a
// temporary folder of root's: the helper program saves as the program does,
// with KALVERO_HOME naming its program folder.
class AsAnotherUser : public testing::Test {
protected:
    void SetUp() override
    {
        if (::geteuid() != 0)
            GTEST_SKIP() << "running the save as another user needs root (setpriv)";
        m_setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
        ASSERT_FALSE(m_setpriv.isEmpty()) << "setpriv (util-linux) is missing";
        ASSERT_TRUE(m_top.isValid());
        ASSERT_EQ(::chmod(QFile::encodeName(m_top.path()).constData(), 0755), 0);
        // The helper is copied where the other user may run it from.
        m_helper = m_top.filePath(QStringLiteral("save_as_user"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(SAVE_AS_USER), m_helper));
        ASSERT_EQ(::chmod(QFile::encodeName(m_helper).constData(), 0755), 0);
        programFolder = makeFolder(QStringLiteral("program"), 0777);
    }

    QString makeFolder(const QString &name, unsigned mode, uid_t owner = 0)
    {
        const QString folder = m_top.filePath(name);
        EXPECT_TRUE(QDir().mkdir(folder));
        EXPECT_EQ(::chmod(QFile::encodeName(folder).constData(), mode), 0);
        EXPECT_EQ(::chown(QFile::encodeName(folder).constData(), owner, owner), 0);
        return folder;
    }

    // The helper's exit code (0 saved, 1 not saved) and its error text.
    int saveAsNobody(const QString &path, const QByteArray &text, QString *error)
    {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("KALVERO_HOME"), programFolder);
        process.setProcessEnvironment(environment);
        process.start(m_setpriv, {QStringLiteral("--reuid=%1").arg(Nobody),
                                  QStringLiteral("--regid=%1").arg(NoGroup),
                                  QStringLiteral("--clear-groups"), m_helper, path,
                                  QString::fromLatin1(text)});
        if (!process.waitForFinished(30000))
            return -1;
        *error = QString::fromLocal8Bit(process.readAllStandardError());
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }

    QString programFolder;

private:
    QTemporaryDir m_top;
    QString m_setpriv;
    QString m_helper;
};

// A user who may write a file but not its folder (a 0666 file in a 0755
// folder of root's) can save it: it is written where it stands, with a copy
// of the old content in the program folder meanwhile. Without room for that
// copy the save refuses and the file stays as it was.
TEST_F(AsAnotherUser, SavesAWritableFileInAFolderTheyCannotWrite)
{
    const QString folder = makeFolder(QStringLiteral("docs"), 0755);
    const QString path = folder + QStringLiteral("/shared.txt");
    writeFile(path, "old", 0666);

    QString error;
    EXPECT_EQ(saveAsNobody(path, "new", &error), 0) << error.toStdString();
    EXPECT_EQ(contentOf(path), QByteArray("new"));
    Identity after = identityOf(path);
    EXPECT_EQ(after.owner, 0u);
    EXPECT_EQ(after.group, 0u);
    EXPECT_EQ(after.mode, 0666u);
    EXPECT_EQ(entriesOf(folder), QStringList{QStringLiteral("shared.txt")});
    EXPECT_EQ(entriesOf(programFolder), QStringList());

    // No folder takes the copy: nothing is written, and the error says why.
    ASSERT_EQ(::chmod(QFile::encodeName(programFolder).constData(), 0755), 0);
    EXPECT_EQ(saveAsNobody(path, "newer", &error), 1);
    EXPECT_TRUE(error.contains(QStringLiteral("nie można zrobić kopii"))) << error.toStdString();
    EXPECT_TRUE(error.contains(systemErrorText(EACCES))) << error.toStdString();
    EXPECT_EQ(contentOf(path), QByteArray("new"));
    after = identityOf(path);
    EXPECT_EQ(after.owner, 0u);
    EXPECT_EQ(after.mode, 0666u);
}

// A file its owner made read-only stays read-only and unchanged, although
// the folder would let a new file take its place.
TEST_F(AsAnotherUser, CannotSaveAReadOnlyFileInTheirOwnFolder)
{
    const QString folder = makeFolder(QStringLiteral("mine"), 0755, Nobody);
    const QString path = folder + QStringLiteral("/kept.txt");
    writeFile(path, "old", 0444);
    ASSERT_EQ(::chown(QFile::encodeName(path).constData(), Nobody, NoGroup), 0);

    QString error;
    EXPECT_EQ(saveAsNobody(path, "new", &error), 1);
    EXPECT_TRUE(error.endsWith(systemErrorText(EACCES))) << error.toStdString();
    EXPECT_EQ(contentOf(path), QByteArray("old"));
    EXPECT_EQ(identityOf(path).mode, 0444u);
    EXPECT_EQ(entriesOf(folder), QStringList{QStringLiteral("kept.txt")});
}

} // namespace
