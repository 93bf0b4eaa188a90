// The editor's view settings that QsciScintilla has no call for.
#include "platform/editor/Editor.h"

void Editor::forgetUndoHistory()
{
    SendScintilla(SCI_EMPTYUNDOBUFFER);
}

// Pixel width of text drawn in the default style.
int Editor::textWidth(const QByteArray &text) const
{
    return int(SendScintilla(SCI_TEXTWIDTH, STYLE_DEFAULT, text.constData()));
}

// Measured in the line-number margin's style, so the margin can be sized to fit digits.
int Editor::lineNumberWidth(const QByteArray &digits) const
{
    return int(SendScintilla(SCI_TEXTWIDTH, STYLE_LINENUMBER, digits.constData()));
}

void Editor::setCaretShape(bool block, int width)
{
    // Setting the style redraws everything, so it is set only when it changes.
    const long style = block ? CARETSTYLE_BLOCK : CARETSTYLE_LINE;
    if (SendScintilla(SCI_GETCARETSTYLE) != style)
        SendScintilla(SCI_SETCARETSTYLE, style);
    if (SendScintilla(SCI_GETCARETWIDTH) != width)
        SendScintilla(SCI_SETCARETWIDTH, long(width));
}

void Editor::setSelectionHidden(bool hidden)
{
    SendScintilla(SCI_HIDESELECTION, hidden ? 1L : 0L);
}

bool Editor::scrollsPastLineEnd() const
{
    // Only the user-accessible bit counts; the rectangular-selection bit alone reads as false.
    return SendScintilla(SCI_GETVIRTUALSPACEOPTIONS) & SCVS_USERACCESSIBLE;
}

void Editor::setScrollPastLineEnd(bool on)
{
    // Turning this on also lets rectangular selections reach into virtual space; turning it off
    // clears both.
    SendScintilla(SCI_SETVIRTUALSPACEOPTIONS,
                  on ? long(SCVS_USERACCESSIBLE | SCVS_RECTANGULARSELECTION) : long(SCVS_NONE));
}

bool Editor::scrollsPastEnd() const
{
    // The control's flag is inverted: 1 stops scrolling at the last line.
    return !SendScintilla(SCI_GETENDATLASTLINE);
}

void Editor::setScrollPastEnd(bool on)
{
    SendScintilla(SCI_SETENDATLASTLINE, on ? 0L : 1L);
}
