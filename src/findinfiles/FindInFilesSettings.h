#pragma once

#include <QString>

class IniFile;

// The choices of the dialog "Szukaj w plikach" kept in kalvero.ini (section
// SzukajWPlikach); its search and replacement texts are those of "Znajdź..."
// (section String), and its folder comes from where the user is (the active
// document, the explorer).
struct FindInFilesSettings {
    QString mask;           // Maska; empty: the explorer's first mask
    bool subfolders = true; // Podkatalogi
    bool matchCase = false; // scs
    bool wholeWords = false; // sww
    bool regex = false;     // sr
};

FindInFilesSettings readFindInFilesSettings(const IniFile &ini);
void writeFindInFilesSettings(IniFile &ini, const FindInFilesSettings &settings);
