/*
 * Installs, once, a Qt accessibility factory and an activation observer that decide what assistive
 * technology gets for each Editor widget. While nothing listens, the factory hands out a plain
 * editable-text accessible and records its widget. Once something listens, it asks Qt again with
 * makingOwn set, so the control's own interface is made, and wraps that in a guard that forwards
 * every call and turns std::bad_alloc into an empty answer. On activation the observer drops the
 * recorded plain accessibles from Qt's cache, so the next query reaches the factory again. The
 * listening and makingOwn flags and the list of plain editors are the state that factory and
 * observer share.
 */
#include "platform/editor/EditorAccessibility.h"

#include <QAccessibleWidget>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <new>

namespace {

// The class name the factory answers for: Editor's, asked before its base
// classes' names, so that the control's own factory is not reached.
constexpr QLatin1StringView kEditorClass("Editor");

// Reports the editable-text role but offers no text interface, so a client learns the widget is an
// editor without reaching the control's text. The factory makes one only while
// assistiveTechnologyListens() is false.
class PlainEditorAccessible : public QAccessibleWidget {
public:
    explicit PlainEditorAccessible(QWidget *editor)
        : QAccessibleWidget(editor, QAccessible::EditableText)
    {
    }
};

// What the control's own accessible answers, with one difference: a client
// that asks for more text than the memory left can hold (a screen reader
// reading a huge text near the limit) gets an empty answer, where the
// control's allocation would throw through the bridge and end the program.
class GuardedEditorAccessible : public QAccessibleInterface,
                                public QAccessibleTextInterface,
                                public QAccessibleEditableTextInterface {
public:
    // The id is read here, while m_own is known to be alive, so the destructor can remove it from
    // Qt's cache by id alone.
    explicit GuardedEditorAccessible(QAccessibleInterface *own)
        : m_own(own), m_ownId(QAccessible::uniqueId(own))
    {
    }
    // The control's own went into Qt's cache when it was made; it goes with this.
    ~GuardedEditorAccessible() override { QAccessible::deleteAccessibleInterface(m_ownId); }

    // The interface
    bool isValid() const override { return m_own->isValid(); }
    QObject *object() const override { return m_own->object(); }
    QWindow *window() const override { return m_own->window(); }
    QList<QPair<QAccessibleInterface *, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override
    {
        return m_own->relations(match);
    }
    QAccessibleInterface *focusChild() const override { return m_own->focusChild(); }
    QAccessibleInterface *childAt(int x, int y) const override { return m_own->childAt(x, y); }
    QAccessibleInterface *parent() const override { return m_own->parent(); }
    QAccessibleInterface *child(int index) const override { return m_own->child(index); }
    int childCount() const override { return m_own->childCount(); }
    int indexOfChild(const QAccessibleInterface *child) const override { return m_own->indexOfChild(child); }
    QString text(QAccessible::Text t) const override
    {
        // On bad_alloc the client gets an empty QString.
        return guarded(QString(), [&] { return m_own->text(t); });
    }
    void setText(QAccessible::Text t, const QString &text) override
    {
        // The lambda returns 0 only so that guarded() has a Result type; the value is thrown away.
        // The same pattern serves every void call below.
        guarded(0, [&] { m_own->setText(t, text); return 0; });
    }
    QRect rect() const override { return m_own->rect(); }
    QAccessible::Role role() const override { return m_own->role(); }
    QAccessible::State state() const override { return m_own->state(); }
    QColor foregroundColor() const override { return m_own->foregroundColor(); }
    QColor backgroundColor() const override { return m_own->backgroundColor(); }
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // Text and editable-text requests are answered with this object, so those calls pass
        // through the guard. They are answered null when m_own lacks the interface, so any call
        // reached this way finds ownText() or ownEditable() non-null. Every other interface type
        // is m_own's own, unguarded.
        if (type == QAccessible::TextInterface)
            return ownText() ? static_cast<QAccessibleTextInterface *>(this) : nullptr;
        if (type == QAccessible::EditableTextInterface)
            return ownEditable() ? static_cast<QAccessibleEditableTextInterface *>(this) : nullptr;
        return m_own->interface_cast(type);
    }

