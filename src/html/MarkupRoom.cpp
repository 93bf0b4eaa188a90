#include "html/MarkupRoom.h"

#include "program/textfile/TextReader.h"

namespace MarkupRoom {

qint64 memoryFor(qint64 length)
{
    // The text and, at worst, a piece of it as long as itself (a table of
    // one row) as UTF-16, its UTF-8 form for the control, the control's text
    // with its styles, and the copy its undo history keeps.
    return 2 * length + 2 * length + length + editorMemoryFor(length) + length;
}

bool fits(std::optional<qint64> length, std::optional<qint64> available)
{
    if (!length || *length < 0 || *length > MaxLength)
        return false;
    return !available || memoryFor(*length) <= *available;
}

} // namespace MarkupRoom
