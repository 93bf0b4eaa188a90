#include "html/HtmlMenu.h"

#include "html/ColorCommands.h"
#include "html/DropDownAction.h"
#include "html/HtmlCommands.h"
#include "html/HtmlTemplates.h"
#include "html/QuickTags.h"
#include "html/TagCommands.h"
#include "platform/editor/Editor.h"
#include "program/HighlighterSet.h"
#include "program/ProgramContext.h"
#include "highlight/Highlighter.h"
#include "ui/Actions.h"
#include "ui/Icons.h"

#include <QAction>
#include <QColorDialog>
#include <QMenu>

#include <functional>

namespace {

// A command on the editor; it goes quiet if the editor goes first.
QAction *command(QWidget *parent, Editor *editor, const ActionRow &row,
                 std::function<void(Editor &)> run)
{
    QAction *action = makeAction(parent, row);
    QObject::connect(action, &QAction::triggered, editor,
                     [editor, run = std::move(run)] { run(*editor); });
    return action;
}

QAction *separator(QObject *parent)
{
    auto *action = new QAction(parent);
    action->setSeparator(true);
    return action;
}

// In menus "&" marks a shortcut letter; an entity shows it as it is.
QString literal(QString text)
{
    return text.replace(u'&', QStringLiteral("&&"));
}

QMenu *fastTagMenu(Editor *editor, QWidget *parent)
{
    auto *menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("tFastTagMenu"));
    for (const int tag : QuickTags::fastTagMenuOrder()) {
        if (tag == 0) {
            menu->addSeparator();
            continue;
        }
        const QuickTags::FastTag &fast = QuickTags::fastTags()[tag - 1];
        QAction *item = command(parent, editor, {.name = fast.name, .text = literal(fast.pattern)},
                                [tag](Editor &e) { HtmlCommands::tInsTagSPANClick(e, tag); });
        item->setData(tag);
        menu->addAction(item);
    }
    return menu;
}

QMenu *entityMenu(Editor *editor, QWidget *parent)
{
    auto *menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("tInsAMPMenu"));
    const QStringList &entities = QuickTags::entities();
    for (int tag = 1; tag <= entities.size(); ++tag) {
        const QByteArray name = "tAmp" + QByteArray::number(tag);
        QAction *item = command(parent, editor, {.name = name.constData(), .text = literal(entities[tag - 1])},
                                [tag](Editor &e) { HtmlCommands::tAmpNBSPClick(e, tag); });
        item->setData(tag);
        menu->addAction(item);
    }
    return menu;
}

DropDownAction *dropDown(QMenu *menu, const char *name, const QString &text, const QString &hint,
                         const char *icon, QWidget *parent)
{
    auto *action = new DropDownAction(menu, parent);
    action->setObjectName(QString::fromLatin1(name));
    action->setText(text);
    if (icon)
        action->setIcon(themeIcon(icon));
    action->setToolTip(hint);
    action->setStatusTip(hint);
    return action;
}

} // namespace

