/*
 * The number dialog built on the shared key frame. Its field takes digits only, and value() reads
 * them with wrapping 32-bit arithmetic.
 */
#include "tools/TfPassNum.h"

#include "tools/KeyDialogFrame.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

TfPassNum::TfPassNum(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("fPassNum"));
    const KeyDialogFrame frame = buildKeyDialogFrame(this, "cPassNum");
    cPassNum = frame.field;
    btnOK = frame.ok;
    btnCancel = frame.cancel;
    // Parented to the field, so the validator is deleted with it.
    cPassNum->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), cPassNum));
    setValue(0);
}

int TfPassNum::value() const
{
    quint32 value = 0;
    for (const QChar ch : cPassNum->text())
        value = value * 10u + quint32(ch.digitValue());
    return static_cast<int>(value);
}

void TfPassNum::setValue(int value)
{
    cPassNum->setText(QString::number(value));
}

void TfPassNum::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Selecting everything lets the first keystroke replace the starting "0".
    cPassNum->setFocus();
    cPassNum->selectAll();
}
