/*
 * Builds the form dialog: general FORM settings, a field builder, and a preview editor where the
 * built fields pile up. The user picks a field kind, fills in the values shown for it and presses
 * the add button. btnAddClick then has inputTag turn the kind and every widget's values into a
 * tag, and appends it as a new preview line. previewText() and formFields() give the results back.
 * cFieldChange and cLengthChange keep the visible and enabled widgets in step with the kind and
 * the two check boxes.
 */
#include "html/TfForm.h"

#include "highlight/ScintillaLexer.h"
#include "html/DialogButtons.h"
#include "html/SpinEdit.h"
#include "platform/editor/Editor.h"
#include "ui/NamedWidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace FormMarkup;

namespace {

QComboBox *comboBox(const char *name, bool editable, const QStringList &items, QWidget *parent)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setEditable(editable);
    box->addItems(items);
    return box;
}

} // namespace

TfForm::TfForm(const TokenSource *html, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("fForm"));
    setWindowTitle(QStringLiteral("Formularz"));
    auto *layout = new QVBoxLayout(this);
    createGeneral(layout);
    createFieldBuilder(layout);
    createPreview(layout, html);
    const DialogButtons buttons = addDialogButtons(this, layout);
    btnOK = buttons.ok;
    btnCancel = buttons.cancel;
    // "Dodaj pole" must not close the dialog when Enter is pressed in a field.
    btnAdd->setAutoDefault(false);
    cClear->setAutoDefault(false);
    // The kind was set before its signal was connected, and the boxes start unchecked, so both
    // handlers run once here to set the first visibility and enabled state.
    cFieldChange();
    cLengthChange();
}

void TfForm::createGeneral(QBoxLayout *layout)
{
    auto *general = new QGroupBox(QStringLiteral("Ogólne"), this);
    auto *form = new QFormLayout(general);
    cAction = comboBox("cAction", true, FormMarkup::actions(), general);
    // The leading empty entry lets the fixed method list go back to no method.
    cMethod = comboBox("cMethod", false, QStringList{QString()} + FormMarkup::methods(), general);
    cEncoding = comboBox("cEncoding", true, FormMarkup::encodings(), general);
    // The editable lists open empty, the fixed one with nothing chosen.
    cAction->setCurrentIndex(-1);
    cEncoding->setCurrentIndex(-1);
    cMethod->setCurrentIndex(-1);
    form->addRow(QStringLiteral("Akcja:"), cAction);
    form->addRow(QStringLiteral("Metoda:"), cMethod);
    form->addRow(QStringLiteral("Kodowanie:"), cEncoding);
    layout->addWidget(general);
}

