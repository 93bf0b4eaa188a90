/*
 * Routes the print and page setup dialogs through one replaceable object: current() hands out
 * whatever install() last set, or a built-in instance that runs the real Qt dialogs modally.
 */
#include "print/PrintDialogs.h"

#include <QPageSetupDialog>
#include <QPrintDialog>

namespace {
PrintDialogs g_real;
// Not deleted here: an installed object must stay alive until install(nullptr).
PrintDialogs *g_current = nullptr;
} // namespace

bool PrintDialogs::print(QPrinter &printer, QWidget *parent)
{
    QPrintDialog dialog(&printer, parent);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    return dialog.exec() == QDialog::Accepted;
}

bool PrintDialogs::printerSetup(QPrinter &printer, QWidget *parent)
{
    QPageSetupDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

PrintDialogs &PrintDialogs::current()
{
    return g_current ? *g_current : g_real;
}

void PrintDialogs::install(PrintDialogs *dialogs)
{
    g_current = dialogs;
}
