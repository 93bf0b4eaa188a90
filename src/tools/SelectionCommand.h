#pragma once

#include "tools/SingleByteForm.h"

class Editor;

// The frame every text tool runs in.
namespace SelectionCommand {

// The tools do nothing, and ask nothing, while no text is selected.
bool hasSelection(const Editor &editor);

// Passes the selection's single-byte form through the tool and puts the
// result in place of the selection as one undoable edit, the caret after it.
// Nothing happens when nothing is selected or the tool returns nothing.
void run(Editor &editor, const SingleByteForm::Transform &transform);

} // namespace SelectionCommand
