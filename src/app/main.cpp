#include "ui/TfConfBox.h"
#include "ui/DialogPrompts.h"
#include "ui/QtTranslations.h"
#include "program/ProgramValues.h"
#include "shell/TfMain.h"
#include "about/TfSplash.h"

#include <QApplication>
#include <QIcon>

#include <memory>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("kalvero"));
    installQtTranslations();
    // Outside a desktop session there may be no icon theme chosen.
    if (QIcon::fromTheme(QStringLiteral("document-new")).isNull())
        QIcon::setThemeName(QStringLiteral("Adwaita"));

    auto splash = std::make_unique<TfSplash>();
    splash->show();
    app.processEvents();

    std::unique_ptr<TfMain> mainWindow;
    std::unique_ptr<TfConfBox> confBox;
    {
        const QStringList arguments = app.arguments().mid(1);
        mainWindow = std::make_unique<TfMain>(arguments);
        splash->setProgress(1);
        confBox = std::make_unique<TfConfBox>(mainWindow.get());
        DialogPrompts::setConfBox(confBox.get());
        splash->setProgress(2);
    }
    splash.reset();

    if (!mainWindow->showMainForm())
        return 0;
    mainWindow->show();
    return app.exec();
}
