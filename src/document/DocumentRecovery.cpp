/*
 * Asks the user at start about work left unfinished by an interrupted run.
 * offerLeftBehindDocuments reads the recovery folder, reports damaged entries once, offers each
 * left document in turn and rebuilds the accepted ones in windows from makeDocument.
 * offerInterruptedSaves has settleInterruptedSaves walk the save marks and ask one question per
 * target. Both return how many were restored.
 */
#include "document/DocumentRecovery.h"

#include "program/AppPaths.h"
#include "program/recovery/InterruptedSaves.h"
#include "program/recovery/RecoveryJournal.h"
#include "ui/DocumentWindow.h"
#include "ui/Prompts.h"
#include "ui/TfConfBox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

int offerLeftBehindDocuments(QWidget *parent,
                             const std::function<DocumentWindow *(JournalEntry::Kind)> &makeDocument)
{
    const LeftBehind found = collectLeftBehind(AppPaths::recoveryDir());
    if (!found.damaged.isEmpty())
        Prompts::current().errorBox(
            parent, QStringLiteral("Nie można odczytać zapisu niezapisanego dokumentu. "
                                   "Odłożono go bez zmian:\n")
                        + found.damaged.join(u'\n'));
    int restored = 0;
    for (const LeftDocument &left : found.documents) {
        // The box is small: the name without its folder.
        const int answer = Prompts::current().confirm(
            parent, QStringLiteral("Dokument \"%1\" nie był zapisany, gdy program przerwał "
                                   "pracę. Przywrócić go?\n(Anuluj: zapytaj przy następnym starcie)")
                        .arg(QFileInfo(left.entry.name).fileName()));
        // Cancel stops the questions, so this entry and every later one keep their files for the
        // next start.
        if (answer == TfConfBox::Cancel)
            break;
        if (answer == TfConfBox::Yes) {
            DocumentWindow *document = makeDocument(left.entry.kind);
            if (!document->RestoreFromJournal(left.entry)) {
                // The window said why; the entry is kept, out of the way.
                document->closeWindow();
                // A failed restore sets the entry aside instead of deleting it, and it is not
                // counted.
                setJournalFileAside(left.file);
                continue;
            }
            ++restored;
        }
        // Reached after a successful Yes and after No, so the entry of a refused document is
        // deleted.
        QFile::remove(left.file);
    }
    // Runs even after Cancel has left entries behind.
    removeFinishedSessions(found);
    return restored;
}

int offerInterruptedSaves(QWidget *parent)
{
    const auto ask = [parent](const QString &target) {
        const int answer = Prompts::current().confirm(
            parent, QStringLiteral("Zapis pliku \"%1\" został przerwany. Przywrócić poprzednią treść?")
                        .arg(QDir::toNativeSeparators(target)));
        if (answer == TfConfBox::Yes)
            return InterruptedSaveAnswer::Restore;
        // Any answer besides Yes and No, Cancel included, leaves the save to be settled at a later
        // start.
        return answer == TfConfBox::No ? InterruptedSaveAnswer::LetGo : InterruptedSaveAnswer::Later;
    };
    const InterruptedSavesSettled settled = settleInterruptedSaves(AppPaths::saveMarksDir(), ask);
    if (!settled.errors.isEmpty())
        Prompts::current().errorBox(parent, settled.errors.join(u'\n'));
    return settled.restored;
}
