/*
 * Tests writeFileSafely: each case writes into a fresh QTemporaryDir, then reads back the content,
 * the permission bits, the folder listing and sometimes owner, inode and link count, and compares
 * them with the state before. Small helpers do the raw reads and writes so that the checks do not
 * depend on the code under test. UmaskScope and ImmutableFlag change process or file state and
 * undo it in their destructors. Cases that need root, Linux file flags, user attributes, character
 * devices or a SmallFileSystem skip themselves where that is not available, so a skip is not a
 * pass. Failure cases check that writeFileSafely returns false, gives an error text and leaves the
 * folder as it was.
 */
#include "platform/fileio/SafeWrite.h"
#include "platform/fileio/SystemErrorText.h"

#include "SmallFileSystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#ifdef __linux__
#include <linux/fs.h>
#endif

// These overloads make gtest show Qt values in failure messages as quoted text rather than as raw
// bytes.
void PrintTo(const QByteArray &bytes, std::ostream *os) { *os << '"' << bytes.toStdString() << '"'; }
void PrintTo(const QString &text, std::ostream *os) { *os << '"' << text.toStdString() << '"'; }
void PrintTo(const QStringList &list, std::ostream *os)
{
    *os << '[' << list.join(QStringLiteral(", ")).toStdString() << ']';
}

namespace {

// An ASSERT failing inside this void helper returns only from the helper; the calling test records
// the failure and carries on.
void writeRaw(const QString &path, const QByteArray &data)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(file.write(data), data.size());
}

// Returns nullopt when the file cannot be opened, so a missing file compares unequal to an empty
// one; failure checks rely on this to show that a file was not created.
std::optional<QByteArray> contentOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

// Everything in a folder, hidden names too, so a temporary file left behind shows.
QStringList entriesOf(const QString &dir)
{
    // Sorting by name lets two listings be compared directly as lists.
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                               QDir::Name);
}

// stat follows links, so a link reports its target's bits. Masking with 07777 keeps the
// permission, set-id and sticky bits and drops the file type. A failed stat gives 0, which no test
// expects.
unsigned modeOf(const QString &path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return 0;
    return st.st_mode & 07777;
}

void setMode(const QString &path, unsigned mode)
{
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0) << std::strerror(errno);
}

// Sets a umask for one test and gives the old one back.
class UmaskScope
{
public:
    // umask returns the previous mask, which the destructor puts back. The mask is process-wide,
    // so it affects every file made while the scope lives.
    explicit UmaskScope(mode_t mask) : m_old(::umask(mask)) {}
    ~UmaskScope() { ::umask(m_old); }
    UmaskScope(const UmaskScope &) = delete;
    UmaskScope &operator=(const UmaskScope &) = delete;

private:
    mode_t m_old;
};

TEST(SafeWrite, WritesTheWholeContent)
{
    const struct {
        const char *name;
        std::optional<QByteArray> existing;
        QByteArray data;
    } cases[] = {
        {"new file", std::nullopt, "Zażółć\r\ngęślą\r\n"},
        {"new empty file", std::nullopt, ""},
        {"replaces a longer file", QByteArray(5000, 'x'), "short"},
        {"replaces with nothing", "old content", ""},
        {"bytes of every value", "old", [] {
             // All 256 byte values, NUL and CR included, show that nothing is translated or cut
             // short.
             QByteArray all;
             for (int byte = 0; byte < 256; ++byte)
                 all.append(char(byte));
             return all;
         }()},
    };
    // Each case gets its own folder. The listing must then hold only doc.txt, so no temporary file
    // is left beside it.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("doc.txt"));
        if (c.existing)
            writeRaw(path, *c.existing);

        // The text is pre-filled so that a failure message shows whether writeFileSafely set it.
        QString error = QStringLiteral("unchanged");
        EXPECT_TRUE(writeFileSafely(path, c.data, &error)) << error.toStdString();
        EXPECT_EQ(contentOf(path), c.data);
        EXPECT_EQ(entriesOf(dir.path()), QStringList{QStringLiteral("doc.txt")});
    }
}

