/*
 * Runs the HTML preview by loading the preview module once and keeping its show function. It
 * writes the document's bytes, as a save would, to a preview file in the chosen folder, through
 * LongWork with progress when one is given. It then shows the file and removes it once show
 * returns. The module is looked for beside the executable first, then through AppPaths.
 */
#include "preview/PreviewCommand.h"

#include "model/LongWork.h"
#include "platform/editor/DocumentText.h"
#include "preview/PreviewFile.h"
#include "preview/PreviewModule.h"
#include "program/AppPaths.h"
#include "program/Settings.h"
#include "program/textfile/TextFile.h"
#include "ui/Prompts.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>
#include <QUrl>

namespace PreviewCommand {

namespace {

// The module stays loaded once loaded: the web engine cannot be unloaded.
PreviewModule::ShowFunction showFunction(QString *error)
{
    // Kept across calls; a failed load leaves it null, so the next preview tries again.
    static PreviewModule::ShowFunction show = nullptr;
    if (show)
        return show;
    // Owned by qApp, so the library object stays alive once the symbol resolves; only a failed
    // load deletes it.
    auto *library = new QLibrary(modulePath(), qApp);
    show = reinterpret_cast<PreviewModule::ShowFunction>(library->resolve(PreviewModule::showSymbol));
    if (!show) {
        *error = QStringLiteral("Nie można uruchomić podglądu HTML: %1").arg(library->errorString());
        delete library;
    }
    return show;
}

} // namespace

QString modulePath()
{
    const QString file = QStringLiteral("lib%1.so").arg(QLatin1String(PreviewModule::baseName));
    const QString beside = QCoreApplication::applicationDirPath() + u'/' + file;
    return QFileInfo::exists(beside) ? beside : AppPaths::file(file);
}

void mViewHTMLClick(const DocumentText &text, QWidget *parent, const SaveOptions &save,
                    const Settings &settings, LongWork *work)
{
    QString error;
    const PreviewModule::ShowFunction show = showFunction(&error);
    if (!show) {
        Prompts::current().standardError(parent, error);
        return;
    }
    const PreviewFile::FolderChoice folder = PreviewFile::chooseFolder(
        settings.tempDir, PreviewFile::systemTempFolder(), PreviewFile::lookUpFolder);
    // The bytes are made and written on a worker thread for a big text; a
    // stopped preview leaves no file.
    const QByteArrayView utf8 = text.textView();
    std::optional<PreviewFile::Written> written;
    const auto writeFile = [&](const LongWork::Progress &progress) {
        const QByteArray content = PreviewFile::content(utf8, save);
        // A false answer from progress at 50 skips the write, and at 100 it undoes the write that
        // just succeeded.
        if (progress && !progress(50))
            return false;
        written = PreviewFile::write(folder, content, &error);
        if (written && progress && !progress(100)) {
            PreviewFile::remove(*written);
            written.reset();
        }
        return bool(written);
    };
    if (work)
        work->run(QStringLiteral("Zapisywanie podglądu HTML"), utf8.size(), true, writeFile);
    else
        writeFile({});
    if (!written) {
        // An empty error means the work was stopped rather than failed, so no message is shown.
        if (!error.isEmpty())
            Prompts::current().standardError(parent, error);
        return;
    }
    // show returns only when the window has closed, so the file is removed after the page is done
    // with it.
    show(parent, QUrl::fromLocalFile(written->path), PreviewFile::charset(save.mode));
    PreviewFile::remove(*written);
}

} // namespace PreviewCommand
