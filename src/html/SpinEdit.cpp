#include "html/SpinEdit.h"

#include <limits>

SpinEdit::SpinEdit(const char *name, int minimum, int value, QWidget *parent)
    : QSpinBox(parent)
{
    setObjectName(QString::fromLatin1(name));
    setRange(minimum, std::numeric_limits<int>::max());
    setValue(value);
}

QValidator::State SpinEdit::validate(QString &input, int &pos) const
{
    if (input.isEmpty())
        return QValidator::Acceptable;
    return QSpinBox::validate(input, pos);
}

void SpinEdit::fixup(QString &input) const
{
    if (!input.isEmpty())
        QSpinBox::fixup(input);
}
