#pragma once

#include <QtGlobal>

#include <functional>
#include <memory>

// Collects output in a buffer that goes to the sink whenever it holds a
// piece's worth. Writers put bytes at `cursor` themselves (the buffer has
// room for a piece plus the slack they ask for) and call flushIfFull between
// characters, so a piece never ends inside one.
class PieceWriter {
public:
    using Sink = std::function<void(const char *, qsizetype)>;

    PieceWriter(const Sink &sink, qsizetype pieceSize, qsizetype slack)
        : m_sink(sink), m_pieceSize(pieceSize), m_buffer(new char[pieceSize + slack]),
          cursor(m_buffer.get())
    {
    }

    void flushIfFull()
    {
        if (cursor - m_buffer.get() >= m_pieceSize)
            flush();
    }

    void flush()
    {
        if (cursor != m_buffer.get())
            m_sink(m_buffer.get(), cursor - m_buffer.get());
        cursor = m_buffer.get();
    }

private:
    const Sink &m_sink;
    qsizetype m_pieceSize;
    std::unique_ptr<char[]> m_buffer;

public:
    char *cursor;
};
