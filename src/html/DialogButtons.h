#pragma once

class QBoxLayout;
class QDialog;
class QPushButton;

// "OK" (the default button, accepts) and "Anuluj" (rejects), at the right of
// the bottom row of an element dialog.
struct DialogButtons {
    QPushButton *ok;
    QPushButton *cancel;
};

DialogButtons addDialogButtons(QDialog *dialog, QBoxLayout *layout);
