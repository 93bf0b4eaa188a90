#pragma once

#include "search/Enclose.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

// "Ujmij": what goes before and after the selection, with quick choices of
// quotes and brackets.
class TfBracket : public QDialog {
    Q_OBJECT
public:
    explicit TfBracket(QWidget *parent = nullptr);

    Enclosure enclosure() const;

    QComboBox *cChoose;
    QLineEdit *cBefore;
    QLineEdit *cAfter;
    QCheckBox *cNewLine;
    QPushButton *btnOK;
    QPushButton *btnCancel;
};
