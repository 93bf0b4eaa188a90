#pragma once

#include "html/BodyTag.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QColorDialog;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

// "Edytor <BODY>": a row per presentation attribute of the BODY tag (check
// box, value, colour swatch or picture chooser), and the tag's other
// attributes one a line. Made for one use.
class TfEdtBody : public QDialog {
    Q_OBJECT
public:
    explicit TfEdtBody(QWidget *parent = nullptr);

    void setFields(const BodyTag::Fields &fields);
    BodyTag::Fields fields() const;

    QCheckBox *cBackchk, *cbgcolorchk, *cTextchk, *cLinkchk, *cvlinkchk, *calinkchk;
    QLineEdit *cBackVal, *cBgColorVal, *cTextVal, *cLinkVal, *cVlinkVal, *cAlinkVal;
    QToolButton *cBackBtn, *cBgColor, *cText, *cLink, *cVlink, *cAlink;
    QPlainTextEdit *cOtherParam;
    QPushButton *btnOK;
    QPushButton *btnCancel;
    QColorDialog *dlgColor;

    // A colour swatch's colour.
    ColorFunctions::Color swatch(BodyTag::Attribute row) const { return m_swatch[row]; }
    // The picker of a colour row: the colour dialog preset to the swatch.
    void colorClick(BodyTag::Attribute row);
    void cBackBtnClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    struct RowWidgets {
        QCheckBox *check;
        QLineEdit *value;
        QToolButton *picker;
    };
    RowWidgets row(BodyTag::Attribute attribute) const;
    // A row's value field and picker are usable only while its box is checked.
    void applyCheck(BodyTag::Attribute attribute);
    void setSwatch(BodyTag::Attribute row, ColorFunctions::Color colour);

    std::array<ColorFunctions::Color, BodyTag::AttributeCount> m_swatch{};
};
