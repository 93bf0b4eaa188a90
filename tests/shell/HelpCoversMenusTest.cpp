// The help lists every command: each caption of the main menu (with a text
// and a hex document open, so that their menus are in it too) stands in the
// help's main page.
#include "MainWindowUnderTest.h"

#include "hex/TfMDIHex.h"
#include "program/AppPaths.h"

#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTextDocument>
#include <QtTest>

namespace {

// The help page's text as a reader sees it: no tags, entities read.
QString helpText()
{
    QFile page(QStringLiteral(KALVERO_HELP_DIR "/index.html"));
    if (!page.open(QIODevice::ReadOnly))
        return QString();
    QTextDocument document;
    document.setHtml(QString::fromUtf8(page.readAll()));
    return document.toPlainText().simplified();
}

// A caption as the help writes it: without the accelerator's '&' and the
// dots that say a dialog follows.
QString asWritten(QString caption)
{
    caption.remove(u'&');
    if (caption.endsWith(QStringLiteral("...")))
        caption.chop(3);
    return caption.simplified();
}

void collect(const QMenu *menu, QStringList &captions)
{
    for (const QAction *action : menu->actions()) {
        if (action->isSeparator() || action->text().isEmpty())
            continue;
        // Lists that follow the user's files and windows hold no commands.
        if (action->property("listEntry").toBool() || action->data().isValid())
            continue;
        if (action->menu())
            collect(action->menu(), captions);
        captions << asWritten(action->text());
    }
}

} // namespace

class HelpCoversMenusTest : public QObject {
    Q_OBJECT

    MainWindowUnderTest window;

private slots:
    void init() { window.start(); }
    void cleanup() { QVERIFY(window.finish().isEmpty()); }

    void everyMenuCaptionIsInTheHelp()
    {
        const QString help = helpText();
        QVERIFY2(!help.isEmpty(), "no help page");
        TfMDIHex *hex = window.main->createHexDocument();
        QStringList captions;
        const auto collectBar = [&] {
            for (QAction *action : window.main->menuBar()->actions())
                if (action->menu())
                    collect(action->menu(), captions);
        };
        // The menus of each kind of document, each on the bar in turn.
        window.main->mdiArea()->setActiveSubWindow(hex);
        collectBar();
        window.main->mdiArea()->setActiveSubWindow(window.main->createTextDocument());
        collectBar();
        captions.removeDuplicates();
        QStringList missing;
        for (const QString &caption : captions)
            if (!help.contains(caption, Qt::CaseInsensitive))
                missing << caption;
        QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("not in the help: ") + missing.join(QStringLiteral(" | "))));
    }
};

QTEST_MAIN(HelpCoversMenusTest)
#include "HelpCoversMenusTest.moc"
