/*
 * Tests reading and writing the program settings through readSettings, writeSettings and
 * SettingsStore, all on an IniFile in a temporary directory. fieldsOf flattens a Settings into a
 * map from key name to text, and describe prints that map one key per line. A failed comparison
 * therefore lists every key and shows the one that differs. The tests cover the defaults for a
 * missing file, the section and type of each key read alone, a written set reading back the same,
 * and the exact bytes written into new and existing files. The last tests cover the document
 * editor keys that SettingsStore reads and writes on its own.
 */
#include "program/Settings.h"
#include "program/SettingsStore.h"

#include "platform/ini/IniFile.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QMap>
#include <QTemporaryDir>

namespace {

using Fields = QMap<QString, QString>;

// Every value of the settings by the name of its key, so that a failure
// names the key and a value read into the wrong field shows up.
Fields fieldsOf(const Settings &s)
{
    // Booleans become "1" or "0", the form the file uses, so table values stay plain text.
    const auto flag = [](bool value) { return value ? QStringLiteral("1") : QStringLiteral("0"); };
    const SearchSettings &f = s.search;
    return {
        {QStringLiteral("NEWDoc"), flag(s.newDoc)},
        {QStringLiteral("sb"), flag(f.backwards)},
        {QStringLiteral("scs"), flag(f.caseSensitive)},
        {QStringLiteral("sfc"), flag(f.fromCaret)},
        {QStringLiteral("sso"), flag(f.selectedOnly)},
        {QStringLiteral("stac"), flag(f.textAtCaret)},
        {QStringLiteral("sww"), flag(f.wholeWords)},
        {QStringLiteral("sr"), flag(f.regex)},
        {QStringLiteral("st"), f.searchText},
        {QStringLiteral("rt"), f.replaceText},
        {QStringLiteral("Unix"), flag(s.unixLineEnds)},
        {QStringLiteral("SaveMode"), QString::number(s.saveMode)},
        {QStringLiteral("XHTML"), flag(s.xhtml)},
        {QStringLiteral("Listy"), flag(s.lists)},
        {QStringLiteral("Nawiasy"), flag(s.bracketMatch)},
        {QStringLiteral("AutoBracket"), flag(s.autoBracket)},
        {QStringLiteral("SaveMultiCh"), flag(s.saveMultiCh)},
        {QStringLiteral("OneInstance"), flag(s.oneInstance)},
        {QStringLiteral("MaxMRU"), QString::number(s.maxMru)},
        {QStringLiteral("Theme"), s.theme},
        {QStringLiteral("XPStyle"), flag(s.xpStyle)},
        {QStringLiteral("MRUList"), s.mru.join(u'|')},
        {QStringLiteral("KatalogPLIST"), s.explorerFolder},
        {QStringLiteral("TempDir"), s.tempDir},
        {QStringLiteral("MultiHigh"), flag(s.multiHigh)},
        {QStringLiteral("RestoreSession"), flag(s.restoreSession)},
    };
}

// QMap iterates in key order, so two maps with the same keys print in the same order and compare
// line by line.
std::string describe(const Fields &fields)
{
    std::string text;
    for (auto it = fields.cbegin(); it != fields.cend(); ++it)
        text += (it.key() + u'=' + it.value() + u'\n').toStdString();
    return text;
}

// What the program starts with when the settings file is missing.
const Fields kDefaults = {
    {QStringLiteral("NEWDoc"), QStringLiteral("1")},
    {QStringLiteral("sb"), QStringLiteral("0")},
    {QStringLiteral("scs"), QStringLiteral("0")},
    {QStringLiteral("sfc"), QStringLiteral("0")},
    {QStringLiteral("sso"), QStringLiteral("0")},
    {QStringLiteral("stac"), QStringLiteral("0")},
    {QStringLiteral("sww"), QStringLiteral("0")},
    {QStringLiteral("sr"), QStringLiteral("0")},
    {QStringLiteral("st"), QString()},
    {QStringLiteral("rt"), QString()},
    {QStringLiteral("Unix"), QStringLiteral("0")},
    {QStringLiteral("SaveMode"), QStringLiteral("1")},
    {QStringLiteral("XHTML"), QStringLiteral("1")},
    {QStringLiteral("Listy"), QStringLiteral("0")},
    {QStringLiteral("Nawiasy"), QStringLiteral("1")},
    {QStringLiteral("AutoBracket"), QStringLiteral("0")},
    {QStringLiteral("SaveMultiCh"), QStringLiteral("0")},
    {QStringLiteral("OneInstance"), QStringLiteral("0")},
    {QStringLiteral("MaxMRU"), QStringLiteral("4")},
    {QStringLiteral("Theme"), QString()},
    {QStringLiteral("XPStyle"), QStringLiteral("1")},
    {QStringLiteral("MRUList"), QString()},
    {QStringLiteral("KatalogPLIST"), QString()},
    {QStringLiteral("TempDir"), QString()},
    {QStringLiteral("MultiHigh"), QStringLiteral("0")},
    {QStringLiteral("RestoreSession"), QStringLiteral("1")},
};

class SettingsFile : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString iniPath() const { return dir.filePath(QStringLiteral("kalvero.ini")); }

