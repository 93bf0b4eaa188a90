/*
 * Builds a document's highlighter choices from the HighlighterSet. There is one checkable action
 * per available component in an exclusive group, and the same actions go into a menu and into a
 * toolbar list kept in its own order. A multi-highlighter sits over the generic highlighter, with
 * schemes for embedded languages. A choice from an action, a file extension or setUp becomes the
 * multi-highlighter's default. show() then gives the editor a new ScintillaLexer for that
 * highlighter or for the multi-highlighter, as the multiHigh setting says. m_shown records which
 * source is shown, and choice() reads it back.
 */
#include "document/DocumentHighlighting.h"

#include "platform/editor/Editor.h"
#include "highlight/Highlighter.h"
#include "highlight/MultiHighlighter.h"
#include "highlight/ScintillaLexer.h"
#include "program/HighlighterSet.h"
#include "program/Settings.h"

#include <QAction>
#include <QActionGroup>
#include <QIcon>
#include <QMenu>

namespace {

struct ActionDesign {
    const char *name;
    const char *caption;
    const char *component;
};

// In the order of the menu.
constexpr ActionDesign actionDesigns[] = {
    {"actCPP", "C++", "hlCPP"},          {"actPHP", "PHP", "hlPHP"},
    {"actPas", "Pascal / Object Pascal", "hlPas"},
    {"actJava", "Java", "hlJava"},       {"actHTML", "HTML", "hlHTML"},
    {"actTeX", "TeX", "hlTeX"},          {"actGen", "Generic", "hlGen"},
    {"actJS", "JavaScript", "hlJS"},     {"actCSS", "CSS", "hlCSS"},
    {"actFor", "Fortran", "hlFor"},
};
// This order differs from the menu's. Components missing from the set are dropped when m_toolbar
// is filled.
constexpr const char *toolbarOrder[] = {"hlHTML", "hlCPP", "hlPHP", "hlJS", "hlCSS",
                                        "hlPas",  "hlTeX", "hlJava", "hlFor", "hlGen"};

// Which entry an extension checks; a later match wins (".inc" ends on Pascal).
struct ExtensionCheck {
    std::initializer_list<const char *> extensions;
    const char *component;
};
// Used only to check a menu entry. The highlighter shown comes from HighlighterSet::forExtension,
// not from this table.
const ExtensionCheck extensionChecks[] = {
    {{".tex"}, "hlTeX"},
    {{".c", ".cpp", ".h", ".hpp"}, "hlCPP"},
    {{".php", ".php3", ".phtml", ".inc"}, "hlPHP"},
    {{".htm", ".html"}, "hlHTML"},
    {{".js"}, "hlJS"},
    {{".css"}, "hlCSS"},
    {{".pas", ".dpr", ".dpk", ".inc"}, "hlPas"},
    {{".java"}, "hlJava"},
    {{".f", ".f77", ".f90", ".for"}, "hlFor"},
};

struct SchemeDesign {
    const char *name;
    const char *start;
    const char *end;
    const char *component;
    ColourValue marker;
};
// start and end become regular expressions, hence the escaped "?" in the PHP pair. A scheme whose
// component is missing from the set is skipped.
const SchemeDesign schemeDesigns[] = {
    {"CSS Full", "<style type=\"text/css\">", "</style>", "hlCSS", rgbColour(0x80, 0x00, 0x80)},
    {"CSS Style", "<style>", "</style>", "hlCSS", rgbColour(0xFF, 0x00, 0xFF)},
    {"JS Full", "<script language=\"JavaScript\" type=\"text/javascript\">", "</script>", "hlJS",
     rgbColour(0x80, 0x00, 0x00)},
    {"JS Script", "<script>", "</script>", "hlJS", rgbColour(0xFF, 0x00, 0x00)},
    {"PHP Full", "<\\?php", "\\?>", "hlPHP", rgbColour(0x00, 0x00, 0xFF)},
};

} // namespace

DocumentHighlighting::DocumentHighlighting(Editor *editor, const HighlighterSet &set,
                                           Settings &settings, QObject *parent)
    : QObject(parent), m_editor(editor), m_set(set), m_settings(settings)
{
    // The set must have hlGen, since it is dereferenced without a check here and in setUp and
    // chooseForExtension.
    const Highlighter *generic = set.component(QStringLiteral("hlGen"));
    m_multi = std::make_unique<MultiHighlighter>(*generic);
    for (const SchemeDesign &d : schemeDesigns)
        if (const Highlighter *h = set.component(QString::fromLatin1(d.component)))
            m_multi->addScheme({QString::fromLatin1(d.name),
                                QRegularExpression(QString::fromLatin1(d.start)),
                                QRegularExpression(QString::fromLatin1(d.end)), h, d.marker});

    m_group = new QActionGroup(this);
    m_group->setExclusive(true);
    // The menu has no Qt parent, so the destructor deletes it.
    m_menu = new QMenu(QStringLiteral("Kolorowanie składni"));
    m_menu->setObjectName(QStringLiteral("mHighlighters"));
    for (const ActionDesign &d : actionDesigns) {
        const QString component = QString::fromLatin1(d.component);
        if (!set.component(component))
            continue; // a highlighter this build does not have
        auto *a = new QAction(QString::fromUtf8(d.caption), this);
        a->setObjectName(QString::fromLatin1(d.name));
        a->setData(component);
        a->setCheckable(true);
        a->setStatusTip(QString::fromUtf8(d.caption));
        m_group->addAction(a);
        m_menu->addAction(a);
    }
    for (const char *component : toolbarOrder)
        if (QAction *a = action(QString::fromLatin1(component)))
            m_toolbar << a;
    m_menu->addSeparator();
    mMultiHigh = m_menu->addAction(QStringLiteral("Multi Highlighting"));
    mMultiHigh->setObjectName(QStringLiteral("mMultiHigh"));
    mMultiHigh->setCheckable(true);
    connect(m_group, &QActionGroup::triggered, this, &DocumentHighlighting::actionExecuted);
    connect(mMultiHigh, &QAction::triggered, this, &DocumentHighlighting::setMultiHigh);
}

