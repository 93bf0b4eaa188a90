#include "html/ColorCommands.h"

#include "html/BodyTag.h"
#include "html/ColorFunctions.h"
#include "html/TfEdtBody.h"
#include "model/LongWork.h"
#include "platform/editor/DocumentText.h"
#include "ui/Prompts.h"

#include <QColorDialog>

namespace ColorCommands {

void mEdtBodyClick(DocumentText &text, QWidget *parent, LongWork *work)
{
    const long startCaret = text.caretPosition();
    const qsizetype caretIndex = text.indexOfPosition(startCaret);
    // The page is read on a worker thread for a big text (it may have no
    // BODY tag: then every tag is read); "Anuluj" leaves it as it was.
    const QByteArrayView utf8 = text.textView();
    BodyTag::Place place;
    long begin = 0, end = 0, caret = 0;
    const auto scan = [&](const LongWork::Progress &) {
        const QString page = QString::fromUtf8(utf8);
        place = BodyTag::locate(page, caretIndex);
        const auto bytesBefore = [&page](qsizetype index) {
            return long(QStringView(page).first(std::clamp<qsizetype>(index, 0, page.size())).toUtf8().size());
        };
        begin = bytesBefore(place.begin);
        end = bytesBefore(place.end);
        caret = bytesBefore(place.caret);
        return true;
    };
    if (work ? !work->run(QStringLiteral("Szukanie znacznika BODY"), utf8.size(), true, scan) : !scan({}))
        return;

    // The tag stays selected while the dialog is open (the control keeps its
    // caret at an end of the selection, so it stands after the tag).
    if (begin == end)
        text.setCaretPosition(caret);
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
