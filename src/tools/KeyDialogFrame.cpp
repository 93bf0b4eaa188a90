/*
 * Lays the shared key-dialog layout onto a given QDialog: a fixed-size window, one line edit and
 * OK and cancel buttons. It returns pointers to the three widgets, which the dialog owns as their
 * parent.
 */
#include "tools/KeyDialogFrame.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

KeyDialogFrame buildKeyDialogFrame(QDialog *dialog, const char *fieldName)
{
    dialog->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                           | Qt::WindowCloseButtonHint);
    dialog->setWindowTitle(QStringLiteral("Podaj hasło"));
    dialog->setFixedSize(216, 70);
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(11);
    dialog->setFont(font);

    auto *field = new QLineEdit(dialog);
    // The field's object name comes from the caller, so each dialog's field keeps its own name.
    field->setObjectName(QString::fromLatin1(fieldName));
    field->setGeometry(8, 8, 200, 21);

    auto *ok = new QPushButton(QStringLiteral("OK"), dialog);
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setGeometry(24, 38, 81, 25);
    // As the default button, OK accepts the dialog when Enter is pressed in the field.
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);

    auto *cancel = new QPushButton(QStringLiteral("Anuluj"), dialog);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    cancel->setGeometry(111, 38, 81, 25);
    // With autoDefault off, focusing the cancel button does not make it the Enter target.
    cancel->setAutoDefault(false);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);

    return {field, ok, cancel};
}
