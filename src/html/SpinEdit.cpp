#include "html/SpinEdit.h"

#include <QKeyEvent>
#include <QLineEdit>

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

void SpinEdit::keyPressEvent(QKeyEvent *event)
{
    // The spin box would read an empty text as its minimum and write that
    // back; a cleared field stays cleared and Enter goes on to the dialog.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && lineEdit()->text().isEmpty()) {
        event->ignore();
        emit editingFinished();
        return;
    }
    QSpinBox::keyPressEvent(event);
}
