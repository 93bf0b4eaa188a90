#pragma once

#include <QtGlobal>

#include <optional>

// The one stretch of a text that holds every change made since a mark: a
// head and a tail the changes never touched, whatever came between. Kept
// from each change's position and lengths alone, so following a text costs
// nothing per change; what the stretch holds is read from the text when the
// journal takes it.
class ChangedSpan {
public:
    // Starts counting from a text of length bytes: nothing changed.
    void reset(qint64 length);
    // A change about to be made: removed bytes at position replaced by
    // inserted bytes, in a text of lengthBefore bytes.
    void note(qint64 position, qint64 removed, qint64 inserted, qint64 lengthBefore);

    bool isEmpty() const { return !m_changed; }
    // Replace [start, start + removed) of the text at the mark by
    // [start, start + inserted) of the text now.
    struct Stretch {
        qint64 start = 0;
        qint64 removed = 0;
        qint64 inserted = 0;
    };
    // The stretch for a text now lengthNow bytes long; nothing if nothing
    // changed.
    std::optional<Stretch> stretch(qint64 lengthNow) const;

private:
    qint64 m_lengthAtMark = 0;
    qint64 m_head = 0; // bytes at the start no change reached
    qint64 m_tail = 0; // bytes at the end no change reached
    bool m_changed = false;
};
