// The explorer's rules apart from its widgets: the mask list made from the
// dialogs' filter string, which names fit a mask, the rows of a folder, and
// the folder the list starts in (KatalogPLIST).
#include "panels/ExplorerListing.h"
#include "panels/FileMasks.h"
#include "platform/fileio/FolderEntries.h"
#include "program/FileFilters.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

TEST(FileMasks, TheMaskListIsTheFilterWithoutItsDescriptions)
{
    // The open filter yields ten masks, the last one *.* for every file.
    const QStringList masks = FileMasks::fromFilter(FileFilters::openFilter());
    ASSERT_EQ(masks.size(), 10);
    EXPECT_EQ(masks.at(9), QStringLiteral("*.*"));
    EXPECT_EQ(masks.at(1), QStringLiteral("*.css"));
    // Every mask is the one after its description.
    const QStringList filters = FileFilters::highlighterFilters();
    // The highlighter filters come first in the open filter: the mask at each index is the text
    // between that filter's first and second |.
    for (int i = 0; i < filters.size(); ++i)
        EXPECT_EQ(masks.at(i), filters.at(i).section(u'|', 1, 1));

    // Empty pieces keep their places.
    EXPECT_EQ(FileMasks::fromFilter(QStringLiteral("A|*.a|B||C|*.c|")),
              (QStringList{QStringLiteral("*.a"), QString(), QStringLiteral("*.c")}));
    // A filter with no | has only a description, so it gives no mask. In the check above,
    // A|*.a|B||C|*.c| splits into A, *.a, B, empty, C, *.c, empty, and the masks are the second,
    // fourth and sixth pieces.
    EXPECT_EQ(FileMasks::fromFilter(QStringLiteral("tylko opis")), QStringList{});
}

