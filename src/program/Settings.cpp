/*
 * Maps Settings and DocumentKeys onto keys of the Opcje, Search and String sections of an IniFile.
 * Each read passes the current member value as its default, so a missing key leaves the value set
 * by the struct's initialiser. The MRU count is clamped on both read and write, and the MRU
 * entries are read and written with that clamped count.
 */
#include "program/Settings.h"

#include "platform/ini/IniFile.h"
#include "program/MruList.h"

namespace {

const QString kOptions = QStringLiteral("Opcje");
const QString kSearch = QStringLiteral("Search");
const QString kString = QStringLiteral("String");

} // namespace

// The keys are read in the order the settings file has always listed them.
Settings readSettings(const IniFile &ini)
{
    Settings s;
    // Starting from a default Settings makes every member that has no key in the file keep its
    // built-in value.
    s.newDoc = ini.readBool(kOptions, QStringLiteral("NEWDoc"), s.newDoc);

    SearchSettings &f = s.search;
    f.backwards = ini.readBool(kSearch, QStringLiteral("sb"), f.backwards);
    f.caseSensitive = ini.readBool(kSearch, QStringLiteral("scs"), f.caseSensitive);
    f.fromCaret = ini.readBool(kSearch, QStringLiteral("sfc"), f.fromCaret);
    f.selectedOnly = ini.readBool(kSearch, QStringLiteral("sso"), f.selectedOnly);
    f.textAtCaret = ini.readBool(kSearch, QStringLiteral("stac"), f.textAtCaret);
    f.wholeWords = ini.readBool(kSearch, QStringLiteral("sww"), f.wholeWords);
    f.regex = ini.readBool(kSearch, QStringLiteral("sr"), f.regex);
    f.searchText = ini.readString(kString, QStringLiteral("st"), f.searchText);
    f.replaceText = ini.readString(kString, QStringLiteral("rt"), f.replaceText);

    s.unixLineEnds = ini.readBool(kOptions, QStringLiteral("Unix"), s.unixLineEnds);
    s.saveMode = SaveMode(ini.readInteger(kOptions, QStringLiteral("SaveMode"), s.saveMode));
    s.xhtml = ini.readBool(kOptions, QStringLiteral("XHTML"), s.xhtml);
    s.lists = ini.readBool(kOptions, QStringLiteral("Listy"), s.lists);
    s.bracketMatch = ini.readBool(kOptions, QStringLiteral("Nawiasy"), s.bracketMatch);
    s.autoBracket = ini.readBool(kOptions, QStringLiteral("AutoBracket"), s.autoBracket);
    s.saveMultiCh = ini.readBool(kOptions, QStringLiteral("SaveMultiCh"), s.saveMultiCh);
    s.oneInstance = ini.readBool(kOptions, QStringLiteral("OneInstance"), s.oneInstance);
    // A hand-edited MaxMRU must not make the lists or the key loop absurd.
    s.maxMru = MruList::clampMaxCount(ini.readInteger(kOptions, QStringLiteral("MaxMRU"), s.maxMru));
    s.theme = ini.readString(kOptions, QStringLiteral("Theme"), s.theme);
    s.xpStyle = ini.readBool(kOptions, QStringLiteral("XPStyle"), s.xpStyle);
    // Read after maxMru, because readSection takes the clamped count to know how many MRU keys to
    // look at.
    s.mru = MruList::readSection(ini, s.maxMru);
    s.explorerFolder = ini.readString(kOptions, QStringLiteral("KatalogPLIST"), s.explorerFolder);
    s.tempDir = ini.readString(kOptions, QStringLiteral("TempDir"), s.tempDir);
    s.restoreSession = ini.readBool(kOptions, QStringLiteral("RestoreSession"), s.restoreSession);
    return s;
}

