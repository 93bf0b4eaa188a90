#pragma once

#include <QObject>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

// Long work a document does on its data (a save, a compressed copy, a
// replacement of a big text): small work runs on the spot; big work runs on
// a worker thread while the event loop turns, so the window keeps painting,
// with its share done shown and, where that is safe, a way to stop it.
// The document keeps its data still while it runs (see runningChanged).
class LongWork : public QObject {
    Q_OBJECT
public:
    // Told how much is done (0..100); answers false when the work should stop.
    using Progress = std::function<bool(int percent)>;
    using Work = std::function<bool(const Progress &progress)>;

    explicit LongWork(QObject *parent = nullptr);
    ~LongWork() override;

    // Work on more than this many bytes goes to a worker thread.
    qint64 threshold() const { return m_threshold; }
    void setThreshold(qint64 bytes) { m_threshold = bytes; }
    static constexpr qint64 kDefaultThreshold = qint64(4) << 20;

    // Runs work over `bytes` bytes of the document and answers what it
    // answered. `what` names it in the status bar ("Zapisywanie pliku a.txt").
    bool run(const QString &what, qint64 bytes, bool cancellable, const Work &work);

    bool running() const { return bool(m_state); }
    // What runs and how far it is, while something runs on the worker.
    struct Shown {
        QString what;
        int percent = 0;
    };
    std::optional<Shown> shown() const;
    // Asks cancellable work to stop; it ends at its next progress report.
    void cancel();

signals:
    // Work began or ended on the worker: the document refuses edits meanwhile.
    void runningChanged(bool running);
    // Its share done moved on (every 100 ms while it runs).
    void progressed();

private:
    bool runNoted(const QString &what, qint64 bytes, bool cancellable, const Work &work);

    struct State {
        QString what;
        bool cancellable = false;
        std::atomic<int> percent{0};
        std::atomic<bool> stop{false};
    };
    std::unique_ptr<State> m_state;
    qint64 m_threshold = kDefaultThreshold;
};
