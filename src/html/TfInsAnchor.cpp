/*
 * Builds the "Odnośnik" dialog: a three-row form for the link's target, name and frame, with OK
 * and Cancel from addDialogButtons. fields() reads the three back as one AnchorFields.
 */
#include "html/TfInsAnchor.h"

#include "html/DialogButtons.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

TfInsAnchor::TfInsAnchor(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("fInsAnchor"));
    setWindowTitle(QStringLiteral("Odnośnik"));
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    layout->addLayout(form);

    cHref = new QLineEdit(QStringLiteral("http://"), this);
    cHref->setObjectName(QStringLiteral("cHref"));
    cHref->setMinimumWidth(260);
    cName = new QLineEdit(this);
    cName->setObjectName(QStringLiteral("cName"));
    cFrame = new QComboBox(this);
    cFrame->setObjectName(QStringLiteral("cFrame"));
    cFrame->setEditable(true);
    cFrame->addItems(ElementMarkup::anchorTargets());
    // addItems makes the first target current; clearing the index and the edit text leaves the
    // frame blank until one is picked or typed.
    cFrame->setCurrentIndex(-1);
    cFrame->setEditText(QString());
    form->addRow(QStringLiteral("Cel:"), cHref);
    form->addRow(QStringLiteral("Nazwa:"), cName);
    form->addRow(QStringLiteral("Ramka:"), cFrame);

    const DialogButtons buttons = addDialogButtons(this, layout);
    btnOK = buttons.ok;
    btnCancel = buttons.cancel;
}

ElementMarkup::AnchorFields TfInsAnchor::fields() const
{
    // The frame is read as currentText, so a typed name outside the list counts as much as a
    // listed one.
    return {cHref->text(), cName->text(), cFrame->currentText()};
}
