/*
 * Typing aids for a document's editor, built as a Qt event filter on that editor. On
 * ShortcutOverride it claims Ctrl+Enter, Ctrl+Space and Shift+Space so the window's shortcuts
 * never see them. The matching KeyPress then reaches handleKey. Settings are held by reference and
 * read at each key, so changes apply at once. attach loads the template list that Shift+Space
 * expands.
 */
#include "document/EditingAids.h"

#include "platform/editor/Editor.h"
#include "program/AppPaths.h"
#include "program/Settings.h"

#include <QKeyEvent>

namespace {


Qt::KeyboardModifiers heldModifiers(const QKeyEvent &key)
{
    // The keypad's Enter counts as Enter.
    return key.modifiers() & ~Qt::KeypadModifier;
}

bool isEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

// The character each opener is closed with.
QChar closerOf(QChar opener)
{
    switch (opener.unicode()) {
    case u'[': return u']';
    case u'(': return u')';
    case u'"': return u'"';
    case u'<': return u'>';
    case u'{': return u'}';
    case u'\'': return u'\'';
    case u'`': return u'`';
    default: return QChar();
    }
}

} // namespace

// Parented to the editor, so the aids are destroyed with it and need no other owner.
EditingAids::EditingAids(Editor *editor, const Settings &settings, QList<Template> templates)
    : QObject(editor), m_editor(editor), m_settings(settings), m_templates(std::move(templates))
{
    editor->installEventFilter(this);
}

EditingAids *EditingAids::attach(Editor *editor, const Settings &settings)
{
    return new EditingAids(editor, settings, Templates::load(AppPaths::file(QStringLiteral("SynAC.txt"))));
}

bool EditingAids::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_editor)
        return false;
    if (event->type() == QEvent::ShortcutOverride) {
        // The window's shortcuts must not take the keys the aids stand for.
        if (wantsShortcut(*static_cast<QKeyEvent *>(event))) {
            // Accepting the override makes Qt deliver the key as an ordinary KeyPress to the
            // editor, where handleKey acts on it.
            event->accept();
            return true;
        }
        return false;
    }
    if (event->type() == QEvent::KeyPress)
        return handleKey(*static_cast<QKeyEvent *>(event));
    return false;
}

bool EditingAids::wantsShortcut(const QKeyEvent &key) const
{
    const Qt::KeyboardModifiers held = heldModifiers(key);
    // An exact comparison, so Ctrl+Shift+Enter or Ctrl+Alt+Space are not claimed.
    if (held == Qt::ControlModifier)
        return isEnter(key.key()) || key.key() == Qt::Key_Space;
    return held == Qt::ShiftModifier && key.key() == Qt::Key_Space;
}

bool EditingAids::handleKey(const QKeyEvent &key)
{
    const Qt::KeyboardModifiers held = heldModifiers(key);
    const Settings &settings = m_settings;
    if (held == Qt::ControlModifier && isEnter(key.key())) {
        m_editor->setSelText(settings.xhtml ? QStringLiteral("<br />\r\n")
                                            : QStringLiteral("<br>\r\n"));
        return true;
    }
    if (held == Qt::ControlModifier && key.key() == Qt::Key_Space) {
        m_editor->setSelText(QStringLiteral("&nbsp;"));
        return true;
    }
    // In a read-only editor the key is still consumed, so no space is typed there either.
    if (held == Qt::ShiftModifier && key.key() == Qt::Key_Space) {
        if (!m_editor->isReadOnly())
            expandTemplate();
        return true;
    }
    // Tested on the key's text, not its code, so an opener typed through Shift (such as "(") is
    // caught as well.
    if (settings.autoBracket && !m_editor->isReadOnly() && key.text().size() == 1
        && !closerOf(key.text().front()).isNull()) {
        closeBracket(key.text().front());
        return true;
    }
    return false;
}

void EditingAids::closeBracket(QChar opener)
{
    // Typing "(" over the selected "abc" leaves "()" with the caret between the two characters;
    // the selected text is replaced.
    m_editor->setSelText(QString(opener) + closerOf(opener));
    m_editor->caretLeft();
}

void EditingAids::expandTemplate()
{
    const QPoint caret = m_editor->caretXY();
    // The caret's row less one is passed as the line index. With tabs off in the editor, the
    // expansion indents with spaces.
    const std::optional<TemplateExpansion> expansion = Templates::expand(
        m_templates, m_editor->line(caret.y() - 1), caret.x(), m_editor->tabWidth(),
        !m_editor->indentationsUseTabs());
    if (!expansion)
        return;
    // The expansion replaces the abbreviation in one edit, so it is one undo
    // step, and the editor's auto-indent (which acts on typed line breaks)
    // never adds to the indentation the expansion carries itself.
    m_editor->setCaretAndSelection(caret, QPoint(expansion->startColumn, caret.y()), caret);
    m_editor->setSelText(expansion->text);
    // caretLine counts rows down from the abbreviation's row, so a value of 0 keeps the caret on
    // that row.
    m_editor->setCaretXY(QPoint(expansion->caretColumn, caret.y() + expansion->caretLine));
}
