#pragma once

#include <QDialog>

#include <array>

class LinkLabel;
class QLabel;
class QPushButton;
struct ProgramValues;

// The About box: the picture with the program's name and version, the
// system, the libraries the program is built on and the motto, which shows a
// cat. The program has no public home yet, so the box shows no web or
// e-mail address.
class TfAbout : public QDialog {
    Q_OBJECT
public:
    explicit TfAbout(const ProgramValues &values, QWidget *parent = nullptr);

    // Shows the box modally; it is gone when this returns.
    static void run(const ProgramValues &values, QWidget *parent);

    void cMottoClick();

    QLabel *picture;
    QLabel *cFullName;
    QLabel *cLabSystem;
    std::array<QLabel *, 6> cLab{}; // the library lines, cLab1 to cLab6
    QLabel *cVersionNo;
    QLabel *cLabDLL1;
    LinkLabel *cMotto;
    QLabel *imgKot;
    QPushButton *cClose;

private:
    QLabel *addLabel(const char *name, int x, int y, const QString &text);
    void placeRightAligned(QLabel *label, int x, int y, int width);
};
