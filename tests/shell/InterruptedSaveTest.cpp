#include "FakePrompts.h"
#include "MainWindows.h"
#include "TestHome.h"
#include "TypeText.h"

#include "document/TfMDI.h"
#include "platform/editor/Editor.h"
#include "platform/fileio/SaveMarks.h"
#include "program/AppPaths.h"
#include "program/recovery/JournalEntry.h"
#include "shell/TfMain.h"
#include "ui/TfConfBox.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QMdiArea>
#include <QProcess>
#include <QTest>

#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// A program killed in the middle of a save: the next start puts right what
// the save left. The program that is killed is this test's own executable,
// started again as "--victim": the real main window, which types into the
// file and saves it; the writer stops at the point the test names
// (KALVERO_TEST_SAVE_STOP) and waits there for kill -9.

namespace {

const QString kTyped = QStringLiteral("Nowa treść – ćma ");

QList<TfMDI *> textWindows(const TfMain &main)
{
    return windowsOf<TfMDI>(main);
}

// Opens the file, types into it and saves it at once, before the journal's
// usual interval: the save stops where the test asked.
int runVictim(const QString &file)
{
    FakePrompts prompts;
    TfMain main({file});
    main.show();
    if (!QTest::qWaitFor([&] { return textWindows(main).size() == 1; }, 30000))
        return 3;
    TfMDI *opened = textWindows(main).constFirst();
    typeText(opened->cEdit(), kTyped);
    opened->mSaveClick();
    return 4; // the save was to stop
}

// True once the journal of the stopped victim holds the text being saved.
bool journalHoldsTheTyping()
{
    QDirIterator it(AppPaths::recoveryDir(), {QStringLiteral("*.kvj")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        QString error;
        const std::optional<JournalEntry> entry =
            file.open(QIODevice::ReadOnly) ? decodeJournalEntry(file.readAll(), &error) : std::nullopt;
        if (entry && QString::fromUtf8(entry->text).contains(kTyped))
            return true;
    }
    return false;
}

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(unreadable)");
}

QStringList filesMatching(const QString &folder, const QString &pattern)
{
    return QDir(folder).entryList({pattern}, QDir::Files | QDir::Hidden, QDir::Name);
}

// Runs the victim on file until the writer stops at the point, then kills it
// once its journal holds the typing.
void killInTheMiddleOfTheSave(const TestHome &home, const QString &file, const char *point)
{
    QProcess victim;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("KALVERO_HOME"), home.dir.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("KALVERO_TEST_SAVE_STOP"), QString::fromLatin1(point));
    victim.setProcessEnvironment(env);
    victim.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--victim"), file});
    const QByteArray stopped = QByteArray("save stopped: ") + point;
    QByteArray errors;
    QVERIFY2(QTest::qWaitFor(
                 [&] {
                     errors += victim.readAllStandardError();
                     return errors.contains(stopped) || victim.state() == QProcess::NotRunning;
                 },
                 60000),
             errors.constData());
    QVERIFY2(errors.contains(stopped), errors.constData());
    // The text being saved reaches the journal although the window's thread
    // is held up in the save.
    QVERIFY(QTest::qWaitFor(journalHoldsTheTyping, 20000));
    victim.kill();
    QVERIFY(victim.waitForFinished(10000));
    QCOMPARE(victim.exitStatus(), QProcess::CrashExit);
}

// A mark of a save that this very process runs, so a start must leave it be.
void markALiveSave(const TestHome &home, const QString &target, const QString &temporary)
{
    const int fd = ::open(QFile::encodeName(temporary).constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    QVERIFY(fd >= 0);
    const SaveMark mark = markForNewFile(SaveMark::Kind::Temporary, target, temporary, fd);
    ::close(fd);
    home.write(QStringLiteral("recovery/zapisy/zapis-zywy.kvs"), encodeSaveMark(mark));
}

} // namespace

