/*
 * Tests IniFile, which reads and edits a settings file. Lookups by section and key ignore case.
 * Strings are trimmed and unquoted, and integers and booleans are parsed strictly. Writes edit the
 * loaded lines in place, so comments, unknown keys and spacing survive. Saving writes CRLF lines,
 * in Windows-1250 or in UTF-8 behind a mark, and only when something changed. Each test puts raw
 * bytes into a temporary folder through the fixture, opens an IniFile on that path, and checks
 * what it reads or the exact bytes it saves.
 */
#include "platform/ini/IniFile.h"
#include "platform/codepage/Windows1250.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <climits>
#include <ostream>

// GoogleTest picks up these overloads, so a failed comparison shows the text in quotes instead of
// the raw object bytes.
void PrintTo(const QString &text, std::ostream *os) { *os << '"' << text.toStdString() << '"'; }
void PrintTo(const QByteArray &bytes, std::ostream *os) { *os << '"' << bytes.toStdString() << '"'; }

namespace {

// Each test gets its own QTemporaryDir, which is removed with the fixture. The helpers default to
// one file name, so a later writeFile replaces what an earlier one left.
class IniFileTest : public ::testing::Test {
protected:
    QString path(const QString &name = QStringLiteral("kalvero.ini")) const { return m_dir.filePath(name); }

    // Writes the file byte for byte (ASCII and hex escapes in the tests).
    QString writeFile(const QByteArray &bytes, const QString &name = QStringLiteral("kalvero.ini")) const
    {
        QFile file(path(name));
        // EXPECT rather than ASSERT because the helper returns a value. If the open fails, the
        // failure is recorded and the write that follows does nothing.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        // The full path lets a test open an IniFile on exactly this file.
        return file.fileName();
    }

    QByteArray readFile(const QString &name = QStringLiteral("kalvero.ini")) const
    {
        QFile file(path(name));
        // The error text is added to the failure message when the file cannot be opened.
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.errorString().toStdString();
        return file.readAll();
    }

    QTemporaryDir m_dir;
};

// A file with everything a user or an older version may leave in it.
const QByteArray kMixedFile =
    "; kalvero settings\r\n"
    "orphan=before any section\r\n"
    "\r\n"
    "[Opcje]\r\n"
    "NEWDoc=1\r\n"
    "Unknown = kept as it is \r\n"
    "# Theme=commented out\r\n"
    "SaveMode=1\r\n"
    "\r\n"
    "; belongs before Search\r\n"
    "[Search]\r\n"
    "sb=0\r\n"
    ";sso=1\r\n"
    "\r\n"
    "[Future]\r\n"
    "Whatever=x\r\n";

// With no file on disk, every read returns its default, and nothing counts as changed.
TEST_F(IniFileTest, MissingFileReadsAsEmptyAndGivesDefaults)
{
    IniFile ini(path());
    EXPECT_FALSE(ini.fileExisted());
    EXPECT_TRUE(ini.sections().isEmpty());
    EXPECT_EQ(ini.readString("Opcje", "Theme", "def"), "def");
    EXPECT_EQ(ini.readInteger("Opcje", "MaxMRU", 4), 4);
    EXPECT_TRUE(ini.readBool("Opcje", "NEWDoc", true));
    EXPECT_FALSE(ini.isDirty());
}

TEST_F(IniFileTest, NamesMatchWithoutRegardToCaseIncludingPolishLetters)
{
    // "[Ścieżki]\r\nŁódź=tak\r\nMaxMRU=6\r\n" in Windows-1250
    writeFile("[\x8C" "cie\xBFki]\r\n\xA3\xF3" "d\x9F=tak\r\nMaxMRU=6\r\n");
    IniFile ini(path());
    ASSERT_TRUE(ini.fileExisted());
    // Matching ignores case for non-ASCII letters too. Here the query's case differs from the
    // file's in each of the Polish letters.
    EXPECT_TRUE(ini.sectionExists(QStringLiteral(u"śCIEŻKI")));
    EXPECT_TRUE(ini.valueExists(QStringLiteral(u"ŚCIEŻKI"), QStringLiteral(u"łÓDŹ")));
    EXPECT_EQ(ini.readString(QStringLiteral(u"ścieżki"), QStringLiteral(u"ŁÓDŹ"), "def"), "tak");
    EXPECT_EQ(ini.readInteger(QStringLiteral(u"ŚcieżKI"), "maxmru", 4), 6);
    // sections() and keys() give the spelling stored in the file, not the spelling of the query.
    EXPECT_EQ(ini.sections(), QStringList{QStringLiteral(u"Ścieżki")});
    EXPECT_EQ(ini.keys(QStringLiteral(u"ścieżki")), (QStringList{QStringLiteral(u"Łódź"), "MaxMRU"}));
}

TEST_F(IniFileTest, OnlyKeysOfTheNamedSectionAreFound)
{
    writeFile(kMixedFile);
    IniFile ini(path());
    struct Case {
        const char *section;
        const char *key;
    };
    const Case missing[] = {
        {"Opcje", "Theme"},         // no such key
        {"Nothing", "NEWDoc"},      // no such section
        {"Search", "NEWDoc"},       // the key of another section
        {"Opcje", "orphan"},        // before the first section
        {"Opcje", "# Theme"},       // commented out
        {"Search", ";sso"},
        {"Search", "sso"},
        {"Opcje", "Whatever"},      // in the section after the next one
        {"", "orphan"},
    };
    for (const Case &c : missing) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.key);
        // A '#' or ';' line is a comment, not a key. A key that comes before the first header
        // belongs to no section, not even the one with the empty name.
        EXPECT_FALSE(ini.valueExists(c.section, c.key));
        EXPECT_EQ(ini.readString(c.section, c.key, "def"), "def");
        EXPECT_EQ(ini.readInteger(c.section, c.key, -5), -5);
    }
    // Sections are listed in the order they first appear in the file.
    EXPECT_EQ(ini.sections(), (QStringList{"Opcje", "Search", "Future"}));
    // Keys come in file order and with their stored spelling. Comment lines are skipped, and so is
    // a key that was commented out.
    EXPECT_EQ(ini.keys("opcje"), (QStringList{"NEWDoc", "Unknown", "SaveMode"}));
    EXPECT_TRUE(ini.keys("Nothing").isEmpty());
}

