#include "html/TagCommands.h"

#include "html/HtmlParser.h"
#include "html/TagSelection.h"
#include "html/TfTagAttrib.h"
#include "platform/editor/Editor.h"

#include <cstdlib>

namespace TagCommands {

void mSelTagClick(Editor &editor)
{
    const long caret = editor.SendScintilla(Editor::SCI_GETCURRENTPOS);
    const TagSelection::Range tag = TagSelection::around(editor.textView(), caret);
    if (tag.begin == tag.end) {
        editor.SendScintilla(Editor::SCI_SETEMPTYSELECTION, caret);
    } else {
        // The caret goes to the end of the tag nearer to where it stood.
        const bool caretAtBegin = std::labs(caret - long(tag.begin)) < std::labs(caret - long(tag.end));
        const long anchor = caretAtBegin ? long(tag.end) : long(tag.begin);
        const long moved = caretAtBegin ? long(tag.begin) : long(tag.end);
        editor.SendScintilla(Editor::SCI_SETSEL, anchor, moved);
    }
    editor.SendScintilla(Editor::SCI_CHOOSECARETX);
}

void mTagAttribClick(Editor &editor)
{
    mSelTagClick(editor);
    TTag tag;
    tag.SetTagText(TagSelection::innerText(editor.selText()));
    TfTagAttrib dialog(tag.Params, editor.window());
    dialog.exec();
}

} // namespace TagCommands
