#pragma once

#include <QDialog>
#include <QStringList>

class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class ScrollingText;

// "Co nowego": the history of the program and its known bugs, read from
// doc/whatsnew.txt and doc/knownbugs.txt beside the program, and the thanks
// scrolling below.
class TfWNew : public QDialog {
    Q_OBJECT
public:
    explicit TfWNew(QWidget *parent = nullptr);

    // Shows the window modally; it is gone when this returns.
    static void run(QWidget *parent);

    static QStringList thanks();

    QTabWidget *pages;
    QPlainTextEdit *cList;  // what's new
    QPlainTextEdit *cList1; // known bugs
    ScrollingText *cThanks;
    QPushButton *cClose;

private:
    void load(QPlainTextEdit *memo, const QString &relativeName);
};
