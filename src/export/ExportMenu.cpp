#include "export/ExportMenu.h"

#include "export/ExportFormats.h"
#include "highlight/ColourMapping.h"
#include "highlight/TokenSource.h"
#include "model/TextDocument.h"
#include "platform/editor/DocumentText.h"
#include "platform/fileio/SafeWrite.h"
#include "program/textfile/TextFile.h"
#include "ui/Prompts.h"

#include <QAction>
#include <QApplication>
#include <QMenu>

namespace {

ExportJob jobFor(const ExportFormat &format, const DocumentText &text, const TokenSource &source)
{
    const QPalette palette = QApplication::palette();
    ExportJob job;
    job.title = format.title;
    job.looks = exportLooks(source, [&palette](ColourValue c) {
        return fromQColor(toQColor(c, palette));
    });
    job.pageColour = fromQColor(palette.color(QPalette::Active, QPalette::Base));
    job.tabWidth = text.tabWidth();
    return job;
}

} // namespace

void exportDocument(const ExportFormat &format, const DocumentText &text,
                    const TokenSource *highlighter, QWidget *parent)
{
    Prompts::FileDialog dialog;
    dialog.filter = format.filter;
    dialog.confirmOverwrite = true;
    dialog.mustExist = false;
    const auto choice = Prompts::current().saveFile(parent, dialog);
    if (!choice || choice->path.isEmpty())
        return;
    const QString path = exportFileName(choice->path, format.extension);
    const QStringList lines = text.lines();
    if (!highlighter || !hasExportableText(lines))
        return;
    const QByteArray data = format.write(jobFor(format, text, *highlighter), lines, *highlighter);
    QString error;
    if (!writeFileSafely(path, data, &error))
        Prompts::current().standardError(
            parent, fileErrorText(QStringLiteral("Nie można zapisać pliku"), path, error));
}

QMenu *createExportMenu(TextDocument &document, HighlighterOfDocument highlighter, QWidget *parent)
{
    auto *menu = new QMenu(QStringLiteral("Eksportuj"), parent);
    menu->setObjectName(QStringLiteral("mExport"));
    for (const ExportFormat *format : {&htmlFormat(), &rtfFormat(), &texFormat()}) {
        QAction *a = menu->addAction(format->caption);
        a->setObjectName(QString::fromLatin1(format->command));
        QObject::connect(a, &QAction::triggered, &document, [format, &document, highlighter, parent] {
            exportDocument(*format, document.text(), highlighter(), parent);
        });
    }
    return menu;
}
