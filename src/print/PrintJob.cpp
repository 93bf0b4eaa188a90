/*
 * Ties one print to the user: askPrintFile points a printer at a chosen PDF file, and printAndTell
 * runs printPages and turns each failing outcome into an error box. failureText picks its message
 * from what the printer was set to, so a file target, a named system printer and an unset printer
 * each read differently.
 */
#include "print/PrintJob.h"

#include "print/PageRenderer.h"
#include "print/PrintOutput.h"
#include "ui/Prompts.h"

#include <QDir>
#include <QPrinter>

namespace {

// What the user reads when the printer would not take the job.
QString failureText(const QPrinter &printer)
{
    // Checked first: with an output file set, the file is what could not be written.
    if (!printer.outputFileName().isEmpty())
        return QStringLiteral("Nie można zapisać wydruku do pliku \"%1\"")
            .arg(QDir::toNativeSeparators(printer.outputFileName()));
    if (printer.outputFormat() == QPrinter::NativeFormat && !printer.printerName().isEmpty())
        return QStringLiteral("Nie można drukować na drukarce \"%1\"").arg(printer.printerName());
    return QStringLiteral("Nie wybrano drukarki ani pliku wydruku");
}

} // namespace

bool askPrintFile(QPrinter &printer, QWidget *parent)
{
    Prompts::FileDialog dialog;
    dialog.filter = QStringLiteral("PDF (*.pdf)|*.pdf");
    dialog.initialPath = printer.outputFileName();
    dialog.defaultSuffix = QStringLiteral("pdf");
    dialog.confirmOverwrite = true;
    const auto chosen = Prompts::current().saveFile(parent, dialog);
    // An accepted dialog with an empty path counts as cancelled and leaves the printer untouched.
    if (!chosen || chosen->path.isEmpty())
        return false;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(chosen->path);
    return true;
}

bool printAndTell(PageRenderer &renderer, QPrinter &printer, const QPageRanges &pages, QWidget *parent,
                  const std::function<bool(int)> &keepGoing)
{
    const PrintedPages printed = printPages(renderer, printer, keepGoing, pages);
    switch (printed.outcome) {
    case PrintedPages::Outcome::Printed:
        return true;
    // Stopped comes from the caller's own keepGoing, so nothing is shown.
    case PrintedPages::Outcome::Stopped:
        return false;
    case PrintedPages::Outcome::Failed:
        Prompts::current().standardError(parent, failureText(printer));
        return false;
    case PrintedPages::Outcome::NoneInRange:
        Prompts::current().standardError(
            parent, QStringLiteral("Wybrane strony są poza dokumentem (liczba stron: %1)")
                        .arg(renderer.pageCount()));
        return false;
    }
    // Reached only for an outcome the switch does not list.
    return false;
}
