#pragma once

#include <QDialog>
#include <QStringList>

class QPlainTextEdit;
class QPushButton;

// "Parametry tag-u": the attributes of one tag, one per line, to read only.
class TfTagAttrib : public QDialog {
    Q_OBJECT
public:
    explicit TfTagAttrib(const QStringList &params, QWidget *parent = nullptr);

    QPlainTextEdit *cList = nullptr;
    QPushButton *btnCancel = nullptr;
};