struct ValueCase {
    const char *line;     // the whole key line in the file
    const char *expected; // readString with the default "def"
};

TEST_F(IniFileTest, StringValuesAreTrimmedAndUnquoted)
{
    // Blanks and tabs come off both the key and the value. One pair of matching quotes at both
    // ends is removed, and what lies inside them stays as it is. A lone quote, or quotes of two
    // kinds, are left in the value.
    const ValueCase cases[] = {
        {"k=plain", "plain"},
        {"  k  =  inner  blanks stay  ", "inner  blanks stay"},
        {"\tk\t=\tx\t", "x"},
        {"k=", ""},                 // present but empty: not the default
        {"k=a=b", "a=b"},           // only the first '=' separates
        {"k=\"quoted\"", "quoted"},
        {"k='single'", "single"},
        {"k=\" blanks kept \"", " blanks kept "},
        {"k=\"\"", ""},
        {"k=\"a\"b\"", "a\"b"},
        {"k=\"mixed'", "\"mixed'"},
        {"k=\"", "\""},
        {"k=\"only start", "\"only start"},
        {"k=C:\\Program Files\\", "C:\\Program Files\\"},
    };
    for (const ValueCase &c : cases) {
        SCOPED_TRACE(c.line);
        // Each case rewrites the same file. The key is stored as "k" and looked up as "K", so case
        // is ignored here too.
        writeFile(QByteArray("[S]\r\n") + c.line + "\r\n");
        IniFile ini(path());
        EXPECT_EQ(ini.readString("S", "K", "def"), QString::fromLatin1(c.expected));
    }
}

struct NumberCase {
    const char *value;
    int expected; // with the default 77
};

TEST_F(IniFileTest, IntegersAreDecimalWholeNumbersOnly)
{
    // A sign and leading zeros are allowed. Quotes come off first, and blanks inside them do not
    // stop parsing. A value outside the int range gives the default, not a clamped or wrapped
    // number.
    const NumberCase cases[] = {
        {"0", 0},
        {"12", 12},
        {"-7", -7},
        {"+3", 3},
        {"007", 7},
        {"\"42\"", 42},            // quotes come off first
        {"' 5 '", 5},
        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
        {"2147483648", 77},        // overflow
        {"-2147483649", 77},
        {"99999999999999999999999", 77},
        {"18446744073709551621", 77}, // 2^64 + 5: must not wrap round to 5
        {"", 77},
        {"12a", 77},
        {"a12", 77},
        {"1.5", 77},
        {"1 2", 77},
        {"0x1F", 77},
        {"--1", 77},
        {"- 1", 77},
        {"+", 77},
        {"-", 77},
        {"١٢", 77},                // digits of another script
    };
    for (const NumberCase &c : cases) {
        SCOPED_TRACE(c.value);
        // No file exists in this test and nothing is saved. Each value is written in memory and
        // parsed straight back.
        IniFile ini(path());
        // fromUtf8 because the last case holds non-ASCII digits.
        ini.writeString("S", "k", QString::fromUtf8(c.value));
        EXPECT_EQ(ini.readInteger("s", "K", 77), c.expected);
    }
}

