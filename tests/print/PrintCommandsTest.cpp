// The print commands of a text document: where they stand, and printing an
// untitled document through "Drukuj..." to a PDF file, all of it or the
// pages asked for.
#include "FakePrintDialogs.h"
#include "FakePrompts.h"
#include "PdfReading.h"
#include "PreviewPrint.h"
#include "TestHome.h"
#include "document/TfMDI.h"
#include "model/LongWork.h"
#include "model/TextDocument.h"
#include "platform/editor/Editor.h"
#include "print/DocumentPrinting.h"
#include "print/PrintDialogs.h"
#include "program/ProgramContext.h"

#include <QAction>
#include <QApplication>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

// Three pages of "wiersz 1" ... in the editor's font, on A4 or letter paper.
QString threePages()
{
    QString text;
    // 150 lines with CRLF ends, so the last line ends with a line break too.
    for (int i = 1; i <= 150; ++i)
        text += QStringLiteral("wiersz %1\r\n").arg(i);
    return text;
}

// The text of each page, the time in the header left out (two prints may
// differ by a second).
QStringList pageTexts(const QString &pdf)
{
    // Pages are split at form feeds; a separator that ends the text leaves an empty last piece,
    // which is dropped so the list holds one entry per page.
    QStringList pages = PdfReading::text(pdf).split(u'\f');
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    for (QString &page : pages)
        page.replace(QRegularExpression(QStringLiteral("\\d{1,2}:\\d{2}:\\d{2}")), QStringLiteral("HH:MM:SS"));
    return pages;
}

} // namespace

class PrintCommandsTest : public QObject {
    Q_OBJECT

private slots:
    // Every test gets a fresh home, prompts, context and document; the document is built on the
    // context, so the context comes first.
    void init()
    {
        home = std::make_unique<TestHome>();
        prompts = std::make_unique<FakePrompts>();
        context = std::make_unique<ProgramContext>();
        document = std::make_unique<TfMDI>(*context);
    }
    // Torn down in reverse order of creation: the document goes before the context it holds a
    // reference to.
    void cleanup()
    {
        document.reset();
        context.reset();
        prompts.reset();
        home.reset();
    }

    // The four menu commands must sit in the File menu's container and the two buttons in the File
    // bar, with their Polish texts and Ctrl+P on the print item.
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

    // The fake dialogs send the print to a PDF file, and pdftotext turns it back into text; the
    // header must carry the placeholder name and the footer a one-page count for two short lines.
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

    // With the dialog cancelled it is still asked once, and no file is written.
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

