/*
 * Builds the fixed-size "Ujmij" dialog: a quick-choice box, edits for the text put before and
 * after, a check box for separate lines, and OK and "Anuluj". A quick choice only fills the two
 * edits through Enclose::fromQuickChoice; they stay editable, and enclosure() reads them back with
 * the check box once the dialog has closed.
 */
#include "search/TfBracket.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TfBracket::TfBracket(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("fBracket"));
    setWindowTitle(QStringLiteral("Ujmij"));
    setFixedSize(206, 162);

    auto label = [this](const QString &text, int top) {
        auto *l = new QLabel(text, this);
        l->setGeometry(8, top, 110, 21);
        return l;
    };
    label(QStringLiteral("Szybki wybór:"), 8);
    cChoose = new QComboBox(this);
    cChoose->setObjectName(QStringLiteral("cChoose"));
    cChoose->addItems({QString(), QStringLiteral("'"), QStringLiteral("\""), QStringLiteral("()"),
                       QStringLiteral("[]"), QStringLiteral("{}"), QStringLiteral("<>")});
    // No item shows at first; the empty first item can still be picked, and it too goes through
    // fromQuickChoice.
    cChoose->setCurrentIndex(-1);
    cChoose->setGeometry(120, 8, 78, 23);
    label(QStringLiteral("Wstaw przed:"), 38);
    cBefore = new QLineEdit(this);
    cBefore->setObjectName(QStringLiteral("cBefore"));
    cBefore->setGeometry(120, 38, 78, 23);
    label(QStringLiteral("Wstaw po:"), 66);
    cAfter = new QLineEdit(this);
    cAfter->setObjectName(QStringLiteral("cAfter"));
    cAfter->setGeometry(120, 66, 78, 23);
    cNewLine = new QCheckBox(QStringLiteral("Wstaw w osobnych liniach"), this);
    cNewLine->setObjectName(QStringLiteral("cNewLine"));
    cNewLine->setGeometry(8, 96, 190, 21);

    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnOK->setGeometry(24, 128, 75, 26);
    btnCancel = new QPushButton(QStringLiteral("Anuluj"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setGeometry(107, 128, 75, 26);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    // activated fires only when the user picks an item, not on setCurrentIndex, so the blank start
    // above leaves the edits alone.
    connect(cChoose, &QComboBox::activated, this, [this](int index) {
        const Enclosure quick = Enclose::fromQuickChoice(cChoose->itemText(index));
        cBefore->setText(quick.before);
        cAfter->setText(quick.after);
    });
}

Enclosure TfBracket::enclosure() const
{
    // Reads the widgets as they stand and does not check whether the dialog was accepted; the
    // caller must look at exec()'s result first.
    return {cBefore->text(), cAfter->text(), cNewLine->isChecked()};
}
