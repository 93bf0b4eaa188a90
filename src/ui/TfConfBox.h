#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// The one shared "Tak / Nie / Anuluj" question box of the document windows.
class TfConfBox : public QDialog {
    Q_OBJECT
public:
    enum Result { Yes = 6, No = 7, Cancel = 2 };

    explicit TfConfBox(QWidget *parent = nullptr);

    // Shows the box with the given message; returns Yes, No or Cancel.
    int ask(const QString &message);

    QLabel *cMesg;
    QPushButton *btnYes;
    QPushButton *btnNo;
    QPushButton *btnCancel;
};
