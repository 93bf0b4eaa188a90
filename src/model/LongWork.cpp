#include "model/LongWork.h"

#include "program/stall/StallNotes.h"

#include <QEventLoop>
#include <QThread>
#include <QTimer>

LongWork::LongWork(QObject *parent) : QObject(parent) {}

LongWork::~LongWork() = default;

bool LongWork::run(const QString &what, qint64 bytes, bool cancellable, const Work &work)
{
    // The stall watchdog, when on, names the work in the stalls it sees meanwhile.
    StallNotes::workStarted(what);
    const bool result = runNoted(what, bytes, cancellable, work);
    StallNotes::workEnded(what);
    return result;
}

bool LongWork::runNoted(const QString &what, qint64 bytes, bool cancellable, const Work &work)
{
    if (bytes <= m_threshold || m_state)
        return work({});
    m_state = std::make_unique<State>();
    m_state->what = what;
    m_state->cancellable = cancellable;
    State &state = *m_state;
    emit runningChanged(true);
    emit progressed();

    bool result = false;
    // The event loop turns while the worker writes: the window paints and
    // answers, and the document refuses edits until it is done.
    QEventLoop loop;
    QTimer ticker;
    connect(&ticker, &QTimer::timeout, this, &LongWork::progressed);
    ticker.start(100);
    QThread *worker = QThread::create([&] {
        result = work([&state](int percent) {
            state.percent = percent;
            return !state.stop;
        });
    });
    connect(worker, &QThread::finished, &loop, &QEventLoop::quit);
    worker->start();
    loop.exec();
    worker->wait();
    delete worker;

    m_state.reset();
    emit runningChanged(false);
    emit progressed();
    return result;
}

std::optional<LongWork::Shown> LongWork::shown() const
{
    if (!m_state)
        return std::nullopt;
    return Shown{m_state->what, m_state->percent};
}

void LongWork::cancel()
{
    if (m_state && m_state->cancellable)
        m_state->stop = true;
}
