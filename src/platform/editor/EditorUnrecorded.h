#pragma once


// Editor::unrecorded(), for the files of Editor that fill the text without
// the control's notices.
#include "platform/editor/Editor.h"

template <typename Change>
void Editor::unrecorded(Change change)
{
    // Change notifications cost work over the whole text on every piece;
    // nobody needs them for the file's own text, nor an undo record of it.
    // Made without one, a change leaves the save point and the user's edits
    // as they were.
    announcePendingChange();
    emit textAboutToChange(0, textLength(), 0);
    m_appending = true;
    const long eventMask = SendScintilla(SCI_GETMODEVENTMASK);
    SendScintilla(SCI_SETMODEVENTMASK, 0L);
    SendScintilla(SCI_SETUNDOCOLLECTION, 0L);
    change();
    SendScintilla(SCI_SETUNDOCOLLECTION, 1L);
    SendScintilla(SCI_SETMODEVENTMASK, eventMask);
    m_appending = false;
}