    // The text
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = 0;
        // The outputs are zeroed first, so a throw leaves the selection as 0..0 rather than unset.
        guarded(0, [&] { ownText()->selection(selectionIndex, startOffset, endOffset); return 0; });
    }
    int selectionCount() const override { return guarded(0, [&] { return ownText()->selectionCount(); }); }
    void addSelection(int startOffset, int endOffset) override
    {
        guarded(0, [&] { ownText()->addSelection(startOffset, endOffset); return 0; });
    }
    void removeSelection(int selectionIndex) override
    {
        guarded(0, [&] { ownText()->removeSelection(selectionIndex); return 0; });
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        guarded(0, [&] { ownText()->setSelection(selectionIndex, startOffset, endOffset); return 0; });
    }
    int cursorPosition() const override { return guarded(0, [&] { return ownText()->cursorPosition(); }); }
    void setCursorPosition(int position) override
    {
        guarded(0, [&] { ownText()->setCursorPosition(position); return 0; });
    }
    QString text(int startOffset, int endOffset) const override
    {
        return guarded(QString(), [&] { return ownText()->text(startOffset, endOffset); });
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int *startOffset,
                             int *endOffset) const override
    {
        // If building the answer throws, textAround() reports an empty stretch at offset.
        return textAround(offset, startOffset, endOffset, [&] {
            return ownText()->textBeforeOffset(offset, boundary, startOffset, endOffset);
        });
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int *startOffset,
                            int *endOffset) const override
    {
        return textAround(offset, startOffset, endOffset, [&] {
            return ownText()->textAfterOffset(offset, boundary, startOffset, endOffset);
        });
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int *startOffset,
                         int *endOffset) const override
    {
        return textAround(offset, startOffset, endOffset, [&] {
            return ownText()->textAtOffset(offset, boundary, startOffset, endOffset);
        });
    }
    int characterCount() const override { return guarded(0, [&] { return ownText()->characterCount(); }); }
    QRect characterRect(int offset) const override
    {
        return guarded(QRect(), [&] { return ownText()->characterRect(offset); });
    }
    int offsetAtPoint(const QPoint &point) const override
    {
        // On bad_alloc the answer is -1.
        return guarded(-1, [&] { return ownText()->offsetAtPoint(point); });
    }
    void scrollToSubstring(int startIndex, int endIndex) override
    {
        guarded(0, [&] { ownText()->scrollToSubstring(startIndex, endIndex); return 0; });
    }
    QString attributes(int offset, int *startOffset, int *endOffset) const override
    {
        return textAround(offset, startOffset, endOffset,
                          [&] { return ownText()->attributes(offset, startOffset, endOffset); });
    }

    // Editing
    void deleteText(int startOffset, int endOffset) override
    {
        guarded(0, [&] { ownEditable()->deleteText(startOffset, endOffset); return 0; });
    }
    void insertText(int offset, const QString &text) override
    {
        guarded(0, [&] { ownEditable()->insertText(offset, text); return 0; });
    }
    void replaceText(int startOffset, int endOffset, const QString &text) override
    {
        guarded(0, [&] { ownEditable()->replaceText(startOffset, endOffset, text); return 0; });
    }

private:
    // Result is deduced from the fallback value. Only std::bad_alloc is caught; any other
    // exception passes on to the caller.
    template <typename Result, typename Call>
    static Result guarded(Result whenMemoryRunsOut, const Call &call)
    {
        try {
            return call();
        } catch (const std::bad_alloc &) {
            return whenMemoryRunsOut;
        }
    }
    // An empty stretch at the offset when the memory runs out.
    template <typename Call>
    static QString textAround(int offset, int *startOffset, int *endOffset, const Call &call)
    {
        // Example: textAtOffset(10, ...) throwing bad_alloc leaves *startOffset and *endOffset at
        // 10 and returns an empty string.
        try {
            return call();
        } catch (const std::bad_alloc &) {
            *startOffset = *endOffset = offset;
            return QString();
        }
    }
    // Asked of m_own on each call, never stored; null when m_own has no such interface.
    QAccessibleTextInterface *ownText() const { return m_own->textInterface(); }
    QAccessibleEditableTextInterface *ownEditable() const { return m_own->editableTextInterface(); }

    // Never deleted directly; it leaves Qt's cache through m_ownId in the destructor.
    QAccessibleInterface *m_own;
    QAccessible::Id m_ownId;
};

// Told by Qt when assistive technology starts or stops listening.
bool listening = false;

// Made on first use. Each QPointer turns null when its widget is destroyed, which is why the
// observer skips null entries.
QList<QPointer<QWidget>> &plainEditors()
{
    static QList<QPointer<QWidget>> editors;
    return editors;
}

// True while the control's own accessible is being made for the guard.
bool makingOwn = false;

QAccessibleInterface *editorAccessible(const QString &className, QObject *object)
{
    // Returning null while makingOwn is set is what lets the nested query at 206 pass this factory
    // by.
    if (className != kEditorClass || !object || !object->isWidgetType() || makingOwn)
        return nullptr;
    if (assistiveTechnologyListens()) {
        // Asked again, Qt passes this class by and reaches the control's own factory.
        makingOwn = true;
        QAccessibleInterface *own = QAccessible::queryAccessibleInterface(object);
        makingOwn = false;
        // When Qt finds no own interface, no guard is made and null is returned.
        return own ? new GuardedEditorAccessible(own) : nullptr;
    }
    // isWidgetType() was checked above, which allows the static_cast.
    auto *editor = static_cast<QWidget *>(object);
    // Recorded so that activation can find this accessible again and drop it.
    plainEditors().append(editor);
    return new PlainEditorAccessible(editor);
}

class ActivationWatch : public QAccessible::ActivationObserver {
public:
    void accessibilityActiveChanged(bool active) override
    {
        // Set before the loop, so any factory call from here on makes guarded accessibles.
        listening = active;
        if (!active)
            return;
        // The plain accessibles were kept by Qt; dropped, they are made
        // again with full text access the next time they are asked for.
        const QList<QPointer<QWidget>> editors = std::exchange(plainEditors(), {});
        for (const QPointer<QWidget> &editor : editors) {
            if (!editor)
                continue;
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(editor);
            // The cached interface may already be a guarded one, for example one made by this very
            // query, so only plain ones are deleted.
            if (dynamic_cast<PlainEditorAccessible *>(iface))
                QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(iface));
        }
    }
};

} // namespace

bool assistiveTechnologyListens()
{
    // Either the observer's notice or Qt's own active flag is enough.
    return listening || QAccessible::isActive();
}

void installEditorAccessibility()
{
    // A function-local static runs the lambda once, and later calls skip it. watch is static so
    // that it stays alive as long as Qt holds the pointer to it.
    static const bool installed = [] {
        QAccessible::installFactory(editorAccessible);
        static ActivationWatch watch;
        QAccessible::installActivationObserver(&watch);
        return true;
    }();
    (void)installed;
}
