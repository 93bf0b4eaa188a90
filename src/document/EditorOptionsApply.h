#pragma once

#include "document/EditorOptions.h"

class Editor;
class QFont;

// The option set on a real editor.
//
// Scintilla keeps most members itself; the rest (colours that follow the
// system palette, the gutter's width in digits, caret shapes, hiding the
// selection, bookmarks, undo depth, scroll width) live in a small object
// attached to the editor, which also keeps them in force: the caret shape
// follows insert and overwrite mode, the gutter widens for long documents,
// the font and colours move to every new lexer.

// The editor of a document window as designed (caret line RGB EF EF F8, word
// wrap) with the option set applied.
void setUpDocumentEditor(Editor &editor, const EditorOptions &options);

void applyEditorOptions(Editor &editor, const EditorOptions &options);
// The option set the editor has now.
EditorOptions editorOptionsOf(const Editor &editor);

// Settings the document window changes one at a time.
bool editorOption(const Editor &editor, EditorOptions::Flag flag);
void setEditorOption(Editor &editor, EditorOptions::Flag flag, bool on);
bool gutterVisible(const Editor &editor);
void setGutterVisible(Editor &editor, bool visible);
bool lineNumbersShown(const Editor &editor);
void setLineNumbersShown(Editor &editor, bool shown);
// The text font ("Czcionka...").
QFont editorFont(const Editor &editor);
void setEditorFont(Editor &editor, const QFont &font);

// Between the option set's fonts and QFont.
QFont toQFont(const EditorOptions::FontSpec &font);
// The colour is not part of a QFont: it is passed through.
EditorOptions::FontSpec toFontSpec(const QFont &font, ColourValue colour);

// Bookmark n (0 to 9) is drawn with marker kFirstBookmarkMarker + n.
inline constexpr int kFirstBookmarkMarker = 15;
