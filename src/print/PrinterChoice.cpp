/*
 * Captures a printer's settings in a plain value and replays them onto fresh QPrinter objects, so
 * one program-wide choice outlives the printers each print creates. of() and setUp() copy the same
 * fields in opposite directions.
 */
#include "print/PrinterChoice.h"

PrinterChoice PrinterChoice::systemDefault()
{
    // A high-resolution printer is built only to read the system's defaults and is dropped on
    // return.
    const QPrinter printer(QPrinter::HighResolution);
    return of(printer);
}

PrinterChoice PrinterChoice::of(const QPrinter &printer)
{
    PrinterChoice c;
    c.format = printer.outputFormat();
    c.printerName = printer.printerName();
    c.outputFile = printer.outputFileName();
    c.layout = printer.pageLayout();
    c.copies = printer.copyCount();
    c.collateCopies = printer.collateCopies();
    c.colorMode = printer.colorMode();
    c.duplex = printer.duplex();
    c.pageOrder = printer.pageOrder();
    return c;
}

void PrinterChoice::setUp(QPrinter &printer) const
{
    printer.setOutputFormat(format);
    if (format == QPrinter::NativeFormat && !printerName.isEmpty())
        printer.setPrinterName(printerName);
    // An empty name would turn a PDF target back into the system printer.
    if (!outputFile.isEmpty())
        printer.setOutputFileName(outputFile);
    printer.setPageLayout(layout);
    printer.setCopyCount(copies);
    printer.setCollateCopies(collateCopies);
    printer.setColorMode(colorMode);
    printer.setDuplex(duplex);
    printer.setPageOrder(pageOrder);
}

bool PrinterChoice::toFile() const
{
    // A native printer with an output file set still counts as a file target.
    return format == QPrinter::PdfFormat || !outputFile.isEmpty();
}

QSizeF PrinterChoice::paperMillimetres() const
{
    return layout.fullRect(QPageLayout::Millimeter).size();
}

PrinterChoice &programPrinterChoice()
{
    // Made on first use: the system's printers are known only once the
    // application runs.
    static PrinterChoice choice = PrinterChoice::systemDefault();
    return choice;
}
