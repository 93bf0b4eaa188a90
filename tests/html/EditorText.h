#pragma once

#include "platform/editor/Editor.h"

#include <QString>

// The editor's text with "|" at the caret, and a way to set text and
// selection from offsets, for tests that check what a command left behind.
namespace EditorText {

inline long bytePosition(const Editor &editor, qsizetype offset)
{
    return long(QString::fromUtf8(editor.textUtf8()).left(offset).toUtf8().size());
}

// before + selected + after, with selected selected and the caret at its end.
inline void set(Editor &editor, const QString &before, const QString &selected = {},
                const QString &after = {})
{
    editor.setText(before + selected + after);
    editor.SendScintilla(Editor::SCI_SETSEL, bytePosition(editor, before.size()),
                         bytePosition(editor, before.size() + selected.size()));
}

inline QString withCaret(const Editor &editor)
{
    const QByteArray utf8 = editor.textUtf8();
    const long caret = editor.SendScintilla(Editor::SCI_GETCURRENTPOS);
    return QString::fromUtf8(utf8.left(caret)) + u'|' + QString::fromUtf8(utf8.mid(caret));
}

} // namespace EditorText
