// On a full disk the program's own files keep their last good content: the
// settings, the window placements and the journal's copies of unsaved text.
// A buffered write that fails must not let a short file replace a good one.
#include "SmallFileSystem.h"

#include "platform/ini/IniFile.h"
#include "program/PlacementStore.h"
#include "program/recovery/RecoveryJournal.h"

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>

#include <atomic>

namespace {

// A file that cannot be opened gives a marker instead of empty bytes, so it never equals an empty
// good content.
QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

// Takes every byte left on the file system.
void fill(const SmallFileSystem &fs)
{
    // Unbuffered, so each write reaches the file system and its failure is seen at once. Whole
    // blocks go first, then single bytes take the remainder smaller than a block.
    QFile filler(fs.filePath(QStringLiteral("wypelniacz")));
    ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    const QByteArray block(1024, 'f');
    while (filler.write(block) == block.size()) {
    }
    while (filler.write("f", 1) == 1) {
    }
}

// Declares the file system in the calling test's scope, so it stays mounted for the whole test,
// and skips when it cannot be mounted. The caller's semicolon ends the macro.
#define NEED_SMALL_FILE_SYSTEM(fs)                                                                  \
    SmallFileSystem fs(64);                                                                        \
    if (!fs.isMounted())                                                                           \
    GTEST_SKIP() << fs.whyNot().toStdString()

TEST(FullDisk, TheSettingsFileKeepsItsLastGoodContent)
{
    NEED_SMALL_FILE_SYSTEM(fs);
    const QString path = fs.filePath(QStringLiteral("kalvero.ini"));
    IniFile first(path);
    first.writeString(QStringLiteral("mMain"), QStringLiteral("Left"), QStringLiteral("10"));
    // Saved before filling, so the good content is on disk.
    ASSERT_TRUE(first.save());
    const QByteArray good = contentOf(path);
    fill(fs);
    IniFile bigger(path);
    // Small enough to be buffered whole: only the flush at the end can fail.
    for (int i = 0; i < 20; ++i)
        bigger.writeString(QStringLiteral("Opcje"), QStringLiteral("klucz%1").arg(i), QString(40, u'x'));
    EXPECT_FALSE(bigger.save());
    EXPECT_FALSE(bigger.errorString().isEmpty());
    // The failed save must leave the earlier file in place, not a short one.
    EXPECT_EQ(contentOf(path), good);
}

TEST(FullDisk, ThePlacementsKeepTheirLastGoodContent)
{
    NEED_SMALL_FILE_SYSTEM(fs);
    const QString path = fs.filePath(QStringLiteral("kalvero.xml"));
    PlacementStore first(path);
    first.write(QStringLiteral("mMain\\"), WindowPlacement{});
    ASSERT_TRUE(first.save());
    const QByteArray good = contentOf(path);
    fill(fs);
    PlacementStore bigger(path);
    for (int i = 0; i < 3; ++i)
        bigger.write(QStringLiteral("okno%1\\").arg(i), WindowPlacement{});
    // The save must report failure with a reason and leave the earlier file as it was.
    EXPECT_FALSE(bigger.save());
    EXPECT_FALSE(bigger.errorString().isEmpty());
    EXPECT_EQ(contentOf(path), good);
}

TEST(FullDisk, TheJournalKeepsItsLastCopyAndSaysSoOnce)
{
    NEED_SMALL_FILE_SYSTEM(fs);
    RecoveryJournal journal(fs.filePath(QStringLiteral("recovery")));
    ASSERT_TRUE(journal.isOpen());
    // Atomic, so the count stays correct even if the handler runs on a thread other than the
    // test's.
    std::atomic<int> failures{0};
    journal.setFailureHandler([&](const QString &reason) {
        EXPECT_FALSE(reason.isEmpty());
        ++failures;
    });
    JournalEntry entry;
    entry.name = QStringLiteral("/dom/strona.html");
    entry.text = "pierwsza wersja";
    journal.write(1, entry);
    // Flushed before filling, so a good copy exists on disk to compare against.
    journal.flush();
    QString written;
    // Takes the first journal copy found by its extension; only one entry was written.
    QDirIterator it(journal.folder(), {QStringLiteral("*.kvj")}, QDir::Files);
    ASSERT_TRUE(it.hasNext());
    written = it.next();
    const QByteArray good = contentOf(written);
    fill(fs);
    entry.text = QByteArray(1000, 'z');
    // Two failed writes of different sizes follow. The copy must keep its first content, and the
    // failure handler must be called only once for both.
    journal.write(1, entry);
    journal.flush();
    entry.text = QByteArray(1200, 'y');
    journal.write(1, entry);
    journal.flush();
    EXPECT_EQ(contentOf(written), good);
    EXPECT_EQ(failures.load(), 1);
    journal.closeCleanly();
}

} // namespace
