#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>

class Editor;

// A copy of an editor's whole text made a slice at a time between turns of
// the event loop, so that copying a text of gigabytes never stops the
// window. The user goes on typing meanwhile: the copy always holds the
// start of the text as it is now, and a change inside the part copied
// already cuts the copy back to where the change begins.
class SlicedTextCopy : public QObject {
    Q_OBJECT
public:
    static constexpr qsizetype kSliceBytes = qsizetype(8) << 20;

    explicit SlicedTextCopy(Editor *editor, QObject *parent = nullptr, qsizetype sliceBytes = kSliceBytes);
    bool isDone() const;
    qsizetype copied() const { return m_copy.size(); }
    // The whole text as it is now, once done; the copy is empty after.
    QByteArray take();

signals:
    void done();

private:
    void copySlice();
    void cutBack(qint64 position);

    QPointer<Editor> m_editor;
    QByteArray m_copy;
    qsizetype m_sliceBytes;
    bool m_queued = false;
};
