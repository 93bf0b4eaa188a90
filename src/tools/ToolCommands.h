#pragma once

class Editor;

// The commands of the "Narzędzia" menu that rewrite the editor's selection.
// Each does nothing, and asks nothing, while no text is selected.
namespace ToolCommands {

void mROT13Click(Editor &editor);
void mUpperClick(Editor &editor);
void mLowerClick(Editor &editor);
void mReverseClick(Editor &editor);

// "Szyfrowanie": each asks for its key first; a cancelled question changes nothing.
void mCodeXORintClick(Editor &editor);
void mCodeXORpassClick(Editor &editor);
void mDecodeXORpassClick(Editor &editor);

void mMorseEncodeClick(Editor &editor);
void mMorseDecodeClick(Editor &editor);

// Arabic to Roman shows the standard error box for a text that is no integer.
void mToRomanClick(Editor &editor);
void mFromRomanClick(Editor &editor);

// The twelve commands of "Konwersja systemów", told apart by their bases
// (2, 8, 10 or 16). Text that is no number of the source base changes
// nothing; a decimal source too big for 64 bits shows the standard error box.
void convertRadix(Editor &editor, int fromBase, int toBase);

void mSlownieClick(Editor &editor);

} // namespace ToolCommands
