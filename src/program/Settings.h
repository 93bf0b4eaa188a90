#pragma once

#include "program/textfile/SaveMode.h"

#include <QString>
#include <QStringList>

class IniFile;

// The search state kept between runs: section "Search" (flags) and "String" (texts).
struct SearchSettings {
    bool backwards = false;      // sb
    bool caseSensitive = false;  // scs
    bool fromCaret = false;      // sfc
    bool selectedOnly = false;   // sso
    bool textAtCaret = false;    // stac
    bool wholeWords = false;     // sww
    bool regex = false;          // sr
    QString searchText;          // st
    QString replaceText;         // rt
};

// The program-wide options of kalvero.ini. The initial values are the ones
// the program starts with when the file or a key is missing.
struct Settings {
    bool newDoc = true;           // Opcje/NEWDoc
    SearchSettings search;
    bool unixLineEnds = false;    // Opcje/Unix
    SaveMode saveMode = SaveModeWindows1250; // Opcje/SaveMode
    bool xhtml = true;            // Opcje/XHTML
    bool lists = false;           // Opcje/Listy
    bool bracketMatch = true;     // Opcje/Nawiasy
    bool autoBracket = false;     // Opcje/AutoBracket
    bool saveMultiCh = false;     // Opcje/SaveMultiCh
    bool oneInstance = false;     // Opcje/OneInstance
    int maxMru = 4;               // Opcje/MaxMRU, kept within 0..MruList::kLargestMaxCount
    QString theme;                // Opcje/Theme; empty: the built-in default theme
    bool xpStyle = true;          // Opcje/XPStyle
    QStringList mru;              // section MRUList, most recent first
    QString explorerFolder;       // Opcje/KatalogPLIST
    QString tempDir;              // Opcje/TempDir
    // Opcje/MultiHigh: the document windows read it when they open; the
    // program itself starts with it off and only writes it at shutdown.
    bool multiHigh = false;
    // Opcje/RestoreSession: a start without a file opens again the documents
    // open at the last close (section Sesja).
    bool restoreSession = true;
};

// The keys of section Opcje a document window reads when it opens and writes
// whenever its view or editor options change. Their initial values are the
// ones a document takes when the file has no such key.
struct DocumentKeys {
    bool lineNumbers = false;      // LineNum
    bool gutterVisible = true;     // GuttVis
    bool insertMode = true;        // InstMode
    bool autoIndent = true;        // AutoIndent
    bool dragDropEditing = true;   // DNDEdit
    bool showSpecialChars = false; // ShowSpecialChars
    bool multiHigh = true;         // MultiHigh
};

// Reads every key (missing or unreadable values keep the defaults above).
// A MaxMRU outside 0..MruList::kLargestMaxCount is brought to the nearest end.
Settings readSettings(const IniFile &ini);

// Writes the options into ini (in memory; the caller saves). KatalogPLIST is
// written only while the explorer panel is visible, so closing with the panel
// hidden keeps the folder it last showed.
void writeSettings(IniFile &ini, const Settings &settings, bool explorerVisible);

DocumentKeys readDocumentKeys(const IniFile &ini);
void writeDocumentKeys(IniFile &ini, const DocumentKeys &keys);
