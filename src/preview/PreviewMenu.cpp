/*
 * Builds the two preview actions, one for the menu and one for the toolbar. Both run the same
 * preview on the document's current text, save options and long-work runner. Because the document
 * is the connection's context, the connections end when the document is destroyed.
 */
#include "preview/PreviewMenu.h"

#include "model/TextDocument.h"
#include "preview/PreviewCommand.h"
#include "program/Settings.h"
#include "program/textfile/TextFile.h"
#include "ui/Actions.h"

#include <QAction>
#include <QWidget>

PreviewItems createPreviewItems(TextDocument &document, const Settings &settings, QWidget *parent)
{
    // settings is captured by reference, so it must outlive the actions.
    const auto run = [&document, &settings, parent] {
        PreviewCommand::mViewHTMLClick(document.text(), parent, document.saveOptions(), settings,
                                       &document.work());
    };
    PreviewItems items;
    items.mViewHTML = makeAction(parent, {.name = "mViewHTML", .text = QStringLiteral("Podgląd HTML..."),
                                          .hint = QStringLiteral("Podgląd HTML"), .icon = "internet-web-browser"});
    items.TBXItem5 = makeAction(parent, {.name = "TBXItem5", .text = QStringLiteral("Podgląd HTML"),
                                         .hint = QStringLiteral("Podgląd HTML"), .icon = "internet-web-browser"});
    QObject::connect(items.mViewHTML, &QAction::triggered, &document, run);
    QObject::connect(items.TBXItem5, &QAction::triggered, &document, run);
    return items;
}
