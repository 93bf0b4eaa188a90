#pragma once

#include "platform/editor/SoftBreaks.h"

#include <QList>
#include <QtGlobal>

class ILoader;

// Builds a whole text for an Editor away from the window's thread, through
// the editor control's loader: the room for the text and every line of it
// are made on the thread that appends. Editor::showBuilt() then puts the
// text into a view in one step. A builder never shown lets its text go.
//
// Make one builder per thread at a time; prepare() must have run on the
// window's thread before the first.
class TextBuilder {
public:
    // Sets up what builders are made with; cheap after the first call.
    static void prepare();

    // Room for about reserveBytes of text; styled: with a style byte per
    // byte of text (colouring), else the text alone (half the memory).
    TextBuilder(qsizetype reserveBytes, bool styled);
    ~TextBuilder();
    TextBuilder(const TextBuilder &) = delete;
    TextBuilder &operator=(const TextBuilder &) = delete;

    // False when there was no memory for the text; nothing more is taken.
    bool ok() const { return m_loader != nullptr && m_ok; }
    // The next stretch of the text (UTF-8, lines ending in "\r\n"); very
    // long lines are cut into pieces as Editor::appendLoaded() cuts them.
    bool append(const char *data, qsizetype length);
    qsizetype length() const { return m_length; }
    bool styled() const { return m_styled; }
    // Where the soft breaks start, from the start of the text.
    const QList<qsizetype> &softBreaks() const { return m_softBreaks; }

private:
    friend class Editor;
    // The control's document, handed over once.
    void *takeDocument();
    bool add(const char *data, qsizetype length);

    ILoader *m_loader = nullptr;
    SoftBreaker m_breaker;
    QList<qsizetype> m_softBreaks;
    qsizetype m_length = 0;
    bool m_ok = true;
    bool m_styled = true;
};
