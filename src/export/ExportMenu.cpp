/*
 * Builds the export submenu and runs one export from it. A menu action asks for a save path, then
 * builds an ExportJob from the highlighter's looks and the application palette. The splitting,
 * colouring and file write are handed to the document's long work as one callback. Each action
 * calls highlighter() only when it fires, so the export uses whatever highlighter the document
 * shows at that moment. An error box appears only when the callback was not stopped and the file
 * write left a message in error.
 */
#include "export/ExportMenu.h"

#include "export/ExportFormats.h"
#include "highlight/ColourMapping.h"
#include "highlight/TokenSource.h"
#include "model/LongWork.h"
#include "model/TextDocument.h"
#include "platform/editor/DocumentText.h"
#include "platform/fileio/SafeWrite.h"
#include "program/textfile/TextFile.h"
#include "ui/Prompts.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QMenu>

namespace {

// Each colour of the source is resolved through the current application palette, so the exported
// colours match what the window paints. The page colour is the palette's active Base.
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

void exportDocument(const ExportFormat &format, TextDocument &document, const TokenSource *highlighter,
                    QWidget *parent)
{
    Prompts::FileDialog dialog;
    dialog.filter = format.filter;
    dialog.confirmOverwrite = true;
    dialog.mustExist = false;
    const auto choice = Prompts::current().saveFile(parent, dialog);
    // A cancelled dialog (no choice) or an empty path ends the export before anything is built or
    // written.
    if (!choice || choice->path.isEmpty())
        return;
    // This name is the one that is written and shown in the progress title and in any error text.
    const QString path = exportFileName(choice->path, format.extension);
    // Checked only after the dialog, so without a highlighter the user still picks a file, but
    // nothing is written.
    if (!highlighter)
        return;
    const DocumentText &text = document.text();
    ExportJob job = jobFor(format, text, *highlighter);
    // The text is split, coloured and written on a worker thread while the
    // window paints: the document keeps it still meanwhile. A stopped export
    // writes nothing, and the file is whole or not there.
    const QByteArrayView utf8 = text.textView();
    bool stopped = false;
    QString error;
    // The amount of work is the size of the text in UTF-8 bytes. The callback returns true for an
    // empty text (nothing written, no error), false when stopped, and otherwise the result of
    // writeFileSafely.
    document.work().run(QStringLiteral("Eksportowanie pliku ") + QFileInfo(path).fileName(), utf8.size(), true,
                        [&](const LongWork::Progress &progress) {
                            // Lines are split only on CRLF, so the writers get lines without
                            // terminators and add their own line breaks.
                            const QStringList lines = QString::fromUtf8(utf8).split(QStringLiteral("\r\n"));
                            if (!hasExportableText(lines))
                                return true;
                            // Without a progress callback, job.progress stays as jobFor left it
                            // and the writer does not report progress.
                            if (progress)
                                job.progress = [&](int percent) {
                                    // Once progress returns false, stopped stays set, so every
                                    // later call also tells the writer to stop.
                                    stopped = stopped || !progress(percent);
                                    return !stopped;
                                };
                            const QByteArray data = format.write(job, lines, *highlighter);
                            // The bytes of a stopped write are dropped and the file is not
                            // touched.
                            if (stopped)
                                return false;
                            return writeFileSafely(path, data, &error);
                        });
    if (!stopped && !error.isEmpty())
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
        // The document is the connection's context, so the action stops working when the document
        // is destroyed.
        QObject::connect(a, &QAction::triggered, &document, [format, &document, highlighter, parent] {
            exportDocument(*format, document, highlighter(), parent);
        });
    }
    return menu;
}
