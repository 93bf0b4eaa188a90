/*
 * Copies history, moves a non-empty text to its front without its other copies, and cuts it to
 * kKept.
 */
#include "search/SearchHistory.h"

namespace SearchHistory {

QStringList withText(const QStringList &history, const QString &text)
{
    QStringList result = history;
    if (!text.isEmpty()) {
        result.removeAll(text);
        result.prepend(text);
    }
    return result.mid(0, kKept);
}

} // namespace SearchHistory
