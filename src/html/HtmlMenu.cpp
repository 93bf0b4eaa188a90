/*
 * Builds the HTML menus and toolbar items of one text document: the Wstaw menu with its HTML and
 * template submenus, the HTML tools menu, and the toolbar list. Every item goes through command,
 * which ties the action to a function run on the document's text, with the document as the
 * connection context. The fast tags and entities get drop-down menus whose items store their item
 * number as data and pass it to HtmlCommands. Actions and menus are parented to the given widget;
 * the returned HtmlItems only points to them.
 */
#include "html/HtmlMenu.h"

#include "html/ColorCommands.h"
#include "html/DropDownAction.h"
#include "html/HtmlCommands.h"
#include "html/HtmlTemplates.h"
#include "html/QuickTags.h"
#include "html/TagCommands.h"
#include "program/HighlighterSet.h"
#include "program/ProgramContext.h"
#include "highlight/Highlighter.h"
#include "model/LongWork.h"
#include "model/TextDocument.h"
#include "platform/editor/DocumentText.h"
#include "ui/Actions.h"
#include "ui/Icons.h"

#include <QAction>
#include <QColorDialog>
#include <QMenu>

#include <functional>

namespace {

// A command on the document's text; it goes quiet if the document goes first.
QAction *command(QWidget *parent, TextDocument &document, const ActionRow &row,
                 std::function<void(DocumentText &)> run)
{
    QAction *action = makeAction(parent, row);
    // run is moved into the connection's lambda, which owns it. document.text() is fetched at each
    // trigger, not once at connect time.
    QObject::connect(action, &QAction::triggered, &document,
                     [&document, run = std::move(run)] { run(document.text()); });
    return action;
}

QAction *separator(QObject *parent)
{
    // It is parented to parent, so it is deleted with it; in a menu or toolbar a separator action
    // shows as a divider.
    auto *action = new QAction(parent);
    action->setSeparator(true);
    return action;
}

// In menus "&" marks a shortcut letter; an entity shows it as it is.
QString literal(QString text)
{
    // For example, "&nbsp;" becomes "&&nbsp;", which the menu shows as "&nbsp;".
    return text.replace(u'&', QStringLiteral("&&"));
}

QMenu *fastTagMenu(TextDocument &document, QWidget *parent)
{
    auto *menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("tFastTagMenu"));
    // A zero in the order list marks a separator. Other values are item numbers counted from 1
    // into fastTags(), hence tag - 1.
    for (const int tag : QuickTags::fastTagMenuOrder()) {
        if (tag == 0) {
            menu->addSeparator();
            continue;
        }
        const QuickTags::FastTag &fast = QuickTags::fastTags()[tag - 1];
        // The pattern is the item text, with any '&' doubled so that it shows.
        QAction *item = command(parent, document, {.name = fast.name, .text = literal(fast.pattern)},
                                [tag](DocumentText &t) { HtmlCommands::tInsTagSPANClick(t, tag); });
        // The item number is also kept as the action's data.
        item->setData(tag);
        menu->addAction(item);
    }
    return menu;
}

QMenu *entityMenu(TextDocument &document, QWidget *parent)
{
    auto *menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("tInsAMPMenu"));
    const QStringList &entities = QuickTags::entities();
    // Entities are numbered from 1, the range tAmpNBSPClick accepts; the items are named tAmp1,
    // tAmp2 and so on.
    for (int tag = 1; tag <= entities.size(); ++tag) {
        const QByteArray name = "tAmp" + QByteArray::number(tag);
        QAction *item = command(parent, document, {.name = name.constData(), .text = literal(entities[tag - 1])},
                                [tag](DocumentText &t) { HtmlCommands::tAmpNBSPClick(t, tag); });
        item->setData(tag);
        menu->addAction(item);
    }
    return menu;
}

DropDownAction *dropDown(QMenu *menu, const char *name, const QString &text, const QString &hint,
                         const char *icon, QWidget *parent)
{
    // The action receives the menu, but the menu stays parented to parent.
    auto *action = new DropDownAction(menu, parent);
    action->setObjectName(QString::fromLatin1(name));
    action->setText(text);
    // With a null icon name the action has no icon, so its button shows the text; the entity
    // drop-down is made this way.
    if (icon)
        action->setIcon(themeIcon(icon));
    action->setToolTip(hint);
    action->setStatusTip(hint);
    return action;
}

} // namespace

