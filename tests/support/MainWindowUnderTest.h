#pragma once

#include "FakePrompts.h"
#include "TestHome.h"

#include "document/TfMDI.h"
#include "shell/TfMain.h"

#include <QCoreApplication>
#include <QMdiArea>
#include <QStringList>

#include <memory>

// The main window shown with a program folder of its own (no new document
// at start) and prompts that answer as a test tells them.
struct MainWindowUnderTest {
    void start()
    {
        home = std::make_unique<TestHome>();
        home->write(QStringLiteral("kalvero.ini"), "[Opcje]\r\nNEWDoc=0\r\n");
        prompts = std::make_unique<FakePrompts>();
        main = std::make_unique<TfMain>(QStringList());
        main->show();
        QCoreApplication::processEvents();
    }
    // Leaves without questions: every document counts as saved. Returns the
    // prompts that came unasked-for, one to a line.
    QString finish()
    {
        for (QMdiSubWindow *w : main->mdiArea()->subWindowList())
            if (auto *doc = qobject_cast<DocumentWindow *>(w))
                doc->document().setModified(false);
        main.reset();
        const QString unexpected = prompts->unexpected.join(u'\n');
        prompts.reset();
        home.reset();
        return unexpected;
    }

    std::unique_ptr<TestHome> home;
    std::unique_ptr<FakePrompts> prompts;
    std::unique_ptr<TfMain> main;
};
