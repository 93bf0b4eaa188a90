#include "model/DocumentLoading.h"

#include "platform/editor/Editor.h"
#include "platform/editor/TextBuilder.h"
#include "program/textfile/TextReader.h"

#include <QTimer>

#include <algorithm>
#include <atomic>
#include <new>
#include <thread>

// What the worker thread and the window's thread share while a text is
// built aside. The worker owns it with the window: a load stopped or
// dropped meanwhile leaves it to the worker, which lets it go.
struct DocumentLoading::Aside {
    std::unique_ptr<TextReader> reader;
    QByteArray first; // the slice the editor shows, read already
    qsizetype reserve = 0;
    qsizetype sliceBytes = 0;
    bool styled = true;
    std::atomic<bool> stop{false};
    std::atomic<bool> done{false};
    std::atomic<qint64> position{0};
    // Set by the worker before done.
    std::unique_ptr<TextBuilder> builder;
    bool ok = false;
    QString error;
};

namespace {

// How often the window looks at how far the worker is.
constexpr int kAsideCheckMs = 20;

} // namespace

DocumentLoading::DocumentLoading(Editor *editor, std::unique_ptr<TextReader> reader,
                                 QObject *parent)
    : QObject(parent), m_editor(editor), m_reader(std::move(reader)), m_timer(new QTimer(this))
{
    m_timer->setSingleShot(true);
    m_timer->setInterval(0);
    connect(m_timer, &QTimer::timeout, this, [this] {
        if (m_aside) {
            checkAside();
            return;
        }
        readSlice(m_sliceBytes);
        if (m_running)
            m_timer->start();
    });
}

DocumentLoading::~DocumentLoading()
{
    if (m_aside)
        m_aside->stop = true;
}

int DocumentLoading::percent() const
{
    const TextReader *reader = m_reader ? m_reader.get() : m_aside ? m_aside->reader.get() : nullptr;
    if (!reader)
        return 0;
    const qint64 size = reader->fileSize();
    const qint64 position = m_aside ? m_aside->position.load() : reader->position();
    return size > 0 ? int(std::min<qint64>(position * 100 / size, 100)) : 0;
}

void DocumentLoading::start()
{
    m_running = true;
    m_editor->beginLoad();
    const qsizetype estimate = m_reader->textSizeEstimate();
    const qsizetype sizeKnown = estimate > 0 ? estimate : qsizetype(m_reader->fileSize());
    if (sizeKnown >= m_buildAsideFrom) {
        // The first screen from a small first slice; the whole text aside.
        QByteArray first;
        readSlice(std::min(kFirstSliceBytes, m_sliceBytes), &first);
        if (m_running)
            startAside(std::move(first));
        return;
    }
    // A file of several slices shows its first screen after a small first
    // slice; a small text (also a small compressed file's, whatever it
    // inflates to, up to a slice's worth) is done in one go, without a turn
    // of the event loop. The room for the whole text is made first, so that
    // no key typed into the first screen waits for it.
    m_editor->reserveText(estimate);
    const bool bigFile = m_reader->fileSize() > m_sliceBytes;
    readSlice(std::min(kFirstSliceBytes, m_sliceBytes));
    while (m_running && !bigFile && m_editor->textLengthUtf8() < m_sliceBytes)
        readSlice(m_sliceBytes);
    if (m_running)
        m_timer->start(0);
}

void DocumentLoading::cancel()
{
    if (m_running)
        end(false, QString());
}

void DocumentLoading::readSlice(qsizetype bytes, QByteArray *keep)
{
    if (!m_running || !m_editor)
        return;
    QString error;
    bool read = false;
    // Between slices the user may type into what is there (unless the
    // document is read-only); the file's text always goes at the end.
    const bool readOnly = m_editor->isReadOnly();
    m_editor->setEditsRefused(false);
    try {
        read = m_reader->readSlice(bytes, [this, keep](const char *data, qsizetype length) {
            m_editor->appendLoaded(data, length);
            if (keep)
                keep->append(data, length);
        }, &error);
        if (read && !m_editor->hasRoom())
            throw std::bad_alloc();
    } catch (const std::bad_alloc &) {
        // The other documents must not pay for a file too big to hold.
        read = false;
        error = insufficientMemoryText();
    }
    m_editor->setEditsRefused(readOnly);
    if (!read) {
        end(false, error);
        return;
    }
    if (m_reader->atEnd()) {
        end(true, QString());
        return;
    }
    emit progressed();
}

void DocumentLoading::startAside(QByteArray first)
{
    TextBuilder::prepare();
    auto aside = std::make_shared<Aside>();
    aside->first = std::move(first);
    aside->position = m_reader->position();
    aside->reserve = std::max(m_reader->textSizeEstimate(), aside->first.size());
    aside->styled = aside->reserve <= (m_plainText ? kUncolouredPlainBytes : kUncolouredBytes);
    aside->sliceBytes = m_sliceBytes;
    aside->reader = std::move(m_reader);
    m_aside = aside;
    m_editor->beginBuiltLoad();
    std::thread([aside] { buildAside(aside); }).detach();
    m_timer->start(kAsideCheckMs);
}

void DocumentLoading::buildAside(const std::shared_ptr<Aside> &aside)
{
    // Runs on the worker thread: touches nothing but aside.
    bool ok = false;
    QString error;
    try {
        aside->builder = std::make_unique<TextBuilder>(aside->reserve, aside->styled);
        TextBuilder &builder = *aside->builder;
        ok = builder.append(aside->first.constData(), aside->first.size());
        aside->first = QByteArray();
        while (ok && !aside->stop && !aside->reader->atEnd()) {
            ok = aside->reader->readSlice(aside->sliceBytes, [&builder](const char *data, qsizetype length) {
                if (!builder.append(data, length))
                    throw std::bad_alloc();
            }, &error);
            aside->position = aside->reader->position();
        }
    } catch (const std::bad_alloc &) {
        ok = false;
        error = insufficientMemoryText();
    }
    // A builder refused its room or memory says nothing of its own.
    if (!ok && error.isEmpty() && !aside->stop)
        error = insufficientMemoryText();
    aside->ok = ok;
    aside->error = error;
    if (!ok)
        aside->builder.reset();
    aside->done.store(true, std::memory_order_release);
}

void DocumentLoading::checkAside()
{
    if (!m_aside->done.load(std::memory_order_acquire)) {
        emit progressed();
        m_timer->start(kAsideCheckMs);
        return;
    }
    const std::shared_ptr<Aside> aside = std::move(m_aside);
    m_reader = std::move(aside->reader);
    if (!aside->ok) {
        end(false, aside->error);
        return;
    }
    if (m_editor)
        m_editor->showBuilt(*aside->builder);
    aside->builder.reset();
    end(true, QString());
}

void DocumentLoading::end(bool ok, const QString &error)
{
    m_running = false;
    m_timer->stop();
    if (m_aside) {
        // Stopped while the worker builds: it lets its text go when it sees.
        m_aside->stop = true;
        m_aside.reset();
    }
    if (m_editor) {
        const bool readOnly = m_editor->isReadOnly();
        m_editor->setEditsRefused(false);
        if (!ok)
            m_editor->clearLoaded();
        m_editor->endLoad();
        m_editor->setEditsRefused(readOnly);
    }
    emit finished(ok, m_reader ? m_reader->format() : TextFileFormat(), error);
}
