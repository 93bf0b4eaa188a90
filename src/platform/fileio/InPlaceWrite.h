#pragma once

#include "platform/fileio/SafeWrite.h"

#include <sys/stat.h>

// Rewrites an existing regular file where it stands, so that it stays the
// same file (owner, group, mode, attributes, every name it has). First a
// complete copy of the old content goes beside it, or into spareFolder when
// its folder takes none (options.spareFolder); then the new content goes over
// the old; then the copy goes. A failure puts the old content back from the
// copy, and when even that fails the copy stays and *error says where it is.
// With options.markFolder the copy is marked there while it lives, so that a
// start after a crash in the middle can offer it back (see SaveMarks.h).
bool writeInPlace(const QString &target, const struct stat &existing,
                  const ContentProducer &produce, const WriteOptions &options, QString *error);

// Writes the copy's content back over the target, through the file so that
// it stays the same file with all its names: 0, or the error number.
int restoreOldContent(const QString &copyPath, const QString &target);

// A device or a pipe takes the content as it comes: it has no old content to
// keep, and a new file in its place would be wrong.
bool writeToSpecialFile(const QString &target, const ContentProducer &produce, QString *error);
