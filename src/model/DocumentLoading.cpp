#include "model/DocumentLoading.h"

#include "platform/editor/Editor.h"
#include "program/textfile/TextReader.h"

#include <QTimer>

#include <algorithm>
#include <new>

DocumentLoading::DocumentLoading(Editor *editor, std::unique_ptr<TextReader> reader,
                                 QObject *parent)
    : QObject(parent), m_editor(editor), m_reader(std::move(reader)), m_timer(new QTimer(this))
{
    m_timer->setSingleShot(true);
    m_timer->setInterval(0);
    connect(m_timer, &QTimer::timeout, this, [this] {
        if (m_roomLater) {
            m_roomLater = false;
            m_timer->setInterval(0);
            m_editor->reserveText(m_reader->textSizeEstimate());
        }
        readSlice(m_sliceBytes);
        if (m_running)
            m_timer->start();
    });
}

DocumentLoading::~DocumentLoading() = default;

int DocumentLoading::percent() const
{
    const qint64 size = m_reader->fileSize();
    return size > 0 ? int(m_reader->position() * 100 / size) : 0;
}

void DocumentLoading::start()
{
    m_running = true;
    m_editor->beginLoad();
    // A big file shows its first screen after a small first slice; a small
    // text (also a small compressed file's, whatever it inflates to, up to a
    // slice's worth) is done in one go, without a turn of the event loop.
    // The room for the whole text is one step that takes long (the memory is
    // set up at once). Done first, it cannot keep a key typed into the first
    // screen waiting; for a huge text it would keep the window blank for
    // seconds, so the first screen is shown before it.
    const qsizetype estimate = m_reader->textSizeEstimate();
    m_roomLater = estimate > kRoomFirstBytes;
    if (!m_roomLater)
        m_editor->reserveText(estimate);
    const bool bigFile = m_reader->fileSize() > m_sliceBytes;
    readSlice(std::min(kFirstSliceBytes, m_sliceBytes));
    while (m_running && !bigFile && m_editor->textLengthUtf8() < m_sliceBytes)
        readSlice(m_sliceBytes);
    if (m_running)
        m_timer->start(m_roomLater ? kFirstScreenMs : 0);
}

void DocumentLoading::cancel()
{
    if (m_running)
        end(false, QString());
}

void DocumentLoading::readSlice(qsizetype bytes)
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
        read = m_reader->readSlice(bytes, [this](const char *data, qsizetype length) {
            m_editor->appendLoaded(data, length);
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

void DocumentLoading::end(bool ok, const QString &error)
{
    m_running = false;
    m_timer->stop();
    if (m_editor) {
        const bool readOnly = m_editor->isReadOnly();
        m_editor->setEditsRefused(false);
        if (!ok)
            m_editor->clearLoaded();
        m_editor->endLoad();
        m_editor->setEditsRefused(readOnly);
    }
    emit finished(ok, m_reader->format(), error);
}