TEST(SafeWrite, NewFileGetsTheUsualPermissions)
{
    for (const mode_t mask : {mode_t(022), mode_t(002), mode_t(077)}) {
        SCOPED_TRACE(mask);
        UmaskScope umaskScope(mask);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("new.txt"));
        ASSERT_TRUE(writeFileSafely(path, "x", nullptr));
        // A new file is expected to get 0666 minus the umask: 022 gives 0644, 002 gives 0664 and
        // 077 gives 0600.
        EXPECT_EQ(modeOf(path), 0666u & ~unsigned(mask));
    }
}

TEST(SafeWrite, ExistingFileKeepsItsPermissions)
{
    UmaskScope umaskScope(022);
    // The umask stays 022 here, so keeping 0664 or 0755 shows that an existing file's mode is
    // copied, not derived from the mask (which would turn 0664 into 0644).
    for (const unsigned mode : {0640u, 0600u, 0755u, 0664u}) {
        SCOPED_TRACE(mode);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("doc.txt"));
        writeRaw(path, "old");
        setMode(path, mode);

        ASSERT_TRUE(writeFileSafely(path, "new", nullptr));
        EXPECT_EQ(modeOf(path), mode);
        EXPECT_EQ(contentOf(path), QByteArray("new"));
    }
}

// The link stays a link; the file at the end of it gets the content and keeps
// its permissions, and the temporary file goes to that file's folder.
TEST(SafeWrite, FollowsSymbolicLinks)
{
    const struct {
        const char *name;
        // (link, what it points to), made in this order in a folder with
        // subfolders "a" and "b"; the write goes to the first link.
        std::vector<std::pair<const char *, const char *>> links;
        const char *target; // the file that gets the content
        bool targetExists;
    } cases[] = {
        {"relative link", {{"a/link.txt", "real.txt"}}, "a/real.txt", true},
        {"absolute link", {{"a/link.txt", "@/a/real.txt"}}, "a/real.txt", true},
        {"link into another folder", {{"a/link.txt", "../b/real.txt"}}, "b/real.txt", true},
        {"chain of links", {{"a/link.txt", "../b/second"}, {"b/second", "real.txt"}}, "b/real.txt", true},
        {"dangling link: its target is made", {{"a/link.txt", "missing.txt"}}, "a/missing.txt", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("a")));
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("b")));
        const QString target = dir.filePath(QString::fromLatin1(c.target));
        if (c.targetExists) {
            writeRaw(target, "old");
            setMode(target, 0640);
        }
        for (const auto &[link, pointsTo] : c.links) {
            // '@' becomes the folder path, so "@/a/real.txt" makes an absolute link. Relative
            // targets resolve against the link's own folder, so "real.txt" from a/link.txt means
            // a/real.txt.
            const QString to = QString::fromLatin1(pointsTo).replace(u'@', dir.path());
            ASSERT_TRUE(QFile::link(to, dir.filePath(QString::fromLatin1(link))));
        }
        // Listings are taken after the links exist. They are compared only when the target already
        // existed, because in the dangling case a new file is expected to appear.
        const QStringList linksBefore = entriesOf(dir.filePath(QStringLiteral("a")))
                                      + entriesOf(dir.filePath(QStringLiteral("b")));
        const QString path = dir.filePath(QString::fromLatin1(c.links.front().first));

        QString error;
        ASSERT_TRUE(writeFileSafely(path, "new", &error)) << error.toStdString();
        // resolveWriteTarget must give the same path the test built for the final file, following
        // the whole chain.
        EXPECT_EQ(resolveWriteTarget(path), target);
        for (const auto &[link, pointsTo] : c.links)
            EXPECT_TRUE(QFileInfo(dir.filePath(QString::fromLatin1(link))).isSymLink()) << link;
        EXPECT_EQ(contentOf(target), QByteArray("new"));
        if (c.targetExists) {
            EXPECT_EQ(modeOf(target), 0640u);
            EXPECT_EQ(entriesOf(dir.filePath(QStringLiteral("a")))
                          + entriesOf(dir.filePath(QStringLiteral("b"))),
                      linksBefore);
        }
    }
}

