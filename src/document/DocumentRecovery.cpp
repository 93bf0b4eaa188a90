#include "document/DocumentRecovery.h"

#include "document/TfMDI.h"
#include "program/AppPaths.h"
#include "program/recovery/RecoveryJournal.h"
#include "ui/Prompts.h"
#include "ui/TfConfBox.h"

#include <QDir>
#include <QFile>

int offerLeftBehindDocuments(QWidget *parent, const std::function<TfMDI *()> &makeDocument)
{
    const LeftBehind found = collectLeftBehind(AppPaths::recoveryDir());
    if (!found.damaged.isEmpty())
        Prompts::current().errorBox(
            parent, QStringLiteral("Nie można odczytać zapisu niezapisanego dokumentu. "
                                   "Odłożono go bez zmian:\n")
                        + found.damaged.join(u'\n'));
    int restored = 0;
    for (const LeftDocument &left : found.documents) {
        const QString shown =
            left.entry.untitled ? left.entry.name : QDir::toNativeSeparators(left.entry.name);
        const int answer = Prompts::current().confirm(
            parent, QStringLiteral("Program nie został poprawnie zamknięty, a dokument \"%1\" "
                                   "nie był zapisany.\nPrzywrócić go?\n\n"
                                   "(Anuluj: zapytaj przy następnym uruchomieniu)")
                        .arg(shown));
        if (answer == TfConfBox::Cancel)
            break;
        if (answer == TfConfBox::Yes) {
            makeDocument()->RestoreFromJournal(left.entry);
            ++restored;
        }
        QFile::remove(left.file);
    }
    removeFinishedSessions(found);
    return restored;
}