    void writeIni(const QByteArray &text)
    {
        QFile file(iniPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    std::string iniText() const
    {
        QFile file(iniPath());
        // A missing file reads as an empty string.
        return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
    }

    // Writes the settings into the file as the program does at shutdown.
    void store(const Settings &s, bool explorerVisible)
    {
        IniFile ini(iniPath());
        writeSettings(ini, s, explorerVisible);
        // ini.save writes to disk, and its errorString goes into the failure message.
        ASSERT_TRUE(ini.save()) << ini.errorString().toStdString();
    }
};

TEST_F(SettingsFile, MissingFileGivesTheDefaults)
{
    // Comparing the describe() texts rather than the maps puts the full key list into any failure
    // message.
    EXPECT_EQ(describe(fieldsOf(readSettings(IniFile(iniPath())))), describe(kDefaults));
}

// One key at a time: the key changes its own value only, booleans take any
// whole number other than 0 as true, and unreadable values keep the default.
TEST_F(SettingsFile, EachKeyIsReadWithItsType)
{
    // Each row writes a file holding one section with one key. field names the fieldsOf key that
    // should change, and expected gives its text. sb takes 2 and -1 as true but keeps 0 for x or
    // empty. A non-numeric SaveMode keeps 1, MaxMRU is clamped to 0..35, and 4.5 gives 4.
    const struct {
        const char *section, *key, *value;
        const char *field, *expected;  // field nullptr: nothing changes
    } cases[] = {
        {"Opcje", "NEWDoc", "0", "NEWDoc", "0"},
        {"Opcje", "NEWDoc", "x", "NEWDoc", "1"},
        {"Search", "sb", "2", "sb", "1"},
        {"Search", "sb", "-1", "sb", "1"},
        {"Search", "sb", "x", "sb", "0"},
        {"Search", "sb", "", "sb", "0"},
        {"Search", "scs", "1", "scs", "1"},
        {"Search", "sfc", "1", "sfc", "1"},
        {"Search", "sso", "1", "sso", "1"},
        {"Search", "stac", "1", "stac", "1"},
        {"Search", "sww", "1", "sww", "1"},
        {"Search", "sr", "1", "sr", "1"},
        {"String", "st", "Ala ma kota", "st", "Ala ma kota"},
        {"String", "rt", "<b>$1</b>", "rt", "<b>$1</b>"},
        {"Opcje", "Unix", "1", "Unix", "1"},
        {"Opcje", "SaveMode", "3", "SaveMode", "3"},
        {"Opcje", "SaveMode", "UTF-8", "SaveMode", "1"},
        {"Opcje", "XHTML", "0", "XHTML", "0"},
        {"Opcje", "Listy", "1", "Listy", "1"},
        {"Opcje", "Nawiasy", "0", "Nawiasy", "0"},
        {"Opcje", "AutoBracket", "1", "AutoBracket", "1"},
        {"Opcje", "SaveMultiCh", "1", "SaveMultiCh", "1"},
        {"Opcje", "OneInstance", "1", "OneInstance", "1"},
        {"Opcje", "MaxMRU", "10", "MaxMRU", "10"},
        {"Opcje", "MaxMRU", "0", "MaxMRU", "0"},
        {"Opcje", "MaxMRU", "-5", "MaxMRU", "0"},
        {"Opcje", "MaxMRU", "2000000000", "MaxMRU", "35"},
        {"Opcje", "MaxMRU", "4.5", "MaxMRU", "4"},
        {"Opcje", "Theme", "OfficeXP", "Theme", "OfficeXP"},
        {"Opcje", "XPStyle", "0", "XPStyle", "0"},
        {"MRUList", "MRU1", "/home/ala/a.txt", "MRUList", "/home/ala/a.txt"},
        {"Opcje", "KatalogPLIST", "/home/ala", "KatalogPLIST", "/home/ala"},
        {"Opcje", "TempDir", "/var/tmp", "TempDir", "/var/tmp"},
        {"Opcje", "RestoreSession", "0", "RestoreSession", "0"},
        // MultiHigh belongs to the document windows; the program starts with it off.
        {"Opcje", "MultiHigh", "1", nullptr, nullptr},
        // The right key in the wrong section is not that setting.
        {"Opcje", "sb", "1", nullptr, nullptr},
        {"Search", "st", "text", nullptr, nullptr},
        {"String", "NEWDoc", "0", nullptr, nullptr},
        {"Opcje", "MRU1", "/a", nullptr, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.key + "=" + c.value);
        // Each row overwrites the whole file, so only that row's key exists.
        writeIni(QByteArray("[") + c.section + "]\r\n" + c.key + "=" + c.value + "\r\n");
        // Start from the defaults and change only the named field, so a key read into any other
        // field shows as a second difference.
        Fields expected = kDefaults;
        if (c.field)
            expected[QString::fromUtf8(c.field)] = QString::fromUtf8(c.expected);
        EXPECT_EQ(describe(fieldsOf(readSettings(IniFile(iniPath())))), describe(expected));
    }
}

// Every value differs from its default, so a key that is written under one
// name and read under another cannot pass.
TEST_F(SettingsFile, WrittenSettingsReadBackTheSame)
{
    Settings s;
    s.newDoc = false;
    // Brace initialisation fills members in declaration order: seven flags, all true, then the two
    // texts.
    s.search = {true, true, true, true, true, true, true, QStringLiteral("szukaj"), QStringLiteral("zamień")};
    s.unixLineEnds = true;
    s.saveMode = SaveModeUtf8;
    s.xhtml = false;
    s.lists = true;
    s.bracketMatch = false;
    s.autoBracket = true;
    s.saveMultiCh = true;
    s.oneInstance = true;
    s.maxMru = 6;
    s.theme = QStringLiteral("Stripes");
    s.xpStyle = false;
    s.mru = QStringList{QStringLiteral("/a/one.txt"), QStringLiteral("/b/two.html")};
    s.explorerFolder = QStringLiteral("/home/ala/www");
    s.tempDir = QStringLiteral("/tmp/podgląd");
    s.restoreSession = false;
    // explorerVisible is true, so KatalogPLIST is written and can read back.
    store(s, true);

    Fields expected = fieldsOf(s);
    // readSettings does not take MultiHigh from the file, so the read value stays at its default
    // of 0.
    expected[QStringLiteral("MultiHigh")] = QStringLiteral("0");
    EXPECT_EQ(describe(fieldsOf(readSettings(IniFile(iniPath())))), describe(expected));
}

// Settings that differ from the defaults in a few keys. SaveModeIso88592 appears in the file as
// SaveMode=2.
Settings changedSettings()
{
    Settings s;
    s.search.wholeWords = true;
    s.search.searchText = QStringLiteral("<td>");
    s.saveMode = SaveModeIso88592;
    s.maxMru = 4;
    s.theme = QStringLiteral("Aluminum");
    s.multiHigh = true;
    s.mru = QStringList{QStringLiteral("/x/new.txt"), QStringLiteral("/x/one.txt")};
    s.explorerFolder = QStringLiteral("/srv/www");
    s.tempDir = QStringLiteral("/tmp");
    return s;
}

// The whole file after writing: new keys in writing order at the end of their
// sections, known keys changed in place, everything else as it was.
TEST_F(SettingsFile, WrittenFile)
{
    // For a new file, the sections appear in writing order, Opcje, Search, String, MRUList,
    // separated by blank lines. For an existing file, the comment, LineNum and tTBFormat are kept.
    // Theme and NEWDoc change in place, and missing Opcje keys follow the last existing one.
    // KatalogPLIST stays /home/ala with the explorer hidden.
    const struct {
        const char *name;
        QByteArray before;
        bool explorerVisible;
        const char *after;
    } cases[] = {
        {"new file", QByteArray(), true,
         "[Opcje]\r\n"
         "NEWDoc=1\r\n"
         "Unix=0\r\n"
         "SaveMode=2\r\n"
         "XHTML=1\r\n"
         "Listy=0\r\n"
         "Nawiasy=1\r\n"
         "AutoBracket=0\r\n"
         "SaveMultiCh=0\r\n"
         "OneInstance=0\r\n"
         "MaxMRU=4\r\n"
         "Theme=Aluminum\r\n"
         "XPStyle=1\r\n"
         "MultiHigh=1\r\n"
         "KatalogPLIST=/srv/www\r\n"
         "TempDir=/tmp\r\n"
         "RestoreSession=1\r\n"
         "\r\n"
         "[Search]\r\n"
         "sb=0\r\n"
         "scs=0\r\n"
         "sfc=0\r\n"
         "sso=0\r\n"
         "stac=0\r\n"
         "sww=1\r\n"
         "sr=0\r\n"
         "\r\n"
         "[String]\r\n"
         "st=<td>\r\n"
         "rt=\r\n"
         "\r\n"
         "[MRUList]\r\n"
         "MRU1=/x/new.txt\r\n"
         "MRU2=/x/one.txt\r\n"},
        {"existing file, explorer hidden",
         "; kalvero\r\n"
         "[Opcje]\r\n"
         "Theme=Stripes\r\n"
         "LineNum=1\r\n"
         "KatalogPLIST=/home/ala\r\n"
         "NEWDoc=0\r\n"
         "\r\n"
         "[tTBFormat]\r\n"
         "Rev=2000\r\n"
         "Visible=1\r\n"
         "[MRUList]\r\n"
         "MRU1=/x/one.txt\r\n"
         "MRU2=/x/two.txt\r\n"
         "MRU4=/x/four.txt\r\n"
         "MRU5=/x/five.txt\r\n",
         false,
         "; kalvero\r\n"
         "[Opcje]\r\n"
         "Theme=Aluminum\r\n"
         "LineNum=1\r\n"
         "KatalogPLIST=/home/ala\r\n"
         "NEWDoc=1\r\n"
         "Unix=0\r\n"
         "SaveMode=2\r\n"
         "XHTML=1\r\n"
         "Listy=0\r\n"
         "Nawiasy=1\r\n"
         "AutoBracket=0\r\n"
         "SaveMultiCh=0\r\n"
         "OneInstance=0\r\n"
         "MaxMRU=4\r\n"
         "XPStyle=1\r\n"
         "MultiHigh=1\r\n"
         "TempDir=/tmp\r\n"
         "RestoreSession=1\r\n"
         "\r\n"
         "[tTBFormat]\r\n"
         "Rev=2000\r\n"
         "Visible=1\r\n"
         "[MRUList]\r\n"
         "MRU1=/x/new.txt\r\n"
         "MRU2=/x/one.txt\r\n"
         "MRU5=/x/five.txt\r\n"
         "\r\n"
         "[Search]\r\n"
         "sb=0\r\n"
         "scs=0\r\n"
         "sfc=0\r\n"
         "sso=0\r\n"
         "stac=0\r\n"
         "sww=1\r\n"
         "sr=0\r\n"
         "\r\n"
         "[String]\r\n"
         "st=<td>\r\n"
         "rt=\r\n"},
    };
    // In the existing-file row, MRU1 and MRU2 are rewritten, MRU4 is removed as it lies within
    // MaxMRU 4, and MRU5 is kept. Search and String are new sections, so they go at the end after
    // a blank line.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Removing the file lets the new-file row start without one. writeIni is skipped for it
        // because before is empty.
        QFile::remove(iniPath());
        if (!c.before.isEmpty())
            writeIni(c.before);
        store(changedSettings(), c.explorerVisible);
        EXPECT_EQ(iniText(), c.after);
    }
}

// With the explorer hidden, the stored KatalogPLIST stays /home/ala instead of taking /srv/www
// from changedSettings.
TEST_F(SettingsFile, ExplorerFolderIsWrittenOnlyWhileTheExplorerIsVisible)
{
    const struct {
        bool explorerVisible;
        const char *stored;
    } cases[] = {{true, "/srv/www"}, {false, "/home/ala"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.explorerVisible);
        writeIni("[Opcje]\r\nKatalogPLIST=/home/ala\r\n");
        store(changedSettings(), c.explorerVisible);
        EXPECT_EQ(IniFile(iniPath()).readString(QStringLiteral("Opcje"), QStringLiteral("KatalogPLIST"), QString()),
                  QString::fromUtf8(c.stored));
    }
}

TEST_F(SettingsFile, RecentFilesWithAGapCloseUpWhenWritten)
{
    // MRU3 is missing from the file. Reading gives three entries, and writing numbers them
    // MRU1..MRU3 without the gap.
    writeIni("[Opcje]\r\nMaxMRU=4\r\n[MRUList]\r\nMRU1=/a\r\nMRU2=/b\r\nMRU4=/d\r\n");
    const Settings s = readSettings(IniFile(iniPath()));
    EXPECT_EQ(s.mru, (QStringList{QStringLiteral("/a"), QStringLiteral("/b"), QStringLiteral("/d")}));

    store(s, false);
    // MRU4 from the old file is removed because it lies within MaxMRU 4. No blank line is added
    // before MRUList, which had none. KatalogPLIST is absent because the explorer is hidden and
    // the file had none.
    EXPECT_EQ(iniText(),
              "[Opcje]\r\nMaxMRU=4\r\n"
              "NEWDoc=1\r\nUnix=0\r\nSaveMode=1\r\nXHTML=1\r\nListy=0\r\nNawiasy=1\r\nAutoBracket=0\r\n"
              "SaveMultiCh=0\r\nOneInstance=0\r\nTheme=\r\nXPStyle=1\r\nMultiHigh=0\r\nTempDir=\r\nRestoreSession=1\r\n"
              "[MRUList]\r\nMRU1=/a\r\nMRU2=/b\r\nMRU3=/d\r\n"
              "\r\n"
              "[Search]\r\nsb=0\r\nscs=0\r\nsfc=0\r\nsso=0\r\nstac=0\r\nsww=0\r\nsr=0\r\n"
              "\r\n"
              "[String]\r\nst=\r\nrt=\r\n");
}

// Lowering the number of recent files from 6 to 2: MRU1 and MRU2 are
// written, the keys of the old longer list stay in the file.
TEST_F(SettingsFile, LoweredMaximumLeavesTheOldKeysBeyondIt)
{
    writeIni("[Opcje]\r\nMaxMRU=6\r\n[MRUList]\r\n"
             "MRU1=/1\r\nMRU2=/2\r\nMRU3=/3\r\nMRU4=/4\r\nMRU5=/5\r\nMRU6=/6\r\n");
    Settings s = readSettings(IniFile(iniPath()));
    ASSERT_EQ(s.mru.size(), 6);
    s.maxMru = 2;
    s.mru = s.mru.mid(0, 2);
    s.mru.prepend(QStringLiteral("/new"));
    // Three paths go to a store with MaxMRU 2. Only the first two are written, so MRU3 keeps the
    // old /3 rather than taking /2.
    store(s, false);

    const IniFile ini(iniPath());
    const QString section = QStringLiteral("MRUList");
    EXPECT_EQ(ini.readInteger(QStringLiteral("Opcje"), QStringLiteral("MaxMRU"), -1), 2);
    // The keys MRU3 to MRU6 lie beyond the new maximum and remain in the file.
    EXPECT_EQ(ini.keys(section),
              (QStringList{QStringLiteral("MRU1"), QStringLiteral("MRU2"), QStringLiteral("MRU3"),
                           QStringLiteral("MRU4"), QStringLiteral("MRU5"), QStringLiteral("MRU6")}));
    EXPECT_EQ(ini.readString(section, QStringLiteral("MRU1"), QString()), QStringLiteral("/new"));
    EXPECT_EQ(ini.readString(section, QStringLiteral("MRU2"), QString()), QStringLiteral("/1"));
    EXPECT_EQ(ini.readString(section, QStringLiteral("MRU3"), QString()), QStringLiteral("/3"));
    EXPECT_EQ(ini.readString(section, QStringLiteral("MRU6"), QString()), QStringLiteral("/6"));
}

} // namespace

