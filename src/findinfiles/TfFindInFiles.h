#pragma once

#include "findinfiles/FindInFilesQuery.h"

#include <QDialog>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

// The dialog "Szukaj w plikach": the texts with their histories, the folder
// (with "..." for a folder dialog), the mask list and the options of
// "Znajdź...". "Szukaj" and "Zamień wszystkie" close it, each with its answer.
class TfFindInFiles : public QDialog {
    Q_OBJECT
public:
    enum class Choice { Cancelled, Search, ReplaceAll };

    explicit TfFindInFiles(QWidget *parent = nullptr);

    void setQuery(const FindInFilesQuery &query, const QStringList &searchHistory,
                  const QStringList &replaceHistory, const QStringList &masks);
    FindInFilesQuery query() const;
    Choice choice() const { return m_choice; }

private:
    void finish(Choice choice);
    void chooseFolder();

    QComboBox *m_search = nullptr;
    QComboBox *m_replace = nullptr;
    QLineEdit *m_folder = nullptr;
    QComboBox *m_mask = nullptr;
    QCheckBox *m_subfolders = nullptr;
    QCheckBox *m_matchCase = nullptr;
    QCheckBox *m_wholeWords = nullptr;
    QCheckBox *m_regex = nullptr;
    QPushButton *m_searchButton = nullptr;
    QPushButton *m_replaceButton = nullptr;
    Choice m_choice = Choice::Cancelled;
};
