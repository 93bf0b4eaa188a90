/*
 * Tests the helpers built on ProgramValues. One is the main window caption made from the year,
 * edition word, version number and suffix. The others are the names given to untitled documents
 * and the test that recognises them.
 */
#include "program/ProgramValues.h"

#include <gtest/gtest.h>

#include <ostream>

// Lets gtest find a printer for QString and show both sides of a failed comparison as quoted text.
void PrintTo(const QString &text, std::ostream *os) { *os << '"' << text.toStdString() << '"'; }

namespace {

TEST(ProgramValues, MainWindowCaption)
{
    const struct {
        const char *name;
        const char *extra;
        const char *suffix;
        const char *expected;
    } cases[] = {
        {"defaults", "", "dev", "Kalvero 2008 v.1.0 dev"},
        {"edition word after the year", "Pro", "dev", "Kalvero 2008 Pro v.1.0 dev"},
        {"no suffix, no trailing blank", "", "", "Kalvero 2008 v.1.0"},
        {"edition word, no suffix", "Pro", "", "Kalvero 2008 Pro v.1.0"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ProgramValues values;
        values.VersionExtra = QString::fromUtf8(c.extra);
        values.VersionSuffix = QString::fromUtf8(c.suffix);
        // An empty VersionExtra or VersionSuffix adds neither a word nor a blank around it, so no
        // double or trailing space appears.
        EXPECT_EQ(mainWindowCaption(values), QString::fromUtf8(c.expected));
    }
}

TEST(ProgramValues, CaptionShowsTheYearAndVersionGiven)
{
    ProgramValues values;
    values.VersionYear = QStringLiteral("2009");
    values.VersionNumber = QStringLiteral("2.5");
    values.Revision = QStringLiteral("#12"); // the caption does not show it
    // The suffix is not set here and still shows as dev, and Revision is set but absent from the
    // expected caption.
    EXPECT_EQ(mainWindowCaption(values), QStringLiteral("Kalvero 2009 v.2.5 dev"));
}

TEST(ProgramValues, UntitledNames)
{
    EXPECT_EQ(untitledName(1), QStringLiteral("nienazwany1.txt"));
    EXPECT_EQ(untitledName(3), QStringLiteral("nienazwany3.txt"));
    EXPECT_EQ(untitledName(120), QStringLiteral("nienazwany120.txt"));
}

TEST(ProgramValues, UntitledTestLooksAtTheFirstTenCharacters)
{
    const struct {
        const char *fileName;
        bool untitled;
    } cases[] = {
        {"nienazwany1.txt", true},
        {"nienazwany", true},
        {"nienazwanyplan.html", true}, // a saved file whose name happens to begin so
        {"Nienazwany1.txt", false},    // case-sensitive
        {"NIENAZWANY1.txt", false},
        {"nienazwan", false},
        {"/home/u/nienazwany1.txt", false}, // a full path is a saved document
        {" nienazwany1.txt", false},
        {"", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.fileName);
        // Only the first ten characters are compared, case-sensitively, so any name beginning with
        // the untitled prefix counts, while a full path or a leading blank does not.
        EXPECT_EQ(isUntitled(QString::fromUtf8(c.fileName)), c.untitled);
    }
    // Every name untitledName makes must be recognised, whatever its number.
    for (int number : {1, 3, 120}) {
        SCOPED_TRACE(number);
        EXPECT_TRUE(isUntitled(untitledName(number)));
    }
}

} // namespace
