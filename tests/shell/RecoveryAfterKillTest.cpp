#include "FakePrompts.h"
#include "TestHome.h"
#include "TypeText.h"

#include "document/DocumentJournal.h"
#include "document/TfMDI.h"
#include "platform/editor/Editor.h"
#include "shell/TfMain.h"
#include "ui/TfConfBox.h"

#include <QApplication>
#include <QDir>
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

QList<TfMDI *> textWindows(const TfMain &main)
{
    QList<TfMDI *> windows;
    for (QMdiSubWindow *w : main.mdiArea()->subWindowList())
        if (auto *doc = qobject_cast<TfMDI *>(w))
            windows.append(doc);
    return windows;
}

// Opens the file, types into it and into a new document, says so, and waits
// to be killed.
int runVictim(const QString &file)
{
    FakePrompts prompts;
    TfMain main({file});
    main.show();
    if (!QTest::qWaitFor([&] { return textWindows(main).size() == 1; }, 30000))
        return 3;
    TfMDI *opened = textWindows(main).constFirst();
    typeText(opened->cEdit, kTypedIntoFile);
    main.mNewClick();
    TfMDI *untitled = qobject_cast<TfMDI *>(main.activeDocument());
    typeText(untitled->cEdit, kTypedIntoNew);
    QTest::keyClick(untitled->cEdit, Qt::Key_Return);
    std::puts("typed");
    std::fflush(stdout);
    return QApplication::exec();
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

        QProcess victim;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("KALVERO_HOME"), home.dir.path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        victim.setProcessEnvironment(env);
        victim.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        victim.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--victim"), file});
        QVERIFY(QTest::qWaitFor([&] { return victim.canReadLine() || victim.state() == QProcess::NotRunning; },
                                60000));
        QCOMPARE(victim.readLine().trimmed(), QByteArray("typed"));
        // The journal is at most a couple of seconds behind; give it some
        // more for a busy machine, then pull the plug.
        QTest::qWait(DocumentJournal::kIntervalMs + 3000);
        victim.kill();
        QVERIFY(victim.waitForFinished(10000));
        QCOMPARE(victim.exitStatus(), QProcess::CrashExit);
        QCOMPARE(fileBytes(file), kFileBytes); // nothing was saved

        FakePrompts prompts;
        prompts.confirmAnswers = {TfConfBox::Yes, TfConfBox::Yes};
        auto main = std::make_unique<TfMain>(QStringList());
        main->show();
        QTRY_COMPARE_WITH_TIMEOUT(textWindows(*main).size(), 2, 10000);
        QCOMPARE(prompts.confirmations.size(), 2);
        QVERIFY(prompts.confirmations.join(u'\n').contains(QStringLiteral("\"list.txt\"")));

        TfMDI *restoredFile = nullptr;
        TfMDI *restoredNew = nullptr;
        for (TfMDI *doc : textWindows(*main)) {
            QVERIFY(doc->IsModified);
            (doc->FileName == file ? restoredFile : restoredNew) = doc;
        }
        QVERIFY(restoredFile && restoredNew);
        QCOMPARE(restoredFile->windowTitle(), QStringLiteral("list.txt"));
        QVERIFY(isUntitled(restoredNew->FileName));

        restoredFile->mSaveClick();
        QCOMPARE(fileBytes(file), kFileSaved);
        const QString newPath = home.path(QStringLiteral("nowy.txt"));
        prompts.fileAnswers.push_back({newPath, 10});
        restoredNew->mSaveClick();
        QCOMPARE(fileBytes(newPath), kNewSaved);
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
        textWindows(main).first()->IsModified = false;
    }
};

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc == 3 && qstrcmp(argv[1], "--victim") == 0)
        return runVictim(QString::fromLocal8Bit(argv[2]));
    RecoveryAfterKillTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "RecoveryAfterKillTest.moc"
