#include "tools/SelectionCommand.h"

#include "platform/editor/DocumentText.h"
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
void runOnRows(DocumentText &text, QWidget *parent, const SingleByteForm::Transform &transform)
{
    QStringList rows = text.selRows();
    for (QString &row : rows) {
        if (row.isEmpty())
            continue;
        const std::optional<QString> result = SingleByteForm::apply(row, transform);
        if (!result)
            return;
        if (holdsLineBreak(*result)) {
            Prompts::current().errorBox(parent, NeedsNormalSelectionMessage);
            return;
        }
        row = *result;
    }
    text.setSelRows(rows);
}

} // namespace

const QString NeedsNormalSelectionMessage =
    QStringLiteral("Wynik zawiera końce linii, więc nie zmieści się w zaznaczeniu kolumnowym. "
                   "To polecenie wymaga zwykłego zaznaczenia!!!");

bool hasSelection(const DocumentText &text)
{
    if (text.isColumnSelection()) {
        const QStringList rows = text.selRows();
        return std::any_of(rows.begin(), rows.end(), [](const QString &row) { return !row.isEmpty(); });
    }
    return text.anythingSelected();
}

void run(DocumentText &text, QWidget *parent, const SingleByteForm::Transform &transform)
{
    if (!hasSelection(text))
        return;
    if (text.isColumnSelection()) {
        runOnRows(text, parent, transform);
        return;
    }
    const std::optional<QString> result = SingleByteForm::apply(text.selText(), transform);
    if (result)
        text.setSelText(*result);
}

} // namespace SelectionCommand