HtmlItems createHtmlItems(Editor *editor, ProgramContext &context, QWidget *parent)
{
    using namespace HtmlCommands;
    const Settings &settings = context.settings;
    const TokenSource *html = context.highlighters().component(QStringLiteral("hlHTML"));

    const auto bold = [](Editor &e) { mInsBoldClick(e, QuickTags::Emphasis::Bold); };
    const auto italic = [](Editor &e) { mInsBoldClick(e, QuickTags::Emphasis::Italic); };
    const auto table = [](Editor &e) { mInsTableClick(e); };
    const auto anchor = [](Editor &e) { mInsAnchorClick(e); };
    const auto picture = [&settings](Editor &e) { mInsPicClick(e, settings); };

    HtmlItems items;
    items.mInsert = new QMenu(QStringLiteral("Wstaw"), parent);
    items.mInsert->setObjectName(QStringLiteral("mInsert"));
    QMenu *mInsHTML = items.mInsert->addMenu(QStringLiteral("HTML"));
    mInsHTML->setObjectName(QStringLiteral("mInsHTML"));

    mInsHTML->addAction(command(parent, editor, {.name = "mInsBold", .text = QStringLiteral("Pogrubienie"),
                                                 .icon = "format-text-bold"}, bold));
    mInsHTML->addAction(command(parent, editor, {.name = "mInsItalic", .text = QStringLiteral("Kursywa"),
                                                 .icon = "format-text-italic"}, italic));
    mInsHTML->addSeparator();
    mInsHTML->addAction(command(parent, editor, {.name = "mInsAnchor", .text = QStringLiteral("Odnośnik..."),
                                                 .icon = "insert-link"}, anchor));
    mInsHTML->addAction(command(parent, editor, {.name = "mInsTable", .text = QStringLiteral("Tabela..."),
                                                 .icon = "x-office-spreadsheet"}, table));
    mInsHTML->addAction(command(parent, editor, {.name = "mInsPic", .text = QStringLiteral("Grafika..."),
                                                 .icon = "insert-image"}, picture));
    mInsHTML->addAction(command(parent, editor, {.name = "mInsDiv", .text = QStringLiteral("Blok...")},
                                [](Editor &e) { mInsDivClick(e); }));
    mInsHTML->addAction(command(parent, editor, {.name = "mInsForm", .text = QStringLiteral("Formularz...")},
                                [html](Editor &e) { mInsFormClick(e, html); }));
    mInsHTML->addSeparator();
    mInsHTML->addAction(command(parent, editor, {.name = "mMetaIso", .text = QStringLiteral("META dla ISO 8859-2")},
                                [](Editor &e) { mMetaIsoClick(e); }));
    QMenu *mInsTemplate = mInsHTML->addMenu(QStringLiteral("Szablony HTML/XHTML"));
    mInsTemplate->setObjectName(QStringLiteral("mInsTemplate"));
    for (const HtmlTemplates::Entry &entry : HtmlTemplates::all()) {
        if (entry.resource.startsWith(u'X'))
            mInsTemplate->addSeparator();
        const QString resource = entry.resource;
        mInsTemplate->addAction(command(parent, editor, {.name = entry.item, .text = entry.caption},
                                        [resource](Editor &e) { insertTemplate(e, resource); }));
    }

    items.mToolHTML = new QMenu(QStringLiteral("HTML"), parent);
    items.mToolHTML->setObjectName(QStringLiteral("mToolHTML"));
    items.mToolHTML->addAction(command(parent, editor, {.name = "mSelTag", .text = QStringLiteral("Zaznacz tag")},
                                       TagCommands::mSelTagClick));
    items.mToolHTML->addAction(command(parent, editor,
                                       {.name = "mTagAttrib", .text = QStringLiteral("Lista atrybutów tag-u...")},
                                       TagCommands::mTagAttribClick));
    items.mToolHTML->addSeparator();
    items.mToolHTML->addAction(command(parent, editor, {.name = "mEdtBody", .text = QStringLiteral("Edytor <BODY>...")},
                                       ColorCommands::mEdtBodyClick));

    // The document's colour dialog, made at its first use, keeps its colour
    // from one use to the next.
    const auto insColor = [parent](Editor &e) {
        auto *dlgColor = parent->findChild<QColorDialog *>(QStringLiteral("dlgColor"), Qt::FindDirectChildrenOnly);
        if (!dlgColor) {
            dlgColor = new QColorDialog(parent);
            dlgColor->setObjectName(QStringLiteral("dlgColor"));
            dlgColor->setOption(QColorDialog::DontUseNativeDialog);
        }
        ColorCommands::mInsColorClick(e, *dlgColor);
    };
    items.mInsert->addAction(command(parent, editor, {.name = "mInsColor", .text = QStringLiteral("Kolor...")},
                                     insColor));

    items.toolbar = {
        command(parent, editor, {.name = "tInsBold", .text = QStringLiteral("Pogrubienie"),
                                 .hint = QStringLiteral("Znacznik <B>"), .icon = "format-text-bold"}, bold),
        command(parent, editor, {.name = "tInsItalic", .text = QStringLiteral("Kursywa"),
                                 .hint = QStringLiteral("Znacznik <I>"), .icon = "format-text-italic"}, italic),
        dropDown(fastTagMenu(editor, parent), "tFastTag", QStringLiteral("Szybki tag"),
                 QStringLiteral("Szybki tag"), "insert-text", parent),
        separator(parent),
        command(parent, editor, {.name = "tInsTagBR", .text = QStringLiteral("<BR>"),
                                 .hint = QStringLiteral("Tag <BR>"), .icon = "format-justify-left"},
                [&settings](Editor &e) { tInsTagBRClick(e, settings); }),
        command(parent, editor, {.name = "tInsTagBRnl", .text = QStringLiteral("<BR> + nowa linia"),
                                 .hint = QStringLiteral("Tag <BR> + nowa linia"), .icon = "format-indent-more"},
                [&settings](Editor &e) { tInsTagBRnlClick(e, settings); }),
        dropDown(entityMenu(editor, parent), "tInsAMP", QStringLiteral("&&___;"), QString(), nullptr, parent),
        separator(parent),
        command(parent, editor, {.name = "tInsAnchor", .text = QStringLiteral("Wstaw odnośnik"),
                                 .hint = QStringLiteral("Wstaw odnośnik"), .icon = "insert-link"}, anchor),
        command(parent, editor, {.name = "tInsTable", .text = QStringLiteral("Wstaw tabelę"),
                                 .hint = QStringLiteral("Wstaw tabelę"), .icon = "x-office-spreadsheet"}, table),
        command(parent, editor, {.name = "tInsPic", .text = QStringLiteral("Wstaw obraz"),
                                 .hint = QStringLiteral("Wstaw obraz"), .icon = "insert-image"}, picture),
    };
    return items;
}