void TfForm::createFieldBuilder(QBoxLayout *layout)
{
    auto *fields = new QGroupBox(QStringLiteral("Pola formularza"), this);
    auto *fieldsLayout = new QVBoxLayout(fields);
    auto *kindRow = new QHBoxLayout;
    cField = new QComboBox(fields);
    cField->setObjectName(QStringLiteral("cField"));
    for (int i = 0; i < FieldKindCount; ++i)
        cField->addItem(kindCaption(FieldKind(i)));
    cField->setCurrentIndex(0);
    btnAdd = new QPushButton(QStringLiteral("Dodaj pole"), fields);
    btnAdd->setObjectName(QStringLiteral("btnAdd"));
    kindRow->addWidget(cField, 1);
    kindRow->addWidget(btnAdd);
    fieldsLayout->addLayout(kindRow);

    auto *values = new QGroupBox(QStringLiteral("Wartości"), fields);
    auto *grid = new QGridLayout(values);
    cName = namedWidget<QLineEdit>("cName", values);
    cValue = namedWidget<QLineEdit>("cValue", values);
    cID = namedWidget<QLineEdit>("cID", values);
    m_valueLabel = new QLabel(QStringLiteral("Wartość:"), values);
    grid->addWidget(new QLabel(QStringLiteral("Nazwa:"), values), 0, 0);
    grid->addWidget(cName, 0, 1);
    grid->addWidget(m_valueLabel, 1, 0);
    grid->addWidget(cValue, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("ID:"), values), 2, 0);
    grid->addWidget(cID, 2, 1);

    cReadOnly = namedWidget<QCheckBox>("cReadOnly", QStringLiteral("Tylko-do-odczytu"), values);
    cDisabled = namedWidget<QCheckBox>("cDisabled", QStringLiteral("Pole nieaktywne"), values);
    cChecked = namedWidget<QCheckBox>("cChecked", QStringLiteral("Zaznaczone"), values);
    grid->addWidget(cReadOnly, 0, 2, 1, 2);
    grid->addWidget(cDisabled, 1, 2, 1, 2);
    grid->addWidget(cChecked, 2, 2, 1, 2);

    cLength = namedWidget<QCheckBox>("cLength", QStringLiteral("Rozmiar:"), values);
    // Both spins start at 0 with no upper limit and can be cleared; their text, not their number,
    // goes into the markup.
    cLengthVal = new SpinEdit("cLengthVal", 0, 0, values);
    cMaxLength = namedWidget<QCheckBox>("cMaxLength", QStringLiteral("Limit do:"), values);
    cMaxLengthVal = new SpinEdit("cMaxLengthVal", 0, 0, values);
    grid->addWidget(cLength, 3, 2);
    grid->addWidget(cLengthVal, 3, 3);
    grid->addWidget(cMaxLength, 4, 2);
    grid->addWidget(cMaxLengthVal, 4, 3);

    // As with the method, a leading empty entry gives these fixed lists a way back to no value;
    // both open with nothing chosen.
    cAlign = comboBox("cAlign", false, QStringList{QString()} + FormMarkup::alignments(), values);
    cFileTypes =
        comboBox("cFileTypes", false, QStringList{QString()} + FormMarkup::fileTypes(), values);
    cAlign->setCurrentIndex(-1);
    cFileTypes->setCurrentIndex(-1);
    cFileName = namedWidget<QLineEdit>("cFileName", values);
    m_alignLabel = new QLabel(QStringLiteral("Wyrównanie:"), values);
    m_fileTypesLabel = new QLabel(QStringLiteral("Typy plików:"), values);
    m_fileNameLabel = new QLabel(QStringLiteral("Ścieżka:"), values);
    grid->addWidget(m_alignLabel, 3, 0);
    grid->addWidget(cAlign, 3, 1);
    grid->addWidget(m_fileTypesLabel, 4, 0);
    grid->addWidget(cFileTypes, 4, 1);
    grid->addWidget(m_fileNameLabel, 5, 0);
    grid->addWidget(cFileName, 5, 1);
    // Column 1 holds the edits and takes all the extra width.
    grid->setColumnStretch(1, 1);
    fieldsLayout->addWidget(values);
    layout->addWidget(fields);

    // currentIndexChanged passes an index, which cFieldChange does not take; it reads kind()
    // instead.
    connect(cField, &QComboBox::currentIndexChanged, this, &TfForm::cFieldChange);
    connect(cLength, &QCheckBox::toggled, this, &TfForm::cLengthChange);
    connect(cMaxLength, &QCheckBox::toggled, this, &TfForm::cLengthChange);
    connect(btnAdd, &QPushButton::clicked, this, &TfForm::btnAddClick);
}

