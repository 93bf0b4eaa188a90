#pragma once

#include <QSpinBox>

// A spin edit for whole numbers whose text may also be cleared: the markup
// takes the text as shown, and an empty one means "leave the attribute out".
class SpinEdit : public QSpinBox {
    Q_OBJECT
public:
    // From minimum up, with no upper limit.
    SpinEdit(const char *name, int minimum, int value, QWidget *parent = nullptr);

protected:
    QValidator::State validate(QString &input, int &pos) const override;
    void fixup(QString &input) const override;
    void keyPressEvent(QKeyEvent *event) override;
};
