// The colour scheme files syntax<component>.ini: what loading takes from
// them and what saving writes.
#include "QtPrinting.h"
#include "StandInHighlighter.h"

#include "platform/ini/IniFile.h"
#include "program/HighlighterRegistry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Indices of the attributes in the order defaults() lists them, so a[Number] in a case's edit
// names the second attribute.
enum { Comment, Number, String };

// Three attributes that differ in foreground, background and style, including a system colour and
// two without a background, so every key shows in the result.
std::vector<Attribute> defaults()
{
    return {
        {QStringLiteral("Comment"), rgbColour(0, 128, 0), kNoColour, 0},
        {QStringLiteral("Number"), rgbColour(255, 0, 0), rgbColour(255, 255, 0), StyleBold},
        {QStringLiteral("String"), systemColour(8), kNoColour, StyleItalic},
    };
}

// Copies the attributes in index order so they compare directly with the vector defaults()
// returns.
std::vector<Attribute> attributesOf(const Highlighter &highlighter)
{
    std::vector<Attribute> attributes;
    for (int i = 0; i < highlighter.attributeCount(); ++i)
        attributes.push_back(highlighter.attribute(i));
    return attributes;
}

// Each test starts with an empty temporary folder and a highlighter whose component is hlTest, so
// its scheme file is syntaxhlTest.ini there.
class ColourSchemes : public ::testing::Test {
protected:
    QString folder() const { return dir.path() + u'/'; }
    QString schemeFile(const char *component) const
    {
        return folder() + QStringLiteral("syntax") + QString::fromUtf8(component) + QStringLiteral(".ini");
    }
    void write(const char *component, const QByteArray &text) const
    {
        QFile file(schemeFile(component));
        // WriteOnly truncates, so each write replaces the whole file; a failing ASSERT_TRUE here
        // returns from this helper only, not from the test.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    // Gives an empty array when the file can't be opened, so a missing file and an empty one read
    // alike.
    QByteArray read(const char *component) const
    {
        QFile file(schemeFile(component));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir dir;
    StandInHighlighter highlighter{"hlTest", "Test", "Test|*.t", defaults()};
};

TEST_F(ColourSchemes, LoadAppliesOnlyWhatTheFileHolds)
{
    // The style cases rest on the bit values the save test shows, bold 1 and italic 2; Style=19 is
    // 16 + 2 + 1, and 16 lies above the underline and strike-out pair (12), so loading keeps 3.
    const struct {
        const char *name;
        const char *file;
        // Edits a copy of defaults(), so each case names only the attributes its file is expected
        // to change.
        std::function<void(std::vector<Attribute> &)> expectedChange;
    } cases[] = {
        {"a section holding only Style=3 makes bold and italic, colours kept",
         "[Comment]\r\nStyle=3\r\n",
         [](auto &a) { a[Comment].style = StyleBold | StyleItalic; }},
        {"all three keys",
         "[Number]\r\nBackground=16777215\r\nForeground=0\r\nStyle=12\r\n",
         [](auto &a) {
             // Background 16777215 loads as white, Foreground 0 as black and Style 12 as underline
             // plus strike-out.
             a[Number].background = rgbColour(255, 255, 255);
             a[Number].foreground = rgbColour(0, 0, 0);
             a[Number].style = StyleUnderline | StyleStrikeOut;
         }},
        {"Style=0 clears the style", "[Number]\r\nStyle=0\r\n", [](auto &a) { a[Number].style = 0; }},
        {"a system colour and no colour",
         "[Comment]\r\nForeground=-16777201\r\nBackground=536870911\r\n[String]\r\nForeground=536870911\r\n",
         [](auto &a) {
             // -16777201 loads as systemColour(15) and 536870911 as kNoColour.
             a[Comment].foreground = systemColour(15);
             a[Comment].background = kNoColour;
             a[String].foreground = kNoColour;
         }},
        {"section and key names without regard to case",
         "[comment]\r\nforeground=255\r\n[STRING]\r\nSTYLE=1\r\n",
         [](auto &a) {
             // Foreground 255 gives rgbColour(255, 0, 0), so red sits in the lowest byte.
             a[Comment].foreground = rgbColour(255, 0, 0);
             a[String].style = StyleBold;
         }},
        {"values that are not whole numbers keep the current ones",
         "[Number]\r\nForeground=clRed\r\nBackground=$FF\r\nStyle=1.5\r\n",
         [](auto &) {}},
        {"style bits beyond strike-out are dropped",
         "[Comment]\r\nStyle=19\r\n",
         [](auto &a) { a[Comment].style = StyleBold | StyleItalic; }},
        {"an empty section and unknown sections change nothing",
         "[Comment]\r\n; a note\r\n[Keyword]\r\nStyle=1\r\n",
         [](auto &) {}},
        {"an empty file", "", [](auto &) {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        write("hlTest", c.file);
        // A fresh highlighter per case keeps what an earlier case loaded out of the next
        // comparison.
        StandInHighlighter fresh("hlTest", "Test", "Test|*.t", defaults());
        LoadColourScheme(fresh, folder());
        std::vector<Attribute> expected = defaults();
        c.expectedChange(expected);
        EXPECT_EQ(attributesOf(fresh), expected);
    }
}

// Loading only reads: a missing file leaves the defaults and is not created.
TEST_F(ColourSchemes, MissingFileChangesNothingAndCreatesNothing)
{
    LoadColourScheme(highlighter, folder());
    EXPECT_EQ(attributesOf(highlighter), defaults());
    EXPECT_FALSE(QFile::exists(schemeFile("hlTest")));
}

TEST_F(ColourSchemes, SaveWritesEveryAttributeAsDecimalIntegers)
{
    ASSERT_TRUE(SaveColourScheme(highlighter, folder(), nullptr));
    // Sections follow the attribute order with keys in alphabetical order, CRLF line ends and a
    // blank line between sections; rgbColour(0, 128, 0) saves as 32768, that is 128 × 256, and
    // kNoColour as the 536870911 that loading reads as no colour.
    EXPECT_EQ(read("hlTest"), QByteArray("[Comment]\r\n"
                                         "Background=536870911\r\n"
                                         "Foreground=32768\r\n"
                                         "Style=0\r\n"
                                         "\r\n"
                                         "[Number]\r\n"
                                         "Background=65535\r\n"
                                         "Foreground=255\r\n"
                                         "Style=1\r\n"
                                         "\r\n"
                                         "[String]\r\n"
                                         "Background=536870911\r\n"
                                         "Foreground=-16777208\r\n"
                                         "Style=2\r\n"));
}

TEST_F(ColourSchemes, SaveKeepsTheRestOfTheFile)
{
    // A comment, a foreign section and a lower-case [comment] section with an extra key, whose
    // style=3 must become the default Comment style 0.
    write("hlTest", "; my colours\r\n[Other]\r\nKey=1\r\n[comment]\r\nstyle=3\r\nExtra=x\r\n");
    ASSERT_TRUE(SaveColourScheme(highlighter, folder(), nullptr));
    const IniFile ini(schemeFile("hlTest"));
    EXPECT_EQ(ini.readString(QStringLiteral("Other"), QStringLiteral("Key"), QString()), QStringLiteral("1"));
    EXPECT_EQ(ini.readString(QStringLiteral("Comment"), QStringLiteral("Extra"), QString()), QStringLiteral("x"));
    EXPECT_EQ(ini.readInteger(QStringLiteral("Comment"), QStringLiteral("Style"), -1), 0);
    // The value is replaced in place: the leading lines keep their order and spelling.
    EXPECT_TRUE(read("hlTest").startsWith("; my colours\r\n[Other]\r\nKey=1\r\n[comment]\r\nstyle=0\r\n"));
}

TEST_F(ColourSchemes, SavedSchemeLoadsBackUnchanged)
{
    // The changes cover a system colour, an RGB background, every style bit and no colour, so the
    // round trip passes each kind of value.
    highlighter.setForeground(Comment, systemColour(5));
    highlighter.setBackground(Comment, rgbColour(1, 2, 3));
    highlighter.setStyle(Number, kAllStyleBits);
    highlighter.setForeground(String, kNoColour);
    ASSERT_TRUE(SaveColourScheme(highlighter, folder(), nullptr));

    StandInHighlighter restarted("hlTest", "Test", "Test|*.t", defaults());
    LoadColourScheme(restarted, folder());
    EXPECT_EQ(attributesOf(restarted), attributesOf(highlighter));
}

TEST_F(ColourSchemes, SchemesOfAListGoToOneFileEach)
{
    StandInHighlighter other("hlOther", "Other", "", defaults());
    other.setStyle(Comment, StyleUnderline);
    HighlighterList list;
    BuildHighlighterList({&highlighter, &other}, list);

    // One file per entry, named syntax plus the component; entryList sorts by name, so hlOther
    // comes first.
    ASSERT_TRUE(SaveColourSchemes(list, folder(), nullptr));
    EXPECT_EQ(QDir(folder()).entryList(QDir::Files),
              QStringList({QStringLiteral("syntaxhlOther.ini"), QStringLiteral("syntaxhlTest.ini")}));

    StandInHighlighter test2("hlTest", "Test", "", defaults());
    StandInHighlighter other2("hlOther", "Other", "", defaults());
    HighlighterList restarted;
    BuildHighlighterList({&test2, &other2}, restarted);
    LoadColourSchemes(restarted, folder());
    // test2 gets back exactly the defaults saved for hlTest while other2 picks up the underline,
    // so each file goes only to its own component.
    EXPECT_EQ(attributesOf(test2), defaults());
    EXPECT_EQ(other2.attribute(Comment).style, StyleUnderline);
}

TEST_F(ColourSchemes, AFileThatCannotBeWrittenIsReportedAndTheOthersAreWritten)
{
    StandInHighlighter other("hlOther", "Other", "", defaults());
    HighlighterList list;
    BuildHighlighterList({&highlighter, &other}, list); // Other before Test
    // A folder bearing the scheme file's name keeps that file from being written.
    ASSERT_TRUE(QDir(folder()).mkdir(QStringLiteral("syntaxhlOther.ini")));

    QString error;
    EXPECT_FALSE(SaveColourSchemes(list, folder(), &error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("Nie można zapisać pliku \"")));
    EXPECT_TRUE(error.contains(QStringLiteral("syntaxhlOther.ini\". ")));
    // hlTest comes after the failed hlOther in the list and is still written, so one failure does
    // not end the saving.
    EXPECT_FALSE(read("hlTest").isEmpty());
}

} // namespace
