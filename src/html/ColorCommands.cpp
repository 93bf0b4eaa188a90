#include "html/ColorCommands.h"

#include "html/BodyTag.h"
#include "html/ColorFunctions.h"
#include "html/TfEdtBody.h"
#include "platform/editor/DocumentText.h"
#include "ui/Prompts.h"

#include <QColorDialog>

namespace ColorCommands {

void mEdtBodyClick(DocumentText &text, QWidget *parent)
{
    const long startCaret = text.caretPosition();
    const BodyTag::Place place =
        BodyTag::locate(QString::fromUtf8(text.textView()), text.indexOfPosition(startCaret));

    // The tag stays selected while the dialog is open (the control keeps its
    // caret at an end of the selection, so it stands after the tag).
    const long begin = text.positionOfIndex(place.begin);
    const long end = text.positionOfIndex(place.end);
    if (begin == end)
        text.setCaretPosition(text.positionOfIndex(place.caret));
    else
        text.select(begin, end);

    BodyTag::Fields fields;
    if (place.params) {
        QString error;
        const std::optional<BodyTag::Fields> read = BodyTag::read(*place.params, &error);
        if (!read) {
            Prompts::current().errorBox(parent, error);
            return;
        }
        fields = *read;
    }
    TfEdtBody dialog(parent);
    dialog.setFields(fields);
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (!place.selectionIsTheTag)
        text.setCaretPosition(startCaret);
    text.setSelText(BodyTag::build(dialog.fields()));
}

void mInsColorClick(DocumentText &text, QColorDialog &dialog)
{
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QColor chosen = dialog.currentColor();
    text.setSelText(ColorFunctions::ColorToHex(ColorFunctions::rgb(chosen.red(), chosen.green(), chosen.blue())));
}

} // namespace ColorCommands
