/*
 * Builds the "Tabela" dialog: rows and columns under "Wymiary", border, cell padding and cell
 * spacing under "Wygląd", and OK and Cancel from addDialogButtons. fields() reads them as
 * TableFields. accept() asks MarkupRoom whether the markup ElementMarkup would make for them fits
 * the memory available, and only then lets the dialog close.
 */
#include "html/TfInsTable.h"

#include "html/DialogButtons.h"
#include "html/MarkupRoom.h"
#include "html/SpinEdit.h"
#include "platform/memory/MemoryLimit.h"
#include "ui/Prompts.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

TfInsTable::TfInsTable(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("fInsTable"));
    setWindowTitle(QStringLiteral("Tabela"));
    auto *layout = new QVBoxLayout(this);
    auto *groups = new QHBoxLayout;
    layout->addLayout(groups);

    auto *size = new QGroupBox(QStringLiteral("Wymiary"), this);
    auto *sizeForm = new QFormLayout(size);
    cHeight = new SpinEdit("cHeight", 1, 2, size);
    cWidth = new SpinEdit("cWidth", 1, 2, size);
    sizeForm->addRow(QStringLiteral("Wysokość:"), cHeight);
    sizeForm->addRow(QStringLiteral("Szerokość:"), cWidth);
    groups->addWidget(size);

    auto *look = new QGroupBox(QStringLiteral("Wygląd"), this);
    auto *lookForm = new QFormLayout(look);
    cBorder = new SpinEdit("cBorder", 0, 0, look);
    cCPad = new SpinEdit("cCPad", 0, 0, look);
    cCSpac = new SpinEdit("cCSpac", 0, 0, look);
    lookForm->addRow(QStringLiteral("Border:"), cBorder);
    lookForm->addRow(QStringLiteral("Cellpadding:"), cCPad);
    lookForm->addRow(QStringLiteral("Cellspacing:"), cCSpac);
    groups->addWidget(look);

    const DialogButtons buttons = addDialogButtons(this, layout);
    btnOK = buttons.ok;
    btnCancel = buttons.cancel;
}

ElementMarkup::TableFields TfInsTable::fields() const
{
    ElementMarkup::TableFields f;
    // Rows and columns are taken as numbers, which tableLength and the refusal message use. The
    // look settings stay as the spin edits' text.
    f.rows = cHeight->value();
    f.columns = cWidth->value();
    f.border = cBorder->text();
    f.cellPadding = cCPad->text();
    f.cellSpacing = cCSpac->text();
    return f;
}

void TfInsTable::accept()
{
    const ElementMarkup::TableFields f = fields();
    // The length is worked out from the fields alone, so the check needs no markup built.
    // memoryAvailable() is asked afresh at each press of OK.
    if (!MarkupRoom::fits(ElementMarkup::tableLength(f), memoryAvailable())) {
        Prompts::current().errorBox(
            this, QStringLiteral("Tabela o wysokości %1 i szerokości %2 nie zmieści się w pamięci!!!")
                      .arg(f.rows)
                      .arg(f.columns));
        // Returning without the base accept keeps exec() running, with the numbers as typed, so
        // the user can lower them and try again.
        return;
    }
    // Only a table that fits reaches the base accept, which closes the dialog as accepted.
    QDialog::accept();
}
