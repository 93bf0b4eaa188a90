#pragma once

#include "program/textfile/TextFile.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// The file the HTML preview shows: the document's text under a fixed name,
// in a folder only the user can write to, made new for each preview and
// removed when the preview closes.
namespace PreviewFile {

QString fileName(); // "DiradoDovTempVieWHTML$$$.html"

// What the file system says of a folder (following a link to it).
struct FolderFacts {
    bool isFolder = false;
    bool ownedByUser = false;
    bool writableByOthers = false; // by the group or by everyone
};
using FolderLookup = std::function<FolderFacts(const QString &path)>;
FolderFacts lookUpFolder(const QString &path);

// Where the file goes: the TempDir setting itself when it names a folder of
// the user's that no one else may write to; otherwise a private folder made
// for this preview inside the system's temporary folder.
struct FolderChoice {
    QString folder;          // ends with '/'
    bool makePrivate = false; // folder is where the private folder is made
    bool operator==(const FolderChoice &) const = default;
};
FolderChoice chooseFolder(const QString &tempDirSetting, const QString &systemTemp,
                          const FolderLookup &lookup);
// The system's temporary folder: TEMP when set, else the platform's.
QString systemTempFolder();

// The text as the preview file holds it: the bytes a save of the document
// would write (editorUtf8 is the editor's text), so that the page shows what
// the saved file will show.
QByteArray content(QByteArrayView editorUtf8, const SaveOptions &save);
// The name of the character set of those bytes, as a web page names it.
QByteArray charset(SaveMode saveMode);

struct Written {
    QString path;
    QString privateFolder; // made for this preview; empty when none
};
// Creates the file new (never through a link or over a folder) with only the
// user allowed to read it, and writes content. Nothing, and *error naming
// the file, when it cannot.
std::optional<Written> write(const FolderChoice &choice, const QByteArray &content, QString *error);
// Removes the file and the private folder; failures are ignored.
void remove(const Written &written);

} // namespace PreviewFile