HtmlItems createHtmlItems(TextDocument &document, ProgramContext &context, QWidget *parent)
{
    using namespace HtmlCommands;
    const Settings &settings = context.settings;
    // If this is null, the form builder shows its preview without colours.
    const TokenSource *html = context.highlighters().component(QStringLiteral("hlHTML"));

    // These lambdas are shared by menu items and toolbar buttons, so both kinds of item run the
    // same command.
    const auto bold = [](DocumentText &t) { mInsBoldClick(t, QuickTags::Emphasis::Bold); };
    const auto italic = [](DocumentText &t) { mInsBoldClick(t, QuickTags::Emphasis::Italic); };
    const auto table = [parent](DocumentText &t) { mInsTableClick(t, parent); };
    const auto anchor = [parent](DocumentText &t) { mInsAnchorClick(t, parent); };
    // settings is captured by reference, so each click reads the current xhtml flag.
    const auto picture = [parent, &settings](DocumentText &t) { mInsPicClick(t, parent, settings); };

    HtmlItems items;
    // The menu and its submenus are owned by parent; HtmlItems only holds pointers to them.
    items.mInsert = new QMenu(QStringLiteral("Wstaw"), parent);
    items.mInsert->setObjectName(QStringLiteral("mInsert"));
    QMenu *mInsHTML = items.mInsert->addMenu(QStringLiteral("HTML"));
    mInsHTML->setObjectName(QStringLiteral("mInsHTML"));

    mInsHTML->addAction(command(parent, document, {.name = "mInsBold", .text = QStringLiteral("Pogrubienie"),
                                                   .icon = "format-text-bold"}, bold));
    mInsHTML->addAction(command(parent, document, {.name = "mInsItalic", .text = QStringLiteral("Kursywa"),
                                                   .icon = "format-text-italic"}, italic));
    mInsHTML->addSeparator();
    mInsHTML->addAction(command(parent, document, {.name = "mInsAnchor", .text = QStringLiteral("Odnośnik..."),
                                                   .icon = "insert-link"}, anchor));
    mInsHTML->addAction(command(parent, document, {.name = "mInsTable", .text = QStringLiteral("Tabela..."),
                                                   .icon = "x-office-spreadsheet"}, table));
    mInsHTML->addAction(command(parent, document, {.name = "mInsPic", .text = QStringLiteral("Grafika..."),
                                                   .icon = "insert-image"}, picture));
    mInsHTML->addAction(command(parent, document, {.name = "mInsDiv", .text = QStringLiteral("Blok...")},
                                [parent](DocumentText &t) { mInsDivClick(t, parent); }));
    mInsHTML->addAction(command(parent, document, {.name = "mInsForm", .text = QStringLiteral("Formularz...")},
                                [parent, html](DocumentText &t) { mInsFormClick(t, parent, html); }));
    mInsHTML->addSeparator();
    mInsHTML->addAction(command(parent, document, {.name = "mMetaIso", .text = QStringLiteral("META dla ISO 8859-2")},
                                [parent](DocumentText &t) { mMetaIsoClick(t, parent); }));
    QMenu *mInsTemplate = mInsHTML->addMenu(QStringLiteral("Szablony HTML/XHTML"));
    mInsTemplate->setObjectName(QStringLiteral("mInsTemplate"));
    // Puts a separator before each template whose resource name starts with 'X'.
    for (const HtmlTemplates::Entry &entry : HtmlTemplates::all()) {
        if (entry.resource.startsWith(u'X'))
            mInsTemplate->addSeparator();
        // Copied, so the lambda keeps its own resource name instead of a reference into the loop's
        // entry.
        const QString resource = entry.resource;
        mInsTemplate->addAction(command(parent, document, {.name = entry.item, .text = entry.caption},
                                        [parent, resource](DocumentText &t) { insertTemplate(t, parent, resource); }));
    }

    items.mToolHTML = new QMenu(QStringLiteral("HTML"), parent);
    items.mToolHTML->setObjectName(QStringLiteral("mToolHTML"));
    items.mToolHTML->addAction(command(parent, document, {.name = "mSelTag", .text = QStringLiteral("Zaznacz tag")},
                                       TagCommands::mSelTagClick));
    items.mToolHTML->addAction(command(parent, document,
                                       {.name = "mTagAttrib", .text = QStringLiteral("Lista atrybutów tag-u...")},
                                       [parent](DocumentText &t) { TagCommands::mTagAttribClick(t, parent); }));
    items.mToolHTML->addSeparator();
    items.mToolHTML->addAction(command(parent, document, {.name = "mEdtBody", .text = QStringLiteral("Edytor <BODY>...")},
                                       [parent, &document](DocumentText &t) {
                                           // The BODY editor also gets a pointer to
                                           // document.work(), read at each click.
                                           ColorCommands::mEdtBodyClick(t, parent, &document.work());
                                       }));

    // The document's colour dialog, made at its first use, keeps its colour
    // from one use to the next.
    const auto insColor = [parent](DocumentText &t) {
        // Only direct children of parent are searched, so a dialog named dlgColor deeper in its
        // tree is not reused.
        auto *dlgColor = parent->findChild<QColorDialog *>(QStringLiteral("dlgColor"), Qt::FindDirectChildrenOnly);
        if (!dlgColor) {
            dlgColor = new QColorDialog(parent);
            dlgColor->setObjectName(QStringLiteral("dlgColor"));
            // Qt's own colour dialog is used instead of the platform's.
            dlgColor->setOption(QColorDialog::DontUseNativeDialog);
        }
        ColorCommands::mInsColorClick(t, *dlgColor);
    };
    items.mInsert->addAction(command(parent, document, {.name = "mInsColor", .text = QStringLiteral("Kolor...")},
                                     insColor));

    // The list is returned in this order, separators included. The entity drop-down has no icon,
    // and its text "&&___;" shows a single '&'.
    items.toolbar = {
        command(parent, document, {.name = "tInsBold", .text = QStringLiteral("Pogrubienie"),
                                   .hint = QStringLiteral("Znacznik <B>"), .icon = "format-text-bold"}, bold),
        command(parent, document, {.name = "tInsItalic", .text = QStringLiteral("Kursywa"),
                                   .hint = QStringLiteral("Znacznik <I>"), .icon = "format-text-italic"}, italic),
        dropDown(fastTagMenu(document, parent), "tFastTag", QStringLiteral("Szybki tag"),
                 QStringLiteral("Szybki tag"), "insert-text", parent),
        separator(parent),
        command(parent, document, {.name = "tInsTagBR", .text = QStringLiteral("<BR>"),
                                   .hint = QStringLiteral("Tag <BR>"), .icon = "format-justify-left"},
                [&settings](DocumentText &t) { tInsTagBRClick(t, settings); }),
        command(parent, document, {.name = "tInsTagBRnl", .text = QStringLiteral("<BR> + nowa linia"),
                                   .hint = QStringLiteral("Tag <BR> + nowa linia"), .icon = "format-indent-more"},
                [parent, &settings](DocumentText &t) { tInsTagBRnlClick(t, parent, settings); }),
        dropDown(entityMenu(document, parent), "tInsAMP", QStringLiteral("&&___;"), QString(), nullptr, parent),
        separator(parent),
        command(parent, document, {.name = "tInsAnchor", .text = QStringLiteral("Wstaw odnośnik"),
                                   .hint = QStringLiteral("Wstaw odnośnik"), .icon = "insert-link"}, anchor),
        command(parent, document, {.name = "tInsTable", .text = QStringLiteral("Wstaw tabelę"),
                                   .hint = QStringLiteral("Wstaw tabelę"), .icon = "x-office-spreadsheet"}, table),
        command(parent, document, {.name = "tInsPic", .text = QStringLiteral("Wstaw obraz"),
                                   .hint = QStringLiteral("Wstaw obraz"), .icon = "insert-image"}, picture),
    };
    return items;
}
