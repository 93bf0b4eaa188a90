/*
 * Builds the search and replace dialogs from one layout: editable text boxes with history, option
 * check boxes and a forward/backward pair. The dialogs map to and from SearchDialogState, so a
 * caller fills them with setState and reads state() back. The replace row exists only when the
 * protected constructor gets replacing as true. In the search dialog cbReplaceText therefore stays
 * null, and both state methods check it. The text boxes never add entries themselves, so state()
 * returns the history exactly as setState gave it.
 */
#include "search/TTextSearchDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Builds one editable text box. Typed text shows as the edit text without becoming a list entry.
QComboBox *textBox(QWidget *parent, const char *name)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setEditable(true);
    // The history changes only when the dialog closes with OK.
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setMinimumWidth(260);
    return box;
}

// clear comes first, so a second setState replaces the old list instead of appending to it.
// setEditText runs after addItems, so the box shows text and not the first history entry that the
// filled box makes current.
void fill(QComboBox *box, const QString &text, const QStringList &history)
{
    box->clear();
    box->addItems(history);
    box->setEditText(text);
}

// Reads every entry in order. Under NoInsert this is the list given to fill, unchanged.
QStringList items(const QComboBox *box)
{
    QStringList list;
    for (int i = 0; i < box->count(); ++i)
        list << box->itemText(i);
    return list;
}

} // namespace

// The public constructor builds the plain search dialog, without the replace row.
TTextSearchDialog::TTextSearchDialog(QWidget *parent)
    : TTextSearchDialog(parent, false)
{
}

TTextSearchDialog::TTextSearchDialog(QWidget *parent, bool replacing)
    : QDialog(parent)
{
    setObjectName(replacing ? QStringLiteral("TextReplaceDialog") : QStringLiteral("TextSearchDialog"));
    setWindowTitle(replacing ? QStringLiteral("Zamień tekst") : QStringLiteral("Znajdź tekst"));

    auto *texts = new QGridLayout;
    cbSearchText = textBox(this, "cbSearchText");
    auto *searchLabel = new QLabel(QStringLiteral("&Znajdź:"), this);
    // The buddy lets the label's mnemonic (the & in its text) move focus into the box.
    searchLabel->setBuddy(cbSearchText);
    texts->addWidget(searchLabel, 0, 0);
    texts->addWidget(cbSearchText, 0, 1);
    if (replacing) {
        cbReplaceText = textBox(this, "cbReplaceText");
        auto *replaceLabel = new QLabel(QStringLiteral("Z&amień na:"), this);
        replaceLabel->setBuddy(cbReplaceText);
        texts->addWidget(replaceLabel, 1, 0);
        texts->addWidget(cbReplaceText, 1, 1);
    }
    // Only column 1 stretches, so the text boxes take extra width while the labels keep their
    // size.
    texts->setColumnStretch(1, 1);

    gbSearchOptions = new QGroupBox(QStringLiteral("Opcje"), this);
    auto check = [this](const char *name, const QString &text) {
        auto *box = new QCheckBox(text, gbSearchOptions);
        box->setObjectName(QString::fromLatin1(name));
        return box;
    };
    cbSearchCaseSensitive = check("cbSearchCaseSensitive", QStringLiteral("Uwzględnij wielkość liter"));
    cbSearchWholeWords = check("cbSearchWholeWords", QStringLiteral("Uwzględnij całe wyrazy"));
    cbSearchFromCursor = check("cbSearchFromCursor", QStringLiteral("Szukaj od kursora"));
    cbSearchSelectedOnly = check("cbSearchSelectedOnly", QStringLiteral("Tylko zaznaczony tekst"));
    cbRegularExpression = check("cbRegularExpression", QStringLiteral("Wyrażenie regularne"));
    auto *options = new QVBoxLayout(gbSearchOptions);
    for (QCheckBox *box : {cbSearchCaseSensitive, cbSearchWholeWords, cbSearchFromCursor,
                           cbSearchSelectedOnly, cbRegularExpression})
        options->addWidget(box);

    rgSearchDirection = new QGroupBox(QStringLiteral("Kierunek szukania"), this);
    rgSearchDirection->setObjectName(QStringLiteral("rgSearchDirection"));
    rbForward = new QRadioButton(QStringLiteral("W przód"), rgSearchDirection);
    rbBackward = new QRadioButton(QStringLiteral("W tył"), rgSearchDirection);
    // Both radio buttons share one group box, so they are exclusive. Forward is checked until
    // setState says otherwise.
    rbForward->setChecked(true);
    auto *direction = new QVBoxLayout(rgSearchDirection);
    direction->addWidget(rbForward);
    direction->addWidget(rbBackward);
    direction->addStretch();

    auto *groups = new QHBoxLayout;
    groups->addWidget(gbSearchOptions);
    groups->addWidget(rgSearchDirection, 0);

    auto *buttons = new QDialogButtonBox(this);
    btnOK = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancel = buttons->addButton(QStringLiteral("Anuluj"), QDialogButtonBox::RejectRole);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(texts);
    layout->addLayout(groups);
    layout->addWidget(buttons);
    // SetFixedSize pins the dialog to its layout's size hint, so it cannot be resized, and it
    // grows only when the replace row is present.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TTextSearchDialog::setState(const SearchDialogState &state)
{
    fill(cbSearchText, state.searchText, state.searchHistory);
    // cbReplaceText is null in the plain search dialog, so the replace text and its history are
    // ignored there.
    if (cbReplaceText)
        fill(cbReplaceText, state.replaceText, state.replaceHistory);
    cbSearchCaseSensitive->setChecked(state.caseSensitive);
    cbSearchWholeWords->setChecked(state.wholeWords);
    cbSearchFromCursor->setChecked(state.fromCaret);
    cbSearchSelectedOnly->setChecked(state.selectedOnly);
    cbRegularExpression->setChecked(state.regex);
    (state.backwards ? rbBackward : rbForward)->setChecked(true);
}

SearchDialogState TTextSearchDialog::state() const
{
    SearchDialogState s;
    // currentText is the edit text, which may be a typed string that is not among the history
    // entries.
    s.searchText = cbSearchText->currentText();
    s.searchHistory = items(cbSearchText);
    // In the search dialog, replaceText and replaceHistory stay empty.
    if (cbReplaceText) {
        s.replaceText = cbReplaceText->currentText();
        s.replaceHistory = items(cbReplaceText);
    }
    s.caseSensitive = cbSearchCaseSensitive->isChecked();
    s.wholeWords = cbSearchWholeWords->isChecked();
    s.fromCaret = cbSearchFromCursor->isChecked();
    s.selectedOnly = cbSearchSelectedOnly->isChecked();
    s.regex = cbRegularExpression->isChecked();
    // Only rbBackward is read: the radio buttons are exclusive, so unchecked means forward.
    s.backwards = rbBackward->isChecked();
    return s;
}

// This passes true, so the base constructor adds the replace row.
TTextReplaceDialog::TTextReplaceDialog(QWidget *parent)
    : TTextSearchDialog(parent, true)
{
}
