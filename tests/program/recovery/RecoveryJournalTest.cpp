#include "program/recovery/RecoveryJournal.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

JournalEntry document(const char *name, const char *text)
{
    JournalEntry e;
    e.name = QString::fromUtf8(name);
    e.text = text;
    return e;
}

QStringList namesOf(const LeftBehind &found)
{
    QStringList names;
    for (const LeftDocument &d : found.documents)
        names.append(d.entry.name + u'=' + QString::fromUtf8(d.entry.text));
    return names;
}

TEST(RecoveryJournalTest, ARunningProgramsTextsAreLeftAloneAndADeadOnesCollected)
{
    QTemporaryDir root;
    {
        RecoveryJournal journal(root.path());
        ASSERT_TRUE(journal.isOpen());
        journal.write(1, document("/tmp/a.txt", "pierwszy"));
        journal.write(2, document("nienazwany1.txt", "drugi"));
        journal.write(1, document("/tmp/a.txt", "pierwszy, dopisany"));
        journal.write(3, document("/tmp/zapisany.txt", "zapisany"));
        journal.remove(3);
        journal.flush();
        EXPECT_TRUE(collectLeftBehind(root.path()).documents.isEmpty()) << "it still runs";
    } // gone without closing cleanly, as in a crash

    const LeftBehind found = collectLeftBehind(root.path());
    EXPECT_EQ(namesOf(found),
              QStringList({"/tmp/a.txt=pierwszy, dopisany", "nienazwany1.txt=drugi"}));
    EXPECT_TRUE(found.damaged.isEmpty());
    ASSERT_EQ(found.sessionFolders.size(), 1);

    // One restored, one kept for the next start: the folder stays for it.
    QFile::remove(found.documents.first().file);
    removeFinishedSessions(found);
    EXPECT_EQ(namesOf(collectLeftBehind(root.path())), QStringList({"nienazwany1.txt=drugi"}));
    QFile::remove(found.documents.last().file);
    removeFinishedSessions(found);
    EXPECT_FALSE(QDir(found.sessionFolders.first()).exists());
}

TEST(RecoveryJournalTest, ACleanCloseLeavesNothing)
{
    QTemporaryDir root;
    {
        RecoveryJournal journal(root.path());
        journal.write(1, document("/tmp/a.txt", "tekst"));
        journal.flush();
        journal.closeCleanly();
    }
    EXPECT_TRUE(QDir(root.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

TEST(RecoveryJournalTest, ADamagedFileIsMovedAsideAndTheRestStillComesBack)
{
    QTemporaryDir root;
    QString folder;
    {
        RecoveryJournal journal(root.path());
        folder = journal.folder();
        journal.write(1, document("/tmp/a.txt", "cały"));
        journal.write(2, document("/tmp/b.txt", "będzie ucięty"));
        journal.flush();
    }
    QFile torn(QDir(folder).filePath(QStringLiteral("dokument-2.kvj")));
    ASSERT_TRUE(torn.open(QIODevice::ReadWrite));
    torn.resize(torn.size() - 3);
    torn.close();

    const LeftBehind found = collectLeftBehind(root.path());
    EXPECT_EQ(namesOf(found), QStringList({"/tmp/a.txt=cały"}));
    ASSERT_EQ(found.damaged.size(), 1);
    EXPECT_TRUE(found.damaged.first().endsWith(QStringLiteral(": zapis jest niepełny")))
        << found.damaged.first().toStdString();
    const QDir aside(root.filePath(QStringLiteral("uszkodzone")));
    EXPECT_EQ(aside.entryList(QDir::Files).size(), 1) << "kept, not deleted";
}

TEST(RecoveryJournalTest, AnUnwritableFolderWritesNothingAndStopsNothing)
{
    RecoveryJournal journal(QStringLiteral("/proc/nie-ma-takiego/katalogu"));
    EXPECT_FALSE(journal.isOpen());
    journal.write(1, document("/tmp/a.txt", "tekst"));
    journal.flush();
    journal.closeCleanly();
}

} // namespace