// A failed write returns false with an error text, and leaves the folder as it
// was: no temporary file, the old file (or link) untouched.
void expectFailureChangesNothing(const QString &dir, const QString &path)
{
    // The state before the attempt: the listing, the content (nullopt if the path cannot be read)
    // and whether the path is a link.
    const QStringList before = entriesOf(dir);
    const std::optional<QByteArray> contentBefore = contentOf(path);
    const bool wasLink = QFileInfo(path).isSymLink();

    QString error;
    EXPECT_FALSE(writeFileSafely(path, "new content", &error));
    EXPECT_FALSE(error.isEmpty());
    // A second attempt passes no error pointer, so the failure path must also work without one.
    EXPECT_FALSE(writeFileSafely(path, "new content", nullptr)) << "no error text asked for";

    EXPECT_EQ(entriesOf(dir), before);
    EXPECT_EQ(contentOf(path), contentBefore);
    EXPECT_EQ(QFileInfo(path).isSymLink(), wasLink);
}

TEST(SafeWrite, FailsAndChangesNothing)
{
    const struct {
        const char *name;
        const char *writeTo;
        // This is a plain function pointer. Captureless lambdas convert to it, and an ASSERT
        // inside one returns only from that lambda.
        void (*prepare)(const QString &dir);
    } cases[] = {
        {"target is a folder", "folder.txt",
         [](const QString &dir) { ASSERT_TRUE(QDir(dir).mkdir(QStringLiteral("folder.txt"))); }},
        {"link to a folder", "link", [](const QString &dir) {
             ASSERT_TRUE(QDir(dir).mkdir(QStringLiteral("folder")));
             ASSERT_TRUE(QFile::link(QStringLiteral("folder"), dir + QStringLiteral("/link")));
         }},
        {"parent folder missing", "missing/doc.txt", [](const QString &) {}},
        {"parent is a file", "file.txt/doc.txt",
         [](const QString &dir) { writeRaw(dir + QStringLiteral("/file.txt"), "old"); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        c.prepare(dir.path());
        expectFailureChangesNothing(dir.path(), dir.filePath(QString::fromLatin1(c.writeTo)));
    }
}

// Writing through a loop of links is an error, as it is for any other
// program; the links must not be replaced by a plain file.
TEST(SafeWrite, FailsOnALoopOfLinksAndChangesNothing)
{
    // one and two point at each other, so resolving either never reaches a file.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QFile::link(QStringLiteral("two"), dir.filePath(QStringLiteral("one"))));
    ASSERT_TRUE(QFile::link(QStringLiteral("one"), dir.filePath(QStringLiteral("two"))));
    expectFailureChangesNothing(dir.path(), dir.filePath(QStringLiteral("one")));
}

#ifdef __linux__
// The immutable flag (chattr +i) stops writes even for root, who is not
// stopped by permissions; the flag is taken off again before the folder goes.
class ImmutableFlag
{
public:
    // The path is encoded once, because both setting and clearing the flag need it.
    explicit ImmutableFlag(const QString &path) : m_path(QFile::encodeName(path)) {}
    ~ImmutableFlag()
    {
        // The flag is cleared only if set() succeeded, so a failed set is not followed by a second
        // attempt.
        if (m_set)
            change(false);
    }
    ImmutableFlag(const ImmutableFlag &) = delete;
    ImmutableFlag &operator=(const ImmutableFlag &) = delete;

    // Empty when set, else why not.
    std::string set()
    {
        // m_set records success, since an empty reason means the flag is on.
        std::string why = change(true);
        m_set = why.empty();
        return why;
    }

private:
    std::string change(bool on)
    {
        // Opening read-only is enough for the flag ioctls, and it still works when the file is
        // already immutable, where opening for writing would fail.
        const int fd = ::open(m_path.constData(), O_RDONLY | O_NONBLOCK);
        if (fd < 0)
            return std::strerror(errno);
        int flags = 0;
        std::string why;
        // The current flags are read first and only the immutable bit is changed, so the file's
        // other attributes stay as they were. The returned text is empty on success, otherwise the
        // strerror text of the failing step.
        if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) != 0) {
            why = std::strerror(errno);
        } else {
            flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            if (::ioctl(fd, FS_IOC_SETFLAGS, &flags) != 0)
                why = std::strerror(errno);
        }
        ::close(fd);
        return why;
    }

    QByteArray m_path;
    bool m_set = false;
};
#endif

