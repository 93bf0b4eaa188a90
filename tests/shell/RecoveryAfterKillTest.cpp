#include "FakePrompts.h"
#include "MainWindows.h"
#include "TestHome.h"
#include "TypeText.h"

#include "document/TfMDI.h"
#include "hex/HexEditor.h"
#include "hex/TfMDIHex.h"
#include "platform/editor/Editor.h"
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

// A program killed with unsaved changes gives them back at the next start.
// The program that is killed is this test's own executable, started again as
// "--victim": the real main window, typed into as a user would.

namespace {

const QByteArray kBom = "\xEF\xBB\xBF";
// A UTF-8 file with a mark and LF line ends: saved again it must keep both.
const QByteArray kFileBytes = kBom + "Zażółć\ngęślą jaźń\n";
const QString kTypedIntoFile = QStringLiteral("Dopisane: ąę ");
const QString kTypedIntoNew = QStringLiteral("Nowy dokument – ćma");
const QByteArray kFileSaved = kBom + "Dopisane: ąę Zażółć\ngęślą jaźń\n";
const QByteArray kNewSaved = "Nowy dokument – ćma\r\n";
// A binary file opened in a hex window: its first two bytes overwritten.
const QByteArray kBinaryBytes = QByteArray("\x7f" "ELF\x02\x01\x01\0\0\0", 10) + QByteArray(4000, '\xAA');
const QByteArray kBinarySaved = QByteArray("K" "\xA5" "LF\x02\x01\x01\0\0\0", 10) + QByteArray(4000, '\xAA');

QList<TfMDI *> textWindows(const TfMain &main)
{
    return windowsOf<TfMDI>(main);
}

QList<TfMDIHex *> hexWindows(const TfMain &main)
{
    return windowsOf<TfMDIHex>(main);
}

// Opens the file, types into it and into a new document, overwrites the
// binary file's first bytes in a hex window, says so, and waits to be killed.
int runVictim(const QString &file, const QString &binary)
{
    FakePrompts prompts;
    TfMain main({file});
    main.show();
    if (!QTest::qWaitFor([&] { return textWindows(main).size() == 1; }, 30000))
        return 3;
    TfMDI *opened = textWindows(main).constFirst();
    typeText(opened->cEdit(), kTypedIntoFile);
    main.mNewClick();
    TfMDI *untitled = qobject_cast<TfMDI *>(main.activeDocument());
    typeText(untitled->cEdit(), kTypedIntoNew);
    QTest::keyClick(untitled->cEdit(), Qt::Key_Return);
    prompts.fileAnswers.push_back({binary, 10});
    main.mOpenHexClick();
    if (hexWindows(main).size() != 1)
        return 4;
    HexEditor *hex = hexWindows(main).constFirst()->cEditHex();
    hex->setInsertMode(false);
    QTest::keyClicks(hex, "4ba5");
    std::puts("typed");
    std::fflush(stdout);
    return QApplication::exec();
}

// True once the journal of the running victim holds all it typed: the text
// of both text documents and the hex window's edits.
bool journalHoldsTheTyping()
{
    bool fileText = false;
    bool newText = false;
    bool hexEdits = false;
    QDirIterator it(AppPaths::recoveryDir(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        QString error;
        const std::optional<JournalEntry> entry =
            file.open(QIODevice::ReadOnly) ? decodeJournalEntry(file.readAll(), &error) : std::nullopt;
        if (!entry)
            continue; // the lock, or a file being replaced
        const QString text = QString::fromUtf8(entry->text);
        if (entry->kind == JournalEntry::Kind::Hex)
            hexEdits = hexEdits || QFileInfo(entry->name).fileName() == QStringLiteral("program.bin");
        else if (entry->untitled)
            newText = newText || text.contains(kTypedIntoNew + QStringLiteral("\r\n"));
        else
            fileText = fileText || text.contains(kTypedIntoFile);
    }
    return fileText && newText && hexEdits;
}

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(unreadable)");
}

} // namespace

