/*
 * Checks the recent-files list through its public calls: add, load, setMaxCount, moveToTop,
 * menuCaption and save. Most tests are tables. Each row builds a fresh MruList, adds paths in
 * order and compares items(), newest first, with the expected list, and SCOPED_TRACE names the
 * failing row. Load and save go through IniFile on a file in a QTemporaryDir. The INI text uses
 * CRLF line ends, and the save test reads the bytes back to compare the whole file.
 */
#include "program/MruList.h"

#include "platform/ini/IniFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Builds a QStringList from UTF-8 literals so table rows can list paths inline. An empty
// initializer gives an empty list.
QStringList list(std::initializer_list<const char *> items)
{
    QStringList result;
    for (const char *item : items)
        result.append(QString::fromUtf8(item));
    return result;
}

TEST(MruList, Add)
{
    // The current directory is read once so the relative-path row can expect it in front of the
    // name. For example, "notes.txt" with current path /w becomes "/w/notes.txt".
    const QString here = QDir::currentPath();
    // Each row gives the case sensitivity used to compare paths, the maximum, the paths added in
    // order, and the expected items, newest first.
    const struct {
        const char *name;
        Qt::CaseSensitivity cs;
        int maxCount;
        QStringList added;
        QStringList expected;
    } cases[] = {
        {"newest first", Qt::CaseSensitive, 4, list({"/d/a.txt", "/d/b.txt"}), list({"/d/b.txt", "/d/a.txt"})},
        {"oldest dropped at the maximum", Qt::CaseSensitive, 3,
         list({"/d/1", "/d/2", "/d/3", "/d/4"}), list({"/d/4", "/d/3", "/d/2"})},
        {"known path moves to the top", Qt::CaseSensitive, 4,
         list({"/d/a", "/d/b", "/d/c", "/d/a"}), list({"/d/a", "/d/c", "/d/b"})},
        {"known path at the maximum pushes nothing out", Qt::CaseSensitive, 3,
         list({"/d/a", "/d/b", "/d/c", "/d/b"}), list({"/d/b", "/d/c", "/d/a"})},
        {"relative path made full", Qt::CaseSensitive, 4, list({"notes.txt"}),
         QStringList{here + QStringLiteral("/notes.txt")}},
        {"dot parts removed", Qt::CaseSensitive, 4, list({"/d/x/../a.txt", "/d/./a.txt"}), list({"/d/a.txt"})},
        {"case kept apart where the file system does", Qt::CaseSensitive, 4,
         list({"/d/Read.me", "/d/read.me"}), list({"/d/read.me", "/d/Read.me"})},
        {"other case is the same file elsewhere; new spelling kept", Qt::CaseInsensitive, 4,
         list({"/d/Read.me", "/d/b", "/d/READ.ME"}), list({"/d/READ.ME", "/d/b"})},
        {"empty path ignored", Qt::CaseSensitive, 4, list({"/d/a", ""}), list({"/d/a"})},
        {"a list of none keeps nothing", Qt::CaseSensitive, 0, list({"/d/a"}), QStringList()},
    };
    // Each row gets its own list, so no row sees another row's entries.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        MruList mru(c.maxCount, c.cs);
        for (const QString &path : c.added)
            mru.add(path);
        // In the row "known path at the maximum", the full list c,b,a takes /d/b again and only
        // reorders to b,c,a, so nothing is dropped. In the dot-parts row, /d/x/../a.txt and
        // /d/./a.txt both reduce to /d/a.txt and count once.
        EXPECT_EQ(mru.items(), c.expected);
    }
}

// Entries that came from the settings file may be spelt with the other
// separator or with "." parts; adding the same file must not double it.
TEST(MruList, AddFindsEntriesLoadedInAnotherSpelling)
{
    QTemporaryDir dir;
    const QString iniPath = dir.filePath(QStringLiteral("kalvero.ini"));
    QFile file(iniPath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // MRU1 loads first. The result shows the loaded entry taking the added spelling /d/a.txt at
    // the top, with /d/b.txt still second.
    file.write("[MRUList]\r\nMRU1=/d/./a.txt\r\nMRU2=/d/b.txt\r\n");
    file.close();

    MruList mru(4, Qt::CaseSensitive);
    mru.load(IniFile(iniPath));
    mru.add(QStringLiteral("/d/a.txt"));
    EXPECT_EQ(mru.items(), list({"/d/a.txt", "/d/b.txt"}));
}

// Rows show the maximum clamped to 0..35: -3 keeps 0 and 1000 keeps 35. Lowering the maximum drops
// the oldest entries, so 2 keeps only /e and /d.
TEST(MruList, SetMaxCount)
{
    const struct {
        int maxCount;
        int keptMaximum;
        QStringList expected;
    } cases[] = {
        {2, 2, list({"/e", "/d"})},
        {5, 5, list({"/e", "/d", "/c", "/b", "/a"})},
        {9, 9, list({"/e", "/d", "/c", "/b", "/a"})},
        {0, 0, QStringList()},
        {-3, 0, QStringList()},
        {1000, 35, list({"/e", "/d", "/c", "/b", "/a"})},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.maxCount);
        // No case argument is given here. Five adds fill the list exactly, so raising the maximum
        // to 9 or 1000 shows that no extra items appear.
        MruList mru(5);
        for (const char *path : {"/a", "/b", "/c", "/d", "/e"})
            mru.add(QString::fromUtf8(path));
        mru.setMaxCount(c.maxCount);
        EXPECT_EQ(mru.maxCount(), c.keptMaximum);
        EXPECT_EQ(mru.items(), c.expected);
    }
}