TEST(SafeWrite, FailsOnAnImmutableFileAndChangesNothing)
{
#ifdef __linux__
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("doc.txt"));
    writeRaw(path, "old");
    // Declared after dir, so it is destroyed first and the flag is off before QTemporaryDir
    // removes the folder.
    ImmutableFlag immutable(path);
    // Setting the flag needs a capability and support from the file system, so failing to set it
    // skips the test instead of failing it.
    if (const std::string why = immutable.set(); !why.empty())
        GTEST_SKIP() << "the immutable flag is not supported here: " << why;
    expectFailureChangesNothing(dir.path(), path);
#else
    GTEST_SKIP() << "the immutable flag is a Linux file attribute";
#endif
}

// What the system knows of a file besides its content.
struct Identity {
    // Owner, group, mode, inode and link count compared together. The same inode and link count
    // show that the file was written where it stands, not replaced.
    uid_t owner = 0;
    gid_t group = 0;
    unsigned mode = 0;
    ino_t inode = 0;
    nlink_t links = 0;
    bool operator==(const Identity &) const = default;
};

// The mode is printed in octal, then the stream goes back to decimal for the numbers that follow.
void PrintTo(const Identity &id, std::ostream *os)
{
    *os << "owner " << id.owner << ", group " << id.group << ", mode 0" << std::oct << id.mode
        << std::dec << ", inode " << id.inode << ", links " << id.links;
}

// An all-zero Identity when stat fails, so the comparison fails visibly.
Identity identityOf(const QString &path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return Identity{};
    return Identity{st.st_uid, st.st_gid, unsigned(st.st_mode & 07777), st.st_ino, st.st_nlink};
}

// Returning an AssertionResult lets ASSERT_TRUE report errno's text when the link cannot be made.
testing::AssertionResult makeHardLink(const QString &existing, const QString &newName)
{
    if (::link(QFile::encodeName(existing).constData(), QFile::encodeName(newName).constData()) != 0)
        return testing::AssertionFailure() << "link: " << std::strerror(errno);
    return testing::AssertionSuccess();
}

// A file with two names stays one file: it is written where it stands, and
// the other name sees the new content.
TEST(SafeWrite, KeepsEveryNameOfAHardLink)
{
    QTemporaryDir dir;
    QTemporaryDir spare;
    ASSERT_TRUE(dir.isValid() && spare.isValid());
    const QString first = dir.filePath(QStringLiteral("a.txt"));
    const QString second = dir.filePath(QStringLiteral("b.txt"));
    writeRaw(first, "old content");
    setMode(first, 0640);
    ASSERT_TRUE(makeHardLink(first, second));
    const Identity before = identityOf(first);
    ASSERT_EQ(before.links, 2u);

    // The first pass writes through the second name with longer content, the second pass through
    // the first name with shorter content, so both growing and shrinking in place are covered.
    for (const auto &[name, content] : {std::pair{second, QByteArray("new, longer content")},
                                        std::pair{first, QByteArray("short")}}) {
        SCOPED_TRACE(content.toStdString());
        QString error;
        // The spare folder, the fourth argument, must stay empty after a successful write.
        ASSERT_TRUE(writeFileSafely(name, content, &error, {spare.path()})) << error.toStdString();
        EXPECT_EQ(contentOf(first), content);
        EXPECT_EQ(contentOf(second), content);
        // Same owner, group, mode 0640, inode and two links as before.
        EXPECT_EQ(identityOf(first), before);
        EXPECT_EQ(entriesOf(dir.path()), (QStringList{QStringLiteral("a.txt"), QStringLiteral("b.txt")}));
        EXPECT_EQ(entriesOf(spare.path()), QStringList());
    }
}

