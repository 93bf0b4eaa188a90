#include "preview/PreviewMenu.h"

#include "platform/editor/Editor.h"
#include "preview/PreviewCommand.h"
#include "program/Settings.h"
#include "program/textfile/TextFile.h"
#include "ui/Actions.h"

#include <QAction>

PreviewItems createPreviewItems(Editor *editor, const Settings &settings,
                                std::function<TextFileFormat()> format, QWidget *parent)
{
    const auto run = [editor, &settings, format] {
        PreviewCommand::mViewHTMLClick(*editor, format(), settings);
    };
    PreviewItems items;
    items.mViewHTML = makeAction(parent, {.name = "mViewHTML", .text = QStringLiteral("Podgląd HTML..."),
                                          .hint = QStringLiteral("Podgląd HTML"), .icon = "internet-web-browser"});
    items.TBXItem5 = makeAction(parent, {.name = "TBXItem5", .text = QStringLiteral("Podgląd HTML"),
                                         .hint = QStringLiteral("Podgląd HTML"), .icon = "internet-web-browser"});
    QObject::connect(items.mViewHTML, &QAction::triggered, editor, run);
    QObject::connect(items.TBXItem5, &QAction::triggered, editor, run);
    return items;
}
