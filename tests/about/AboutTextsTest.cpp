// The version texts and the library lines of the About box.
#include "about/AboutTexts.h"

#include <gtest/gtest.h>

namespace {

// Each 32-bit word gives two numbers, high half first: 0x00020005 and 0x0003000C make 2.5.3.12.
TEST(VersionText, HalvesOfTheTwoWordsInOrder)
{
    struct Case {
        std::uint32_t ms, ls;
        const char *expected;
    };
    const Case cases[] = {
        {0x00010000, 0x00000000, "1.0.0.0"},
        {0x00020005, 0x0003000C, "2.5.3.12"},
        {0xFFFFFFFF, 0xFFFFFFFF, "65535.65535.65535.65535"}, // halves are unsigned
        {0x00000000, 0x00000001, "0.0.0.1"},
    };
    // A failing case prints its two words in hex.
    for (const Case &c : cases)
        EXPECT_EQ(AboutTexts::versionText(c.ms, c.ls), QString::fromLatin1(c.expected))
            << std::hex << c.ms << ' ' << c.ls;
}

// Whatever the build's version is, it must be four dot-separated unsigned numbers.
TEST(VersionText, ProgramVersionHasFourParts)
{
    const QStringList parts = AboutTexts::programFileVersion().split(u'.');
    ASSERT_EQ(parts.size(), 4);
    for (const QString &part : parts) {
        bool number = false;
        part.toUInt(&number);
        EXPECT_TRUE(number) << part.toStdString();
    }
}

// The cases fix the pattern: name, the edition word when set, v. and the version, a blank and the
// suffix always, then " revision " and the revision unless it is exactly #0.
TEST(FullName, YearEditionVersionSuffixRevision)
{
    struct Case {
        const char *name;
        const char *extra, *suffix, *revision;
        const char *expected;
    };
    const Case cases[] = {
        {"plain", "", "dev", "#0", "Kalvero 2008 v.1.2.3.4 dev"},
        {"an empty suffix leaves the blank", "", "", "#0", "Kalvero 2008 v.1.2.3.4 "},
        {"edition word", "Pro", "beta", "#0", "Kalvero 2008 Pro v.1.2.3.4 beta"},
        {"revision other than #0", "", "dev", "#812", "Kalvero 2008 v.1.2.3.4 dev revision #812"},
        {"empty revision counts as a revision", "", "", "", "Kalvero 2008 v.1.2.3.4  revision "},
    };
    for (const Case &c : cases) {
        // Fields not set keep the ProgramValues defaults, which all cases share.
        ProgramValues values;
        values.VersionExtra = QString::fromLatin1(c.extra);
        values.VersionSuffix = QString::fromLatin1(c.suffix);
        values.Revision = QString::fromLatin1(c.revision);
        EXPECT_EQ(AboutTexts::fullName(values, QStringLiteral("1.2.3.4")),
                  QString::fromLatin1(c.expected))
            << c.name;
    }
}

TEST(AboutLines, ResourceVersionAndLibraries)
{
    EXPECT_EQ(AboutTexts::resourceVersionLine(QStringLiteral("1.0.0.0")),
              QStringLiteral("kvr.rcc: v.1.0.0.0"));
    // An empty version still keeps the prefix.
    EXPECT_EQ(AboutTexts::resourceVersionLine(QString()), QStringLiteral("kvr.rcc: v."));
    // One "name version" line per pair, in the given order; no pairs, no lines.
    EXPECT_EQ(AboutTexts::libraryLines({{QStringLiteral("Qt"), QStringLiteral("6.4.2")},
                                        {QStringLiteral("zlib"), QStringLiteral("1.2.13")}}),
              QStringList({QStringLiteral("Qt 6.4.2"), QStringLiteral("zlib 1.2.13")}));
    EXPECT_TRUE(AboutTexts::libraryLines({}).isEmpty());
}

} // namespace
