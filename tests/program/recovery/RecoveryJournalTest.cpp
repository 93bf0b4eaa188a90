#include "program/recovery/RecoveryJournal.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <sys/stat.h>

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

TEST(RecoveryJournalTest, ChangesFollowTheLastWholeState)
{
    QTemporaryDir root;
    {
        RecoveryJournal journal(root.path());
        ASSERT_TRUE(journal.isOpen());
        // A change with no state before it cannot be kept: the document
        // needs a whole state, and changes wait for it.
        journal.append(1, {0, 0, "zgubiony "});
        journal.flush();
        EXPECT_TRUE(journal.needsWhole(1));
        journal.append(1, {0, 0, "też zgubiony "});
        journal.write(1, document("/tmp/a.txt", "Ala ma kota"));
        journal.append(1, {4, 2, "miała"});
        journal.flush();
        EXPECT_FALSE(journal.needsWhole(1));
        journal.append(1, {15, 0, "."}); // at the end: "ł" is two bytes
        journal.write(2, document("/tmp/b.txt", "stary"));
        journal.append(2, {0, 5, "nowy"});
        journal.write(2, document("/tmp/b.txt", "całkiem nowy")); // the queued change goes with the old state
        journal.flush();
    }
    EXPECT_EQ(namesOf(collectLeftBehind(root.path())).join(u'|').toStdString(),
              "/tmp/a.txt=Ala miała kota.|/tmp/b.txt=całkiem nowy");
}

// The user goes on typing while a big text's whole state is on its way to
// the disk: the change that comes meanwhile follows it (it was dropped as a
// change with no state before it, and the next change then damaged the
// entry).
TEST(RecoveryJournalTest, AChangeMadeWhileTheWholeStateIsWrittenFollowsIt)
{
    QTemporaryDir root;
    const QByteArray big = QByteArray("Ala ma kota\r\n").repeated(4 << 20); // 52 MB
    {
        RecoveryJournal journal(root.path());
        ASSERT_TRUE(journal.isOpen());
        journal.append(1, {0, 0, "bez stanu "});
        journal.flush();
        ASSERT_TRUE(journal.needsWhole(1));
        JournalEntry entry;
        entry.name = QStringLiteral("/tmp/duzy.txt");
        entry.text = big;
        journal.write(1, std::move(entry));
        // Once the worker writes it (its file appears beside the lock), the change.
        const QDir folder(journal.folder());
        while (folder.entryList(QDir::Files).size() < 2)
            QThread::yieldCurrentThread();
        journal.append(1, {0, 3, "Ola"});
        journal.append(1, {big.size(), 0, "koniec"});
        journal.flush();
        EXPECT_FALSE(journal.needsWhole(1));
    }
    const LeftBehind found = collectLeftBehind(root.path());
    ASSERT_EQ(found.documents.size(), 1);
    const QByteArray expected = "Ola" + big.mid(3) + "koniec";
    EXPECT_TRUE(found.documents.first().entry.text == expected);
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

// The unsaved texts are the user's alone: the journal's folders are 0700 and
// its copies 0600 whatever the umask, and a folder left wider is narrowed.
TEST(RecoveryJournalTest, TheUnsavedTextsAreTheUsersAlone)
{
    const mode_t oldMask = ::umask(022);
    QTemporaryDir root;
    const QString recovery = root.filePath(QStringLiteral("recovery"));
    ASSERT_TRUE(QDir().mkpath(recovery));
    ASSERT_TRUE(QFile::setPermissions(recovery, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                    | QFile::ReadGroup | QFile::ExeGroup
                                                    | QFile::ReadOther | QFile::ExeOther));
    {
        RecoveryJournal journal(recovery);
        ASSERT_TRUE(journal.isOpen());
        journal.write(1, document("/dom/tajne.txt", "hasło do banku"));
        journal.flush();
        const auto modeOf = [](const QString &path) {
            struct stat st {};
            EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0) << path.toStdString();
            return st.st_mode & 0777;
        };
        EXPECT_EQ(modeOf(recovery), 0700u);
        EXPECT_EQ(modeOf(journal.folder()), 0700u);
        const QStringList entries = QDir(journal.folder()).entryList({QStringLiteral("*.kvj")}, QDir::Files);
        ASSERT_EQ(entries.size(), 1);
        EXPECT_EQ(modeOf(QDir(journal.folder()).filePath(entries.first())), 0600u);
        journal.closeCleanly();
    }
    ::umask(oldMask);
}