// Root saving another user's file leaves it theirs, with its mode (set-id
// bits included, which a change of owner would clear).
TEST(SafeWrite, AsRootKeepsTheOwnerAndGroupOfAnotherUser)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can give a file to another user";
    // 02664 includes the setgid bit, which must survive along with the owner and group 65534 set
    // below.
    for (const unsigned mode : {0640u, 0600u, 02664u}) {
        SCOPED_TRACE(mode);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("doc.txt"));
        writeRaw(path, "old");
        ASSERT_EQ(::chown(QFile::encodeName(path).constData(), 65534, 65534), 0) << std::strerror(errno);
        setMode(path, mode);

        QString error;
        ASSERT_TRUE(writeFileSafely(path, "new", &error)) << error.toStdString();
        const Identity after = identityOf(path);
        EXPECT_EQ(after.owner, 65534u);
        EXPECT_EQ(after.group, 65534u);
        EXPECT_EQ(after.mode, mode);
        EXPECT_EQ(contentOf(path), QByteArray("new"));
        EXPECT_EQ(entriesOf(dir.path()), QStringList{QStringLiteral("doc.txt")});
    }
}

TEST(SafeWrite, KeepsExtendedAttributes)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("doc.txt"));
    writeRaw(path, "old");
    const QByteArray name = QFile::encodeName(path);
    // The attribute lives in the "user." namespace; its length of 4 excludes any terminator. File
    // systems without user attributes skip the test.
    if (::setxattr(name.constData(), "user.kalvero", "mark", 4, 0) != 0)
        GTEST_SKIP() << "no user attributes on this file system: " << std::strerror(errno);

    ASSERT_TRUE(writeFileSafely(path, "new", nullptr));
    // The buffer is zeroed and larger than the value, so QByteArray(value) stops at the first NUL
    // after "mark".
    char value[16] = {};
    EXPECT_EQ(::getxattr(name.constData(), "user.kalvero", value, sizeof value), 4) << std::strerror(errno);
    EXPECT_EQ(QByteArray(value), QByteArray("mark"));
    EXPECT_EQ(contentOf(path), QByteArray("new"));
}

// A device takes the content as it is and stays a device; its failure is
// the system's own reason.
TEST(SafeWrite, ADeviceStaysADevice)
{
    const struct {
        const char *device;
        std::optional<int> failure;
    } cases[] = {
        {"/dev/null", std::nullopt},
        {"/dev/full", ENOSPC},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.device);
        const QString path = QString::fromLatin1(c.device);
        struct stat st {};
        // A missing path, or one that is not a character device, skips the test.
        if (::stat(c.device, &st) != 0 || !S_ISCHR(st.st_mode))
            GTEST_SKIP() << c.device << " is not a device here";
        QString error;
        // !c.failure is true when no failure is expected, so /dev/null must succeed and /dev/full
        // must fail.
        EXPECT_EQ(writeFileSafely(path, "text", &error), !c.failure) << error.toStdString();
        if (c.failure) {
            EXPECT_EQ(error, systemErrorText(*c.failure));
        }
        struct stat after {};
        ASSERT_EQ(::stat(c.device, &after), 0);
        EXPECT_TRUE(S_ISCHR(after.st_mode));
        // The same device number afterwards shows the device was written, not replaced by a
        // regular file.
        EXPECT_EQ(after.st_rdev, st.st_rdev);
    }
}