struct BoolCase {
    const char *value;
    int expected; // 1 true, 0 false, -1 the default
};

TEST_F(IniFileTest, BooleansAreWholeNumbersOtherThanZero)
{
    // Any whole decimal number is accepted, and it is true when it is not zero, even when no int
    // can hold it. Words and fractions give the default.
    const BoolCase cases[] = {
        {"1", 1},
        {"0", 0},
        {"-1", 1},
        {"2", 1},
        {"00", 0},
        {"-0", 0},
        {" 1 ", 1},
        {"\"0\"", 0},
        {"99999999999", 1},        // whole, not 0, even though no int holds it
        {"", -1},
        {"true", -1},
        {"false", -1},
        {"yes", -1},
        {"1.0", -1},
        {"0.0", -1},
        {"1x", -1},
    };
    for (const BoolCase &c : cases) {
        SCOPED_TRACE(c.value);
        IniFile ini(path());
        ini.writeString("S", "k", QString::fromLatin1(c.value));
        // Each case is checked under both defaults, so a value that happens to equal the default
        // cannot hide a failed parse. For example, "true" must give false and then true.
        for (bool def : {false, true}) {
            const bool expected = c.expected < 0 ? def : c.expected == 1;
            EXPECT_EQ(ini.readBool("S", "k", def), expected) << "default " << def;
        }
    }
}

TEST_F(IniFileTest, WritingsAreReadBackWithTheirTypes)
{
    IniFile ini(path());
    ini.writeInteger("Opcje", "SaveMode", -3);
    ini.writeBool("Opcje", "XHTML", true);
    ini.writeBool("Opcje", "Listy", false);
    ini.writeString("String", "st", QStringLiteral(u"szukaj żółw"));
    ASSERT_TRUE(ini.save());

    // Booleans are stored as 1 and 0. Sections are separated by one blank line. Each Polish letter
    // of the value is stored as a single byte.
    EXPECT_EQ(readFile(), QByteArray("[Opcje]\r\nSaveMode=-3\r\nXHTML=1\r\nListy=0\r\n\r\n"
                                     "[String]\r\nst=szukaj \xBF\xF3\xB3w\r\n"));
    IniFile reread(path());
    EXPECT_EQ(reread.readInteger("Opcje", "SaveMode", 1), -3);
    EXPECT_TRUE(reread.readBool("Opcje", "XHTML", false));
    EXPECT_FALSE(reread.readBool("Opcje", "Listy", true));
    EXPECT_EQ(reread.readString("String", "st", ""), QStringLiteral(u"szukaj żółw"));
}

TEST_F(IniFileTest, WritingAnExistingKeyChangesThatLineOnly)
{
    writeFile(kMixedFile);
    IniFile ini(path());
    // Section and key differ in case from the stored line, yet they still find it.
    ini.writeInteger("OPCJE", "savemode", 3);
    ini.writeString("Opcje", "unknown", "new");
    // The object is dirty before the save.
    ASSERT_TRUE(ini.isDirty());
    ASSERT_TRUE(ini.save());

    // The stored spelling of the key stays; only the line's value part changes.
    QByteArray expected = kMixedFile;
    expected.replace("SaveMode=1\r\n", "SaveMode=3\r\n");
    expected.replace("Unknown = kept as it is \r\n", "Unknown=new\r\n");
    EXPECT_EQ(readFile(), expected);
}

TEST_F(IniFileTest, AWriteThatChangesNothingLeavesTheFileClean)
{
    writeFile(kMixedFile);
    IniFile ini(path());
    // The stored value is already "1", so the write is not a change.
    ini.writeBool("Opcje", "NEWDoc", true);
    ini.writeInteger("Search", "SB", 0); // the line keeps its own "sb"
    // Deleting a key or erasing a section that does not exist does not mark the object dirty.
    ini.deleteKey("Opcje", "NoSuchKey");
    ini.eraseSection("NoSuchSection");
    EXPECT_FALSE(ini.isDirty());
}

