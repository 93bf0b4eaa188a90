// Where prints go: the preview's print button to the printer chosen in
// "Drukuj...", a file target never replaced without asking, and a print
// that fails is told and leaves the next one working. No printer is
// installed here: the CUPS server named does not exist.
#include "FakePrintDialogs.h"
#include "FakePrompts.h"
#include "PdfReading.h"
#include "PreviewPrint.h"
#include "TestHome.h"
#include "document/TfMDI.h"
#include "platform/editor/Editor.h"
#include "print/DocumentPrinting.h"
#include "program/ProgramContext.h"

#include <QAction>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

QString numberedText(int lines, const QString &word)
{
    QString text;
    for (int i = 1; i <= lines; ++i)
        text += QStringLiteral("%1 %2\r\n").arg(word).arg(i);
    return text;
}

} // namespace

class PrintTargetsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Before anything asks CUPS for its printers.
        qputenv("CUPS_SERVER", QFile::encodeName(dir.filePath(QStringLiteral("no-cups/socket"))));
    }

    void init()
    {
        home = std::make_unique<TestHome>();
        prompts = std::make_unique<FakePrompts>();
        context = std::make_unique<ProgramContext>();
        first = std::make_unique<TfMDI>(*context);
        second = std::make_unique<TfMDI>(*context);
        first->cEdit()->setText(numberedText(150, QStringLiteral("pierwszy dokument")));
        second->cEdit()->setText(QStringLiteral("drugi dokument, jeden wiersz"));
    }
    void cleanup()
    {
        second.reset();
        first.reset();
        context.reset();
        prompts.reset();
        home.reset();
    }

    // Runs first: nothing has been chosen in "Drukuj..." yet, and the
    // program's printer is the system's, of which there is none.
    void aFailedPrintIsToldAndTheNextOneWorks()
    {
        FakePrintDialogs dialogs;
        const QString nowhere = dir.filePath(QStringLiteral("brak/folderu/wydruk.pdf"));

        // With no printer the preview's print goes to a file, asking for it.
        prompts->fileAnswers.push_back({nowhere, 1});
        QVERIFY(printFromPreview(*second));
        QVERIFY2(prompts->fileAnswers.empty(), "the preview's print did not ask for a file");
        QCOMPARE(prompts->standardErrors.size(), 1);
        QVERIFY2(prompts->standardErrors.first().contains(nowhere), qPrintable(prompts->standardErrors.first()));

        dialogs.pdf = dir.filePath(QStringLiteral("po-bledzie.pdf"));
        first->printing()->mPrint->trigger();
        QVERIFY2(PdfReading::pages(dialogs.pdf) >= 2, "the print after a failed one wrote nothing");
        QCOMPARE(prompts->standardErrors.size(), 1);

        // A file target "Drukuj..." cannot write, then one it can.
        dialogs.pdf = nowhere;
        first->printing()->mPrint->trigger();
        QCOMPARE(prompts->standardErrors.size(), 2);
        QVERIFY2(prompts->standardErrors.last().contains(nowhere), qPrintable(prompts->standardErrors.last()));
        dialogs.pdf = dir.filePath(QStringLiteral("znowu.pdf"));
        second->printing()->mPrint->trigger();
        QCOMPARE(PdfReading::pages(dialogs.pdf), 1);
        QVERIFY(PdfReading::text(dialogs.pdf).contains(QStringLiteral("drugi dokument, jeden wiersz")));
        QCOMPARE(prompts->standardErrors.size(), 2);
        QVERIFY2(prompts->unexpected.isEmpty(), qPrintable(prompts->unexpected.join(u'\n')));
    }

    // "Drukuj..." to a file, then the preview's print of another document:
    // it asks for the file, offering the last one and asking before
    // replacing it, and the file printed first stays as it was.
    void thePreviewAsksForTheFileBeforeWritingIt_data()
    {
        QTest::addColumn<bool>("cancelled");
        QTest::newRow("another file") << false;
        QTest::newRow("cancelled") << true;
    }
    void thePreviewAsksForTheFileBeforeWritingIt()
    {
        QFETCH(bool, cancelled);
        FakePrintDialogs dialogs;
        dialogs.pdf = dir.filePath(QStringLiteral("first.pdf"));
        first->printing()->mPrint->trigger();
        const int pagesPrinted = PdfReading::pages(dialogs.pdf);
        QVERIFY(pagesPrinted >= 3);
        const QByteArray printedFirst = PdfReading::bytes(dialogs.pdf);

        const QString other = dir.filePath(QStringLiteral("podglad.pdf"));
        QFile::remove(other);
        prompts->fileAnswers.push_back(cancelled ? FakePrompts::cancelled() : Prompts::FileChoice{other, 1});
        QVERIFY(printFromPreview(*second));

        QVERIFY2(PdfReading::bytes(dialogs.pdf) == printedFirst, "the file printed first was replaced");
        QCOMPARE(prompts->dialogs.size(), 1);
        const Prompts::FileDialog asked = prompts->dialogs.first();
        QVERIFY(asked.confirmOverwrite);
        QCOMPARE(asked.defaultSuffix, QStringLiteral("pdf"));
        QCOMPARE(asked.initialPath, dialogs.pdf);
        if (cancelled) {
            QVERIFY(!QFile::exists(other));
        } else {
            QCOMPARE(PdfReading::pages(other), 1);
            QVERIFY(PdfReading::text(other).contains(QStringLiteral("drugi dokument, jeden wiersz")));
        }
        QCOMPARE(dialogs.asked, 1);
        QVERIFY(prompts->standardErrors.isEmpty());
        QVERIFY2(prompts->unexpected.isEmpty(), qPrintable(prompts->unexpected.join(u'\n')));
    }

private:
    QTemporaryDir dir;
    std::unique_ptr<TestHome> home;
    std::unique_ptr<FakePrompts> prompts;
    std::unique_ptr<ProgramContext> context;
    std::unique_ptr<TfMDI> first;
    std::unique_ptr<TfMDI> second;
};

QTEST_MAIN(PrintTargetsTest)
#include "PrintTargetsTest.moc"
