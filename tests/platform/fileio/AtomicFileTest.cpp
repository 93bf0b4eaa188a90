/*
 * Tests writeFileAtomically against real files in a fresh temporary folder for each case. The
 * checks cover the content written, permissions (umask for new files, kept for existing ones),
 * symbolic links followed to their final target, and failures that leave the folder exactly as it
 * was. The helpers read content, list folder entries including hidden ones, and read modes, so a
 * stray temporary file or a changed mode shows up in a comparison. UmaskScope and ImmutableFlag
 * are RAII guards that restore process or file state when a case ends, even when an assertion
 * returns early.
 */
#include "platform/fileio/AtomicFile.h"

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
#include <unistd.h>
#ifdef __linux__
#include <linux/fs.h>
#endif

// These overloads let googletest print Qt values as text in failure messages instead of as raw
// bytes.
void PrintTo(const QByteArray &bytes, std::ostream *os) { *os << '"' << bytes.toStdString() << '"'; }
void PrintTo(const QString &text, std::ostream *os) { *os << '"' << text.toStdString() << '"'; }
void PrintTo(const QStringList &list, std::ostream *os)
{
    *os << '[' << list.join(QStringLiteral(", ")).toStdString() << ']';
}

namespace {

// An ASSERT here returns only from this helper, and the calling test goes on after a failed write.
void writeRaw(const QString &path, const QByteArray &data)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(file.write(data), data.size());
}

// nullopt when the path cannot be opened for reading (missing, or a folder), so a missing file
// differs from an empty one.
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
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                               QDir::Name);
}

// Returns the permission bits including setuid, setgid and sticky, or 0 when stat fails; stat
// follows links, so this is the mode of the link's target.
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
    // umask returns the previous mask, which is stored here and put back by the destructor.
    explicit UmaskScope(mode_t mask) : m_old(::umask(mask)) {}
    ~UmaskScope() { ::umask(m_old); }
    UmaskScope(const UmaskScope &) = delete;
    UmaskScope &operator=(const UmaskScope &) = delete;

private:
    mode_t m_old;
};

TEST(AtomicFile, WritesTheWholeContent)
{
    // existing is the content present before the write, or nullopt for no file at all.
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
             QByteArray all;
             for (int byte = 0; byte < 256; ++byte)
                 all.append(char(byte));
             return all;
         }()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("doc.txt"));
        if (c.existing)
            writeRaw(path, *c.existing);

        // Preset to a non-empty text so that a failure without an error message still prints
        // something.
        QString error = QStringLiteral("unchanged");
        EXPECT_TRUE(writeFileAtomically(path, c.data, &error)) << error.toStdString();
        EXPECT_EQ(contentOf(path), c.data);
        // The folder must hold only the target afterwards, so no temporary file may be left
        // behind.
        EXPECT_EQ(entriesOf(dir.path()), QStringList{QStringLiteral("doc.txt")});
    }
}

TEST(AtomicFile, NewFileGetsTheUsualPermissions)
{
    // Expected modes are 0666 with the mask's bits cleared: 022 gives 0644, 002 gives 0664, 077
    // gives 0600.
    for (const mode_t mask : {mode_t(022), mode_t(002), mode_t(077)}) {
        SCOPED_TRACE(mask);
        UmaskScope umaskScope(mask);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("new.txt"));
        ASSERT_TRUE(writeFileAtomically(path, "x", nullptr));
        EXPECT_EQ(modeOf(path), 0666u & ~unsigned(mask));
    }
}

TEST(AtomicFile, ExistingFileKeepsItsPermissions)
{
    UmaskScope umaskScope(022);
    // 0755 and 0600 differ from what umask 022 would give a new file, so a replaced file that took
    // a fresh mode would fail.
    for (const unsigned mode : {0640u, 0600u, 0755u, 0664u}) {
        SCOPED_TRACE(mode);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("doc.txt"));
        writeRaw(path, "old");
        setMode(path, mode);

        ASSERT_TRUE(writeFileAtomically(path, "new", nullptr));
        EXPECT_EQ(modeOf(path), mode);
        EXPECT_EQ(contentOf(path), QByteArray("new"));
    }
}

