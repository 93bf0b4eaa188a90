#pragma once

#include "html/ElementMarkup.h"

#include <QDialog>

class QPushButton;
class SpinEdit;

// "Tabela": the size and look of a new table. Made for one use.
class TfInsTable : public QDialog {
    Q_OBJECT
public:
    explicit TfInsTable(QWidget *parent = nullptr);

    ElementMarkup::TableFields fields() const;
    // OK: a table the memory cannot hold is refused before any of it is
    // built, with a message; the dialog stays open with its numbers.
    void accept() override;

    SpinEdit *cHeight; // rows, at least 1
    SpinEdit *cWidth;  // columns, at least 1
    SpinEdit *cBorder;
    SpinEdit *cCPad;
    SpinEdit *cCSpac;
    QPushButton *btnOK;
    QPushButton *btnCancel;
};