namespace {

// The document keys by key name, for whole-file comparisons.
Fields documentFieldsOf(const DocumentKeys &k)
{
    const auto flag = [](bool value) { return value ? QStringLiteral("1") : QStringLiteral("0"); };
    return {
        {QStringLiteral("LineNum"), flag(k.lineNumbers)},
        {QStringLiteral("GuttVis"), flag(k.gutterVisible)},
        {QStringLiteral("InstMode"), flag(k.insertMode)},
        {QStringLiteral("AutoIndent"), flag(k.autoIndent)},
        {QStringLiteral("DNDEdit"), flag(k.dragDropEditing)},
        {QStringLiteral("ShowSpecialChars"), flag(k.showSpecialChars)},
        {QStringLiteral("MultiHigh"), flag(k.multiHigh)},
    };
}

} // namespace

// Without a settings file a new document keeps its own editor options, so
// the store reports no keys at all rather than defaults.
TEST_F(SettingsFile, DocumentKeysNeedASettingsFile)
{
    // The store is built before the file exists and gives nullopt. After writeIni, the same object
    // reads the new file, so reads happen at call time.
    const SettingsStore store(iniPath());
    EXPECT_FALSE(store.readDocumentKeys().has_value());

    writeIni("[Opcje]\r\nLineNum=1\r\nMultiHigh=0\r\n");
    const std::optional<DocumentKeys> keys = store.readDocumentKeys();
    ASSERT_TRUE(keys.has_value());
    // Keys absent from the file keep the DocumentKeys defaults. Only LineNum and MultiHigh are
    // set.
    DocumentKeys expected;
    expected.lineNumbers = true;
    expected.multiHigh = false;
    EXPECT_EQ(describe(documentFieldsOf(*keys)), describe(documentFieldsOf(expected)));
}