DocumentHighlighting::~DocumentHighlighting()
{
    // The editor must not paint with a lexer over a highlighter that is gone.
    if (m_editor && m_lexer && m_editor->lexer() == m_lexer.data())
        m_editor->setLexer(nullptr);
    // QPointer makes this delete a no-op when the lexer is already gone.
    delete m_lexer.data();
    delete m_menu.data();
}

QAction *DocumentHighlighting::action(const QString &componentName) const
{
    for (QAction *a : m_group->actions())
        if (a->data().toString() == componentName)
            return a;
    return nullptr;
}

void DocumentHighlighting::show(const TokenSource &source)
{
    if (m_shown == &source)
        return;
    // The new lexer is set before the old one is deleted, so the editor never holds a deleted
    // lexer. Showing the source that is already shown does nothing.
    auto *lexer = new ScintillaLexer(source, m_editor);
    m_editor->setLexer(lexer);
    delete m_lexer;
    m_lexer = lexer;
    m_shown = &source;
}

void DocumentHighlighting::setUp(bool multiHigh)
{
    const Highlighter &generic = *m_set.component(QStringLiteral("hlGen"));
    m_multi->setDefaultHighlighter(generic);
    mMultiHigh->setChecked(multiHigh);
    // Generic becomes the default in both modes, and its action is checked, so an hlGen action
    // must exist.
    if (multiHigh)
        show(*m_multi);
    else
        show(generic);
    action(QStringLiteral("hlGen"))->setChecked(true);
}

void DocumentHighlighting::chooseForExtension(const QString &extension)
{
    const Highlighter *found = m_set.forExtension(extension);
    const Highlighter &chosen = found ? *found : *m_set.component(QStringLiteral("hlGen"));
    m_multi->setDefaultHighlighter(chosen);
    show(chosen);
    const QString ext = extension.toLower();
    // Every table entry is tried, so a later match checks its action last and the exclusive group
    // keeps it; ".inc" ends on Pascal. An extension found in no entry leaves the checked action as
    // it was.
    for (const ExtensionCheck &check : extensionChecks)
        for (const char *e : check.extensions)
            if (ext == QLatin1String(e))
                if (QAction *a = action(QString::fromLatin1(check.component)))
                    a->setChecked(true);
    // The chosen highlighter is shown first and then replaced by the multi-highlighter when that
    // is on. Either way the default is already set.
    if (m_settings.multiHigh)
        show(*m_multi);
    emit choiceChanged();
}

bool DocumentHighlighting::showsPlainText(const QString &extension) const
{
    // True only when multi-highlighting is off and the set has no highlighter for the extension.
    return !m_settings.multiHigh && !m_set.forExtension(extension);
}

void DocumentHighlighting::actionExecuted(QAction *action)
{
    const Highlighter *chosen = m_set.component(action->data().toString());
    if (!chosen)
        return;
    // With multi-highlighting on, the editor keeps the multi-highlighter and only its default
    // changes.
    if (!m_settings.multiHigh)
        show(*chosen);
    m_multi->setDefaultHighlighter(*chosen);
    emit choiceChanged();
}

void DocumentHighlighting::setMultiHigh(bool on)
{
    m_settings.multiHigh = on;
    mMultiHigh->setChecked(on);
    if (on) {
        if (m_shown == m_multi.get())
            return;
        // Every call to show passes either the multi-highlighter or a Highlighter, so a shown
        // source that is not the multi-highlighter is a Highlighter. It is kept as the new
        // default.
        if (const auto *current = static_cast<const Highlighter *>(m_shown))
            m_multi->setDefaultHighlighter(*current);
        show(*m_multi);
    } else {
        show(m_multi->defaultHighlighter());
    }
}

const Highlighter &DocumentHighlighting::choice() const
{
    // With multi-highlighting on, or nothing shown yet, the choice is the multi-highlighter's
    // default.
    if (m_settings.multiHigh || m_shown == m_multi.get() || !m_shown)
        return m_multi->defaultHighlighter();
    return *static_cast<const Highlighter *>(m_shown);
}
