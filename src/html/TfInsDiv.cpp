/*
 * Builds the "Wstaw blok" dialog: two radio buttons choose DIV or SPAN, and three line edits take
 * the id, class and style. fields() returns these as BlockFields, with the SPAN button's state as
 * the kind.
 */
#include "html/TfInsDiv.h"

#include "html/DialogButtons.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

TfInsDiv::TfInsDiv(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("fInsDiv"));
    setWindowTitle(QStringLiteral("Wstaw blok"));
    auto *layout = new QVBoxLayout(this);

    auto *kind = new QGroupBox(QStringLiteral("Typ bloku"), this);
    auto *kindRow = new QHBoxLayout(kind);
    TBXRadioButton1 = new QRadioButton(QStringLiteral("DIV"), kind);
    TBXRadioButton1->setObjectName(QStringLiteral("TBXRadioButton1"));
    TBXRadioButton2 = new QRadioButton(QStringLiteral("SPAN"), kind);
    TBXRadioButton2->setObjectName(QStringLiteral("TBXRadioButton2"));
    // DIV starts checked. The two buttons share the group box and so exclude each other, which
    // keeps one of them on.
    TBXRadioButton1->setChecked(true);
    kindRow->addWidget(TBXRadioButton1);
    kindRow->addWidget(TBXRadioButton2);
    kindRow->addStretch(1);
    layout->addWidget(kind);

    auto *form = new QFormLayout;
    // Each call makes a named line edit, adds it to the form under its label and returns it. The
    // rows therefore appear in the order of the calls below.
    auto field = [this, form](const char *name, const QString &label) {
        auto *edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setMinimumWidth(240);
        form->addRow(label, edit);
        return edit;
    };
    cId = field("cId", QStringLiteral("ID:"));
    cClass = field("cClass", QStringLiteral("CLASS:"));
    cStyle = field("cStyle", QStringLiteral("STYLE:"));
    layout->addLayout(form);

    const DialogButtons buttons = addDialogButtons(this, layout);
    btnOK = buttons.ok;
    btnCancel = buttons.cancel;
}

ElementMarkup::BlockFields TfInsDiv::fields() const
{
    // Only SPAN's state is passed, and false stands for DIV. This works because the two buttons
    // exclude each other.
    return {TBXRadioButton2->isChecked(), cId->text(), cClass->text(), cStyle->text()};
}
