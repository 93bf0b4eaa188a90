/*
 * Finds the tag span at a caret by searching backward for "<" in the text before the caret, then
 * forward for ">" from there, over bytes or UTF-16.
 */
#include "html/TagSelection.h"

#include <algorithm>
#include <cstring>

namespace TagSelection {

Range around(QByteArrayView text, qsizetype caret)
{
    caret = std::clamp<qsizetype>(caret, 0, text.size());
    const char *data = text.data();
    Range range;
    // A "<" that ends at or before the caret: its index is below the caret.
    const void *lt = caret > 0 ? memrchr(data, '<', size_t(caret)) : nullptr;
    // In "ab<cd>ef", caret 4 gives 2 to 6. Caret 2 finds no "<" before it, so the ">" search
    // starts at the caret and also gives 2 to 6.
    range.begin = lt ? static_cast<const char *>(lt) - data : caret;
    const void *gt = memchr(data + range.begin, '>', size_t(text.size() - range.begin));
    range.end = gt ? static_cast<const char *>(gt) - data + 1 : range.begin;
    return range;
}

Range around(QStringView text, qsizetype caret)
{
    caret = std::clamp<qsizetype>(caret, 0, text.size());
    Range range;
    const qsizetype lt = caret > 0 ? text.first(caret).lastIndexOf(u'<') : -1;
    range.begin = lt >= 0 ? lt : caret;
    const qsizetype gt = text.indexOf(u'>', range.begin);
    range.end = gt >= 0 ? gt + 1 : range.begin;
    return range;
}

QString innerText(QString selected)
{
    if (selected.startsWith(u'<'))
        selected.remove(0, 1);
    if (selected.endsWith(u'>'))
        selected.chop(1);
    return selected;
}

} // namespace TagSelection
