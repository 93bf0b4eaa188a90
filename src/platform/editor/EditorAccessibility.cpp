#include "platform/editor/EditorAccessibility.h"

#include <QAccessibleWidget>
#include <QList>
#include <QPointer>
#include <QWidget>

namespace {

// The class name the factory answers for: Editor's, asked before its base
// classes' names, so that the control's own factory is not reached.
constexpr QLatin1StringView kEditorClass("Editor");

class PlainEditorAccessible : public QAccessibleWidget {
public:
    explicit PlainEditorAccessible(QWidget *editor)
        : QAccessibleWidget(editor, QAccessible::EditableText)
    {
    }
};

// Told by Qt when assistive technology starts or stops listening.
bool listening = false;

QList<QPointer<QWidget>> &plainEditors()
{
    static QList<QPointer<QWidget>> editors;
    return editors;
}

QAccessibleInterface *editorAccessible(const QString &className, QObject *object)
{
    if (className != kEditorClass || !object || !object->isWidgetType()
        || assistiveTechnologyListens())
        return nullptr;
    auto *editor = static_cast<QWidget *>(object);
    plainEditors().append(editor);
    return new PlainEditorAccessible(editor);
}

class ActivationWatch : public QAccessible::ActivationObserver {
public:
    void accessibilityActiveChanged(bool active) override
    {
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
            if (dynamic_cast<PlainEditorAccessible *>(iface))
                QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(iface));
        }
    }
};

} // namespace

bool assistiveTechnologyListens()
{
    return listening || QAccessible::isActive();
}

void installEditorAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(editorAccessible);
        static ActivationWatch watch;
        QAccessible::installActivationObserver(&watch);
        return true;
    }();
    (void)installed;
}