TEST(FileMasks, NamesFitMasks)
{
    // Each row is one mask, one name and whether the name fits. Case is ignored, non-ASCII letters
    // included (ą fits Ą); ; separates masks, with an optional space after it; ? stands for
    // exactly one character; and an empty mask fits nothing.
    const struct {
        const char *mask;
        const char *name;
        bool fits;
    } cases[] = {
        {"*.css", "style.css", true},
        {"*.css", "style.CSS", true},        // either case
        {"*.css", "style.css.bak", false},
        {"*.css", "css", false},
        {"*.htm;*.html", "index.html", true},
        {"*.htm;*.html", "index.htm", true},
        {"*.htm;*.html", "index.shtml", false},
        {"*.htm; *.html", "a.html", true},   // a space after ";"
        {"*.*", "Makefile", true},           // "*.*": every file, dot or none
        {"*.*", ".hidden", true},
        {"*", "anything", true},
        {"?.c", "a.c", true},
        {"?.c", "ab.c", false},
        {"*a*a*a*a*a*b", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", false}, // no blow-up
        {"", "a.txt", false},
        {"ą*.txt", "Ąb.txt", true},
    };
    // A failing row prints its mask and name, so the report says which case broke.
    for (const auto &c : cases)
        EXPECT_EQ(FileMasks::matches(QString::fromUtf8(c.mask), QString::fromUtf8(c.name)), c.fits)
            << c.mask << " " << c.name;
}

// All folders are kept whatever the mask, beta.css included, and sorted ignoring case. Files are
// cut to those fitting *.css, so c.html goes, and sorted the same way, with .x.css first.
TEST(ExplorerListing, FoldersFirstThenTheFilesThatFitSortedByNameInEitherCase)
{
    FolderEntries entries;
    entries.folders = {QStringLiteral("zeta"), QStringLiteral("Alfa"), QStringLiteral("beta.css")};
    entries.files = {QStringLiteral("b.css"), QStringLiteral("A.CSS"), QStringLiteral("a.css"),
                     QStringLiteral("c.html"), QStringLiteral(".x.css")};
    const ExplorerListing::Rows rows = ExplorerListing::arrange(entries, QStringLiteral("*.css"));
    EXPECT_EQ(rows.folders, (QStringList{QStringLiteral("Alfa"), QStringLiteral("beta.css"),
                                         QStringLiteral("zeta")}));
    EXPECT_EQ(rows.files, (QStringList{QStringLiteral(".x.css"), QStringLiteral("A.CSS"),
                                       QStringLiteral("a.css"), QStringLiteral("b.css")}));
}

TEST(ExplorerListing, ParentFolders)
{
    EXPECT_EQ(ExplorerListing::parentFolder(QStringLiteral("/home/user")), QStringLiteral("/home"));
    // A trailing slash does not count as a level: /home/ and /home both give /, and / is its own
    // parent.
    EXPECT_EQ(ExplorerListing::parentFolder(QStringLiteral("/home/")), QStringLiteral("/"));
    EXPECT_EQ(ExplorerListing::parentFolder(QStringLiteral("/home")), QStringLiteral("/"));
    EXPECT_EQ(ExplorerListing::parentFolder(QStringLiteral("/")), QStringLiteral("/"));
}

// gtest builds a new fixture for each TEST_F, so each test gets its own temporary folder, removed
// along with the fixture.
class Folder : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path(const QString &name) const { return dir.filePath(name); }
    void touch(const QString &name) const
    {
        QFile f(path(name));
        // Opening WriteOnly creates an empty file. A failed ASSERT here returns from touch only,
        // and gtest still marks the test as failed.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
};

TEST_F(Folder, TheSavedFolderIsUsedOnlyWhileItIsAFolder)
{
    QDir(dir.path()).mkdir(QStringLiteral("sub"));
    touch(QStringLiteral("file.txt"));
    const QString fallback = QStringLiteral("/fallback");
    EXPECT_EQ(ExplorerListing::startFolder(path(QStringLiteral("sub")), fallback),
              path(QStringLiteral("sub")));
    // A trailing slash is dropped from the answer, so sub/ gives the same path as sub.
    EXPECT_EQ(ExplorerListing::startFolder(path(QStringLiteral("sub/")), fallback),
              path(QStringLiteral("sub")));
    // A missing folder, a file and an empty string all give the fallback.
    EXPECT_EQ(ExplorerListing::startFolder(path(QStringLiteral("gone")), fallback), fallback);
    EXPECT_EQ(ExplorerListing::startFolder(path(QStringLiteral("file.txt")), fallback), fallback);
    EXPECT_EQ(ExplorerListing::startFolder(QString(), fallback), fallback);
}

// A folder that went away gives way to the nearest folder above it that is
// still there; a folder that is there stays itself.
TEST_F(Folder, AVanishedFolderGivesWayToTheNearestOneLeft)
{
    QDir(dir.path()).mkpath(QStringLiteral("a/b"));
    touch(QStringLiteral("file.txt"));
    // The temporary folder in cleaned form is the answer for file.txt/x, since the walk up from it
    // passes file.txt, which is a file, not a folder.
    const QString top = QDir::cleanPath(dir.path());
    const struct {
        QString gone;
        QString left;
    } cases[] = {
        {path(QStringLiteral("a/b")), path(QStringLiteral("a/b"))},
        {path(QStringLiteral("a/b/c")), path(QStringLiteral("a/b"))},
        {path(QStringLiteral("a/x/y/z")), path(QStringLiteral("a"))},
        {path(QStringLiteral("file.txt/x")), top},
        {QStringLiteral("/nie-ma-takiego-katalogu/x"), QStringLiteral("/")},
    };
    // For example, a/x/y/z climbs past z, y and x, none of which exist, and stops at a; a/b exists
    // and comes back unchanged.
    for (const auto &c : cases)
        EXPECT_EQ(ExplorerListing::nearestFolderLeft(c.gone), c.left) << c.gone.toStdString();
}

TEST_F(Folder, ReadsFoldersFilesHiddenNamesAndLinksToFolders)
{
    QDir(dir.path()).mkdir(QStringLiteral("sub"));
    touch(QStringLiteral("plik.txt"));
    touch(QStringLiteral(".ukryty"));
    touch(QStringLiteral("zażółć.html"));
    // The link's target sub is relative, so it points to the sub folder beside it; broken points
    // to nothing.
    ASSERT_EQ(::symlink("sub", QFile::encodeName(path(QStringLiteral("link"))).constData()), 0);
    ASSERT_EQ(::symlink("nowhere", QFile::encodeName(path(QStringLiteral("broken"))).constData()), 0);
    int errorNumber = 0;
    const auto entries = readFolderEntries(dir.path(), &errorNumber);
    ASSERT_TRUE(entries.has_value());
    const ExplorerListing::Rows rows = ExplorerListing::arrange(*entries, QStringLiteral("*.*"));
    // The link to a folder is listed with the folders. The broken link is listed with the files,
    // next to the hidden .ukryty and the non-ASCII name, all fitting *.*.
    EXPECT_EQ(rows.folders, (QStringList{QStringLiteral("link"), QStringLiteral("sub")}));
    EXPECT_EQ(rows.files, (QStringList{QStringLiteral(".ukryty"), QStringLiteral("broken"),
                                       QStringLiteral("plik.txt"), QStringLiteral("zażółć.html")}));
}

TEST_F(Folder, AFolderThatCannotBeReadSaysWhy)
{
    touch(QStringLiteral("file.txt"));
    // closed gets mode 0, so reading it fails with EACCES. The loop uses only EXPECT, so the test
    // always reaches the chmod that gives 0700 back.
    QDir(dir.path()).mkdir(QStringLiteral("closed"));
    ::chmod(QFile::encodeName(path(QStringLiteral("closed"))).constData(), 0);
    const struct {
        QString folder;
        int errorNumber;
        const char16_t *why;
    } cases[] = {
        {path(QStringLiteral("gone")), ENOENT, u"taki katalog nie istnieje"},
        {path(QStringLiteral("file.txt")), ENOTDIR, u"to nie jest katalog"},
        {path(QStringLiteral("closed")), EACCES, u"brak prawa odczytu"},
    };
    for (const auto &c : cases) {
        // root reads any folder: the closed one says nothing then.
        if (c.errorNumber == EACCES && ::geteuid() == 0)
            continue;
        // Reset for each case, so a code left over from the case before cannot pass.
        int errorNumber = 0;
        EXPECT_FALSE(readFolderEntries(c.folder, &errorNumber).has_value()) << c.folder.toStdString();
        EXPECT_EQ(errorNumber, c.errorNumber);
        // The message names the folder in quotes, then gives the reason for the error code, ending
        // in !!!.
        EXPECT_EQ(ExplorerListing::folderError(c.folder, errorNumber),
                  QStringLiteral("Nie można odczytać katalogu \"%1\": %2!!!")
                      .arg(c.folder, QString::fromUtf16(c.why)));
    }
    ::chmod(QFile::encodeName(path(QStringLiteral("closed"))).constData(), 0700);
}

// An error the explorer has no words of its own for takes the program's
// text for the number, as a part of the sentence.
TEST(ExplorerListing, AnyOtherErrorIsToldInPolish)
{
    // Each sentence has the same frame as the ones above; only the reason after the colon changes
    // with the error code.
    EXPECT_EQ(ExplorerListing::folderError(QStringLiteral("/dysk/zdjęcia"), EIO),
              QStringLiteral("Nie można odczytać katalogu \"/dysk/zdjęcia\": błąd wejścia/wyjścia!!!"));
    EXPECT_EQ(ExplorerListing::folderError(QStringLiteral("/dysk"), ENAMETOOLONG),
              QStringLiteral("Nie można odczytać katalogu \"/dysk\": nazwa pliku jest za długa!!!"));
}

} // namespace
