#pragma once

class Editor;

// The tag commands of "Narzędzia" → "HTML", on a document's editor.
namespace TagCommands {

// Selects the tag around the caret: from the nearest "<" before the caret to
// the first ">" after it, across lines. The caret stays at the end of the
// selection nearer to where it was (the control keeps the caret at one end).
void mSelTagClick(Editor &editor);
// Selects the tag around the caret and lists its attributes in TfTagAttrib.
void mTagAttribClick(Editor &editor);

} // namespace TagCommands
