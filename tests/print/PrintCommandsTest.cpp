// The print commands of a text document: where they stand, and printing an
// untitled document through "Drukuj..." to a PDF file.
#include "FakePrintDialogs.h"
#include "FakePrompts.h"
#include "TestHome.h"
#include "document/TfMDI.h"
#include "platform/editor/Editor.h"
#include "print/DocumentPrinting.h"
#include "print/PrintDialogs.h"
#include "program/ProgramContext.h"

#include <QAction>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

class PrintCommandsTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        home = std::make_unique<TestHome>();
        prompts = std::make_unique<FakePrompts>();
        context = std::make_unique<ProgramContext>();
        document = std::make_unique<TfMDI>(*context);
    }
    void cleanup()
    {
        document.reset();
        context.reset();
        prompts.reset();
        home.reset();
    }

    void commandsStandInTheFileItemsAndBar()
    {
        DocumentPrinting *p = document->printing();
        QVERIFY(p);
        for (QAction *a : {p->mPageSetup, p->mPrintSetup, p->mPrintPreview, p->mPrint})
            QVERIFY2(document->containers().contFile.contains(a), qPrintable(a->objectName()));
        QVERIFY(document->containers().contTBFile.contains(p->tPrint));
        QVERIFY(document->containers().contTBFile.contains(p->tPrintPreview));
        QCOMPARE(p->mPrint->text(), QStringLiteral("Drukuj..."));
        QCOMPARE(p->mPrint->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
        QCOMPARE(p->mPrintPreview->text(), QStringLiteral("Podgląd wydruku..."));
        QCOMPARE(p->mPrintSetup->text(), QStringLiteral("Ustawienia drukarki..."));
        QCOMPARE(p->mPageSetup->text(), QStringLiteral("Ustawienia strony..."));
        QCOMPARE(p->tPrint->text(), QStringLiteral("Drukuj"));
        QCOMPARE(p->tPrintPreview->text(), QStringLiteral("Podgląd wydruku"));
    }

    void anUntitledDocumentPrintsItsPlaceholderName()
    {
        FakePrintDialogs dialogs;
        QTemporaryDir dir;
        dialogs.pdf = dir.filePath(QStringLiteral("wydruk.pdf"));
        document->cEdit()->setText(QStringLiteral("pierwszy wiersz\r\ndrugi wiersz"));
        document->printing()->mPrint->trigger();
        QCOMPARE(dialogs.asked, 1);
        QProcess text;
        text.start(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), dialogs.pdf,
                                                 QStringLiteral("-")});
        QVERIFY(text.waitForFinished(60000));
        const QString shown = QString::fromUtf8(text.readAllStandardOutput());
        QVERIFY2(shown.contains(document->fileName()), qPrintable(shown));
        QVERIFY(document->fileName().startsWith(QStringLiteral("nienazwany")));
        QVERIFY(shown.contains(QStringLiteral("drugi wiersz")));
        QVERIFY(shown.contains(QStringLiteral("Strona: 1 z 1")));
    }

    void aCancelledPrintDialogPrintsNothing()
    {
        FakePrintDialogs dialogs;
        QTemporaryDir dir;
        dialogs.pdf = dir.filePath(QStringLiteral("wydruk.pdf"));
        dialogs.cancel = true;
        document->cEdit()->setText(QStringLiteral("tekst"));
        document->printing()->tPrint->trigger();
        QCOMPARE(dialogs.asked, 1);
        QVERIFY(!QFile::exists(dialogs.pdf));
    }

    void theEditorIsTakenAsItIsWhenPrinting()
    {
        document->cEdit()->setText(QStringLiteral("a\tb\r\nc"));
        document->cEdit()->setTabWidth(4);
        const PrintDocument taken = document->printing()->takeEditor();
        QCOMPARE(taken.lines, (QStringList{QStringLiteral("a\tb"), QStringLiteral("c")}));
        QCOMPARE(taken.tabWidth, 4);
        QCOMPARE(taken.title, document->fileName());
        QVERIFY(taken.highlighter);
    }

private:
    std::unique_ptr<TestHome> home;
    std::unique_ptr<FakePrompts> prompts;
    std::unique_ptr<ProgramContext> context;
    std::unique_ptr<TfMDI> document;
};

QTEST_MAIN(PrintCommandsTest)
#include "PrintCommandsTest.moc"