TEST_F(IniFileTest, NewKeyGoesAfterTheLastKeyOfItsSection)
{
    writeFile(kMixedFile);
    IniFile ini(path());
    // The new key goes straight after SaveMode, which is the last key of the section. That puts it
    // before the blank line and the comment that come ahead of [Search]. The commented-out "#
    // Theme" line is not taken as the key.
    ini.writeString("opcje", "Theme", "Office");
    ini.writeString("Search", "scs", "1");
    ini.writeString("Future", "Last", "y");
    ASSERT_TRUE(ini.save());

    QByteArray expected = kMixedFile;
    expected.replace("SaveMode=1\r\n", "SaveMode=1\r\nTheme=Office\r\n");
    expected.replace("sb=0\r\n", "sb=0\r\nscs=1\r\n");
    // Future is the last section, so its new key ends the file.
    expected.append("Last=y\r\n");
    EXPECT_EQ(readFile(), expected);
}

TEST_F(IniFileTest, NewKeyOfASectionWithoutKeysFollowsItsHeader)
{
    writeFile("[Empty]\r\n; note\r\n\r\n[Next]\r\na=1\r\n");
    IniFile ini(path());
    ini.writeString("Empty", "k", "v");
    ASSERT_TRUE(ini.save());
    // A section with no keys gets the new key right under its header, ahead of the comment and the
    // blank line.
    EXPECT_EQ(readFile(), QByteArray("[Empty]\r\nk=v\r\n; note\r\n\r\n[Next]\r\na=1\r\n"));
}

struct AppendCase {
    const char *before;
    const char *after;
};

TEST_F(IniFileTest, NewSectionIsAppendedAfterABlankLine)
{
    // A blank line is added unless the last line is already blank, and a line of only spaces
    // counts as blank. A missing final line break is supplied first. An empty file gets no blank
    // line in front.
    const AppendCase cases[] = {
        {"[A]\r\na=1\r\n", "[A]\r\na=1\r\n\r\n[New]\r\nk=v\r\n"},
        {"[A]\r\na=1", "[A]\r\na=1\r\n\r\n[New]\r\nk=v\r\n"},              // no final line break
        {"[A]\r\na=1\r\n\r\n", "[A]\r\na=1\r\n\r\n[New]\r\nk=v\r\n"},      // already blank
        {"[A]\r\na=1\r\n  \r\n", "[A]\r\na=1\r\n  \r\n[New]\r\nk=v\r\n"},
        {"", "[New]\r\nk=v\r\n"},
    };
    for (const AppendCase &c : cases) {
        SCOPED_TRACE(c.before);
        writeFile(c.before);
        IniFile ini(path());
        ini.writeString("New", "k", "v");
        ASSERT_TRUE(ini.save());
        EXPECT_EQ(readFile(), QByteArray(c.after));
    }
}

TEST_F(IniFileTest, DeleteKeyRemovesItsLineOnly)
{
    writeFile(kMixedFile);
    IniFile ini(path());
    // Section and key names in either case find the stored line.
    ini.deleteKey("opcje", "UNKNOWN");
    ini.deleteKey("Search", "sb");
    // The in-memory state shows the deletion before any save.
    EXPECT_FALSE(ini.valueExists("Opcje", "Unknown"));
    ASSERT_TRUE(ini.save());

    QByteArray expected = kMixedFile;
    expected.replace("Unknown = kept as it is \r\n", "");
    expected.replace("sb=0\r\n", "");
    EXPECT_EQ(readFile(), expected);
}

TEST_F(IniFileTest, EraseSectionRemovesItUpToTheNextSection)
{
    writeFile(kMixedFile);
    IniFile ini(path());
    ini.eraseSection("opcje");
    EXPECT_FALSE(ini.sectionExists("Opcje"));
    ASSERT_TRUE(ini.save());
    // Everything from the header up to the next header goes, including the comment that sat just
    // before [Search]. The lines before the header stay.
    EXPECT_EQ(readFile(), QByteArray("; kalvero settings\r\n"
                                     "orphan=before any section\r\n"
                                     "\r\n"
                                     "[Search]\r\n"
                                     "sb=0\r\n"
                                     ";sso=1\r\n"
                                     "\r\n"
                                     "[Future]\r\n"
                                     "Whatever=x\r\n"));
}

