#include "tools/SelectionCommand.h"

#include "platform/editor/Editor.h"

namespace SelectionCommand {

bool hasSelection(const Editor &editor)
{
    return editor.selLength() > 0;
}

void run(Editor &editor, const SingleByteForm::Transform &transform)
{
    if (!hasSelection(editor))
        return;
    const std::optional<QString> result = SingleByteForm::apply(editor.selText(), transform);
    if (result)
        editor.setSelText(*result);
}

} // namespace SelectionCommand
