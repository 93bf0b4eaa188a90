#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

// The number dialog: the key of "Szyfruj / Deszyfruj XOR na liczbę..." and,
// with its own caption, the line of "Idź do linii". Made for one use.
class TfPassNum : public QDialog {
    Q_OBJECT
public:
    explicit TfPassNum(QWidget *parent = nullptr);

    // The number typed, as a 32-bit signed integer; an empty field is 0. A
    // longer number keeps its low 32 bits, so its low eight bits are the
    // typed number's own.
    int value() const;
    void setValue(int value);

    QLineEdit *cPassNum; // digits only, no sign
    QPushButton *btnOK;
    QPushButton *btnCancel;

protected:
    void showEvent(QShowEvent *event) override;
};
