#pragma once

#include <QString>
#include <QtGlobal>

// What tells one state of a file on disk from another: whether it is there,
// its size, when it was last written and which file it is (a file replaced
// by a new one under the same name is another file).
struct FileStamp {
    bool exists = false;
    qint64 size = 0;
    qint64 modifiedNs = 0;
    quint64 device = 0;
    quint64 inode = 0;

    // Reads the stamp of the file at path now (a stat; may wait on a slow disk).
    static FileStamp of(const QString &path);
    bool operator==(const FileStamp &) const = default;
};
