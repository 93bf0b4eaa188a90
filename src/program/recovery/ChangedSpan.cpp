#include "program/recovery/ChangedSpan.h"

#include <algorithm>

void ChangedSpan::reset(qint64 length)
{
    m_lengthAtMark = length;
    m_head = length;
    m_tail = length;
    m_changed = false;
}

void ChangedSpan::note(qint64 position, qint64 removed, qint64 inserted, qint64 lengthBefore)
{
    if (removed == 0 && inserted == 0)
        return;
    // Bytes before the position and after the removed ones stay as they
    // were: the first counted from the start, the second from the end, so
    // that neither moves when the text grows or shrinks elsewhere.
    position = std::clamp<qint64>(position, 0, lengthBefore);
    removed = std::clamp<qint64>(removed, 0, lengthBefore - position);
    m_head = std::min(m_head, position);
    m_tail = std::min(m_tail, lengthBefore - position - removed);
    m_changed = true;
}

std::optional<ChangedSpan::Stretch> ChangedSpan::stretch(qint64 lengthNow) const
{
    if (!m_changed)
        return std::nullopt;
    // Neither end may reach past the other in either text.
    const qint64 head = std::min({m_head, lengthNow, m_lengthAtMark});
    const qint64 tail = std::min({m_tail, lengthNow - head, m_lengthAtMark - head});
    return Stretch{head, m_lengthAtMark - head - tail, lengthNow - head - tail};
}
