#pragma once

class DocumentText;
class QWidget;

// The commands of the "Narzędzia" menu that rewrite the document's selection.
// Each does nothing, and asks nothing, while no text is selected. Their
// questions and error boxes stand over parent.
namespace ToolCommands {

void mROT13Click(DocumentText &text, QWidget *parent);
void mUpperClick(DocumentText &text, QWidget *parent);
void mLowerClick(DocumentText &text, QWidget *parent);
void mReverseClick(DocumentText &text, QWidget *parent);

// "Szyfrowanie": each asks for its key first; a cancelled question changes nothing.
void mCodeXORintClick(DocumentText &text, QWidget *parent);
void mCodeXORpassClick(DocumentText &text, QWidget *parent);
void mDecodeXORpassClick(DocumentText &text, QWidget *parent);

void mMorseEncodeClick(DocumentText &text, QWidget *parent);
void mMorseDecodeClick(DocumentText &text, QWidget *parent);

// Arabic to Roman shows the standard error box for a text that is no integer.
void mToRomanClick(DocumentText &text, QWidget *parent);
void mFromRomanClick(DocumentText &text, QWidget *parent);

// The twelve commands of "Konwersja systemów", told apart by their bases
// (2, 8, 10 or 16). Text that is no number of the source base changes
// nothing; a decimal source too big for 64 bits shows the standard error box.
void convertRadix(DocumentText &text, QWidget *parent, int fromBase, int toBase);

void mSlownieClick(DocumentText &text, QWidget *parent);

} // namespace ToolCommands
