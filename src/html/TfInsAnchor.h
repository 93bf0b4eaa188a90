#pragma once

#include "html/ElementMarkup.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

// "Odnośnik": the target, name and frame of a new link. Made for one use.
class TfInsAnchor : public QDialog {
    Q_OBJECT
public:
    explicit TfInsAnchor(QWidget *parent = nullptr);

    ElementMarkup::AnchorFields fields() const;

    QLineEdit *cHref;
    QLineEdit *cName;
    QComboBox *cFrame; // editable
    QPushButton *btnOK;
    QPushButton *btnCancel;
};
