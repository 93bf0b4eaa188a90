/*
 * Builds the OK and Anuluj button row of a dialog and appends it below what the given layout
 * already holds. OK is the default button and accepts the dialog; Anuluj rejects it.
 */
#include "html/DialogButtons.h"

#include <QBoxLayout>
#include <QDialog>
#include <QPushButton>

DialogButtons addDialogButtons(QDialog *dialog, QBoxLayout *layout)
{
    auto *row = new QHBoxLayout;
    // The stretch before the buttons pushes them to the right end of the row.
    row->addStretch(1);
    auto *ok = new QPushButton(QStringLiteral("OK"), dialog);
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("Anuluj"), dialog);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    row->addWidget(ok);
    row->addWidget(cancel);
    layout->addLayout(row);
    QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    return {ok, cancel};
}