TEST_F(IniFileTest, TheFirstOfTwoSectionsOrKeysCounts)
{
    // Key "k" appears twice in [A], and a second section named [a] comes later.
    const QByteArray text = "[A]\r\nk=first\r\nk=second\r\n[B]\r\nb=1\r\n[a]\r\nk=third\r\nonly=late\r\n";
    writeFile(text);
    IniFile ini(path());
    EXPECT_EQ(ini.readString("A", "k", "def"), "first");
    // A later section of the same name is not merged into the first one.
    EXPECT_FALSE(ini.valueExists("A", "only"));
    EXPECT_EQ(ini.sections(), (QStringList{"A", "B"}));
    EXPECT_EQ(ini.keys("A"), QStringList{"k"});

    // Only the first of the duplicate keys is changed.
    ini.writeString("A", "K", "changed");
    ASSERT_TRUE(ini.save());
    QByteArray expected = text;
    expected.replace("k=first", "k=changed");
    EXPECT_EQ(readFile(), expected);

    // Deleting and erasing leave nothing of that name behind to show through.
    ini.deleteKey("A", "k");
    EXPECT_FALSE(ini.valueExists("A", "k"));
    ini.eraseSection("A");
    EXPECT_FALSE(ini.sectionExists("A"));
    ASSERT_TRUE(ini.save());
    // Erasing "A" removed both blocks of that name, [A] and [a].
    EXPECT_EQ(readFile(), QByteArray("[B]\r\nb=1\r\n"));
}

TEST_F(IniFileTest, PolishLettersAreStoredInWindows1250)
{
    IniFile ini(path());
    ini.writeString(QStringLiteral(u"Łódź"), QStringLiteral(u"ścieżka"), QStringLiteral(u"ąśŁ"));
    ini.writeString("S", "other", QStringLiteral(u"C:\\Dokumenty\\żółw.txt"));
    ASSERT_TRUE(ini.save());
    // Section and key names are encoded the same way as values.
    EXPECT_EQ(readFile(), QByteArray("[\xA3\xF3" "d\x9F]\r\n\x9C" "cie\xBF" "ka=\xB9\x9C\xA3\r\n\r\n"
                                     "[S]\r\nother=C:\\Dokumenty\\\xBF\xF3\xB3w.txt\r\n"));

    IniFile reread(path());
    EXPECT_EQ(reread.readString(QStringLiteral(u"ŁÓDŹ"), QStringLiteral(u"ŚCIEŻKA"), ""),
              QStringLiteral(u"ąśŁ"));
}

// File names (and search texts) in any script come back exactly: the file
// stays Windows-1250 while everything fits and becomes UTF-8 behind its mark
// when something does not.
TEST_F(IniFileTest, EveryTextComesBackExactly)
{
    struct Case {
        const char16_t *value;
        // Whether every character has a Windows-1250 byte. That decides the file's encoding.
        bool fitsWindows1250;
    };
    const Case cases[] = {
        {u"/home/ola/żółw_日本.txt", false},
        {u"ñ中😀", false},
        {u"/home/ola/файл.txt", false},
        {u"C:\\Ścieżka\\ŻÓŁW.TXT", true},
        {u"zwykły tekst", true},
    };
    for (const Case &c : cases) {
        const QString value = QString::fromUtf16(c.value);
        SCOPED_TRACE(value.toStdString());
        // Every case starts from the same Windows-1250 file.
        writeFile("[Opcje]\r\nNEWDoc=0\r\n");
        IniFile ini(path());
        ini.writeString("MRUList", "MRU1", value);
        ASSERT_TRUE(ini.save());

        const QString text = QStringLiteral(u"[Opcje]\r\nNEWDoc=0\r\n\r\n[MRUList]\r\nMRU1=") + value
                             + QStringLiteral("\r\n");
        // A single character outside Windows-1250 switches the whole file to UTF-8 behind the
        // byte-order mark, including lines that were not touched.
        EXPECT_EQ(readFile(), c.fitsWindows1250 ? Windows1250::encode(text)
                                                : QByteArray("\xEF\xBB\xBF") + text.toUtf8());
        IniFile reread(path());
        EXPECT_EQ(reread.readString("MRUList", "MRU1", ""), value);
        // An untouched value still reads correctly after the encoding has changed.
        EXPECT_FALSE(reread.readBool("Opcje", "NEWDoc", true));
    }
}