void writeSettings(IniFile &ini, const Settings &s, bool explorerVisible)
{
    ini.writeBool(kOptions, QStringLiteral("NEWDoc"), s.newDoc);

    const SearchSettings &f = s.search;
    ini.writeBool(kSearch, QStringLiteral("sb"), f.backwards);
    ini.writeBool(kSearch, QStringLiteral("scs"), f.caseSensitive);
    ini.writeBool(kSearch, QStringLiteral("sfc"), f.fromCaret);
    ini.writeBool(kSearch, QStringLiteral("sso"), f.selectedOnly);
    ini.writeBool(kSearch, QStringLiteral("stac"), f.textAtCaret);
    ini.writeBool(kSearch, QStringLiteral("sww"), f.wholeWords);
    ini.writeBool(kSearch, QStringLiteral("sr"), f.regex);

    ini.writeBool(kOptions, QStringLiteral("Unix"), s.unixLineEnds);
    ini.writeInteger(kOptions, QStringLiteral("SaveMode"), s.saveMode);
    ini.writeBool(kOptions, QStringLiteral("XHTML"), s.xhtml);
    ini.writeBool(kOptions, QStringLiteral("Listy"), s.lists);
    ini.writeBool(kOptions, QStringLiteral("Nawiasy"), s.bracketMatch);
    ini.writeBool(kOptions, QStringLiteral("AutoBracket"), s.autoBracket);
    ini.writeBool(kOptions, QStringLiteral("SaveMultiCh"), s.saveMultiCh);
    ini.writeBool(kOptions, QStringLiteral("OneInstance"), s.oneInstance);

    ini.writeString(kString, QStringLiteral("st"), f.searchText);
    ini.writeString(kString, QStringLiteral("rt"), f.replaceText);

    // Clamped again so the stored MaxMRU and the number of MRU keys written agree, even if
    // s.maxMru was set past the limit in memory.
    const int maxMru = MruList::clampMaxCount(s.maxMru);
    ini.writeInteger(kOptions, QStringLiteral("MaxMRU"), maxMru);
    ini.writeString(kOptions, QStringLiteral("Theme"), s.theme);
    ini.writeBool(kOptions, QStringLiteral("XPStyle"), s.xpStyle);
    // The same key is also written by writeDocumentKeys, so whichever of the two runs later
    // decides the stored value.
    ini.writeBool(kOptions, QStringLiteral("MultiHigh"), s.multiHigh);
    // writeSection deletes keys only up to maxMru, so entries beyond a count that was lowered stay
    // in the file.
    MruList::writeSection(ini, s.mru, maxMru);
    // When the explorer is hidden, the folder already in the file is left untouched.
    if (explorerVisible)
        ini.writeString(kOptions, QStringLiteral("KatalogPLIST"), s.explorerFolder);
    ini.writeString(kOptions, QStringLiteral("TempDir"), s.tempDir);
    ini.writeBool(kOptions, QStringLiteral("RestoreSession"), s.restoreSession);
}

DocumentKeys readDocumentKeys(const IniFile &ini)
{
    DocumentKeys k;
    // Each key is looked up in the Opcje section, falling back to the member's built-in value.
    auto read = [&](const char *key, bool def) {
        return ini.readBool(kOptions, QString::fromLatin1(key), def);
    };
    k.lineNumbers = read("LineNum", k.lineNumbers);
    k.gutterVisible = read("GuttVis", k.gutterVisible);
    k.insertMode = read("InstMode", k.insertMode);
    k.autoIndent = read("AutoIndent", k.autoIndent);
    k.dragDropEditing = read("DNDEdit", k.dragDropEditing);
    k.showSpecialChars = read("ShowSpecialChars", k.showSpecialChars);
    k.multiHigh = read("MultiHigh", k.multiHigh);
    return k;
}

void writeDocumentKeys(IniFile &ini, const DocumentKeys &k)
{
    // Every document key goes to the Opcje section, next to the program options.
    auto write = [&](const char *key, bool value) {
        ini.writeBool(kOptions, QString::fromLatin1(key), value);
    };
    write("LineNum", k.lineNumbers);
    write("GuttVis", k.gutterVisible);
    write("InstMode", k.insertMode);
    write("AutoIndent", k.autoIndent);
    write("DNDEdit", k.dragDropEditing);
    write("ShowSpecialChars", k.showSpecialChars);
    write("MultiHigh", k.multiHigh);
}