class RecoveryAfterKillTest : public QObject {
    Q_OBJECT
private slots:
    void killedProgramsDocumentsComeBackByteForByte()
    {
        TestHome home;
        home.write(QStringLiteral("kalvero.ini"), "[Opcje]\r\nNEWDoc=0\r\nSaveMode=3\r\n");
        home.write(QStringLiteral("list.txt"), kFileBytes);
        const QString file = home.path(QStringLiteral("list.txt"));
        home.write(QStringLiteral("program.bin"), kBinaryBytes);
        const QString binary = home.path(QStringLiteral("program.bin"));

        QProcess victim;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("KALVERO_HOME"), home.dir.path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        victim.setProcessEnvironment(env);
        victim.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        victim.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--victim"), file, binary});
        QVERIFY(QTest::qWaitFor([&] { return victim.canReadLine() || victim.state() == QProcess::NotRunning; },
                                60000));
        QCOMPARE(victim.readLine().trimmed(), QByteArray("typed"));
        // The journal is a couple of seconds behind; once it holds the typing, pull the plug.
        QVERIFY(QTest::qWaitFor(journalHoldsTheTyping, 60000));
        victim.kill();
        QVERIFY(victim.waitForFinished(10000));
        QCOMPARE(victim.exitStatus(), QProcess::CrashExit);
        QCOMPARE(fileBytes(file), kFileBytes); // nothing was saved
        QCOMPARE(fileBytes(binary), kBinaryBytes);

        FakePrompts prompts;
        prompts.confirmAnswers = {TfConfBox::Yes, TfConfBox::Yes, TfConfBox::Yes};
        auto main = std::make_unique<TfMain>(QStringList());
        main->show();
        QTRY_COMPARE_WITH_TIMEOUT(textWindows(*main).size(), 2, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(hexWindows(*main).size(), 1, 10000);
        QCOMPARE(prompts.confirmations.size(), 3);
        QVERIFY(prompts.confirmations.join(u'\n').contains(QStringLiteral("\"list.txt\"")));
        QVERIFY(prompts.confirmations.join(u'\n').contains(QStringLiteral("\"program.bin\"")));

        TfMDI *restoredFile = nullptr;
        TfMDI *restoredNew = nullptr;
        for (TfMDI *doc : textWindows(*main)) {
            QVERIFY(doc->isModified());
            (doc->fileName() == file ? restoredFile : restoredNew) = doc;
        }
        QVERIFY(restoredFile && restoredNew);
        QCOMPARE(restoredFile->windowTitle(), QStringLiteral("list.txt"));
        QVERIFY(isUntitled(restoredNew->fileName()));

        restoredFile->mSaveClick();
        QCOMPARE(fileBytes(file), kFileSaved);
        const QString newPath = home.path(QStringLiteral("nowy.txt"));
        prompts.fileAnswers.push_back({newPath, 10});
        restoredNew->mSaveClick();
        QCOMPARE(fileBytes(newPath), kNewSaved);

        // The hex window has the file's name and its edits, changed as typed.
        TfMDIHex *restoredHex = hexWindows(*main).constFirst();
        QVERIFY(restoredHex->isModified());
        QCOMPARE(restoredHex->fileName(), binary);
        QVERIFY(restoredHex->cEditHex()->byteChanged(0));
        QVERIFY(!restoredHex->cEditHex()->byteChanged(2));
        restoredHex->mSaveClick();
        QCOMPARE(fileBytes(binary), kBinarySaved);
        QCOMPARE(fileBytes(binary + QStringLiteral(".bak")), kBinaryBytes);
        QVERIFY2(prompts.unexpected.isEmpty(), qPrintable(prompts.unexpected.join(u'\n')));

        // A clean close leaves no journal behind, and the next start asks nothing.
        QVERIFY(main->close());
        main.reset();
        QVERIFY(QDir(home.path(QStringLiteral("recovery")))
                    .entryList({QStringLiteral("sesja-*")}, QDir::Dirs)
                    .isEmpty());
    }

    void damagedJournalIsReportedKeptAsideAndTheProgramStarts()
    {
        TestHome home;
        home.write(QStringLiteral("kalvero.ini"), "[Opcje]\r\nNEWDoc=1\r\n");
        home.write(QStringLiteral("recovery/sesja-1-1/dokument-1.kvj"), "KALVERO-JOURNAL 1\nname: /x");
        FakePrompts prompts;
        TfMain main({});
        main.show();
        QTRY_COMPARE(textWindows(main).size(), 1); // the usual new document
        QCOMPARE(prompts.errors.size(), 1);
        QVERIFY(prompts.errors.first().contains(QStringLiteral("zapis jest niepełny")));
        QVERIFY(QFile::exists(
            home.path(QStringLiteral("recovery/uszkodzone/sesja-1-1-dokument-1.kvj"))));
        textWindows(main).first()->document().setModified(false);
    }

    void hexEditsOnAFileThatChangedSinceAreReportedAndKeptAside()
    {
        TestHome home;
        home.write(QStringLiteral("kalvero.ini"), "[Opcje]\r\nNEWDoc=0\r\n");
        home.write(QStringLiteral("dane.bin"), "0123456789");
        JournalEntry entry;
        entry.kind = JournalEntry::Kind::Hex;
        entry.name = home.path(QStringLiteral("dane.bin"));
        // Edits on the file as it was: 8 bytes long, so not the file there now.
        entry.text = "base: " + QFile::encodeName(entry.name)
                     + "\nbase-size: 8\nbase-modified: 0\nb 0 8\na 0 1\n\nK";
        home.write(QStringLiteral("recovery/sesja-1-1/dokument-1.kvj"), encodeJournalEntry(entry));

        FakePrompts prompts;
        prompts.confirmAnswers = {TfConfBox::Yes};
        TfMain main({});
        main.show();
        QTRY_COMPARE(prompts.confirmations.size(), 1);
        QTRY_COMPARE(prompts.standardErrors.size(), 1);
        const QString error = prompts.standardErrors.first();
        QVERIFY2(error.contains(QStringLiteral("dane.bin")) && error.contains(QStringLiteral("zmienił się")),
                 qPrintable(error));
        QTRY_VERIFY(hexWindows(main).isEmpty()); // the empty window went away again
        QVERIFY(QFile::exists(
            home.path(QStringLiteral("recovery/uszkodzone/sesja-1-1-dokument-1.kvj"))));
        QCOMPARE(fileBytes(home.path(QStringLiteral("dane.bin"))), QByteArray("0123456789"));
    }
};

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc == 4 && qstrcmp(argv[1], "--victim") == 0)
        return runVictim(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    RecoveryAfterKillTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "RecoveryAfterKillTest.moc"
