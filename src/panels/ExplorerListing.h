#pragma once

#include <QString>
#include <QStringList>

struct FolderEntries;

// What the explorer's list shows of a folder, apart from the widgets.
namespace ExplorerListing {

// The rows of the list: the folders, then the files that fit the mask, each
// sorted by name with letters of either case alike.
struct Rows {
    QStringList folders;
    QStringList files;
    bool operator==(const Rows &) const = default;
};
Rows arrange(FolderEntries entries, const QString &mask);

// The message for a folder that cannot be listed (errorNumber: errno).
QString folderError(const QString &path, int errorNumber);

// The folder above path ("/" stays "/").
QString parentFolder(const QString &path);

// The folder path itself while it is there, else the nearest folder above it
// that still is ("/" at the latest).
QString nearestFolderLeft(const QString &path);

// The note for a shown folder that went away (renamed, moved or deleted).
QString folderGoneNote(const QString &path);

// The folder the list starts in: the saved one when it still exists as a
// folder, otherwise fallback.
QString startFolder(const QString &saved, const QString &fallback);

} // namespace ExplorerListing
