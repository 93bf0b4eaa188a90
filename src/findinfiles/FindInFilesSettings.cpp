/*
 * Reads and writes the find-in-files dialog's choices as five keys of one INI section. Reading
 * starts from a default-built FindInFilesSettings and passes each field's own default as the
 * fallback, so a key missing from the file leaves that default in place.
 */
#include "findinfiles/FindInFilesSettings.h"

#include "platform/ini/IniFile.h"

namespace {

// Both functions use this one section and the same key names, so a key renamed in one must be
// renamed in the other.
const QString kSection = QStringLiteral("SzukajWPlikach");

} // namespace

FindInFilesSettings readFindInFilesSettings(const IniFile &ini)
{
    FindInFilesSettings s;
    s.mask = ini.readString(kSection, QStringLiteral("Maska"), s.mask);
    s.subfolders = ini.readBool(kSection, QStringLiteral("Podkatalogi"), s.subfolders);
    s.matchCase = ini.readBool(kSection, QStringLiteral("scs"), s.matchCase);
    s.wholeWords = ini.readBool(kSection, QStringLiteral("sww"), s.wholeWords);
    s.regex = ini.readBool(kSection, QStringLiteral("sr"), s.regex);
    return s;
}

void writeFindInFilesSettings(IniFile &ini, const FindInFilesSettings &s)
{
    ini.writeExactString(kSection, QStringLiteral("Maska"), s.mask);
    ini.writeBool(kSection, QStringLiteral("Podkatalogi"), s.subfolders);
    ini.writeBool(kSection, QStringLiteral("scs"), s.matchCase);
    ini.writeBool(kSection, QStringLiteral("sww"), s.wholeWords);
    ini.writeBool(kSection, QStringLiteral("sr"), s.regex);
}