void TfForm::createPreview(QBoxLayout *layout, const TokenSource *html)
{
    auto *preview = new QGroupBox(
        QStringLiteral("Podgląd (zawartość znajdzie się między <FORM> a </FORM>)"), this);
    auto *previewLayout = new QVBoxLayout(preview);
    cPreview = new Editor(preview);
    cPreview->setObjectName(QStringLiteral("cPreview"));
    cPreview->setMinimumSize(420, 110);
    cPreview->setMarginWidth(1, 0);
    cPreview->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // With no token source the preview gets no lexer and shows plain text.
    if (html) {
        auto *lexer = new ScintillaLexer(*html, cPreview);
        // The lexer gets the editor's fixed font, so highlighted text is drawn in that same font.
        lexer->setFont(cPreview->font());
        cPreview->setLexer(lexer);
    }
    cClear = new QPushButton(QStringLiteral("Wyczyść"), preview);
    cClear->setObjectName(QStringLiteral("cClear"));
    previewLayout->addWidget(cPreview);
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(cClear);
    previewLayout->addLayout(row);
    // Stretch 1 gives the preview all the height left over when the dialog grows.
    layout->addWidget(preview, 1);
    connect(cClear, &QPushButton::clicked, this, &TfForm::cClearClick);
}

FieldKind TfForm::kind() const
{
    // qBound keeps the kind valid even for index -1, with nothing chosen, which maps to kind 0.
    return FieldKind(qBound(0, cField->currentIndex(), FieldKindCount - 1));
}

void TfForm::cFieldChange()
{
    // fieldsOf gives a bit set of the kind's fields, and each bit shows or hides its label and
    // widget. Name and ID are not in the set and always stay visible.
    const unsigned shown = fieldsOf(kind());
    const auto show = [shown](unsigned field, std::initializer_list<QWidget *> widgets) {
        for (QWidget *w : widgets)
            w->setVisible(shown & field);
    };
    show(Value, {m_valueLabel, cValue});
    show(ReadOnly, {cReadOnly});
    show(Disabled, {cDisabled});
    show(Checked, {cChecked});
    show(Length, {cLength, cLengthVal});
    show(MaxLength, {cMaxLength, cMaxLengthVal});
    show(FileTypes, {m_fileTypesLabel, cFileTypes});
    show(Align, {m_alignLabel, cAlign});
    show(Source, {m_fileNameLabel, cFileName});
}

void TfForm::cLengthChange()
{
    // A spin can be edited only while its box is checked, but its text is read in either state.
    cLengthVal->setEnabled(cLength->isChecked());
    cMaxLengthVal->setEnabled(cMaxLength->isChecked());
}

FieldValues TfForm::fieldValues() const
{
    // Every widget is read, hidden or not; which values make it into the tag is left to inputTag.
    FieldValues v;
    v.name = cName->text();
    v.value = cValue->text();
    v.id = cID->text();
    v.readOnly = cReadOnly->isChecked();
    v.disabled = cDisabled->isChecked();
    v.checked = cChecked->isChecked();
    v.length = cLength->isChecked();
    v.lengthValue = cLengthVal->text();
    v.maxLength = cMaxLength->isChecked();
    v.maxLengthValue = cMaxLengthVal->text();
    v.align = cAlign->currentText();
    v.fileType = cFileTypes->currentText();
    v.source = cFileName->text();
    return v;
}

void TfForm::btnAddClick()
{
    const QString tag = inputTag(kind(), fieldValues());
    const int lines = cPreview->lineCount();
    const bool empty = lines == 1 && cPreview->line(0).isEmpty();
    // A new last line: after a last line that is already empty, on it.
    const bool onEmptyLastLine = empty || cPreview->line(lines - 1).isEmpty();
    cPreview->showEnd();
    cPreview->setSelText(onEmptyLastLine ? tag : QStringLiteral("\r\n") + tag);
}

void TfForm::cClearClick()
{
    // An empty line list clears the preview, so later fields start from nothing.
    cPreview->setLines({});
}

QString TfForm::previewText() const
{
    // Lines are joined with CR LF, the break the markup uses elsewhere; no break follows the last
    // line.
    return cPreview->lines().join(QStringLiteral("\r\n"));
}

FormMarkup::FormFields TfForm::formFields() const
{
    // The plain current texts in the order action, method, encoding; any of them is empty when
    // nothing was chosen or typed.
    return {cAction->currentText(), cMethod->currentText(), cEncoding->currentText()};
}
