#include "preview/PreviewCommand.h"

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
    static PreviewModule::ShowFunction show = nullptr;
    if (show)
        return show;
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
                    const Settings &settings)
{
    QString error;
    const PreviewModule::ShowFunction show = showFunction(&error);
    if (!show) {
        Prompts::current().standardError(parent, error);
        return;
    }
    const PreviewFile::FolderChoice folder = PreviewFile::chooseFolder(
        settings.tempDir, PreviewFile::systemTempFolder(), PreviewFile::lookUpFolder);
    const std::optional<PreviewFile::Written> written = PreviewFile::write(
        folder, PreviewFile::content(text.textView(), save), &error);
    if (!written) {
        Prompts::current().standardError(parent, error);
        return;
    }
    show(parent, QUrl::fromLocalFile(written->path), PreviewFile::charset(save.mode));
    PreviewFile::remove(*written);
}

} // namespace PreviewCommand