    // "Strony od ... do ...": the pages asked for, as they print among the
    // others; the next print, from the dialog left as it shows or from
    // the preview, prints them all again.
    void thePageRangeAskedForIsPrintedOnce_data()
    {
        // The last row runs past the document's three pages and must print only page 3.
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QList<int>>("expected");
        QTest::newRow("2 do 2") << 2 << 2 << QList<int>{2};
        QTest::newRow("1 do 1") << 1 << 1 << QList<int>{1};
        QTest::newRow("2 do 3") << 2 << 3 << QList<int>{2, 3};
        QTest::newRow("3 do 9") << 3 << 9 << QList<int>{3};
    }
    // The full print comes first as the reference, so each ranged page must match the same page
    // printed among the others, its header and page number included.
    void thePageRangeAskedForIsPrintedOnce()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QList<int>, expected);
        FakePrintDialogs dialogs;
        QTemporaryDir dir;
        document->cEdit()->setText(threePages());
        dialogs.pdf = dir.filePath(QStringLiteral("wszystko.pdf"));
        document->printing()->mPrint->trigger();
        const QStringList all = pageTexts(dialogs.pdf);
        QCOMPARE(all.size(), 3);

        dialogs.pdf = dir.filePath(QStringLiteral("zakres.pdf"));
        dialogs.range = {from, to};
        document->printing()->mPrint->trigger();
        QStringList wanted;
        for (int page : expected)
            wanted << all.at(page - 1);
        QCOMPARE(pageTexts(dialogs.pdf), wanted);
        QCOMPARE(PdfReading::pages(dialogs.pdf), int(expected.size()));

        // With no range set the dialog must show All pages again, so the earlier range is not
        // kept.
        dialogs.range.reset();
        dialogs.pdf = dir.filePath(QStringLiteral("calosc.pdf"));
        document->printing()->mPrint->trigger();
        QCOMPARE(dialogs.shownRange, QPrinter::AllPages);
        QCOMPARE(PdfReading::pages(dialogs.pdf), 3);

        const QString fromPreview = dir.filePath(QStringLiteral("podglad.pdf"));
        // The preview's print is answered from the fake prompts with this file.
        prompts->fileAnswers.push_back({fromPreview, 1});
        QVERIFY(printFromPreview(*document));
        QCOMPARE(PdfReading::pages(fromPreview), 3);
        QVERIFY(prompts->standardErrors.isEmpty());
    }

    // Pages 4 to 5 lie wholly past the three pages: nothing is written and one error names the
    // page count.
    void aRangeBeyondTheLastPagePrintsNothingAndSaysSo()
    {
        FakePrintDialogs dialogs;
        QTemporaryDir dir;
        document->cEdit()->setText(threePages());
        dialogs.pdf = dir.filePath(QStringLiteral("zakres.pdf"));
        dialogs.range = {4, 5};
        document->printing()->mPrint->trigger();
        QVERIFY(!QFile::exists(dialogs.pdf));
        QCOMPARE(prompts->standardErrors,
                 QStringList{QStringLiteral("Wybrane strony są poza dokumentem (liczba stron: 3).")});
    }

    // The system's print dialog lets the user type the pages.
    void thePrintDialogOffersAPageRange()
    {
        // The single shot runs once the dialog's own modal loop turns; here no fake dialogs are
        // made, so the real print dialog shows and is rejected after its option is read.
        bool offered = false;
        bool shown = false;
        QTimer::singleShot(0, [&] {
            if (auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget())) {
                shown = true;
                offered = dialog->testOption(QAbstractPrintDialog::PrintPageRange);
                dialog->reject();
            }
        });
        document->cEdit()->setText(QStringLiteral("tekst"));
        document->printing()->mPrint->trigger();
        QVERIFY(shown);
        QVERIFY(offered);
    }

    // The text is split at CRLF with the tab kept as a character, while the tab width, the
    // document's name and a highlighter are passed along for the printer.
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

    // A big text is made into lines on a worker: the event loop turns
    // meanwhile (a timer keeps counting) and the status bar names the work;
    // the lines are the same.
    void aBigTextIsMadeIntoLinesWhileTheWindowPaints()
    {
        // About 60000 lines, long enough that making them into lines is slow.
        QString text;
        for (int i = 0; i < 60000; ++i)
            text += QStringLiteral("wiersz %1: zażółć gęślą jaźń\r\n").arg(i);
        document->cEdit()->setText(text);
        LongWork &work = document->document().work();
        work.setThreshold(0);
        int ticks = 0;
        QTimer ticker;
        connect(&ticker, &QTimer::timeout, this, [&] { ++ticks; });
        // A zero-interval timer ticks only when the event loop runs, so a count above zero shows
        // that takeEditor let the loop turn while it waited.
        ticker.start(0);
        QString shown;
        // Records the name of the work shown in the status bar each time the work reports
        // progress.
        connect(&work, &LongWork::progressed, this, [&] {
            if (const auto now = work.shown())
                shown = now->what;
        });
        const PrintDocument taken = document->printing()->takeEditor();
        QCOMPARE(shown, QStringLiteral("Przygotowywanie wydruku"));
        QVERIFY2(ticks > 0, "the event loop did not turn while the lines were made");
        // The text ends with CRLF, so after the 60000 lines comes an empty 60001st.
        QCOMPARE(taken.lines.size(), 60001);
        QCOMPARE(taken.lines.at(59999), QStringLiteral("wiersz 59999: zażółć gęślą jaźń"));
        QVERIFY(taken.lines.last().isEmpty());
    }

private:
    // Held by pointer so that init and cleanup decide when each is made and destroyed, and in what
    // order.
    std::unique_ptr<TestHome> home;
    std::unique_ptr<FakePrompts> prompts;
    std::unique_ptr<ProgramContext> context;
    std::unique_ptr<TfMDI> document;
};

// QTEST_MAIN makes the application the widgets need; the moc include is required because the
// Q_OBJECT class is declared in this file.
QTEST_MAIN(PrintCommandsTest)
#include "PrintCommandsTest.moc"
