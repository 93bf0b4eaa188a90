/*
 * Starts the program. The command line is answered first. Then the application, translations,
 * stall watchdog and icon theme are set up. A splash stays up while the main window and the
 * confirmation box are built, and then the main window is shown and the event loop runs.
 */
#include "ui/TfConfBox.h"
#include "ui/DialogPrompts.h"
#include "ui/QtTranslations.h"
#include "ui/StallWatchdog.h"
#include "program/CommandLine.h"
#include "program/ProgramValues.h"
#include "shell/TfMain.h"
#include "about/TfSplash.h"

#include <QApplication>
#include <QIcon>

#include <cstdio>
#include <memory>

int main(int argc, char *argv[])
{
    // Usage and version are answered before any window system is reached.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    const CommandLine commandLine = parseCommandLine(arguments);
    // A usage, version or error request prints its message and exits, with 2 on error and 0
    // otherwise, without ever creating a QApplication.
    if (commandLine.request != CommandLine::Request::Start) {
        const bool error = commandLine.request == CommandLine::Request::Error;
        std::fputs(commandLine.message.toLocal8Bit().constData(), error ? stderr : stdout);
        return error ? 2 : 0;
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("kalvero"));
    installQtTranslations();
    // Held until main returns, so the watchdog covers the whole event loop.
    const std::unique_ptr<StallWatchdog> stallWatchdog = StallWatchdog::fromEnvironment();
    // Outside a desktop session there may be no icon theme chosen.
    if (QIcon::fromTheme(QStringLiteral("document-new")).isNull())
        QIcon::setThemeName(QStringLiteral("Adwaita"));

    auto splash = std::make_unique<TfSplash>();
    splash->show();
    // Lets the splash paint before the slow construction below blocks the loop.
    app.processEvents();

    std::unique_ptr<TfMain> mainWindow;
    std::unique_ptr<TfConfBox> confBox;
    {
        mainWindow = std::make_unique<TfMain>(commandLine.files);
        mainWindow->setOpenParamAsHex(commandLine.hex);
        splash->setProgress(1);
        confBox = std::make_unique<TfConfBox>(mainWindow.get());
        DialogPrompts::setConfBox(confBox.get());
        splash->setProgress(2);
    }
    // The splash is destroyed before the main window is shown.
    splash.reset();

    // When showMainForm answers false, the program ends with code 0 and never enters the event
    // loop.
    if (!mainWindow->showMainForm())
        return 0;
    mainWindow->show();
    return app.exec();
}