// A cut is for good: raising the maximum again brings nothing back.
TEST(MruList, CutEntriesDoNotComeBack)
{
    MruList mru(4);
    for (const char *path : {"/a", "/b", "/c", "/d"})
        mru.add(QString::fromUtf8(path));
    // Cutting to 1 keeps only the newest entry, /d, so after raising to 4 the list still holds one
    // item.
    mru.setMaxCount(1);
    mru.setMaxCount(4);
    EXPECT_EQ(mru.items(), list({"/d"}));
}

// After adding /a, /b and /c the list is c,b,a. Index 2 moves /a up and index 0 is already on top.
// Indexes 3 and -1 lie outside the list and leave it unchanged.
TEST(MruList, MoveToTop)
{
    const struct {
        int index;
        QStringList expected;
    } cases[] = {
        {0, list({"/c", "/b", "/a"})},
        {1, list({"/b", "/c", "/a"})},
        {2, list({"/a", "/c", "/b"})},
        {3, list({"/c", "/b", "/a"})},
        {-1, list({"/c", "/b", "/a"})},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.index);
        MruList mru(4);
        for (const char *path : {"/a", "/b", "/c"})
            mru.add(QString::fromUtf8(path));
        mru.moveToTop(c.index);
        EXPECT_EQ(mru.items(), c.expected);
    }
}

// Indexes 0..8 get the accelerators &1..&9 and indexes 9..34 get &A..&Z, which makes 9 + 26 = 35
// captions, the same as the clamped maximum. From 35 on there is no prefix. Only the file name is
// shown, and each & in it is doubled so the menu shows it literally: plan&budget.txt becomes
// plan&&budget.txt.
TEST(MruList, MenuCaption)
{
    const struct {
        int index;
        QString path;
        QString caption;
    } cases[] = {
        {0, QStringLiteral("/home/ala/strona.html"), QStringLiteral("&1 strona.html")},
        {8, QStringLiteral("/x/dziewiąty.txt"), QStringLiteral("&9 dziewiąty.txt")},
        {9, QStringLiteral("/x/ten.txt"), QStringLiteral("&A ten.txt")},
        {34, QStringLiteral("/x/last.txt"), QStringLiteral("&Z last.txt")},
        {35, QStringLiteral("/x/beyond.txt"), QStringLiteral("beyond.txt")},
        {1, QStringLiteral("/R&D/plan&budget.txt"), QStringLiteral("&2 plan&&budget.txt")},
        {2, QStringLiteral("bare.txt"), QStringLiteral("&3 bare.txt")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(MruList::menuCaption(c.index, c.path), c.caption) << c.index;
}

// Fixture giving each test its own INI file in a temporary directory. writeIni replaces the file's
// bytes.
class MruSection : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString iniPath() const { return dir.filePath(QStringLiteral("kalvero.ini")); }

    void writeIni(const QByteArray &text)
    {
        QFile file(iniPath());
        // ASSERT_TRUE inside a void helper returns only from the helper, so the test goes on after
        // a failed open.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
};

TEST_F(MruSection, LoadSkipsGapsAndEmptyKeysAndStopsAtTheMaximum)
{
    // MRU2 is empty and MRU3 is missing, and both are skipped. Only keys numbered 1 to the maximum
    // are read: maximum 4 keeps /a and /d, maximum 5 also takes /e, and /f under MRU6 is never
    // reached.
    writeIni("[MRUList]\r\nMRU1=/a\r\nMRU2=\r\nMRU4=/d\r\nMRU5=/e\r\nMRU6=/f\r\n");
    const struct {
        int maxCount;
        QStringList expected;
    } cases[] = {
        {4, list({"/a", "/d"})},
        {5, list({"/a", "/d", "/e"})},
        {1, list({"/a"})},
        {0, QStringList()},
    };
    const IniFile ini(iniPath());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.maxCount);
        MruList mru(c.maxCount);
        // This entry is expected to be gone afterwards, so load replaces the list instead of
        // adding to it.
        mru.add(QStringLiteral("/replaced/by/load"));
        mru.load(ini);
        EXPECT_EQ(mru.items(), c.expected);
    }
}

// Saving sets the keys of the entries, deletes the keys of the missing ones
// up to the maximum, and leaves keys beyond the maximum alone.
TEST_F(MruSection, SaveWritesUpToTheMaximumOnly)
{
    // Five keys exist, and the list has maximum 3 and one entry. MRU1 becomes /new, MRU2 and MRU3
    // are removed, and MRU4 and MRU5 lie above the maximum.
    writeIni("[MRUList]\r\nMRU1=/old1\r\nMRU2=/old2\r\nMRU3=/old3\r\nMRU4=/old4\r\nMRU5=/old5\r\n");
    IniFile ini(iniPath());
    MruList mru(3, Qt::CaseSensitive);
    mru.add(QStringLiteral("/new"));
    mru.save(ini);
    // The bytes are read from disk only after ini.save() has written the IniFile out.
    ASSERT_TRUE(ini.save());

    QFile file(iniPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().toStdString(), "[MRUList]\r\nMRU1=/new\r\nMRU4=/old4\r\nMRU5=/old5\r\n");
}

} // namespace
