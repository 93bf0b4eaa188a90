#pragma once

class QPrinter;
class QWidget;

// The system's print and printer setup dialogs, behind a seam so that tests
// answer them without a modal loop (the way Prompts does for the others).
class PrintDialogs {
public:
    virtual ~PrintDialogs() = default;
    // The print dialog, a page range offered but no selection; false when
    // cancelled. The pages asked for are the printer's page ranges.
    virtual bool print(QPrinter &printer, QWidget *parent);
    // The printer setup dialog; what is chosen stays in the printer.
    virtual bool printerSetup(QPrinter &printer, QWidget *parent);

    static PrintDialogs &current();
    // nullptr restores the real dialogs.
    static void install(PrintDialogs *dialogs);
};