// Each key goes to section Opcje under its own name, and the rest of the
// file (the options, other sections) stays as it was.
TEST_F(SettingsFile, DocumentKeysWrittenInPlace)
{
    writeIni("[Opcje]\r\nNEWDoc=0\r\nLineNum=0\r\n\r\n[MRUList]\r\nMRU1=/a.txt\r\n");
    const SettingsStore store(iniPath());
    DocumentKeys keys;
    keys.lineNumbers = true;
    keys.gutterVisible = false;
    keys.insertMode = false;
    keys.autoIndent = false;
    keys.dragDropEditing = false;
    keys.showSpecialChars = true;
    keys.multiHigh = false;
    QString error;
    ASSERT_TRUE(store.writeDocumentKeys(keys, &error)) << error.toStdString();

    // LineNum changes in place, and the other keys are appended after it at the end of Opcje,
    // before the blank line that precedes MRUList.
    EXPECT_EQ(iniText(), "[Opcje]\r\nNEWDoc=0\r\nLineNum=1\r\nGuttVis=0\r\nInstMode=0\r\n"
                         "AutoIndent=0\r\nDNDEdit=0\r\nShowSpecialChars=1\r\nMultiHigh=0\r\n"
                         "\r\n[MRUList]\r\nMRU1=/a.txt\r\n");
    EXPECT_EQ(describe(documentFieldsOf(*store.readDocumentKeys())),
              describe(documentFieldsOf(keys)));
    // NEWDoc=0 is still read after the document-key write, so that write left the options alone.
    EXPECT_FALSE(store.readOptions().newDoc);
}

TEST_F(SettingsFile, UnwritableStoreGivesTheReason)
{
    // The folder "missing" does not exist, so each write through this store fails and reports a
    // reason.
    const SettingsStore store(dir.filePath(QStringLiteral("missing/kalvero.ini")));
    QString error;
    EXPECT_FALSE(store.writeDocumentKeys(DocumentKeys(), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(store.writeOptions(Settings(), false, &error));
}
