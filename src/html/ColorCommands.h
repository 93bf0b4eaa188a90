#pragma once

class DocumentText;
class LongWork;
class QColorDialog;
class QWidget;

// The colour commands of a text document.
namespace ColorCommands {

// "Edytor <BODY>...": selects the page's BODY tag, shows its attributes in
// TfEdtBody (over parent) and on OK puts the rebuilt tag in its place. When
// the selected tag is not the BODY tag the dialog read (there is none, or
// the scanner does not see it), OK puts the new tag at the caret the command
// started from and replaces nothing. A colour that is no colour code stops
// it before the dialog, with an error box naming the attribute. With work, a
// big page is read through it (progress, "Anuluj").
void mEdtBodyClick(DocumentText &text, QWidget *parent, LongWork *work = nullptr);
// "Kolor...": the colour chosen in the document's own colour dialog (which
// keeps it for the next time) as "#RRGGBB" in place of the selection.
void mInsColorClick(DocumentText &text, QColorDialog &dialog);

} // namespace ColorCommands
