#pragma once

#include "html/ElementMarkup.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class QRadioButton;

// "Wstaw blok": a DIV or SPAN with its id, class and style. Made for one use.
class TfInsDiv : public QDialog {
    Q_OBJECT
public:
    explicit TfInsDiv(QWidget *parent = nullptr);

    ElementMarkup::BlockFields fields() const;

    QRadioButton *TBXRadioButton1; // DIV
    QRadioButton *TBXRadioButton2; // SPAN
    QLineEdit *cId;
    QLineEdit *cClass;
    QLineEdit *cStyle;
    QPushButton *btnOK;
    QPushButton *btnCancel;
};
