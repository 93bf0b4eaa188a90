#pragma once

#include <QString>
#include <QStringList>

#include <atomic>
#include <optional>

// The names in a folder, read straight from the system: folders and the rest
// apart, hidden names included, "." and ".." left out. A folder holding tens
// of thousands of names is read in a few milliseconds, since the kind of an
// entry comes with its name (no look at each file).
struct FolderEntries {
    QStringList folders;
    QStringList files;
};

// Nothing, with *errorNumber holding the system's errno, when the folder
// cannot be read (ENOENT gone, EACCES no access, ENOTDIR not a folder). A raised stop flag ends the reading
// early with what was read so far.
std::optional<FolderEntries> readFolderEntries(const QString &path, int *errorNumber,
                                               const std::atomic_bool *stop = nullptr);

// Which folder a path names: a folder renamed away and another one made
// under its old name are told apart. Nothing when no folder is there.
struct FolderIdentity {
    quint64 device = 0;
    quint64 inode = 0;
    bool operator==(const FolderIdentity &) const = default;
};
std::optional<FolderIdentity> folderIdentity(const QString &path);
