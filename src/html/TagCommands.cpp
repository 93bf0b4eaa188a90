/*
 * Selects the tag at the caret and shows that tag's attributes; the attribute command runs the
 * selection command first and parses what it selected.
 */
#include "html/TagCommands.h"

#include "html/HtmlParser.h"
#include "html/TagSelection.h"
#include "html/TfTagAttrib.h"
#include "platform/editor/DocumentText.h"

#include <cstdlib>

namespace TagCommands {

void mSelTagClick(DocumentText &text)
{
    const long caret = text.caretPosition();
    const TagSelection::Range tag = TagSelection::around(text.textView(), caret);
    // When no ">" follows, only the caret is set and nothing is selected.
    if (tag.begin == tag.end) {
        text.setCaretPosition(caret);
        return;
    }
    // The caret goes to the end of the tag nearer to where it stood.
    const bool caretAtBegin = std::labs(caret - long(tag.begin)) < std::labs(caret - long(tag.end));
    const long anchor = caretAtBegin ? long(tag.end) : long(tag.begin);
    const long moved = caretAtBegin ? long(tag.begin) : long(tag.end);
    text.select(anchor, moved);
}

void mTagAttribClick(DocumentText &text, QWidget *parent)
{
    mSelTagClick(text);
    TTag tag;
    tag.SetTagText(TagSelection::innerText(text.selText()));
    TfTagAttrib dialog(tag.Params, parent);
    dialog.exec();
}

} // namespace TagCommands
