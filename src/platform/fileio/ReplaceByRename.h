#pragma once

#include "platform/fileio/SafeWrite.h"

#include <sys/stat.h>

enum class ReplaceOutcome {
    Replaced,
    Failed,     // *error says why; the old file is as it was
    CannotKeep, // a new file would not be what the old one was; nothing changed
};

// Writes the content to a temporary file in the target's folder and renames
// it over the target. existing is the target's status, or null for a new
// file. An existing file's owner, group, mode and extended attributes go to
// the new one first; where one of them cannot, or the folder takes no new
// file, or the rename is refused, the answer is CannotKeep. A new file gets
// newFileMode (less the umask). With a markFolder, the temporary file is
// marked there while it lives (see SaveMarks.h).
ReplaceOutcome replaceByRename(const QString &target, const struct stat *existing,
                               const ContentProducer &produce, QString *error,
                               unsigned newFileMode = 0666, const QString &markFolder = QString());
