/*
 * Builds the BODY editor dialog: six rows, each with a check box, a value field and a button, plus
 * a free text box for the remaining attributes. row() maps each attribute to its row's widgets, so
 * every loop goes by attribute index. m_swatch holds the colour drawn on each colour row's button,
 * kept apart from the typed value. setFields fills the widgets and fields() reads them back along
 * with the swatch colours. Toggling a box runs applyCheck for its row, and a picked colour writes
 * both the value text and the swatch.
 */
#include "html/TfEdtBody.h"

#include "html/DialogButtons.h"
#include "html/TfInsPic.h"
#include "ui/Prompts.h"

#include <QCheckBox>
#include <QColor>
#include <QColorDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace BodyTag;
using namespace ColorFunctions;

namespace {

QColor toQColor(Color c)
{
    return QColor(red(c), green(c), blue(c));
}

QIcon swatchIcon(Color colour, bool enabled)
{
    // A 16 by 16 transparent icon with a square: the colour inside a black outline when enabled,
    // light gray inside a gray outline when not, so an unchecked row hides its colour.
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(enabled ? Qt::black : Qt::gray);
    painter.setBrush(enabled ? toQColor(colour) : QColor(Qt::lightGray));
    painter.drawRect(0, 0, 15, 15);
    return QIcon(pixmap);
}

// The small red "D" at the left of every attribute row.
QLabel *rowMark(QWidget *parent)
{
    auto *mark = new QLabel(QStringLiteral("D"), parent);
    mark->setStyleSheet(QStringLiteral("color: red; font-weight: bold; font-style: italic; font-size: 8pt;"));
    return mark;
}

} // namespace

TfEdtBody::TfEdtBody(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("fEdtBody"));
    setWindowTitle(QStringLiteral("Edytor <BODY>"));

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(6);
    const auto addRow = [&](int r, const char *checkName, const QString &caption, const char *valueName,
                            const char *pickerName, QCheckBox *&check, QLineEdit *&value,
                            QToolButton *&picker) {
        check = new QCheckBox(caption, this);
        check->setObjectName(QString::fromLatin1(checkName));
        value = new QLineEdit(this);
        value->setObjectName(QString::fromLatin1(valueName));
        value->setMinimumWidth(220);
        picker = new QToolButton(this);
        picker->setObjectName(QString::fromLatin1(pickerName));
        picker->setAutoRaise(true);
        grid->addWidget(rowMark(this), r, 0);
        grid->addWidget(check, r, 1);
        grid->addWidget(value, r, 2);
        grid->addWidget(picker, r, 3);
    };
    addRow(0, "cBackchk", QStringLiteral("Background"), "cBackVal", "cBackBtn", cBackchk, cBackVal, cBackBtn);
    addRow(1, "cbgcolorchk", QStringLiteral("BGColor"), "cBgColorVal", "cBgColor", cbgcolorchk, cBgColorVal, cBgColor);
    addRow(2, "cTextchk", QStringLiteral("Text"), "cTextVal", "cText", cTextchk, cTextVal, cText);
    addRow(3, "cLinkchk", QStringLiteral("Link"), "cLinkVal", "cLink", cLinkchk, cLinkVal, cLink);
    addRow(4, "cvlinkchk", QStringLiteral("VLink"), "cVlinkVal", "cVlink", cvlinkchk, cVlinkVal, cVlink);
    addRow(5, "calinkchk", QStringLiteral("ALink"), "cAlinkVal", "cAlink", calinkchk, cAlinkVal, cAlink);
    cBackBtn->setText(QStringLiteral("..."));
    cBackBtn->setToolTip(QStringLiteral("Wybierz obrazek tła"));

    cOtherParam = new QPlainTextEdit(this);
    cOtherParam->setObjectName(QStringLiteral("cOtherParam"));
    cOtherParam->setLineWrapMode(QPlainTextEdit::NoWrap);
    cOtherParam->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    cOtherParam->setFixedHeight(90);

    dlgColor = new QColorDialog(this);
    dlgColor->setObjectName(QStringLiteral("dlgColor"));
    // This single colour dialog, owned by the editor, serves every colour row; colorClick presets
    // it each time.
    dlgColor->setOption(QColorDialog::DontUseNativeDialog);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(new QLabel(QStringLiteral("Pozostałe parametry:"), this));
    layout->addWidget(cOtherParam);
    auto *bottom = new QHBoxLayout;
    layout->addLayout(bottom);
    const DialogButtons buttons = addDialogButtons(this, bottom);
    btnOK = buttons.ok;
    btnCancel = buttons.cancel;

    for (int a = 0; a < AttributeCount; ++a) {
        const auto attribute = Attribute(a);
        // Every row's box drives applyCheck; the Background row has a file chooser instead of a
        // swatch, wired below.
        connect(row(attribute).check, &QCheckBox::toggled, this, [this, attribute] { applyCheck(attribute); });
        if (attribute != Background) {
            // Colour rows start at Color 0 so that their icon and tooltip exist before setFields
            // is called.
            setSwatch(attribute, 0);
            connect(row(attribute).picker, &QToolButton::clicked, this, [this, attribute] { colorClick(attribute); });
        }
    }
    connect(cBackBtn, &QToolButton::clicked, this, &TfEdtBody::cBackBtnClick);
}

