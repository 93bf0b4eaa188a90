#pragma once

#include "findinfiles/FindInFilesRun.h"

#include <QDockWidget>
#include <QList>
#include <QString>

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// pnlSearchResults, "Wyniki wyszukiwania": a group per file (its path under
// the searched folder, its code page, its number of matches), a row per
// matching line (its number and its text, the matches marked), the files
// skipped with their reasons, the progress with "Anuluj" while a search runs
// and the summary line after it. Double-click or Enter on a row asks for the
// file with the match selected.
class SearchResultsPanel : public QDockWidget {
    Q_OBJECT
public:
    explicit SearchResultsPanel(QWidget *parent = nullptr);

    void begin(const QString &folder);
    void add(const QList<FileResult> &batch);
    void setProgress(int searched, int total);
    void finish(const QString &summary);
    // After a replacement: its summary, and a row for each file it left alone.
    void showReplacement(const QString &summary, const QList<QPair<QString, QString>> &problems);

    // The files with matches, as found.
    const QList<FileResult> &results() const { return m_results; }
    QTreeWidget *tree() const { return m_tree; }
    QString summary() const;
    QString progressText() const;

    // Item data of a row.
    enum Role { PathRole = Qt::UserRole + 1, LineRole, ColumnRole, LengthRole, MarksRole };

signals:
    void openHit(const QString &path, int line, int column, int length);
    void cancelRequested();

private:
    void activate(QTreeWidgetItem *item);
    QTreeWidgetItem *skippedGroup();

    QString m_folder;
    QTreeWidget *m_tree = nullptr;
    QLabel *m_progress = nullptr;
    QPushButton *m_cancel = nullptr;
    QLabel *m_summary = nullptr;
    QTreeWidgetItem *m_skipped = nullptr;
    QList<FileResult> m_results;
};
