#pragma once

class QDialog;
class QLineEdit;
class QPushButton;

// The frame the two key dialogs share: caption "Podaj hasło", a fixed
// 216 x 70 client area, the key field on top, "OK" and "Anuluj" below.
struct KeyDialogFrame {
    QLineEdit *field;
    QPushButton *ok;
    QPushButton *cancel;
};

KeyDialogFrame buildKeyDialogFrame(QDialog *dialog, const char *fieldName);
