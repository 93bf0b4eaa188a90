#include "html/ColorCommands.h"

#include "html/BodyTag.h"
#include "html/ColorFunctions.h"
#include "html/TfEdtBody.h"
#include "platform/editor/Editor.h"
#include "ui/Prompts.h"

#include <QColorDialog>

namespace ColorCommands {

void mEdtBodyClick(Editor &editor)
{
    const QString text = QString::fromUtf8(editor.textView());
    const long startCaret = editor.SendScintilla(Editor::SCI_GETCURRENTPOS);
    const BodyTag::Place place = BodyTag::locate(text, editor.indexOfPosition(startCaret));

    // The tag stays selected while the dialog is open (the control keeps its
    // caret at an end of the selection, so it stands after the tag).
    const long begin = editor.positionOfIndex(place.begin);
    const long end = editor.positionOfIndex(place.end);
    if (begin == end)
        editor.SendScintilla(Editor::SCI_SETEMPTYSELECTION, editor.positionOfIndex(place.caret));
    else
        editor.SendScintilla(Editor::SCI_SETSEL, begin, end);
    editor.SendScintilla(Editor::SCI_CHOOSECARETX);

    BodyTag::Fields fields;
    if (place.params) {
        QString error;
        const std::optional<BodyTag::Fields> read = BodyTag::read(*place.params, &error);
        if (!read) {
            Prompts::current().standardError(editor.window(), error);
            return;
        }
        fields = *read;
    }
    TfEdtBody dialog(editor.window());
    dialog.setFields(fields);
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (!place.selectionIsTheTag)
        editor.SendScintilla(Editor::SCI_SETEMPTYSELECTION, startCaret);
    editor.setSelText(BodyTag::build(dialog.fields()));
}

void mInsColorClick(Editor &editor, QColorDialog &dialog)
{
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QColor chosen = dialog.currentColor();
    editor.setSelText(ColorFunctions::ColorToHex(ColorFunctions::rgb(chosen.red(), chosen.green(), chosen.blue())));
}

} // namespace ColorCommands
