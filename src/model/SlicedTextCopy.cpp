#include "model/SlicedTextCopy.h"

#include "platform/editor/Editor.h"

#include <QTimer>

#include <algorithm>

SlicedTextCopy::SlicedTextCopy(Editor *editor, QObject *parent, qsizetype sliceBytes)
    : QObject(parent), m_editor(editor), m_sliceBytes(std::max<qsizetype>(1, sliceBytes))
{
    connect(editor, &Editor::textAboutToChange, this,
            [this](qint64 position, qint64, qint64) { cutBack(position); });
    // Room for some typing meanwhile too: growing a copy of gigabytes
    // could take a second block of its size.
    m_copy.reserve(editor->textLengthUtf8() + (qsizetype(1) << 20));
    copySlice();
}

bool SlicedTextCopy::isDone() const
{
    return m_editor && m_copy.size() == m_editor->textLengthUtf8();
}

QByteArray SlicedTextCopy::take()
{
    return isDone() ? std::exchange(m_copy, QByteArray()) : QByteArray();
}

void SlicedTextCopy::cutBack(qint64 position)
{
    // Nothing after the change moves in the part copied before it.
    if (position < m_copy.size())
        m_copy.truncate(position);
    if (!m_queued && m_editor) {
        // Copying goes on once the change is made.
        m_queued = true;
        QTimer::singleShot(0, this, &SlicedTextCopy::copySlice);
    }
}

void SlicedTextCopy::copySlice()
{
    m_queued = false;
    if (!m_editor)
        return;
    const qint64 length = m_editor->textLengthUtf8();
    const qint64 start = m_copy.size();
    const qint64 slice = std::min<qint64>(m_sliceBytes, length - start);
    if (slice > 0)
        m_copy.append(m_editor->range(start, slice));
    if (isDone()) {
        emit done();
        return;
    }
    m_queued = true;
    QTimer::singleShot(0, this, &SlicedTextCopy::copySlice);
}
