#pragma once

#include <QByteArrayView>
#include <QString>

#include <functional>

// Writes a whole file so that a failure never costs the old content, and so
// that the file stays what it was to the system: its owner, group, mode,
// extended attributes and other names (hard links).
//
// Where it keeps all of that, the data go to a temporary file in the
// target's folder, which then replaces the target in one step. Where a
// replacement would not (the file has more than one name, its owner or group
// cannot be given to a new file, its folder takes no new file), the file is
// rewritten where it stands: first a complete copy of the old content beside
// it (or in the spare folder), then the new content, then the copy goes. A
// failure puts the old content back; when even that fails, the copy stays and
// the error says where it is.
//
// A symbolic link is followed, so the link stays and its target gets the new
// content. A device or a pipe takes the content as it is. On failure *error
// gets the system's reason (no space left, quota, read-only file system...).

struct WriteOptions {
    // Where the copy of the old content may go when the file's own folder
    // takes none; empty: only beside the file.
    QString spareFolder;
    // The permissions a new file gets (the umask still applies); a file
    // that exists keeps its own.
    unsigned newFileMode = 0666;
    // Where a save leaves a mark of the file it makes beside the target (see
    // SaveMarks.h), so that the next start can settle what a killed save
    // left; empty: no marks.
    QString markFolder = QString();
};

using ByteSink = std::function<void(const char *, qsizetype)>;
// Produces the content piece by piece into the sink; returns false (with
// *error set) to report its own failure, which leaves the old file as well.
// It may be called a second time when the first way of writing gives up
// before changing anything.
using ContentProducer = std::function<bool(const ByteSink &, QString *)>;

bool writeFileSafely(const QString &path, QByteArrayView data, QString *error,
                     const WriteOptions &options = {});
bool writeFileSafely(const QString &path, const ContentProducer &produce, QString *error,
                     const WriteOptions &options = {});

// The file a write to path really changes: path itself, or the end of its
// chain of symbolic links.
QString resolveWriteTarget(const QString &path);
