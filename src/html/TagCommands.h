#pragma once

class DocumentText;
class QWidget;

// The tag commands of "Narzędzia" → "HTML", on a document's text.
namespace TagCommands {

// Selects the tag around the caret: from the nearest "<" before the caret to
// the first ">" after it, across lines. The caret stays at the end of the
// selection nearer to where it was (the control keeps the caret at one end).
void mSelTagClick(DocumentText &text);
// Selects the tag around the caret and lists its attributes in TfTagAttrib
// (over parent).
void mTagAttribClick(DocumentText &text, QWidget *parent);

} // namespace TagCommands