class InterruptedSaveTest : public QObject {
    Q_OBJECT
private slots:
    // A file with a second name is rewritten where it stands; killed in the
    // middle, both names hold a torn file. The next start offers the old
    // content back, and the journal still has the new text.
    void tornFileGetsItsOldContentBackThroughEveryName()
    {
        TestHome home;
        home.write(QStringLiteral("kalvero.ini"), "[Opcje]\r\nNEWDoc=0\r\nSaveMode=3\r\n");
        QByteArray old;
        for (int line = 0; line < 20000; ++line)
            old += "Wiersz " + QByteArray::number(line) + " – stara treść\n";
        home.write(QStringLiteral("dokument.txt"), old);
        const QString file = home.path(QStringLiteral("dokument.txt"));
        const QString twin = home.path(QStringLiteral("drugie-imie.txt"));
        QCOMPARE(::link(QFile::encodeName(file).constData(), QFile::encodeName(twin).constData()), 0);

        killInTheMiddleOfTheSave(home, file, "in-place-overwriting");
        QVERIFY(fileBytes(file) != old); // torn
        QCOMPARE(filesMatching(home.dir.path(), QStringLiteral("dokument.txt.kopia-*")).size(), 1);

        FakePrompts prompts;
        prompts.confirmAnswers = {TfConfBox::Yes, TfConfBox::Yes};
        TfMain main({});
        main.show();
        QTRY_COMPARE_WITH_TIMEOUT(textWindows(main).size(), 1, 10000);
        QCOMPARE(prompts.confirmations.value(0),
                 QStringLiteral("Zapis pliku \"%1\" został przerwany. Przywrócić poprzednią treść?")
                     .arg(QDir::toNativeSeparators(file)));
        QCOMPARE(fileBytes(file), old);
        QCOMPARE(fileBytes(twin), old);
        struct stat info {};
        QCOMPARE(::stat(QFile::encodeName(file).constData(), &info), 0);
        QCOMPARE(info.st_nlink, nlink_t(2));
        QCOMPARE(filesMatching(home.dir.path(), QStringLiteral("*.kopia-*")), QStringList());
        QCOMPARE(filesMatching(AppPaths::saveMarksDir(), QStringLiteral("*")), QStringList());

        // The new text came back from the journal, ready to be saved again.
        TfMDI *restored = textWindows(main).constFirst();
        QVERIFY(restored->isModified());
        QVERIFY(restored->cEdit()->text().startsWith(kTyped));
        QVERIFY2(prompts.unexpected.isEmpty(), qPrintable(prompts.unexpected.join(u'\n')));
        restored->document().setModified(false);
    }

    // Killed before the temporary file of a save by rename took the name: the
    // start removes that file, and no file of anybody else.
    void ourLeftTemporaryFileIsRemovedAndNoOtherFile()
    {
        TestHome home;
        home.write(QStringLiteral("kalvero.ini"), "[Opcje]\r\nNEWDoc=0\r\nSaveMode=3\r\n");
        const QByteArray old = "Stara treść\n";
        home.write(QStringLiteral("notatka.txt"), old);
        const QString file = home.path(QStringLiteral("notatka.txt"));

        killInTheMiddleOfTheSave(home, file, "temporary-complete");
        QCOMPARE(fileBytes(file), old);
        const QStringList left = filesMatching(home.dir.path(), QStringLiteral("notatka.txt.tmp-*"));
        QCOMPARE(left.size(), 1);
        QVERIFY(fileBytes(home.path(left.constFirst())).startsWith(kTyped.toUtf8()));

        // Not ours to remove: one no mark names, one a running save marked.
        home.write(QStringLiteral("obcy.txt.tmp-abcdef"), "cudzy");
        const QString live = home.path(QStringLiteral("zywy.txt.tmp-ghijkl"));
        markALiveSave(home, home.path(QStringLiteral("zywy.txt")), live);

        FakePrompts prompts;
        prompts.confirmAnswers = {TfConfBox::No}; // the journal's document: let it go
        TfMain main({});
        main.show();
        QTRY_COMPARE_WITH_TIMEOUT(prompts.confirmations.size(), 1, 10000);
        QVERIFY2(prompts.confirmations.constFirst().contains(QStringLiteral("\"notatka.txt\"")),
                 qPrintable(prompts.confirmations.constFirst()));
        QCOMPARE(filesMatching(home.dir.path(), QStringLiteral("notatka.txt.tmp-*")), QStringList());
        QCOMPARE(fileBytes(file), old);
        QCOMPARE(fileBytes(home.path(QStringLiteral("obcy.txt.tmp-abcdef"))), QByteArray("cudzy"));
        QVERIFY(QFileInfo::exists(live));
        QCOMPARE(filesMatching(AppPaths::saveMarksDir(), QStringLiteral("*.kvs")),
                 QStringList{QStringLiteral("zapis-zywy.kvs")});
        QVERIFY2(prompts.unexpected.isEmpty(), qPrintable(prompts.unexpected.join(u'\n')));
    }
};

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc == 3 && qstrcmp(argv[1], "--victim") == 0)
        return runVictim(QString::fromLocal8Bit(argv[2]));
    InterruptedSaveTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "InterruptedSaveTest.moc"