// A value readString would change goes in quotes; any other is written as it is.
TEST_F(IniFileTest, ExactStringsComeBackAsTheyWereWritten)
{
    struct Case {
        const char16_t *value;
        const char16_t *line; // the key line written
    };
    // Quotes are added when the value has blanks at either end, or when its ends are quotes that
    // readString would strip. readString then removes only the added pair. A lone leading quote
    // and a ';' inside the value need no quotes.
    const Case cases[] = {
        {u"/dom/ola/plik.txt", u"k=/dom/ola/plik.txt"},
        {u" z przodu.txt", u"k=\" z przodu.txt\""},
        {u"z tyłu.txt ", u"k=\"z tyłu.txt \""},
        {u"\ttab", u"k=\"\ttab\""},
        {u"\"cały w cudzysłowie\"", u"k=\"\"cały w cudzysłowie\"\""},
        {u"'pojedyncze'", u"k=\"'pojedyncze'\""},
        {u"\"tylko z przodu", u"k=\"tylko z przodu"},
        {u"a;b=c", u"k=a;b=c"},
        {u";na początku", u"k=;na początku"},
        {u"", u"k="},
        {u" ", u"k=\" \""},
    };
    for (const Case &c : cases) {
        const QString value = QString::fromUtf16(c.value);
        SCOPED_TRACE(value.toStdString());
        writeFile("[S]\r\n");
        IniFile ini(path());
        ini.writeExactString("S", "k", value);
        ASSERT_TRUE(ini.save());
        EXPECT_EQ(readFile(), Windows1250::encode(QStringLiteral("[S]\r\n") + QString::fromUtf16(c.line) + QStringLiteral("\r\n")));
        // A new object reading the saved file must return exactly the value that was written.
        EXPECT_EQ(IniFile(path()).readString("S", "k", "def"), value);
    }
}

TEST_F(IniFileTest, AUtf8FileIsReadAndGoesBackToWindows1250WhenEverythingFits)
{
    // The file starts with the UTF-8 byte-order mark. The mark is not part of the comment on the
    // first line.
    writeFile("\xEF\xBB\xBF; moje\r\n[String]\r\nst=\xE6\x97\xA5\xE6\x9C\xAC\r\nrt=\xC5\xBC\r\n");
    IniFile ini(path());
    EXPECT_EQ(ini.readString("String", "st", ""), QStringLiteral(u"日本"));
    EXPECT_EQ(ini.readString("String", "rt", ""), QStringLiteral(u"ż"));

    // A change that keeps a character outside Windows-1250 keeps UTF-8.
    ini.writeString("String", "rt", QStringLiteral(u"ó"));
    ASSERT_TRUE(ini.save());
    // st still holds characters outside Windows-1250, so the file stays UTF-8 and keeps its mark.
    EXPECT_EQ(readFile(), QByteArray("\xEF\xBB\xBF; moje\r\n[String]\r\nst=\xE6\x97\xA5\xE6\x9C\xAC\r\n"
                                     "rt=\xC3\xB3\r\n"));
    // Once the last one is gone, older versions can read the file again.
    ini.writeString("String", "st", QStringLiteral(u"żółw"));
    ASSERT_TRUE(ini.save());
    // Once every character fits, the mark is dropped and each line is stored in Windows-1250.
    EXPECT_EQ(readFile(), QByteArray("; moje\r\n[String]\r\nst=\xBF\xF3\xB3w\r\nrt=\xF3\r\n"));
}

TEST_F(IniFileTest, LfOnlyFileIsReadAndWrittenBackWithCrLf)
{
    writeFile("; comment\n[Opcje]\nNEWDoc=0\nTheme=Office\n\n[Search]\nsb=1\n");
    IniFile ini(path());
    EXPECT_FALSE(ini.readBool("Opcje", "NEWDoc", true));
    EXPECT_EQ(ini.readString("Opcje", "Theme", ""), "Office");
    EXPECT_TRUE(ini.readBool("Search", "sb", false));

    ini.writeInteger("Search", "sb", 0);
    ASSERT_TRUE(ini.save());
    // Every line end becomes CRLF, including those of untouched lines.
    EXPECT_EQ(readFile(), QByteArray("; comment\r\n[Opcje]\r\nNEWDoc=0\r\nTheme=Office\r\n\r\n[Search]\r\nsb=0\r\n"));
}

