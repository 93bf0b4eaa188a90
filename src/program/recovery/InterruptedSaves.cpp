/*
 * Walks the save marks left in a folder and settles each one. Temporaries and unfinished copies
 * are removed outright; for a whole copy of a file rewritten in place, the caller's ask decides
 * whether to restore the old content, drop the copy or keep both. A Later answer keeps the mark
 * and the copy for the next start; a failed restore keeps the copy, drops the mark and names the
 * copy in an error message.
 */
#include "program/recovery/InterruptedSaves.h"

#include "platform/fileio/InPlaceWrite.h"
#include "platform/fileio/SaveMarks.h"
#include "platform/fileio/SystemErrorText.h"
#include "program/textfile/TextFile.h"

#include <QDir>
#include <QFile>

#include <unistd.h>

namespace {

void removeFile(const QString &path)
{
    ::unlink(QFile::encodeName(path).constData());
}

} // namespace

InterruptedSavesSettled settleInterruptedSaves(
    const QString &markFolder, const std::function<InterruptedSaveAnswer(const QString &target)> &ask)
{
    InterruptedSavesSettled settled;
    for (const LeftSaveMark &left : leftSaveMarks(markFolder)) {
        const SaveMark &mark = left.mark;
        // Only the mark goes here; the file now under that name is left alone.
        if (!markedFileIsOurs(mark)) {
            // Renamed, removed, or another file took its name since.
            removeFile(left.path);
            continue;
        }
        if (mark.kind == SaveMark::Kind::Temporary) {
            removeFile(mark.file);
            ++settled.temporariesRemoved;
        } else if (!mark.overwriting) {
            removeFile(mark.file); // stopped while copying: the file is whole
        } else {
            switch (ask(mark.target)) {
            case InterruptedSaveAnswer::Later:
                // Skips the mark removal at the end of the loop, so the same question comes up at
                // the next start.
                continue;
            case InterruptedSaveAnswer::LetGo:
                removeFile(mark.file);
                break;
            case InterruptedSaveAnswer::Restore:
                if (const int failure = restoreOldContent(mark.file, mark.target); failure != 0) {
                    // The copy stays, and the message says where.
                    settled.errors << fileErrorText(QStringLiteral("Nie można przywrócić pliku"), mark.target,
                                                    systemErrorText(failure))
                                          + QStringLiteral(" Poprzednia treść jest w pliku: ")
                                          + QDir::toNativeSeparators(mark.file);
                    break;
                }
                // The copy is removed only once the restore succeeded; on failure the break above
                // keeps it as the only copy of the old content.
                removeFile(mark.file);
                ++settled.restored;
                break;
            }
        }
        removeFile(left.path);
    }
    return settled;
}
