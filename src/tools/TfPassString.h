#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

// The password dialog of the XOR password commands. Made for one use.
class TfPassString : public QDialog {
    Q_OBJECT
public:
    explicit TfPassString(QWidget *parent = nullptr);

    QString password() const;
    void setPassword(const QString &password);

    QLineEdit *cPassString; // shows "*" for every typed character
    QPushButton *btnOK;
    QPushButton *btnCancel;

protected:
    void showEvent(QShowEvent *event) override;
};
