#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <atomic>

// The files a search in files looks at: those of a folder whose names fit
// the mask, and those of its subfolders when asked. A link to a folder is
// followed, but no folder is entered twice, so a link back up makes no loop.
struct FolderWalk {
    QStringList files; // full paths, folder by folder, names in order
    // Folders that could not be read (gone meanwhile, no access): the path
    // and the system's reason.
    QList<QPair<QString, QString>> unreadable;
    int linksNotFollowed = 0; // links to a folder already walked
};

// mask: patterns with "*" and "?" separated by ";" (the explorer's rules);
// an empty mask fits every name. A raised stop flag ends the walk early.
FolderWalk walkFolder(const QString &folder, const QString &mask, bool subfolders,
                      const std::atomic_bool *stop = nullptr);
