// Marks over the text and the styles under it, by buffer position.
#include "platform/editor/Editor.h"

#include <algorithm>

namespace {

// Styling ahead of a position goes in steps of this many bytes.
constexpr long kStyleStep = 256 * 1024;

long colourValue(const QColor &c)
{
    return c.red() | (c.green() << 8) | (c.blue() << 16);
}

} // namespace

void Editor::defineMark(int mark, MarkLook look, const QColor &colour)
{
    SendScintilla(SCI_INDICSETFORE, mark, colourValue(colour));
    if (look == MarkLook::Box) {
        // An opaque box under the text.
        SendScintilla(SCI_INDICSETSTYLE, mark, INDIC_FULLBOX);
        SendScintilla(SCI_INDICSETALPHA, mark, 255L);
        SendScintilla(SCI_INDICSETOUTLINEALPHA, mark, 255L);
        SendScintilla(SCI_INDICSETUNDER, mark, 1L);
    } else {
        SendScintilla(SCI_INDICSETSTYLE, mark, INDIC_TEXTFORE);
    }
}

void Editor::paintMark(int mark, long position, long length)
{
    SendScintilla(SCI_SETINDICATORCURRENT, mark);
    SendScintilla(SCI_INDICATORFILLRANGE, static_cast<unsigned long>(position), length);
}

void Editor::clearMark(int mark, long position, long length)
{
    SendScintilla(SCI_SETINDICATORCURRENT, mark);
    SendScintilla(SCI_INDICATORCLEARRANGE, static_cast<unsigned long>(position), length);
}

int Editor::styleAt(long position)
{
    const long length = SendScintilla(SCI_GETLENGTH);
    // The lexer lets the very first request for the whole text go (it styles
    // lazily what is shown); so ask until the position is styled.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const long endStyled = SendScintilla(SCI_GETENDSTYLED);
        if (position < endStyled)
            break;
        SendScintilla(SCI_COLOURISE, endStyled, std::min(length, position + kStyleStep));
    }
    return int(SendScintilla(SCI_GETSTYLEAT, static_cast<unsigned long>(position)));
}

char Editor::byteAt(long position) const
{
    return static_cast<char>(SendScintilla(SCI_GETCHARAT, position));
}
