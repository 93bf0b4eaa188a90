#pragma once

#include <QRect>
#include <QString>

#include <vector>

class IniFile;

// One named document open when the program last closed: enough to open it
// again where the user left it.
struct SessionEntry {
    enum class Kind { Text, Hex };

    QString fileName;
    Kind kind = Kind::Text;
    int caretLine = 1;        // text: the caret's line, from 1
    int firstVisibleLine = 0; // text: the first line shown, from 0
    qint64 caretOffset = 0;   // hex: the byte under the cursor
    QRect geometry;           // the window's normal place in the document area
    bool maximized = false;

    friend bool operator==(const SessionEntry &, const SessionEntry &) = default;
};

// The documents in window order and which of them was active (-1: none).
struct Session {
    std::vector<SessionEntry> entries;
    int active = -1;

    friend bool operator==(const Session &, const Session &) = default;
};

// Section "Sesja" of kalvero.ini: Count and Active, then for entry n (from 1)
// Filen, Kindn ("Text" or "Hex"), Caretn (line or byte offset), Topn, Placen
// ("left,top,width,height") and Maximizedn. File names are written so that
// they read back exactly.
//
// Reading skips entries without a file name (the active one follows its
// entry, or is -1 when that entry went); missing numbers keep the defaults.
Session readSession(const IniFile &ini);
// Replaces the whole section. A file name with a line break cannot be kept
// and its entry is left out; an empty session leaves no section.
void writeSession(IniFile &ini, const Session &session);
