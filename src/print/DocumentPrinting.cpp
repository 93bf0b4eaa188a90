/*
 * Creates the document's print commands as actions owned by this object and connects each to its
 * handler; the toolbar "Podgląd wydruku" and "Drukuj" share handlers with the menu ones. Page
 * setup edits cEditPrint through a dialog, while printer setup and printing read and store the
 * program-wide printer choice. Printing and the preview each take a new PrintDocument from
 * takeEditor, so they see the text, highlighter, font and title as they stand at that moment.
 * Printing builds a PageRenderer from a copy of cEditPrint and hands it to printAndTell, with a
 * progress dialog whose Cancel can stop the job.
 */
#include "print/DocumentPrinting.h"

#include "model/LongWork.h"
#include "model/TextDocument.h"
#include "platform/editor/DocumentText.h"
#include "print/PrintDialogs.h"
#include "print/PrintJob.h"
#include "print/PrintOutput.h"
#include "print/PrinterChoice.h"
#include "print/TPageSetupDlg.h"
#include "print/TTestPrintPreviewDlg.h"
#include "ui/Actions.h"

#include <QAction>
#include <QApplication>
#include <QPrinter>
#include <QProgressDialog>

// The window is the parent, so this object and its actions go when the window does; cEditPrint
// starts from the program's default print settings.
DocumentPrinting::DocumentPrinting(TextDocument &document, Source source, const ProgramValues &values,
                                   QWidget *window)
    : QObject(window), cEditPrint(defaultPrintSettings(values)), m_document(document),
      m_source(std::move(source)), m_window(window)
{
    mPageSetup = makeAction(this, {.name = "mPageSetup", .text = QStringLiteral("Ustawienia strony..."),
                                   .hint = QStringLiteral("Ustawienia strony"),
                                   .icon = "document-page-setup"});
    mPrintSetup = makeAction(this, {.name = "mPrintSetup",
                                    .text = QStringLiteral("Ustawienia drukarki..."),
                                    .hint = QStringLiteral("Ustawienia drukarki"),
                                    .icon = "document-properties"});
    mPrintPreview = makeAction(this, {.name = "mPrintPreview",
                                      .text = QStringLiteral("Podgląd wydruku..."),
                                      .hint = QStringLiteral("Podgląd wydruku"),
                                      .icon = "document-print-preview"});
    mPrint = makeAction(this, {.name = "mPrint", .text = QStringLiteral("Drukuj..."),
                               .hint = QStringLiteral("Drukuj"),
                               .shortcut = QKeySequence(Qt::CTRL | Qt::Key_P),
                               .icon = "document-print"});
    tPrintPreview = makeAction(this, {.name = "tPrintPreview",
                                      .text = QStringLiteral("Podgląd wydruku"),
                                      .hint = QStringLiteral("Podgląd wydruku"),
                                      .icon = "document-print-preview"});
    tPrint = makeAction(this, {.name = "tPrint", .text = QStringLiteral("Drukuj"),
                               .hint = QStringLiteral("Drukuj"), .icon = "document-print"});
    connect(mPageSetup, &QAction::triggered, this, &DocumentPrinting::mPageSetupClick);
    connect(mPrintSetup, &QAction::triggered, this, &DocumentPrinting::mPrintSetupClick);
    connect(mPrintPreview, &QAction::triggered, this, &DocumentPrinting::mPrintPreviewClick);
    connect(tPrintPreview, &QAction::triggered, this, &DocumentPrinting::mPrintPreviewClick);
    connect(mPrint, &QAction::triggered, this, &DocumentPrinting::mPrintClick);
    connect(tPrint, &QAction::triggered, this, &DocumentPrinting::mPrintClick);
}

PrintDocument DocumentPrinting::takeEditor() const
{
    const DocumentText &text = m_document.text();
    PrintDocument d;
    // A big text is made into lines on a worker thread while the window
    // paints (50 MB take a fifth of a second); the document keeps it still.
    const QByteArrayView utf8 = text.textView();
    // The text's byte size is given as the amount of work; the lambda fills d through its
    // reference, and lines are split only on CRLF pairs, so an empty text gives one empty line.
    m_document.work().run(QStringLiteral("Przygotowywanie wydruku"), utf8.size(), false,
                          [&d, utf8](const LongWork::Progress &) {
                              d.lines = QString::fromUtf8(utf8).split(QStringLiteral("\r\n"));
                              return true;
                          });
    // highlighter and title may be empty functions, which give no highlighter and an empty title;
    // font is called without a check.
    d.highlighter = m_source.highlighter ? m_source.highlighter() : nullptr;
    d.font = m_source.font();
    d.tabWidth = text.tabWidth();
    d.title = m_source.title ? m_source.title() : QString();
    return d;
}

void DocumentPrinting::mPageSetupClick()
{
    TPageSetupDlg dialog(m_window);
    // The dialog starts from the current settings and writes back only on Accepted, so Cancel
    // leaves cEditPrint as it was.
    dialog.load(cEditPrint);
    if (dialog.exec() == QDialog::Accepted)
        dialog.save(cEditPrint);
}

void DocumentPrinting::mPrintSetupClick()
{
    QPrinter printer(QPrinter::HighResolution);
    // The dialog starts from the stored choice, which is replaced only when the dialog returns
    // true.
    programPrinterChoice().setUp(printer);
    if (PrintDialogs::current().printerSetup(printer, m_window))
        programPrinterChoice() = PrinterChoice::of(printer);
}

void DocumentPrinting::mPrintClick()
{
    // A printer of this print's own: what the dialog sets in it is kept for
    // the next print, the pages asked for excepted.
    QPrinter printer(QPrinter::HighResolution);
    programPrinterChoice().setUp(printer);
    // A refused print dialog prints nothing and keeps the stored choice.
    if (!PrintDialogs::current().print(printer, m_window))
        return;
    PrinterChoice chosen = PrinterChoice::of(printer);
    // Printing to a file with no name asks for one; cancelling that stops the print before the
    // choice is stored, so no nameless file choice is kept.
    if (chosen.toFile() && chosen.outputFile.isEmpty()) {
        if (!askPrintFile(printer, m_window))
            return;
        chosen.outputFile = printer.outputFileName();
    }
    // Stored before rendering, so the choice survives a print that is later cancelled.
    programPrinterChoice() = chosen;
    // Only an explicit page range selection gives ranges; any other selection passes an empty set.
    const QPageRanges pages =
        printer.printRange() == QPrinter::PageRange ? printer.pageRanges() : QPageRanges();
    PrintDocument document = takeEditor();
    printer.setDocName(document.title);
    // A copy, so the document's tab width goes into this print without changing cEditPrint.
    PrintSettings settings = cEditPrint;
    settings.tabWidth = document.tabWidth;
    PageRenderer renderer(settings, std::move(document), paperMillimetres(printer), QApplication::palette());
    // The range 0 to 100 matches the percent the callback gets; with the 500 ms minimum a short
    // print shows no dialog.
    QProgressDialog progress(QStringLiteral("Drukowanie..."), QStringLiteral("Anuluj"), 0, 100, m_window);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(500);
    // Each step sets the bar, runs pending events so a click on Cancel is seen, and returns false
    // once it was cancelled.
    printAndTell(renderer, printer, pages, m_window, [&progress](int percent) {
        progress.setValue(percent);
        QCoreApplication::processEvents();
        return !progress.wasCanceled();
    });
}

void DocumentPrinting::mPrintPreviewClick()
{
    auto *dialog = new TTestPrintPreviewDlg(cEditPrint, takeEditor(), m_window);
    // The dialog is deleted when it closes, after exec returns.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->exec();
}
