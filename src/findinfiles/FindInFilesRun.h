#pragma once

#include "findinfiles/FileSearch.h"
#include "findinfiles/SearchSummary.h"

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QThreadPool>
#include <QTimer>

#include <atomic>
#include <memory>

// The text of a file open in a window, searched instead of the file.
struct OpenText {
    QByteArray utf8;
    FileCodePage codePage = FileCodePage::Utf8;
};

// One file as the search left it.
struct FileResult {
    QString path;
    FileHits hits;
    enum class Skipped { No, Binary, Unreadable, Vanished } skipped = Skipped::No;
    QString reason;      // why it was skipped
    bool openText = false; // the window's text was searched, not the file
    // What was searched, to tell a change before a replacement.
    qint64 size = 0;
    size_t contentHash = 0;
};

// The hash a replacement compares with a file's FileResult.
size_t contentHash(QByteArrayView bytes);

// Reads a whole file into buffer (kept between files, so memory stays at the
// largest file). False with *vanished or *reason set when it cannot be read.
bool readWholeFile(const QString &path, QByteArray *buffer, bool *vanished, QString *reason);

// A search in files on worker threads: the walk, then the files shared out
// among the workers, each with its own searcher and buffer. Results come to
// the thread that made the run in batches, the first at once.
class FindInFilesRun : public QObject {
    Q_OBJECT
public:
    struct Request {
        QString folder;
        QString mask;
        bool subfolders = true;
        QString searchText;
        SearchOptions options;
        QHash<QString, OpenText> openTexts; // by path; searched in place of those files
    };

    explicit FindInFilesRun(QObject *parent = nullptr);
    ~FindInFilesRun() override;

    // Starts a search; false with *error for a bad expression.
    bool start(const Request &request, QString *error);
    void cancel();
    bool isRunning() const { return m_running; }
    const SearchTally &tally() const { return m_tally; }
    // Workers at most, for the benchmark.
    void setWorkerCount(int count) { m_workerCount = count; }

signals:
    void walked(int files);
    void found(const QList<FileResult> &batch); // files with hits or skipped
    void progress(int searched, int total);
    void finished(const SearchTally &tally);

private:
    struct Shared;
    void flush();
    void walkThenSearch(std::shared_ptr<Shared> shared);
    void work(std::shared_ptr<Shared> shared);

    QThreadPool m_pool;
    std::shared_ptr<Shared> m_shared;
    SearchTally m_tally;
    QTimer m_timer;
    QElapsedTimer m_clock;
    bool m_running = false;
    int m_workerCount = 0;
};
