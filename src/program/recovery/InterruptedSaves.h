#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// What saves that a crash or a kill stopped in the middle left behind, as
// their marks (platform/fileio/SaveMarks.h) name it, settled at the next
// start. Marks of programs that still run are left alone.
//
//  - The temporary file of a save by rename holds new content that never
//    took the file's name: it is removed (the file kept its old content).
//  - The copy made before a file is rewritten where it stands (a file with
//    more than one name): a copy that was not yet whole is removed, the file
//    was not touched yet. A whole one means the file may be torn, so the
//    user is asked: restore the old content through the file (so that every
//    name of it gets it), let the copy go, or decide at the next start.
//
// A file is touched only when it is still the one the save made (the same
// device and inode).

enum class InterruptedSaveAnswer { Restore, LetGo, Later };

struct InterruptedSavesSettled {
    int restored = 0;
    int temporariesRemoved = 0;
    // Messages for the user: a restore that failed names the copy kept.
    QStringList errors;
};

// ask gets the path of the file whose save was stopped.
InterruptedSavesSettled settleInterruptedSaves(
    const QString &markFolder, const std::function<InterruptedSaveAnswer(const QString &target)> &ask);
