#include "tools/SelectionCommand.h"

#include "platform/editor/Editor.h"
#include "ui/Prompts.h"

#include <algorithm>

namespace SelectionCommand {

namespace {

bool holdsLineBreak(const QString &text)
{
    return text.contains(u'\r') || text.contains(u'\n');
}

// A column block is rewritten row by row, so that it stays a block. A row
// shorter than the block may hold nothing of it and stays as it is. A result
// with a line break would move the rows below, so the command refuses it.
void runOnRows(Editor &editor, const SingleByteForm::Transform &transform)
{
    QStringList rows = editor.selRows();
    for (QString &row : rows) {
        if (row.isEmpty())
            continue;
        const std::optional<QString> result = SingleByteForm::apply(row, transform);
        if (!result)
            return;
        if (holdsLineBreak(*result)) {
            Prompts::current().errorBox(&editor, NeedsNormalSelectionMessage);
            return;
        }
        row = *result;
    }
    editor.setSelRows(rows);
}

} // namespace

const QString NeedsNormalSelectionMessage =
    QStringLiteral("Wynik zawiera końce linii, więc nie zmieści się w zaznaczeniu kolumnowym. "
                   "To polecenie wymaga zwykłego zaznaczenia!!!");

bool hasSelection(const Editor &editor)
{
    if (editor.isColumnSelection()) {
        const QStringList rows = editor.selRows();
        return std::any_of(rows.begin(), rows.end(), [](const QString &row) { return !row.isEmpty(); });
    }
    return editor.selLength() > 0;
}

void run(Editor &editor, const SingleByteForm::Transform &transform)
{
    if (!hasSelection(editor))
        return;
    if (editor.isColumnSelection()) {
        runOnRows(editor, transform);
        return;
    }
    const std::optional<QString> result = SingleByteForm::apply(editor.selText(), transform);
    if (result)
        editor.setSelText(*result);
}

} // namespace SelectionCommand