TfEdtBody::RowWidgets TfEdtBody::row(Attribute attribute) const
{
    switch (attribute) {
    case Background: return {cBackchk, cBackVal, cBackBtn};
    case BgColor: return {cbgcolorchk, cBgColorVal, cBgColor};
    case Text: return {cTextchk, cTextVal, cText};
    case Link: return {cLinkchk, cLinkVal, cLink};
    case VLink: return {cvlinkchk, cVlinkVal, cVlink};
    case ALink:
    case AttributeCount: break;
    }
    // ALink, and any value outside the enum, falls through to the ALink row.
    return {calinkchk, cAlinkVal, cAlink};
}

void TfEdtBody::setFields(const Fields &fields)
{
    for (int a = 0; a < AttributeCount; ++a) {
        const RowWidgets widgets = row(Attribute(a));
        widgets.check->setChecked(fields.rows[a].on);
        widgets.value->setText(fields.rows[a].value);
        if (a != Background)
            setSwatch(Attribute(a), fields.rows[a].colour);
        // setChecked emits toggled only on a change, so the enabled state is set here in every
        // case.
        applyCheck(Attribute(a));
    }
    cOtherParam->setPlainText(fields.other.join(u'\n'));
}

Fields TfEdtBody::fields() const
{
    Fields result;
    for (int a = 0; a < AttributeCount; ++a) {
        const RowWidgets widgets = row(Attribute(a));
        // The Background entry of m_swatch is never set by this class and keeps its
        // value-initialised start.
        result.rows[a] = {widgets.check->isChecked(), widgets.value->text(), m_swatch[a]};
    }
    // The other attributes come back as lines() splits the text box.
    result.other = lines(cOtherParam->toPlainText());
    return result;
}

void TfEdtBody::showEvent(QShowEvent *event)
{
    // Each row's state is applied again before showing, so the enabled state matches the boxes
    // however they were set.
    for (int a = 0; a < AttributeCount; ++a)
        applyCheck(Attribute(a));
    QDialog::showEvent(event);
}

void TfEdtBody::applyCheck(Attribute attribute)
{
    const RowWidgets widgets = row(attribute);
    const bool on = widgets.check->isChecked();
    widgets.value->setEnabled(on);
    widgets.picker->setEnabled(on);
    // Redrawing with the current box state greys the swatch out while the row is off.
    if (attribute != Background)
        widgets.picker->setIcon(swatchIcon(m_swatch[attribute], on));
}

void TfEdtBody::setSwatch(Attribute attribute, Color colour)
{
    m_swatch[attribute] = colour;
    const RowWidgets widgets = row(attribute);
    widgets.picker->setIcon(swatchIcon(colour, widgets.check->isChecked()));
    // The tooltip shows the colour as ColorToHex writes it.
    widgets.picker->setToolTip(ColorToHex(colour));
}

void TfEdtBody::colorClick(Attribute attribute)
{
    dlgColor->setCurrentColor(toQColor(m_swatch[attribute]));
    // Cancel leaves both the value and the swatch as they were.
    if (dlgColor->exec() != QDialog::Accepted)
        return;
    const QColor chosen = dlgColor->currentColor();
    const Color colour = rgb(chosen.red(), chosen.green(), chosen.blue());
    // The hex text replaces whatever was typed, and the swatch takes the same colour.
    row(attribute).value->setText(ColorToHex(colour));
    setSwatch(attribute, colour);
}

void TfEdtBody::cBackBtnClick()
{
    Prompts::FileDialog dialog;
    dialog.filter = TfInsPic::pictureFilter();
    // The current value seeds the dialog; if nothing is chosen, the field keeps its text.
    dialog.initialPath = cBackVal->text();
    if (const std::optional<Prompts::FileChoice> choice = Prompts::current().openFile(this, dialog))
        cBackVal->setText(choice->path);
}
