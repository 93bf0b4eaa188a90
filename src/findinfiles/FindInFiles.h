#pragma once

#include "findinfiles/FindInFilesQuery.h"
#include "findinfiles/FindInFilesRun.h"

#include <QObject>
#include <QPointer>
#include <QThreadPool>

#include <functional>

class ProgramContext;
class SearchResultsPanel;
class TextDocument;
class QWidget;

// What the search in files needs of the frame around it.
struct FindInFilesHost {
    std::function<QString()> activeDocumentFolder; // empty without a document with a file
    std::function<QString()> explorerFolder;
    std::function<QStringList()> explorerMasks;
    std::function<QString()> explorerMask; // the one it shows
    std::function<QList<TextDocument *>()> openDocuments;
};

// "Szukaj w plikach...": the dialog, the search on worker threads into the
// results panel, and "Zamień wszystkie" (first the search, then the question,
// then each file: in its window when open, as one undo step; otherwise
// through the safe writer in its own code page).
class FindInFiles : public QObject {
    Q_OBJECT
public:
    FindInFiles(ProgramContext &context, SearchResultsPanel &panel, FindInFilesHost host,
                QWidget *window);
    ~FindInFiles() override;

    // The dialog, opened on folder (or the active document's, the explorer's, home).
    void showDialog(const QString &folder = QString());
    void showDialogHere() { showDialog(); }
    // What the dialog starts, without it.
    void start(const FindInFilesQuery &query, bool thenReplace);
    bool isBusy() const { return m_run.isRunning() || m_replacing; }

signals:
    void searchFinished();
    void replaceFinished();

private:
    void searchDone(const SearchTally &tally);
    void replaceFound();
    void replaceOnDiskDone(const ReplaceTally &tally, const QList<QPair<QString, QString>> &problems);
    FindInFilesQuery startingQuery(const QString &folder) const;
    void remember(const FindInFilesQuery &query);
    TextDocument *openDocument(const QString &path) const;

    ProgramContext &m_context;
    SearchResultsPanel &m_panel;
    FindInFilesHost m_host;
    QPointer<QWidget> m_window;
    FindInFilesRun m_run;
    FindInFilesQuery m_query;       // of the last search
    bool m_replaceAfter = false;
    bool m_replacing = false;
    QThreadPool m_pool;
};
