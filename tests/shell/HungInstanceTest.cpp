#include "FakePrompts.h"
#include "TestHome.h"

#include "document/TfMDI.h"
#include "platform/instance/SingleInstance.h"
#include "shell/TfMain.h"

#include <QLocalServer>
#include <QMdiArea>
#include <QTest>

// A start that hands its file to a running instance which hangs: the start
// says so and opens the file itself.
class HungInstanceTest : public QObject {
    Q_OBJECT
private slots:
    void fileOpensHereWhenTheRunningInstanceDoesNotAnswer()
    {
        TestHome home;
        home.write(QStringLiteral("kalvero.ini"), "[Opcje]\r\nNEWDoc=0\r\nOneInstance=1\r\n");
        home.write(QStringLiteral("list.txt"), "Treść listu\r\n");
        const QString file = home.path(QStringLiteral("list.txt"));

        // The running instance: it takes the connection (the system does) and
        // never reads the message.
        QLocalServer hung;
        QVERIFY(hung.listen(SingleInstance::serverNameFor(TfMain::instanceChannel())));
        qputenv("KALVERO_TEST_INSTANCE_WAIT_MS", "300");
        FakePrompts prompts;
        TfMain main({file});
        qunsetenv("KALVERO_TEST_INSTANCE_WAIT_MS");
        QVERIFY(main.showMainForm());
        main.show();

        QTRY_COMPARE_WITH_TIMEOUT(prompts.errors.size(), 1, 10000);
        QCOMPARE(prompts.errors.constFirst(),
                 QStringLiteral("Działająca kopia programu nie odpowiada. "
                                "Plik zostanie otwarty w nowym oknie programu."));
        QTRY_COMPARE_WITH_TIMEOUT(main.mdiArea()->subWindowList().size(), 1, 10000);
        auto *opened = qobject_cast<TfMDI *>(main.mdiArea()->subWindowList().constFirst());
        QVERIFY(opened);
        QCOMPARE(opened->fileName(), file);
        QVERIFY2(prompts.unexpected.isEmpty(), qPrintable(prompts.unexpected.join(u'\n')));
    }
};

QTEST_MAIN(HungInstanceTest)
#include "HungInstanceTest.moc"
