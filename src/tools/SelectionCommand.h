#pragma once

#include "tools/SingleByteForm.h"

#include <QString>

class DocumentText;
class QWidget;

// The frame every text tool runs in.
namespace SelectionCommand {

// The tools do nothing, and ask nothing, while no text is selected (in a
// column selection: while no row holds any of the block).
bool hasSelection(const DocumentText &text);

// Passes the selection's single-byte form through the tool and puts the
// result in place of the selection as one undoable edit, the caret after it.
// A column selection goes through the tool row by row and stays a block; a
// tool whose result for a row would hold a line break changes nothing there
// and says that it needs a normal selection. Nothing happens when nothing is
// selected or the tool returns nothing (for any row). The error box stands
// over parent.
void run(DocumentText &text, QWidget *parent, const SingleByteForm::Transform &transform);

// The error box's text when a column selection cannot take the result.
extern const QString NeedsNormalSelectionMessage;

} // namespace SelectionCommand
