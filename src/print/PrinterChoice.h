#pragma once

#include <QPageLayout>
#include <QPrinter>
#include <QSizeF>
#include <QString>

// The printer prints go to, as chosen in "Drukuj..." and "Ustawienia
// drukarki...". Only the choice is kept between prints: each print sets up
// a printer of its own from it, since a printer whose job failed to start
// stays active and refuses every later one.
struct PrinterChoice {
    QPrinter::OutputFormat format = QPrinter::PdfFormat;
    QString printerName;
    QString outputFile; // the file of a file target, empty until named
    QPageLayout layout;
    int copies = 1;
    bool collateCopies = true;
    QPrinter::ColorMode colorMode = QPrinter::Color;
    QPrinter::DuplexMode duplex = QPrinter::DuplexNone;
    QPrinter::PageOrder pageOrder = QPrinter::FirstPageFirst;

    // The system's default printer, or a PDF file when there is none.
    static PrinterChoice systemDefault();
    // What a printer is set to, less its page range: that is for one print.
    static PrinterChoice of(const QPrinter &printer);
    // Sets a new printer to the choice.
    void setUp(QPrinter &printer) const;
    // Prints go to a file, which has to be named, not to a printer.
    bool toFile() const;
    // The whole sheet of the chosen paper.
    QSizeF paperMillimetres() const;
};

// The choice every document window prints with; the system's default
// printer until the user chooses.
PrinterChoice &programPrinterChoice();
