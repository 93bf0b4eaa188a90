/*
 * Shows a tag's attributes to read only: the list passed in is joined one per line into a text box
 * without wrapping. A single "Zamknij" button rejects the dialog.
 */
#include "html/TfTagAttrib.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfTagAttrib::TfTagAttrib(const QStringList &params, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("fTagAttrib"));
    setWindowTitle(QStringLiteral("Parametry tag-u"));

    cList = new QPlainTextEdit(this);
    cList->setObjectName(QStringLiteral("cList"));
    cList->setReadOnly(true);
    cList->setLineWrapMode(QPlainTextEdit::NoWrap);
    cList->setPlainText(params.join(u'\n'));

    btnCancel = new QPushButton(QStringLiteral("Zamknij"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    // As the default button it also answers Enter. Since it rejects, every way out of this dialog
    // ends as rejected.
    btnCancel->setDefault(true);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(cList, 1);
    layout->addLayout(buttons);
    resize(360, 260);
}