// The link stays a link; the file at the end of it gets the content and keeps
// its permissions, and the temporary file goes to that file's folder.
TEST(AtomicFile, FollowsSymbolicLinks)
{
    const struct {
        const char *name;
        // (link, what it points to), made in this order in a folder with
        // subfolders "a" and "b"; the write goes to the first link.
        std::vector<std::pair<const char *, const char *>> links;
        const char *target; // the file that gets the content
        // False only for the dangling link, where the write creates the file the link points to.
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
            // '@' stands for the temporary folder's path, which is only known at run time, so the
            // absolute link can be built.
            const QString to = QString::fromLatin1(pointsTo).replace(u'@', dir.path());
            // QFile::link takes the target first and the link's name second; the links are made in
            // listed order so a chain's later link exists before the write.
            ASSERT_TRUE(QFile::link(to, dir.filePath(QString::fromLatin1(link))));
        }
        // A snapshot of both folders before the write; an equal listing afterwards means no
        // temporary file was left and no link was replaced by a file.
        const QStringList linksBefore = entriesOf(dir.filePath(QStringLiteral("a")))
                                      + entriesOf(dir.filePath(QStringLiteral("b")));
        const QString path = dir.filePath(QString::fromLatin1(c.links.front().first));

        QString error;
        ASSERT_TRUE(writeFileAtomically(path, "new", &error)) << error.toStdString();
        // resolveWriteTarget must name the same final file that received the content.
        EXPECT_EQ(resolveWriteTarget(path), target);
        for (const auto &[link, pointsTo] : c.links)
            EXPECT_TRUE(QFileInfo(dir.filePath(QString::fromLatin1(link))).isSymLink()) << link;
        EXPECT_EQ(contentOf(target), QByteArray("new"));
        // Skipped for the dangling link, whose write adds a new file and so changes the listing.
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
    // Takes a snapshot of the entries, the content and whether the path is a link, so each can be
    // compared after two failed writes.
    const QStringList before = entriesOf(dir);
    const std::optional<QByteArray> contentBefore = contentOf(path);
    const bool wasLink = QFileInfo(path).isSymLink();

    QString error;
    EXPECT_FALSE(writeFileAtomically(path, "new content", &error));
    EXPECT_FALSE(error.isEmpty());
    // Writes again without an error pointer, which must be accepted and still fail.
    EXPECT_FALSE(writeFileAtomically(path, "new content", nullptr)) << "no error text asked for";

    EXPECT_EQ(entriesOf(dir), before);
    EXPECT_EQ(contentOf(path), contentBefore);
    EXPECT_EQ(QFileInfo(path).isSymLink(), wasLink);
}

TEST(AtomicFile, FailsAndChangesNothing)
{
    const struct {
        const char *name;
        const char *writeTo;
        // Builds the obstacle inside the fresh folder; an ASSERT inside it returns only from the
        // lambda.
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
TEST(AtomicFile, FailsOnALoopOfLinksAndChangesNothing)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // one points to two and two points back to one, so following either never reaches a file.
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
    // Keeps the path in the file system's encoding for open().
    explicit ImmutableFlag(const QString &path) : m_path(QFile::encodeName(path)) {}
    ~ImmutableFlag()
    {
        // Only a flag this object set is removed, so that QTemporaryDir can delete the file.
        if (m_set)
            change(false);
    }
    ImmutableFlag(const ImmutableFlag &) = delete;
    ImmutableFlag &operator=(const ImmutableFlag &) = delete;

    // Empty when set, else why not.
    std::string set()
    {
        std::string why = change(true);
        // m_set records success so the destructor knows to clear the flag.
        m_set = why.empty();
        return why;
    }

private:
    std::string change(bool on)
    {
        const int fd = ::open(m_path.constData(), O_RDONLY | O_NONBLOCK);
        if (fd < 0)
            return std::strerror(errno);
        int flags = 0;
        std::string why;
        // The flags are read first and changed one bit at a time, so other attributes of the file
        // stay as they were.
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

TEST(AtomicFile, FailsOnAnImmutableFileAndChangesNothing)
{
#ifdef __linux__
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("doc.txt"));
    writeRaw(path, "old");
    ImmutableFlag immutable(path);
    // Setting the flag fails without the privilege for it or on file systems that lack it, and the
    // test is skipped instead of failing.
    if (const std::string why = immutable.set(); !why.empty())
        GTEST_SKIP() << "the immutable flag is not supported here: " << why;
    expectFailureChangesNothing(dir.path(), path);
#else
    GTEST_SKIP() << "the immutable flag is a Linux file attribute";
#endif
}

} // namespace
