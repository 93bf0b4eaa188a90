/*
 * Checks SaveExt, which picks the extension a save forces from a file-type number and puts it on a
 * path. forFileType maps each number from 1 to 9 to one extension and 10 to an empty string; the
 * other numbers tried return the previous extension unchanged. apply replaces or appends only the
 * extension of the name after the last separator, so dots in folder names are ignored, and an
 * empty extension leaves the path as it is.
 */
#include "program/textfile/SaveExt.h"

#include <gtest/gtest.h>

#include <ostream>

// Gives gtest a readable form for QString values, so a failed comparison shows quoted text.
void PrintTo(const QString &text, std::ostream *os) { *os << '"' << text.toStdString() << '"'; }

namespace {

TEST(SaveExt, FileTypeForcesItsExtension)
{
    const struct {
        int fileType;
        const char *expected;
    } cases[] = {
        {1, ".c"}, {2, ".css"}, {3, ".f"}, {4, ".html"}, {5, ".java"},
        {6, ".js"}, {7, ".pas"}, {8, ".php"}, {9, ".tex"},
        {10, ""}, // "All files" forces nothing, whatever was forced before
    };
    // No case expects ".previous", so case 10 returning an empty string shows that "All files"
    // drops the earlier extension rather than keeping it.
    const QString previous = QStringLiteral(".previous");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.fileType);
        EXPECT_EQ(SaveExt::forFileType(c.fileType, previous), QString::fromLatin1(c.expected));
    }
}

TEST(SaveExt, OtherFileTypeNumbersKeepThePreviousExtension)
{
    // Numbers outside 1 to 10 pass the previous extension through unchanged: ".php" comes back as
    // ".php", and an empty one comes back empty.
    for (int fileType : {0, -1, 11, 100}) {
        SCOPED_TRACE(fileType);
        EXPECT_EQ(SaveExt::forFileType(fileType, QStringLiteral(".php")), QStringLiteral(".php"));
        EXPECT_EQ(SaveExt::forFileType(fileType, QString()), QString());
    }
}

TEST(SaveExt, ApplyReplacesOrAppendsTheExtensionOfTheNamePart)
{
    const struct {
        const char *name;
        const char *path;
        const char *ext;
        const char *expected;
    } cases[] = {
        {"extension replaced", "/home/u/index.htm", ".html", "/home/u/index.html"},
        {"same extension kept", "/home/u/index.html", ".html", "/home/u/index.html"},
        {"no extension: appended", "/home/u/notes", ".tex", "/home/u/notes.tex"},
        {"bare name", "index.htm", ".html", "index.html"},
        {"only the last extension replaced", "/d/a.tar.gz", ".c", "/d/a.tar.c"},
        {"trailing dot is an empty extension", "/d/x.", ".c", "/d/x.c"},
        {"dot in a folder name is not the name's", "/a.b/c", ".html", "/a.b/c.html"},
        {"dot in a folder name, name has its own", "/a.b/c.txt", ".js", "/a.b/c.js"},
        {"Windows separators", "C:\\a.b\\c", ".pas", "C:\\a.b\\c.pas"},
        {"Windows separators, extension replaced", "C:\\a.b\\c.txt", ".pas", "C:\\a.b\\c.pas"},
        {"mixed separators", "C:\\a.b/c", ".php", "C:\\a.b/c.php"},
        {"extension case does not matter", "/d/INDEX.HTM", ".html", "/d/INDEX.html"},
        {"Polish letters kept", "/d/zażółć.txt", ".css", "/d/zażółć.css"},
        {"empty extension leaves the name", "/d/index.htm", "", "/d/index.htm"},
        {"empty extension, name without one", "/d/a.b/c", "", "/d/a.b/c"},
    };
    // In "/a.b/c" the last separator comes after "a.b", so the name "c" has no extension and
    // ".html" is appended, giving "/a.b/c.html".
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SaveExt::apply(QString::fromUtf8(c.path), QString::fromLatin1(c.ext)),
                  QString::fromUtf8(c.expected));
    }
}

} // namespace
