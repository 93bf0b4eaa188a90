#pragma once

#include "html/FormMarkup.h"

#include <QDialog>

class Editor;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class SpinEdit;
class TokenSource;

// "Formularz": the form's attributes, a builder that adds one INPUT tag per
// "Dodaj pole" to the preview, and the preview itself, which the user may
// also edit by hand. Made for one use.
class TfForm : public QDialog {
    Q_OBJECT
public:
    // html colours the preview (none: plain text).
    explicit TfForm(const TokenSource *html, QWidget *parent = nullptr);

    FormMarkup::FormFields formFields() const;
    FormMarkup::FieldKind kind() const;
    FormMarkup::FieldValues fieldValues() const;
    // The preview's lines joined by CR LF, no break after the last.
    QString previewText() const;

    void cFieldChange();
    void cLengthChange();
    void btnAddClick();
    void cClearClick();

    QComboBox *cAction;
    QComboBox *cMethod;
    QComboBox *cEncoding;
    QComboBox *cField;
    QPushButton *btnAdd;
    QLineEdit *cName;
    QLineEdit *cValue;
    QLineEdit *cID;
    QCheckBox *cReadOnly;
    QCheckBox *cDisabled;
    QCheckBox *cChecked;
    QCheckBox *cLength;
    SpinEdit *cLengthVal;
    QCheckBox *cMaxLength;
    SpinEdit *cMaxLengthVal;
    QComboBox *cAlign;
    QComboBox *cFileTypes;
    QLineEdit *cFileName;
    Editor *cPreview;
    QPushButton *cClear;
    QPushButton *btnOK;
    QPushButton *btnCancel;

private:
    void createGeneral(class QBoxLayout *layout);
    void createFieldBuilder(class QBoxLayout *layout);
    void createPreview(class QBoxLayout *layout, const TokenSource *html);

    // The labels shown and hidden with their fields.
    QLabel *m_valueLabel = nullptr;
    QLabel *m_alignLabel = nullptr;
    QLabel *m_fileTypesLabel = nullptr;
    QLabel *m_fileNameLabel = nullptr;
};
