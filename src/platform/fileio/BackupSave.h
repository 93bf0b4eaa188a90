#pragma once

#include <QString>

#include <functional>

// Saves a file over itself keeping the old content as name + ".bak" (an
// older backup of that name is replaced), so that at every moment the name
// holds a complete file, the old one or the new one:
//
//   1. the new content goes to a temporary file in the same folder, with the
//      old file's mode, and is synced to the disk;
//   2. the old file gets a second name, the backup's, by a hard link made
//      under a temporary name and renamed over the backup (a file system
//      without hard links gets a synced copy instead);
//   3. the temporary file is renamed over the name, in one step.
//
// The old file is never written, so a reader of its map or of its descriptor
// sees the old bytes throughout. Without keepBackup, or when nothing stood
// under the name, step 2 is left out.

enum class BackupSaveStep {
    CreateTemporary,
    WriteContent,
    SyncTemporary,
    LinkBackup,   // the hard link; "not supported" errors make a copy instead
    ReplaceBackup,
    ReplaceFile,
};

struct BackupSaveOptions {
    bool keepBackup = true;
    // Where the temporary file is marked while it lives (see SaveMarks.h);
    // empty: no mark.
    QString markFolder;
    // Tests make a step fail: an error number for the step, or 0 to let it run.
    std::function<int(BackupSaveStep)> fault;
};

// Writes the content into the open file: 0, or the error number.
using ContentWriter = std::function<int(int fd)>;

// The backup's name for a file.
QString backupName(const QString &path);

// False with *error (the system's reason) when a step fails; then the name
// holds what it held before and no temporary file is left.
bool saveWithBackup(const QString &path, const ContentWriter &write, QString *error,
                    const BackupSaveOptions &options = {});
