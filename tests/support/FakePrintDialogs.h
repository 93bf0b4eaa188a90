#pragma once

#include "print/PrintDialogs.h"

#include <QPrinter>
#include <QString>

#include <optional>
#include <utility>

// Answers the print dialog as a user would: cancelled, or printing to a PDF
// file, with a page range typed in or left as the dialog shows it.
class FakePrintDialogs : public PrintDialogs {
public:
    FakePrintDialogs() { PrintDialogs::install(this); }
    ~FakePrintDialogs() override { PrintDialogs::install(nullptr); }

    QString pdf;
    bool cancel = false;
    std::optional<std::pair<int, int>> range; // "Strony od ... do ..."
    int asked = 0;
    QPrinter::PrintRange shownRange = QPrinter::AllPages; // what the dialog showed when opened

    // The printer is set to the file either way, so that a print after a
    // cancelled dialog would show.
    bool print(QPrinter &printer, QWidget *) override
    {
        ++asked;
        shownRange = printer.printRange();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        if (range) {
            printer.setPrintRange(QPrinter::PageRange);
            printer.setFromTo(range->first, range->second);
        }
        return !cancel;
    }
    bool printerSetup(QPrinter &, QWidget *) override { return true; }
};
