#include "document/BracketHighlight.h"

#include "document/BracketMatch.h"
#include "document/DocumentHighlighting.h"
#include "platform/editor/Editor.h"
#include "highlight/ScintillaLexer.h"
#include "highlight/TokenSource.h"
#include "program/Settings.h"

#include <QColor>

namespace {

// Two marks: an opaque box under the text and the text's own colour.
constexpr int BackgroundMark = 8;
constexpr int ForegroundMark = 9;
const QColor BracketFG(Qt::red);
const QColor BracketBG(Qt::yellow);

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
    editor->defineMark(BackgroundMark, Editor::MarkLook::Box, BracketBG);
    editor->defineMark(ForegroundMark, Editor::MarkLook::TextColour, BracketFG);
    connect(editor, &Editor::statusChanged, this, &BracketHighlight::update);
}

QString BracketHighlight::attributeNameAt(qsizetype position)
{
    const TokenSource *source = m_highlighting.shown();
    if (!source || !qobject_cast<ScintillaLexer *>(m_editor->lexer()))
        return QString();
    const int style = m_editor->styleAt(long(position));
    const int attribute = ScintillaLexer::attributeOfStyle(style);
    if (attribute < 0 || attribute >= source->attributeCount())
        return QString();
    return source->attribute(attribute).storageName;
}

void BracketHighlight::paint(qsizetype position, int slot)
{
    for (int mark : {BackgroundMark, ForegroundMark})
        m_editor->paintMark(mark, long(position), 1);
    m_painted[slot] = position;
}

void BracketHighlight::clear()
{
    for (qsizetype &position : m_painted) {
        if (position < 0)
            continue;
        for (int mark : {BackgroundMark, ForegroundMark})
            m_editor->clearMark(mark, long(position), 1);
        position = -1;
    }
}

void BracketHighlight::update()
{
    if (!m_editor)
        return;
    clear();
    if (!m_settings.bracketMatch || m_editor->anythingSelected())
        return;
    // Two characters decide whether there is anything to do; the whole text
    // (which the control makes contiguous by moving its gap, a copy of the
    // text after the caret) is asked for only next to a bracket.
    const qsizetype caret = m_editor->caretPosition();
    const qsizetype length = m_editor->textLength();
    const auto charAt = [this](qsizetype position) { return m_editor->byteAt(long(position)); };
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
