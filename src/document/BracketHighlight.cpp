#include "document/BracketHighlight.h"

#include "document/BracketMatch.h"
#include "document/DocumentHighlighting.h"
#include "platform/editor/Editor.h"
#include "highlight/ScintillaLexer.h"
#include "highlight/TokenSource.h"
#include "program/Settings.h"

#include <QColor>

namespace {

using Sci = QsciScintillaBase;
// Two indicators: an opaque box under the text and the text's own colour.
constexpr int BackgroundIndicator = 8;
constexpr int ForegroundIndicator = 9;
const QColor BracketFG(Qt::red);
const QColor BracketBG(Qt::yellow);
// Styling ahead of a forward search goes in steps of this many bytes.
constexpr qsizetype StyleStep = 256 * 1024;

long colourValue(const QColor &c)
{
    return c.red() | (c.green() << 8) | (c.blue() << 16);
}

bool isStringOrComment(const QString &name)
{
    return name.contains(QLatin1String("String")) || name.contains(QLatin1String("Comment"))
           || name == QLatin1String("Char") || name == QLatin1String("Documentation")
           || name == QLatin1String("Template");
}

} // namespace

BracketHighlight::BracketHighlight(Editor *editor, const DocumentHighlighting &highlighting,
                                   const Settings &settings, QObject *parent)
    : QObject(parent), m_editor(editor), m_highlighting(highlighting), m_settings(settings)
{
    editor->SendScintilla(Sci::SCI_INDICSETSTYLE, BackgroundIndicator, Sci::INDIC_FULLBOX);
    editor->SendScintilla(Sci::SCI_INDICSETFORE, BackgroundIndicator, colourValue(BracketBG));
    editor->SendScintilla(Sci::SCI_INDICSETALPHA, BackgroundIndicator, 255L);
    editor->SendScintilla(Sci::SCI_INDICSETOUTLINEALPHA, BackgroundIndicator, 255L);
    editor->SendScintilla(Sci::SCI_INDICSETUNDER, BackgroundIndicator, 1L);
    editor->SendScintilla(Sci::SCI_INDICSETSTYLE, ForegroundIndicator, Sci::INDIC_TEXTFORE);
    editor->SendScintilla(Sci::SCI_INDICSETFORE, ForegroundIndicator, colourValue(BracketFG));
    connect(editor, &Editor::statusChanged, this, &BracketHighlight::update);
}

void BracketHighlight::ensureStyled(qsizetype position)
{
    const qsizetype length = m_editor->SendScintilla(Sci::SCI_GETLENGTH);
    // The lexer lets the very first request for the whole text go (it styles
    // lazily what is shown); so ask until the position is styled.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const qsizetype endStyled = m_editor->SendScintilla(Sci::SCI_GETENDSTYLED);
        if (position < endStyled)
            return;
        m_editor->SendScintilla(Sci::SCI_COLOURISE, static_cast<long>(endStyled),
                                static_cast<long>(std::min(length, position + StyleStep)));
    }
}

QString BracketHighlight::attributeNameAt(qsizetype position)
{
    const TokenSource *source = m_highlighting.shown();
    if (!source || !qobject_cast<ScintillaLexer *>(m_editor->lexer()))
        return QString();
    ensureStyled(position);
    const int style = static_cast<int>(
        m_editor->SendScintilla(Sci::SCI_GETSTYLEAT, static_cast<unsigned long>(position)));
    const int attribute = ScintillaLexer::attributeOfStyle(style);
    if (attribute < 0 || attribute >= source->attributeCount())
        return QString();
    return source->attribute(attribute).storageName;
}

void BracketHighlight::paint(qsizetype position, int slot)
{
    for (int indicator : {BackgroundIndicator, ForegroundIndicator}) {
        m_editor->SendScintilla(Sci::SCI_SETINDICATORCURRENT, indicator);
        m_editor->SendScintilla(Sci::SCI_INDICATORFILLRANGE, static_cast<unsigned long>(position), 1L);
    }
    m_painted[slot] = position;
}

void BracketHighlight::clear()
{
    for (qsizetype &position : m_painted) {
        if (position < 0)
            continue;
        for (int indicator : {BackgroundIndicator, ForegroundIndicator}) {
            m_editor->SendScintilla(Sci::SCI_SETINDICATORCURRENT, indicator);
            m_editor->SendScintilla(Sci::SCI_INDICATORCLEARRANGE, static_cast<unsigned long>(position), 1L);
        }
        position = -1;
    }
}

void BracketHighlight::update()
{
    if (!m_editor)
        return;
    clear();
    if (!m_settings.bracketMatch || m_editor->selLength() > 0)
        return;
    // Two characters decide whether there is anything to do; the whole text
    // (which the control makes contiguous by moving its gap, a copy of the
    // text after the caret) is asked for only next to a bracket.
    const qsizetype caret = m_editor->SendScintilla(Sci::SCI_GETCURRENTPOS);
    const qsizetype length = m_editor->SendScintilla(Sci::SCI_GETLENGTH);
    const auto charAt = [this](qsizetype position) {
        return static_cast<char>(m_editor->SendScintilla(Sci::SCI_GETCHARAT, static_cast<long>(position)));
    };
    const char after = caret < length ? charAt(caret) : 0;
    const char before = caret > 0 ? charAt(caret - 1) : 0;
    // The bracket after the caret comes first, angle brackets included: next
    // to "<" or ">" nothing is painted.
    qsizetype position = -1;
    if (BracketMatch::isBracket(after))
        position = caret;
    else if (BracketMatch::isBracket(before))
        position = caret - 1;
    if (position < 0 || !BracketMatch::partnerOf(position == caret ? after : before))
        return;
    if (attributeNameAt(position) != QLatin1String("Symbol"))
        return;
    paint(position, 0);
    const QByteArrayView text = m_editor->textView();
    const auto partner = BracketMatch::findPartner(text, position, [this](qsizetype i) {
        return isStringOrComment(attributeNameAt(i));
    });
    if (partner)
        paint(*partner, 1);
}
