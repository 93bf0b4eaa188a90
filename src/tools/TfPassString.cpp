/*
 * The password dialog built on the shared key frame. Its field masks input with asterisks through
 * a proxy style that overrides only the password-character hint.
 */
#include "tools/TfPassString.h"

#include "tools/KeyDialogFrame.h"

#include <QLineEdit>
#include <QProxyStyle>
#include <QPushButton>

namespace {

// The password field shows "*" whatever the style's own mask character is.
class AsteriskMaskStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        // Only this hint changes; every other hint and all drawing go to the base style.
        if (hint == SH_LineEdit_PasswordCharacter)
            return u'*';
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

} // namespace

TfPassString::TfPassString(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("fPassString"));
    const KeyDialogFrame frame = buildKeyDialogFrame(this, "cPassString");
    cPassString = frame.field;
    btnOK = frame.ok;
    btnCancel = frame.cancel;
    auto *maskStyle = new AsteriskMaskStyle;
    // QWidget::setStyle does not take ownership, so the dialog deletes the style as its parent.
    maskStyle->setParent(this);
    cPassString->setStyle(maskStyle);
    // Password echo mode is what makes the field ask its style for the mask character.
    cPassString->setEchoMode(QLineEdit::Password);
}

QString TfPassString::password() const
{
    return cPassString->text();
}

void TfPassString::setPassword(const QString &password)
{
    cPassString->setText(password);
}

void TfPassString::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The field gets focus so typing goes straight into it. There is no select-all because the
    // field starts empty.
    cPassString->setFocus();
}
