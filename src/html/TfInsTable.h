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

    SpinEdit *cHeight; // rows, at least 1
    SpinEdit *cWidth;  // columns, at least 1
    SpinEdit *cBorder;
    SpinEdit *cCPad;
    SpinEdit *cCSpac;
    QPushButton *btnOK;
    QPushButton *btnCancel;
};