TEST_F(IniFileTest, SavingAnUnchangedFileWritesNothing)
{
    IniFile ini(path());
    // Nothing has changed, so save reports success without creating the file.
    EXPECT_TRUE(ini.save());
    EXPECT_FALSE(QFile::exists(path()));
}

TEST_F(IniFileTest, SaveLeavesTheFileClean)
{
    IniFile ini(path());
    ini.writeString("S", "k", "v");
    ASSERT_TRUE(ini.save());
    EXPECT_FALSE(ini.isDirty());
    EXPECT_TRUE(ini.errorString().isEmpty());

    // A later save with nothing changed keeps the file as it is on disk.
    writeFile("changed behind its back\r\n");
    // The object is clean, so save writes nothing and the outside change survives.
    EXPECT_TRUE(ini.save());
    EXPECT_EQ(readFile(), QByteArray("changed behind its back\r\n"));
}

TEST_F(IniFileTest, SaveFailsWhenThePathIsAFolder)
{
    // A folder stands where the file should be, and it holds one file of its own.
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("kalvero.ini"));
    writeFile("inside\r\n", "kalvero.ini/keep.txt");
    IniFile ini(path());
    EXPECT_FALSE(ini.fileExisted());
    ini.writeString("S", "k", "v");

    // The failed save leaves an error text, keeps the object dirty, and leaves the folder and its
    // content alone.
    EXPECT_FALSE(ini.save());
    EXPECT_FALSE(ini.errorString().isEmpty());
    EXPECT_TRUE(ini.isDirty());
    EXPECT_TRUE(QFileInfo(path()).isDir());
    EXPECT_EQ(QDir(path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{"keep.txt"});
    // Nothing else was created next to the folder.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{"kalvero.ini"});
}

TEST_F(IniFileTest, SaveFailsWhenTheFolderIsGoneAndDoesNotCreateIt)
{
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("program"));
    writeFile("[S]\r\nk=old\r\n", "program/kalvero.ini");
    IniFile ini(path("program/kalvero.ini"));
    ASSERT_TRUE(ini.fileExisted());
    // The folder goes away after the file has been loaded.
    ASSERT_TRUE(QDir(path("program")).removeRecursively());

    ini.writeString("S", "k", "new");
    EXPECT_FALSE(ini.save());
    EXPECT_FALSE(ini.errorString().isEmpty());
    // Save does not create a missing folder.
    EXPECT_FALSE(QFileInfo::exists(path("program")));

    // Once the folder is back, the same object saves what it holds.
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("program"));
    // The object is still dirty after the failure, so a retry writes the change once the folder is
    // back.
    EXPECT_TRUE(ini.save());
    EXPECT_TRUE(ini.errorString().isEmpty());
    EXPECT_EQ(readFile("program/kalvero.ini"), QByteArray("[S]\r\nk=new\r\n"));
}

} // namespace

// A file that starts with more than one UTF-8 mark: the first says UTF-8,
// the others are text of the first line, and stay so through a save (found
// by the fuzz target: the second mark was lost on the way back).
TEST_F(IniFileTest, MarksAfterTheFirstAreTextAndStaySo)
{
    // One, two and three marks at the start of the file.
    for (const int marks : {1, 2, 3}) {
        SCOPED_TRACE(marks);
        const QByteArray mark("\xEF\xBB\xBF");
        const QString path = writeFile(mark.repeated(marks) + "[a]\r\nk=v\r\n");
        IniFile ini(path);
        const QStringList sections = ini.sections();
        const QString before = ini.readString(QStringLiteral("a"), QStringLiteral("k"), QStringLiteral("brak"));
        ini.writeString(QStringLiteral("Inna"), QStringLiteral("klucz"), QStringLiteral("zażółć"));
        ASSERT_TRUE(ini.save());
        IniFile again(path);
        // The saved file gains the section "Inna", so only the first sections.size() entries are
        // compared.
        EXPECT_EQ(again.sections().mid(0, sections.size()), sections);
        EXPECT_EQ(again.readString(QStringLiteral("a"), QStringLiteral("k"), QStringLiteral("brak")), before);
        // With extra marks, the first line is not taken as the [a] header, so k falls back to its
        // default both before and after the save.
        EXPECT_EQ(before, marks == 1 ? QStringLiteral("v") : QStringLiteral("brak"));
    }
}
