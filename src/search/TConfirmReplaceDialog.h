#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// "Potwierdź zamianę": replace this occurrence, skip it, stop, or replace it
// and every later one. The result is one of the Answer values.
class TConfirmReplaceDialog : public QDialog {
    Q_OBJECT
public:
    enum Answer { Cancel = 0, Replace = 10, Skip = 11, ReplaceAll = 12 };

    explicit TConfirmReplaceDialog(QWidget *parent = nullptr);

    // The question about searchText.
    void setSearchText(const QString &searchText);

    QLabel *lblConfirmation;
    QPushButton *btnReplace;
    QPushButton *btnSkip;
    QPushButton *btnCancel;
    QPushButton *btnReplaceAll;
};