// A full disk: the error names the cause, and the old content stays,
// whichever way the file was being written.
TEST(SafeWrite, AFullFileSystemNamesTheCauseAndKeepsTheOldContent)
{
    const struct {
        const char *name;
        bool existing;
        // With a second name the file is written where it stands instead of being replaced.
        bool hardLink; // written in place
    } cases[] = {
        {"new file", false, false},
        {"replaced file", true, false},
        {"file written in place", true, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SmallFileSystem fs(64);
        if (!fs.isMounted())
            GTEST_SKIP() << fs.whyNot().toStdString();
        QTemporaryDir spare;
        const QString path = fs.filePath(QStringLiteral("doc.txt"));
        if (c.existing)
            writeRaw(path, "old content");
        if (c.hardLink) {
            ASSERT_TRUE(makeHardLink(path, fs.filePath(QStringLiteral("other.txt"))));
        }
        const QStringList before = entriesOf(fs.path());

        QString error;
        // 256 KiB of 'n' is expected to fail with ENOSPC on this file system. Afterwards the spare
        // folder must be empty and the listing unchanged, so a new file leaves no doc.txt and no
        // temporary file behind.
        EXPECT_FALSE(writeFileSafely(path, QByteArray(256 * 1024, 'n'), &error, {spare.path()}));
        EXPECT_EQ(error, systemErrorText(ENOSPC));
        EXPECT_EQ(entriesOf(fs.path()), before);
        EXPECT_EQ(entriesOf(spare.path()), QStringList());
        if (c.existing) {
            EXPECT_EQ(contentOf(path), QByteArray("old content"));
        }
    }
}

TEST(SafeWrite, AReadOnlyFileSystemNamesTheCause)
{
    // Both ways of writing are checked: a single name, and a hard link written in place.
    for (const bool hardLink : {false, true}) {
        SCOPED_TRACE(hardLink ? "hard link" : "one name");
        SmallFileSystem fs;
        if (!fs.isMounted())
            GTEST_SKIP() << fs.whyNot().toStdString();
        const QString path = fs.filePath(QStringLiteral("doc.txt"));
        writeRaw(path, "old content");
        if (hardLink) {
            ASSERT_TRUE(makeHardLink(path, fs.filePath(QStringLiteral("other.txt"))));
        }
        // Made read-only only after doc.txt and the link exist; the write must then fail with
        // EROFS.
        if (const QString why = fs.makeReadOnly(); !why.isEmpty())
            GTEST_SKIP() << "cannot make it read-only: " << why.toStdString();

        QString error;
        EXPECT_FALSE(writeFileSafely(path, "new", &error));
        EXPECT_EQ(error, systemErrorText(EROFS));
        EXPECT_EQ(contentOf(path), QByteArray("old content"));
    }
}

// Written in place, the old content is first copied beside the file, or to
// the spare folder when the file's own folder has no room. When the write
// fails and even putting the old content back fails (here the file has gone
// from its place meanwhile), the copy stays and the error says where.
TEST(SafeWrite, WhenTheOldContentCannotBePutBackTheErrorSaysWhereItIs)
{
    for (const bool folderFull : {false, true}) {
        SCOPED_TRACE(folderFull ? "full folder" : "room beside the file");
        SmallFileSystem fs(64);
        // Only the full-folder pass needs the mounted file system; the other pass runs in a plain
        // temporary folder.
        if (folderFull && !fs.isMounted())
            GTEST_SKIP() << fs.whyNot().toStdString();
        QTemporaryDir plain;
        QTemporaryDir spare;
        const QString folder = folderFull ? fs.path() : plain.path();
        const QString path = folder + QStringLiteral("/doc.txt");
        const QByteArray old(10 * 1024, 'o');
        writeRaw(path, old);
        // The second name makes the write happen in place, which is the path that copies the old
        // content first.
        ASSERT_TRUE(makeHardLink(path, folder + QStringLiteral("/other.txt")));
        if (folderFull) {
            QFile filler(folder + QStringLiteral("/filler"));
            ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
            const QByteArray block(4096, 'f');
            // Writes and flushes 4096-byte blocks until one fails, leaving the file system without
            // room for a copy beside doc.txt.
            while (filler.write(block) == block.size() && filler.flush()) {
            }
        }

        // Writes three bytes, then moves doc.txt away so the old content cannot be put back, then
        // reports failure with its own reason.
        const auto interrupted = [&](const ByteSink &sink, QString *why) {
            sink("new", 3);
            QFile::rename(path, folder + QStringLiteral("/moved.txt"));
            *why = QStringLiteral("przerwano");
            return false;
        };
        QString error;
        EXPECT_FALSE(writeFileSafely(path, interrupted, &error, {spare.path()}));
        const QString lead = QStringLiteral("przerwano. Dotychczasowa treść pliku jest w kopii: ");
        ASSERT_TRUE(error.startsWith(lead)) << error.toStdString();
        // The error is the reason, then the fixed lead text, then the copy's path; everything
        // after the lead is taken as the path.
        const QString copy = error.mid(lead.size());
        // The copy goes to the spare folder when the file system is full, otherwise beside
        // doc.txt.
        EXPECT_EQ(QFileInfo(copy).absolutePath(), folderFull ? spare.path() : folder);
        EXPECT_TRUE(QFileInfo(copy).fileName().startsWith(QStringLiteral("doc.txt.kopia-")));
        EXPECT_EQ(contentOf(copy), old);
        // The copy must hold the whole 10 KiB of old content and be readable by its owner only.
        EXPECT_EQ(modeOf(copy), 0600u);
    }
}

} // namespace
