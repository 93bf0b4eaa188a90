#include "ui/HelpWindow.h"

#include "program/AppPaths.h"
#include "ui/Prompts.h"

#include <QApplication>
#include <QDialog>
#include <QFileInfo>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace HelpWindow {

QString pageForContext(int context)
{
    return AppPaths::helpDir()
           + (context == 20 ? QStringLiteral("options.html") : QStringLiteral("index.html"));
}

void showContext(int context, QWidget *parent)
{
    const QString page = pageForContext(context);
    if (!QFileInfo(page).isFile()) {
        Prompts::current().standardError(
            parent, QStringLiteral("Nie można otworzyć pliku pomocy \"%1\"").arg(page));
        return;
    }
    // One help window for the whole program. It belongs to no other window:
    // it outlives the dialog that opened it, and a dialog that keeps only its
    // own frame waiting (window-modal, as "Opcje") leaves it free to read and
    // scroll.
    static QPointer<QDialog> window;
    if (!window) {
        window = new QDialog(nullptr, Qt::Window);
        window->setObjectName(QStringLiteral("fHelp"));
        window->setWindowTitle(QStringLiteral("Pomoc - Kalvero 2008"));
        // Closing the main window still ends the program, and the help with it.
        window->setAttribute(Qt::WA_QuitOnClose, false);
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, qApp, [] { delete window; });
        window->resize(640, 520);
        auto *layout = new QVBoxLayout(window);
        layout->setContentsMargins(0, 0, 0, 0);
        auto *browser = new QTextBrowser(window);
        browser->setObjectName(QStringLiteral("cHelpBrowser"));
        browser->setOpenExternalLinks(true);
        layout->addWidget(browser);
        browser->setFocus(); // the keys scroll the page
    }
    window->findChild<QTextBrowser *>()->setSource(QUrl::fromLocalFile(page));
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace HelpWindow
