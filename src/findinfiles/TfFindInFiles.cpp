/*
 * Builds and runs the find-in-files dialog: the search and replace texts, the folder with a browse
 * button, the file mask and four option boxes. A caller fills it with setQuery, runs it, then
 * reads choice() and query(). The choice stays Cancelled unless "Szukaj" or "Zamień wszystkie"
 * closed the dialog through finish, which records the choice before accepting. Both commands stay
 * disabled while the search text or the trimmed folder is empty. The folder is shown with native
 * separators and handed back with forward slashes.
 */
#include "findinfiles/TfFindInFiles.h"

#include "ui/Prompts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

TfFindInFiles::TfFindInFiles(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TfFindInFiles"));
    setWindowTitle(QStringLiteral("Szukaj w plikach"));
    auto editableCombo = [this](const char *name) {
        auto *combo = new QComboBox(this);
        combo->setObjectName(QString::fromLatin1(name));
        combo->setEditable(true);
        // NoInsert keeps typed text out of the drop-down lists, so the histories change only
        // through setQuery.
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->setMinimumWidth(320);
        return combo;
    };
    m_search = editableCombo("cbSearchText");
    m_replace = editableCombo("cbReplaceText");
    m_mask = editableCombo("cbMask");
    m_folder = new QLineEdit(this);
    m_folder->setObjectName(QStringLiteral("edFolder"));
    auto *browse = new QToolButton(this);
    browse->setObjectName(QStringLiteral("btFolder"));
    browse->setText(QStringLiteral("..."));
    connect(browse, &QToolButton::clicked, this, &TfFindInFiles::chooseFolder);
    auto *folderRow = new QHBoxLayout;
    folderRow->addWidget(m_folder, 1);
    folderRow->addWidget(browse);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Szukaj:"), m_search);
    form->addRow(QStringLiteral("Zamień na:"), m_replace);
    form->addRow(QStringLiteral("Katalog:"), folderRow);
    form->addRow(QStringLiteral("Maska plików:"), m_mask);

    auto check = [this](const char *name, const QString &text) {
        auto *box = new QCheckBox(text, this);
        box->setObjectName(QString::fromLatin1(name));
        return box;
    };
    m_subfolders = check("cbSubfolders", QStringLiteral("Podkatalogi"));
    m_matchCase = check("cbCaseSensitive", QStringLiteral("Uwzględnij wielkość liter"));
    m_wholeWords = check("cbWholeWords", QStringLiteral("Uwzględnij całe wyrazy"));
    m_regex = check("cbRegex", QStringLiteral("Wyrażenie regularne"));

    auto *buttons = new QDialogButtonBox(this);
    m_searchButton = buttons->addButton(QStringLiteral("Szukaj"), QDialogButtonBox::AcceptRole);
    m_searchButton->setObjectName(QStringLiteral("btSearch"));
    m_searchButton->setDefault(true);
    m_replaceButton = buttons->addButton(QStringLiteral("Zamień wszystkie"), QDialogButtonBox::ActionRole);
    m_replaceButton->setObjectName(QStringLiteral("btReplaceAll"));
    QPushButton *cancel = buttons->addButton(QStringLiteral("Anuluj"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("btCancel"));
    // Both commands end in accept(); only the stored choice tells them apart, while "Anuluj" and
    // closing the window leave it as it was.
    connect(m_searchButton, &QPushButton::clicked, this, [this] { finish(Choice::Search); });
    connect(m_replaceButton, &QPushButton::clicked, this, [this] { finish(Choice::ReplaceAll); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Nothing to look for, nowhere to look: the commands wait.
    auto update = [this] {
        // The search text is not trimmed, so a search for spaces alone still enables the commands;
        // the folder is trimmed, so spaces alone do not count as a folder.
        const bool ready = !m_search->currentText().isEmpty() && !m_folder->text().trimmed().isEmpty();
        m_searchButton->setEnabled(ready);
        m_replaceButton->setEnabled(ready);
    };
    // These signals also fire when setQuery sets the texts, so the buttons follow a filled-in
    // query without an explicit call.
    connect(m_search, &QComboBox::editTextChanged, this, update);
    connect(m_folder, &QLineEdit::textChanged, this, update);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    for (QCheckBox *box : {m_subfolders, m_matchCase, m_wholeWords, m_regex})
        layout->addWidget(box);
    layout->addWidget(buttons);
    // Run once here so the buttons start disabled while the fields are still empty.
    update();
}

void TfFindInFiles::setQuery(const FindInFilesQuery &query, const QStringList &searchHistory,
                             const QStringList &replaceHistory, const QStringList &masks)
{
    m_search->clear();
    m_search->addItems(searchHistory);
    // Adding items to an empty editable combo makes the first history entry current; setting the
    // edit text afterwards makes the query's own text the one shown.
    m_search->setEditText(query.searchText);
    m_replace->clear();
    m_replace->addItems(replaceHistory);
    m_replace->setEditText(query.replaceText);
    // Shown with native separators; query() turns them back into forward slashes.
    m_folder->setText(QDir::toNativeSeparators(query.folder));
    m_mask->clear();
    m_mask->addItems(masks);
    m_mask->setEditText(query.mask);
    m_subfolders->setChecked(query.subfolders);
    m_matchCase->setChecked(query.matchCase);
    m_wholeWords->setChecked(query.wholeWords);
    m_regex->setChecked(query.regex);
    // Selecting all of the search text with focus on it lets the next keystroke replace the
    // previous search.
    m_search->lineEdit()->selectAll();
    m_search->setFocus();
}

FindInFilesQuery TfFindInFiles::query() const
{
    FindInFilesQuery q;
    q.searchText = m_search->currentText();
    q.replaceText = m_replace->currentText();
    // Only the folder and the mask are trimmed; the search and replace texts are returned exactly
    // as typed, spaces included.
    q.folder = QDir::fromNativeSeparators(m_folder->text().trimmed());
    q.mask = m_mask->currentText().trimmed();
    q.subfolders = m_subfolders->isChecked();
    q.matchCase = m_matchCase->isChecked();
    q.wholeWords = m_wholeWords->isChecked();
    q.regex = m_regex->isChecked();
    return q;
}

void TfFindInFiles::finish(Choice choice)
{
    // Stored before accept() so a caller reading choice() after the dialog closes sees the command
    // that closed it.
    m_choice = choice;
    accept();
}

void TfFindInFiles::chooseFolder()
{
    // When the folder dialog gives no folder the field keeps its text; a chosen one is shown with
    // native separators like the rest.
    if (const auto folder = Prompts::current().chooseFolder(this, m_folder->text()))
        m_folder->setText(QDir::toNativeSeparators(*folder));
}
