/*
 * A fixed-size modal question with a wrapped, centred message and three buttons, each ending the
 * dialog with its own Result code through done. ask puts the message in, focuses Tak and folds
 * every other way of closing into Cancel.
 */
#include "ui/TfConfBox.h"

#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

TfConfBox::TfConfBox(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("fConfBox"));
    setWindowTitle(QStringLiteral("Potwierdzenie"));
    setFixedSize(283, 95);
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(11);
    setFont(f);

    cMesg = new QLabel(this);
    cMesg->setObjectName(QStringLiteral("cMesg"));
    cMesg->setGeometry(8, 8, 265, 49);
    cMesg->setAlignment(Qt::AlignCenter);
    cMesg->setWordWrap(true);

    auto makeButton = [this](const QString &name, const QString &text, QStyle::StandardPixmap icon,
                             QRect geometry, int result) {
        auto *b = new QPushButton(style()->standardIcon(icon), text, this);
        b->setObjectName(name);
        b->setGeometry(geometry);
        // Without auto-default a focused Nie or Anuluj does not take Return over; Return stays
        // with Tak, the default.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this, result] { done(result); });
        return b;
    };
    btnYes = makeButton(QStringLiteral("btnYes"), QStringLiteral("Tak"), QStyle::SP_DialogYesButton,
                        QRect(8, 64, 83, 25), Yes);
    btnNo = makeButton(QStringLiteral("btnNo"), QStringLiteral("Nie"), QStyle::SP_DialogNoButton,
                       QRect(97, 64, 89, 25), No);
    btnCancel = makeButton(QStringLiteral("btnCancel"), QStringLiteral("Anuluj"), QStyle::SP_DialogCancelButton,
                           QRect(192, 64, 83, 25), Cancel);
    btnYes->setDefault(true);
}

int TfConfBox::ask(const QString &message)
{
    cMesg->setText(message);
    btnYes->setFocus();
    // exec returns the code passed to done, or QDialog::Rejected when the box is closed any other
    // way.
    const int r = exec();
    // The title-bar close button and Esc end the box as "Anuluj".
    return (r == Yes || r == No) ? r : Cancel;
}
