/*
 * Checks the folder walk, the find-in-files settings and the Polish summary texts. The fixture
 * builds a fresh temporary tree for every test, with two symbolic links: one leads back to the
 * root and one reaches a folder that is also reached by its own name, so the walk must stop at
 * loops and at repeats. walkFolder gives the files it found, the folders it could not read with a
 * reason, and a count of links it did not follow. The expected lists hold paths relative to the
 * root, so they do not depend on where the temporary folder lies.
 */
#include "findinfiles/FindInFilesSettings.h"
#include "findinfiles/FolderWalk.h"
#include "findinfiles/SearchSummary.h"
#include "platform/ini/IniFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

namespace {

void touch(const QString &path)
{
    QFile file(path);
    // ASSERT here can only end this helper, since gtest needs a void function for it, but the
    // failure still fails the test.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write("x");
}

// root/a.txt, root/b.HTML, root/c.bin, root/sub/d.txt, root/sub/deeper/e.htm,
// root/sub/up -> root (a loop), root/side -> sub (the same folder again).
class FolderWalkTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        root = dir.path();
        QDir(root).mkpath(QStringLiteral("sub/deeper"));
        for (const char *name : {"a.txt", "b.HTML", "c.bin", "sub/d.txt", "sub/deeper/e.htm"})
            touch(root + u'/' + QString::fromLatin1(name));
        // The target is absolute, so sub/up leads back to the root and would loop forever if
        // followed.
        ASSERT_EQ(::symlink(QFile::encodeName(root).constData(), QFile::encodeName(root + "/sub/up").constData()), 0);
        // A relative target is resolved from the link's own folder, so side names root/sub a
        // second time.
        ASSERT_EQ(::symlink("sub", QFile::encodeName(root + "/side").constData()), 0);
    }
    QStringList relative(const QStringList &paths) const
    {
        QStringList out;
        for (const QString &p : paths)
            out << QDir(root).relativeFilePath(p);
        return out;
    }
    QTemporaryDir dir;
    QString root;
};

TEST_F(FolderWalkTest, masksSeparatedBySemicolonsAndSubfoldersOnOrOff)
{
    // Masks match without regard to case (b.HTML by *.html), spaces around each part are dropped,
    // and an empty mask takes every file. With subfolders off only the root's own files count.
    // Lists are compared in order, with the root's files before those below it.
    const struct {
        QString mask;
        bool subfolders;
        QStringList expected;
    } cases[] = {
        {QStringLiteral("*.txt"), false, {QStringLiteral("a.txt")}},
        {QStringLiteral("*.txt"), true, {QStringLiteral("a.txt"), QStringLiteral("sub/d.txt")}},
        {QStringLiteral("*.htm;*.html"), true, {QStringLiteral("b.HTML"), QStringLiteral("sub/deeper/e.htm")}},
        {QStringLiteral(" *.bin ; a.* "), false, {QStringLiteral("a.txt"), QStringLiteral("c.bin")}},
        {QString(), false, {QStringLiteral("a.txt"), QStringLiteral("b.HTML"), QStringLiteral("c.bin")}},
    };
    for (const auto &c : cases) {
        const FolderWalk walk = walkFolder(root, c.mask, c.subfolders);
        EXPECT_EQ(relative(walk.files), c.expected) << c.mask.toStdString();
        EXPECT_TRUE(walk.unreadable.isEmpty());
    }
}

TEST_F(FolderWalkTest, linksToFoldersAreNotFollowedIntoLoopsNorTwice)
{
    // *.* reaches all five files, and neither side/d.txt nor anything under sub/up is listed
    // again.
    const FolderWalk walk = walkFolder(root, QStringLiteral("*.*"), true);
    // Each file once, whichever name reached its folder first.
    EXPECT_EQ(walk.files.size(), 5);
    EXPECT_EQ(walk.linksNotFollowed, 2); // sub/up (the root again) and side (sub again)
}

