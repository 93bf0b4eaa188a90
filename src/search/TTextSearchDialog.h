#pragma once

#include <QDialog>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QPushButton;
class QRadioButton;

// What the search and replace dialogs show and give back.
struct SearchDialogState {
    QString searchText;
    QStringList searchHistory;
    QString replaceText;
    QStringList replaceHistory;
    bool caseSensitive = false;
    bool wholeWords = false;
    bool fromCaret = false;
    bool selectedOnly = false;
    bool regex = false;
    bool backwards = false;
};

// "Znajdź tekst": the text with its history, the options and the direction.
class TTextSearchDialog : public QDialog {
    Q_OBJECT
public:
    explicit TTextSearchDialog(QWidget *parent = nullptr);

    void setState(const SearchDialogState &state);
    SearchDialogState state() const;

    QComboBox *cbSearchText;
    QComboBox *cbReplaceText = nullptr; // the replace dialog's
    QGroupBox *gbSearchOptions;
    QCheckBox *cbSearchCaseSensitive;
    QCheckBox *cbSearchWholeWords;
    QCheckBox *cbSearchFromCursor;
    QCheckBox *cbSearchSelectedOnly;
    QCheckBox *cbRegularExpression;
    QGroupBox *rgSearchDirection;
    QRadioButton *rbForward;
    QRadioButton *rbBackward;
    QPushButton *btnOK;
    QPushButton *btnCancel;

protected:
    // With the replace row under the text row.
    TTextSearchDialog(QWidget *parent, bool replacing);
};

// "Zamień tekst": the search dialog with the replacement and its history.
class TTextReplaceDialog : public TTextSearchDialog {
    Q_OBJECT
public:
    explicit TTextReplaceDialog(QWidget *parent = nullptr);
};