TEST_F(FolderWalkTest, aFolderThatCannotBeReadIsCountedWithItsReason)
{
    const QString gone = root + QStringLiteral("/nothing-here");
    const FolderWalk missing = walkFolder(gone, QStringLiteral("*"), true);
    ASSERT_EQ(missing.unreadable.size(), 1);
    EXPECT_EQ(missing.unreadable[0].first, gone);
    EXPECT_FALSE(missing.unreadable[0].second.isEmpty());
    if (::geteuid() == 0)
        return; // root reads a folder whatever its mode says
    QDir(root).mkdir(QStringLiteral("closed"));
    ::chmod(QFile::encodeName(root + "/closed").constData(), 0);
    const FolderWalk walk = walkFolder(root, QStringLiteral("*"), true);
    ::chmod(QFile::encodeName(root + "/closed").constData(), 0700);
    ASSERT_EQ(walk.unreadable.size(), 1);
    EXPECT_TRUE(walk.unreadable[0].first.endsWith(QStringLiteral("/closed")));
}

TEST(FindInFilesSettings, comeBackAsWrittenAndStartWithSubfoldersOn)
{
    QTemporaryDir dir;
    IniFile ini(dir.filePath(QStringLiteral("kalvero.ini")));
    // No settings have been written yet, so this is the default.
    EXPECT_TRUE(readFindInFilesSettings(ini).subfolders);
    FindInFilesSettings s;
    // The outer spaces must survive the round trip, because the stored mask is kept as typed.
    s.mask = QStringLiteral(" *.htm;*.html ");
    s.subfolders = false;
    s.matchCase = s.wholeWords = s.regex = true;
    writeFindInFilesSettings(ini, s);
    const FindInFilesSettings back = readFindInFilesSettings(ini);
    EXPECT_EQ(back.mask, s.mask);
    EXPECT_FALSE(back.subfolders);
    EXPECT_TRUE(back.matchCase && back.wholeWords && back.regex);
}

TEST(SearchSummary, countsInPolishForms)
{
    // The file noun changes with the count: 4 plików, but 1 pliku.
    EXPECT_EQ(progressText(3, 4), QStringLiteral("Przeszukano 3 z 4 plików"));
    EXPECT_EQ(progressText(0, 1), QStringLiteral("Przeszukano 0 z 1 pliku"));
    // 22 takes wystąpienia while 7 and 12 take wystąpień, so the form depends on more than the
    // last digit.
    EXPECT_EQ(replaceQuestion(7, 3), QStringLiteral("Zamienić 7 wystąpień w 3 plikach?"));
    EXPECT_EQ(replaceQuestion(22, 1), QStringLiteral("Zamienić 22 wystąpienia w 1 pliku?"));
    EXPECT_EQ(replaceQuestion(12, 2), QStringLiteral("Zamienić 12 wystąpień w 2 plikach?"));
    SearchTally t;
    t.total = 10;
    t.searched = 7;
    t.withHits = 2;
    t.hits = 5;
    t.binary = 2;
    t.unreadable = 1;
    t.milliseconds = 1250;
    // Skipped files are binary plus unreadable, 2 + 1 = 3, which takes the form pliki. 1250 ms
    // shows as 1,25 s with a decimal comma.
    EXPECT_EQ(summaryText(t), QStringLiteral("Przeszukano 7 plików, trafienia w 2 plikach: 5; "
                                             "pominięto 3 pliki (binarne: 2, nieczytelne: 1); 1,25 s"));
    t.searched = 4;
    t.binary = t.unreadable = 0;
    t.cancelled = true;
    // A cancelled search names the total it was searching, and with nothing skipped the skipped
    // part is left out.
    EXPECT_EQ(summaryText(t), QStringLiteral("Przeszukano 4 pliki z 10 (przerwano), trafienia w 2 plikach: 5; 1,25 s"));
    ReplaceTally r;
    r.replaced = 4;
    r.files = 2;
    r.changedSince = 1;
    EXPECT_EQ(replaceSummaryText(r), QStringLiteral("Zamieniono 4 wystąpienia w 2 plikach; nie zmieniono "
                                                    "1 pliku (zmienione od wyszukania: 1)"));
}

} // namespace
