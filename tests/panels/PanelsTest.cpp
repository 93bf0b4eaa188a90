// The side panels in the main window: snippets put into a real document by
// clicks, the list files across restarts (also damaged ones), the explorer
// on real folders, the hint panel, and where the panels may dock.
#include "EditorText.h"
#include "MainWindowUnderTest.h"

#include "hex/TfMDIHex.h"
#include "panels/CssPanel.h"
#include "panels/ExplorerModel.h"
#include "panels/ExplorerPanel.h"
#include "panels/HintPanel.h"
#include "panels/HtmlPanel.h"
#include "panels/PhpPanel.h"
#include "panels/TreeListFile.h"
#include "platform/editor/Editor.h"
#include "platform/ini/IniFile.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QStatusTipEvent>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

// Drives the real main window held in w through its side panels, using real mouse clicks, restarts
// and real folders on disk. init starts a fresh window for each test and shows the HTML, CSS and
// PHP panels so their rows can be clicked. cleanup fails the test on any text w.finish() returns.
// restart closes the window and builds a new TfMain on the same program folder, so a test can
// check what the old window wrote to kalvero.ini and the .lst files and what the new one reads
// back. Explorer tests wait on the panel's listed signal before reading the rows.
class PanelsTest : public QObject {
    Q_OBJECT

    MainWindowUnderTest w;

    // The main window again on the same program folder, after a close;
    // between() changes the folder while no window is there to write it.
    void restart(const std::function<void()> &between = {})
    {
        // The close is where the window writes its options and list files. If the close is
        // refused, QVERIFY returns from restart, so between() and the new window are skipped.
        QVERIFY(w.main->close());
        w.main.reset();
        if (between)
            between();
        // No arguments, so the new window starts only from what the program folder holds.
        w.main = std::make_unique<TfMain>(QStringList());
        w.main->show();
        // Lets the work queued by show() run before the test looks at the panels.
        QCoreApplication::processEvents();
    }
    void setOptions(const QByteArray &options)
    {
        // Replaces the whole kalvero.ini, so NEWDoc=0 is written again beside the given lines.
        // Those lines need \r\n endings like the ones around them.
        w.home->write(QStringLiteral("kalvero.ini"), "[Opcje]\r\nNEWDoc=0\r\n" + options);
    }
    Editor &newDocument()
    {
        // The reference belongs to the new document's editor and stays usable only while that
        // document is open.
        return *w.main->createTextDocument()->cEdit();
    }
    // The item with this text, searched depth first.
    static QTreeWidgetItem *item(QTreeWidget *tree, const QString &text)
    {
        const QList<QTreeWidgetItem *> found =
            tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        // Returns nullptr when nothing matches. Callers that chain ->setExpanded rely on the item
        // existing.
        return found.isEmpty() ? nullptr : found.first();
    }
    // A real mouse click on the item's row.
    static void click(QTreeWidget *tree, QTreeWidgetItem *it)
    {
        // Scrolled into view first so the row's rectangle lies inside the viewport and the click
        // lands on it.
        tree->scrollToItem(it);
        const QRect rect = tree->visualItemRect(it);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, rect.center());
    }
    // A real double-click on a PHP snippet.
    void doubleClickPhp(int row)
    {
        // Makes the PHP dock 220 pixels tall so the chosen row fits. The QVERIFY2 below prints the
        // point and the viewport size if it still does not fit.
        w.main->resizeDocks({w.main->pnlPHP()}, {220}, Qt::Vertical);
        QCoreApplication::processEvents();
        QListWidget *php = w.main->pnlPHP()->pPHPList;
        php->scrollToItem(php->item(row));
        const QRect rect = php->visualItemRect(php->item(row));
        const QPoint at(rect.left() + 10, rect.center().y());
        QVERIFY2(php->viewport()->rect().contains(at),
                 qPrintable(QStringLiteral("%1,%2 in %3x%4").arg(at.x()).arg(at.y())
                                .arg(php->viewport()->width()).arg(php->viewport()->height())));
        // A plain click comes before the double-click, as with a user's mouse.
        QTest::mouseClick(php->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(php->viewport(), Qt::LeftButton, {}, at);
    }
    QTreeWidget *htmlTree() { return w.main->pnlHTML()->pHTMLList(); }
    QTreeWidget *cssTree() { return w.main->pnlCSS()->pCSSList(); }

public:
    // A folder with a sub-folder, a CSS file and an HTML file.
    struct SmallFolder {
        QTemporaryDir dir;
        SmallFolder()
        {
            QDir(dir.path()).mkdir(QStringLiteral("podkatalog"));
            // Each file holds the five bytes "tekst"; the open-file test compares w.txt's text
            // with them.
            for (const char *name : {"b.html", "a.css", "podkatalog/w.txt"}) {
                QFile f(dir.filePath(QString::fromLatin1(name)));
                (void)f.open(QIODevice::WriteOnly);
                f.write("tekst");
            }
        }
        QString path(const QString &name = {}) const
        {
            // With an empty name this is the cleaned folder path, the form explorer()->folder() is
            // compared with. Otherwise the name is joined on, for example path("podkatalog") gives
            // "<dir>/podkatalog".
            return name.isEmpty() ? QDir::cleanPath(dir.path()) : dir.filePath(name);
        }
    };
    ExplorerPanel *explorer() { return w.main->pnlExplorer(); }
    QStringList rows()
    {
        // Names are read in model order, so comparisons also check the order: folders first, then
        // files.
        QStringList names;
        for (int r = 0; r < explorer()->model()->rowCount(); ++r)
            names << explorer()->model()->name(r);
        return names;
    }
    // Goes to the folder and waits until it is listed.
    bool list(const QString &folder)
    {
        // The spy is made before setFolder. wait() spins the event loop and is true only if listed
        // comes within five seconds.
        QSignalSpy listed(explorer(), &ExplorerPanel::listed);
        explorer()->setFolder(folder);
        return listed.wait(5000);
    }
    void doubleClickRow(const QString &name)
    {
        // indexOf gives -1 for a missing name, and QVERIFY then ends the caller.
        const int row = int(rows().indexOf(name));
        QVERIFY(row >= 0);
        const QModelIndex index = explorer()->model()->index(row);
        QListView *view = explorer()->pList;
        view->scrollTo(index);
        const QPoint at = view->visualRect(index).center();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
    }

private slots:
    // Each test gets a freshly started window. The three snippet panels are shown because rows of
    // a hidden panel cannot be clicked.
    void init()
    {
        w.start();
        for (QDockWidget *p : std::initializer_list<QDockWidget *>{
                 w.main->pnlHTML(), w.main->pnlCSS(), w.main->pnlPHP()})
            p->show();
        QCoreApplication::processEvents();
    }
    // Any text that w.finish() returns fails the test and is shown in the comparison.
    void cleanup() { QCOMPARE(w.finish(), QString()); }

    void treeClicksPutTheSnippetAroundTheSelection_data()
    {
        QTest::addColumn<bool>("css");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("expected"); // "|" marks the caret
        // In item, "|" is the snippet's split bar. The editor holds "x" + selected + "y" with the
        // middle selected, so "<b>|</b>" on "abc" wraps it and leaves the caret before "</b>".
        QTest::newRow("bold around abc") << false << "<b>|</b>" << "abc" << "x<b>abc|</b>y";
        // A snippet without a bar goes in whole before the selection, and the caret ends after the
        // selection.
        QTest::newRow("br in place of the selection") << false << "<br>" << "abc" << "x<br>abc|y";
        QTest::newRow("br without selection") << false << "<br>" << "" << "x<br>|y";
        QTest::newRow("attribute child") << false << "href=\"|\"" << "ą" << "xhref=\"ą|\"y";
        QTest::newRow("css property, no selection") << true << "color: |;" << "" << "xcolor: |;y";
        QTest::newRow("css value item") << true << "text-align: center;" << "" << "xtext-align: center;|y";
    }
    void treeClicksPutTheSnippetAroundTheSelection()
    {
        QFETCH(bool, css);
        QFETCH(QString, item);
        QFETCH(QString, selected);
        QFETCH(QString, expected);
        Editor &editor = newDocument();
        EditorText::set(editor, QStringLiteral("x"), selected, QStringLiteral("y"));
        QTreeWidget *tree = css ? cssTree() : htmlTree();
        QTreeWidgetItem *it = this->item(tree, item);
        QVERIFY(it);
        // A child row is only visible, and so clickable, once its parent is expanded.
        // processEvents lets the tree lay the new rows out.
        if (it->parent()) {
            it->parent()->setExpanded(true);
            QCoreApplication::processEvents();
        }
        click(tree, it);
        QCOMPARE(EditorText::withCaret(editor), expected);
        // The tree lets go of the item, so a second click puts it in again.
        QVERIFY(tree->selectedItems().isEmpty());
        // A single undo restores the old text, so a tree click is one undo step.
        editor.undo();
        QCOMPARE(editor.text(), QStringLiteral("x") + selected + QStringLiteral("y"));
    }

    // With no selection each click inserts at the caret and moves the caret past the insertion.
    // The second click works only because the tree lets go of the item after the first.
    void theSameItemClickedTwiceGoesInTwice()
    {
        Editor &editor = newDocument();
        QTreeWidgetItem *br = item(htmlTree(), QStringLiteral("<br>"));
        click(htmlTree(), br);
        click(htmlTree(), br);
        QCOMPARE(EditorText::withCaret(editor), QStringLiteral("<br><br>|"));
    }

    void clicksWithoutATextDocumentDoNothing()
    {
        // No document: nothing happens, nothing is asked.
        click(htmlTree(), item(htmlTree(), QStringLiteral("<br>")));
        click(cssTree(), item(cssTree(), QStringLiteral("color: |;")));
        // Row 2 is the echo snippet.
        doubleClickPhp(2);
        // A count of zero shows that none of the clicks opened a document.
        QCOMPARE(w.main->documentCount(), 0);
    }

    void expandingATopLevelItemTakesItsLineAwayAndCollapsingDrawsIt()
    {
        QTreeWidget *tree = htmlTree();
        QTreeWidgetItem *a = item(tree, QStringLiteral("<a |></a>"));
        QTreeWidgetItem *table = item(tree, QStringLiteral("<table |></table>"));
        QVERIFY(!w.main->pnlHTML()->changedByUser());
        a->setExpanded(true);
        table->setExpanded(true);
        table->setExpanded(false);
        SnippetForest items = w.main->pnlHTML()->items();
        // items.first() is the <a> node here. Expanding it cleared its divider, while table,
        // expanded and then collapsed, ends with its divider set.
        QCOMPARE(items.first().expanded, true);
        QCOMPARE(items.first().divider, false);
        // Searches only the top-level nodes of the forest, where the table snippet sits.
        const auto tableNode = std::find_if(items.begin(), items.end(), [](const SnippetNode &n) {
            return n.text == QStringLiteral("<table |></table>");
        });
        QCOMPARE(tableNode->expanded, false);
        QCOMPARE(tableNode->divider, true);
        // Expanding and collapsing count as user changes.
        QVERIFY(w.main->pnlHTML()->changedByUser());
    }

    void phpSnippetsGoInInTwoSteps_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("expected");
        QTest::newRow("echo around x") << 2 << "x" << "[echo '|x';]";
        // A selection spanning two lines keeps its \r\n breaks between the "<?php\r\n" and
        // "\r\n?>" parts.
        QTest::newRow("php tags around a block")
            << 0 << "a\r\nb" << "[<?php\r\n|a\r\nb\r\n?>]";
        // The database snippet is read from PhpPanel::snippets rather than written out here. It
        // has no bar, so it goes in whole and the caret lands before the repeated selection: "[" +
        // db + "|sel]".
        const QString db = PhpPanel::snippets().at(1);
        QTest::newRow("database snippet, then the selection again")
            << 1 << "sel" << "[" + db + "|sel]";
    }
    void phpSnippetsGoInInTwoSteps()
    {
        QFETCH(int, row);
        QFETCH(QString, selected);
        QFETCH(QString, expected);
        Editor &editor = newDocument();
        EditorText::set(editor, QStringLiteral("["), selected, QStringLiteral("]"));
        doubleClickPhp(row);
        QCOMPARE(EditorText::withCaret(editor), expected);
        // Two undo steps back to the old text.
        editor.undo();
        // After one undo the before part is still there, so the text differs from the original.
        QVERIFY(editor.text() != QStringLiteral("[") + selected + QStringLiteral("]"));
        editor.undo();
        QCOMPARE(editor.text(), QStringLiteral("[") + selected + QStringLiteral("]"));
    }

    void phpListHoldsItsThreeSnippets()
    {
        const QStringList snippets = PhpPanel::snippets();
        QCOMPARE(snippets.size(), 3);
        QCOMPARE(snippets.at(0), QStringLiteral("<?php\r\n|\r\n?>"));
        QCOMPARE(snippets.at(2), QStringLiteral("echo '|';"));
        // The middle snippet holds four \r\n breaks, ends with one and has no bar, so phpInsertion
        // puts all of it in the first step.
        QCOMPARE(snippets.at(1).count(QStringLiteral("\r\n")), 4);
        QVERIFY(snippets.at(1).endsWith(QStringLiteral("\r\n")));
        QVERIFY(!snippets.at(1).contains(u'|'));
        QCOMPARE(w.main->pnlPHP()->pPHPList->count(), 3);
    }

    void treesKeepTheirStateAcrossRestartsWhenListsAreRead()
    {
        // Listy=1 makes the new window read the .lst files at start.
        restart([this] { setOptions("Listy=1\r\n"); });
        item(htmlTree(), QStringLiteral("<a |></a>"))->setExpanded(true);
        item(cssTree(), QStringLiteral("border: |;"))->setExpanded(true);
        item(cssTree(), QStringLiteral("border-top: |;"))->setExpanded(true);
        item(cssTree(), QStringLiteral("font: |;"))->setExpanded(true);
        // font is expanded and then collapsed, so a collapsed state that was changed is also
        // carried over.
        item(cssTree(), QStringLiteral("font: |;"))->setExpanded(false);
        const SnippetForest html = w.main->pnlHTML()->items();
        const SnippetForest css = w.main->pnlCSS()->items();
        restart();
        QCOMPARE(w.main->pnlHTML()->items(), html);
        QCOMPARE(w.main->pnlCSS()->items(), css);
        QVERIFY(item(cssTree(), QStringLiteral("border-top: |;"))->isExpanded());
        // A clean read of both files raises no error prompt.
        QCOMPARE(w.prompts->errors, QStringList());
    }

    void withoutListsTheTreesStartBuiltInButAreStillWritten()
    {
        // With Listy=0 the trees start built-in, yet closing still writes pHTML.lst, as checked
        // below.
        restart([this] { setOptions("Listy=0\r\n"); });
        item(htmlTree(), QStringLiteral("<a |></a>"))->setExpanded(true);
        restart();
        QVERIFY(!item(htmlTree(), QStringLiteral("<a |></a>"))->isExpanded());
        QString error;
        // read fills error when the file cannot be parsed; the test prints it on failure.
        const auto saved = TreeListFile::read(w.home->read(QStringLiteral("pHTML.lst")), &error);
        QVERIFY2(saved, qPrintable(error));
        QVERIFY(saved->first().expanded);
    }

    void aDamagedListFileIsToldAndKeptUntilItsTreeChanges()
    {
        // The HTML list file the test treats as damaged.
        const QByteArray damaged = "kalvero-snippet-tree 1\n- <b>|</b>\n\t\t- lost\n";
        // A good CSS file beside it is still read.
        SnippetForest css = SnippetTrees::builtInCss();
        // The first text is changed so that the CSS tree differs from the built-in one, which
        // shows that the file really was read.
        css.first().text = QStringLiteral("własny: |;");
        restart([&] {
            setOptions("Listy=1\r\n");
            w.home->write(QStringLiteral("pHTML.lst"), damaged);
            w.home->write(QStringLiteral("pCSS.lst"), TreeListFile::write(css));
        });
        // A single prompt for the damaged file. The HTML tree falls back to the built-in one,
        // while the CSS tree comes from its file.
        QCOMPARE(w.prompts->errors,
                 QStringList{QStringLiteral("Nie mozna czytać z plików LST.  Niektóre opcje będą domyślne!!!")});
        QCOMPARE(w.main->pnlHTML()->items(), SnippetTrees::builtInHtml());
        QCOMPARE(w.main->pnlCSS()->items(), css);
        // Cleared so that later comparisons see only new prompts.
        w.prompts->errors.clear();
        restart(); // nothing changed: the damaged file stays as it is
        QCOMPARE(w.home->read(QStringLiteral("pHTML.lst")), damaged);
        w.prompts->errors.clear();
        item(htmlTree(), QStringLiteral("<a |></a>"))->setExpanded(true);
        // Once the user has changed the tree, closing overwrites the damaged file. The next start
        // reads it with no error and keeps the expansion.
        restart(); // the user changed the tree: now it is written
        QCOMPARE(w.prompts->errors, QStringList());
        QVERIFY(item(htmlTree(), QStringLiteral("<a |></a>"))->isExpanded());
    }

    void aListFileThatCannotBeWrittenIsTold()
    {
        // A folder where the file should be: it cannot be replaced.
        QVERIFY(QDir(w.home->dir.path()).mkdir(QStringLiteral("pHTML.lst")));
        QVERIFY(w.main->close());
        QCOMPARE(w.prompts->errors,
                 QStringList{QStringLiteral("Nie mozna pisac do plików LST.  Niektóre opcje nie zostaną zapisane!!!")});
        // The CSS tree after it is not written.
        QVERIFY(!QFile::exists(w.home->path(QStringLiteral("pCSS.lst"))));
    }

    void explorerStartsWithTheTenthMaskAndTextWindows()
    {
        // Ten masks, with the tenth (index 9), "*.*", chosen at start. The hex box starts
        // unchecked but usable.
        QCOMPARE(explorer()->pFilter->count(), 10);
        QCOMPARE(explorer()->pFilter->currentIndex(), 9);
        QCOMPARE(explorer()->pFilter->currentText(), QStringLiteral("*.*"));
        QCOMPARE(explorer()->mask(), QStringLiteral("*.*"));
        QCOMPARE(explorer()->pIsHex->text(), QStringLiteral("Otwórz w trybie hex"));
        QVERIFY(!explorer()->pIsHex->isChecked());
        QVERIFY(explorer()->pIsHex->isEnabled());
    }

    void explorerListsFoldersThenTheFilesOfTheMask()
    {
        SmallFolder folder;
        explorer()->show();
        QVERIFY(list(folder.path()));
        // The sub-folder comes first, then the files in name order, a.css before b.html.
        QCOMPARE(rows(), (QStringList{QStringLiteral("podkatalog"), QStringLiteral("a.css"),
                                      QStringLiteral("b.html")}));
        QSignalSpy listed(explorer(), &ExplorerPanel::listed);
        explorer()->pFilter->setCurrentIndex(1);
        // setCurrentIndex does not emit activated, which Qt sends only for user choices, so the
        // test emits it as a user's pick would.
        emit explorer()->pFilter->activated(1);
        QVERIFY(listed.wait(5000));
        QCOMPARE(explorer()->mask(), QStringLiteral("*.css"));
        QCOMPARE(rows(), (QStringList{QStringLiteral("podkatalog"), QStringLiteral("a.css")}));
        // The folder combo shows the folder and the ones above it.
        QCOMPARE(explorer()->pTree->currentData().toString(), folder.path());
        // Item 0 of the folder combo is the root "/", and its current data is the listed folder.
        QCOMPARE(explorer()->pTree->itemData(0).toString(), QStringLiteral("/"));
    }

    void doubleClickingAFolderEntersItAndAFileOpensIt()
    {
        SmallFolder folder;
        explorer()->show();
        QVERIFY(list(folder.path()));
        QSignalSpy listed(explorer(), &ExplorerPanel::listed);
        doubleClickRow(QStringLiteral("podkatalog"));
        QVERIFY(listed.wait(5000));
        QCOMPARE(explorer()->folder(), folder.path(QStringLiteral("podkatalog")));
        QCOMPARE(rows(), QStringList{QStringLiteral("w.txt")});
        // Entering a folder opens no document.
        QCOMPARE(w.main->documentCount(), 0);

        doubleClickRow(QStringLiteral("w.txt"));
        QCOMPARE(w.main->documentCount(), 1);
        auto *doc = qobject_cast<TfMDI *>(w.main->activeDocument());
        QVERIFY(doc);
        QCOMPARE(doc->fileName(), folder.path(QStringLiteral("podkatalog/w.txt")));
        QCOMPARE(doc->cEdit()->text(), QStringLiteral("tekst"));
        // A file opened as text still goes to the head of both recent lists, the text one and the
        // hex one.
        QCOMPARE(w.main->cMRUList().items().value(0), doc->fileName());
        QCOMPARE(w.main->cMRUListHex().items().value(0), doc->fileName());

        // "Otwórz w trybie hex" opens the same file in a hex window.
        explorer()->pIsHex->setChecked(true);
        doubleClickRow(QStringLiteral("w.txt"));
        // With the hex box checked, the same file opens a second window, a TfMDIHex, beside the
        // text one.
        QCOMPARE(w.main->documentCount(), 2);
        auto *hex = qobject_cast<TfMDIHex *>(w.main->activeDocument());
        QVERIFY(hex);
        QCOMPARE(hex->fileName(), doc->fileName());

        // pBack goes up again.
        QVERIFY(list(folder.path(QStringLiteral("podkatalog"))));
        QSignalSpy up(explorer(), &ExplorerPanel::listed);
        explorer()->pBack->trigger();
        QVERIFY(up.wait(5000));
        QCOMPARE(explorer()->folder(), folder.path());
    }

    void aFolderThatCannotBeReadOrGoesAwaySaysSo()
    {
        SmallFolder folder;
        explorer()->show();
        QVERIFY(list(folder.path(QStringLiteral("nie-ma"))));
        QCOMPARE(explorer()->message(),
                 QStringLiteral("Nie można odczytać katalogu \"%1\": taki katalog nie istnieje!!!")
                     .arg(folder.path(QStringLiteral("nie-ma"))));
        // A folder that does not exist leaves the list empty, with the message naming the full
        // path.
        QCOMPARE(explorer()->model()->rowCount(), 0);

        QVERIFY(list(folder.path(QStringLiteral("podkatalog"))));
        // A folder that is listed successfully clears the earlier message.
        QCOMPARE(explorer()->message(), QString());
        QCOMPARE(rows(), QStringList{QStringLiteral("w.txt")});
        // Gone while shown: the list goes to the folder above and says so.
        QVERIFY(QDir(folder.path(QStringLiteral("podkatalog"))).removeRecursively());
        // Polled, since the removal is noticed only after events are processed.
        QTRY_COMPARE_WITH_TIMEOUT(explorer()->folder(), folder.path(), 5000);
        QTRY_COMPARE_WITH_TIMEOUT(rows(), (QStringList{QStringLiteral("a.css"), QStringLiteral("b.html")}), 5000);
        QCOMPARE(explorer()->message(), QString());
        QCOMPARE(explorer()->note(), QStringLiteral("Katalog \"%1\" został przeniesiony lub usunięty.")
                                         .arg(folder.path(QStringLiteral("podkatalog"))));
    }

    // A folder renamed or moved away by another program (mv), the shown one
    // or one above it: the list goes to the nearest folder still there and
    // the panel says where the old one went.
    void aFolderMovedAwayGivesWayToTheNearestFolderLeft_data()
    {
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("moved");
        QTest::addColumn<QString>("movedTo");
        QTest::addColumn<QString>("left");
        QTest::newRow("the folder itself") << "podkatalog" << "podkatalog" << "inny" << "";
        QTest::newRow("a folder above it") << "podkatalog/a/b" << "podkatalog" << "inny" << "";
        // Renaming podkatalog/a to podkatalog/b removes the shown folder, and podkatalog, the
        // nearest folder left, lists the new b.
        QTest::newRow("into a folder below")
            << "podkatalog/a" << "podkatalog/a" << "podkatalog/b" << "podkatalog";
    }
    void aFolderMovedAwayGivesWayToTheNearestFolderLeft()
    {
        QFETCH(QString, shown);
        QFETCH(QString, moved);
        QFETCH(QString, movedTo);
        QFETCH(QString, left);
        SmallFolder folder;
        // mkpath creates podkatalog/a/b, so every shown path in the rows exists before the move.
        QVERIFY(QDir().mkpath(folder.path(QStringLiteral("podkatalog/a/b"))));
        explorer()->show();
        QVERIFY(list(folder.path(shown)));
        QCOMPARE(explorer()->note(), QString());
        QVERIFY(QDir().rename(folder.path(moved), folder.path(movedTo)));
        QTRY_COMPARE_WITH_TIMEOUT(explorer()->folder(), folder.path(left), 5000);
        // fileName() takes the last part of movedTo, "inny" or "b", which must appear among the
        // rows of the folder that is left.
        QTRY_VERIFY_WITH_TIMEOUT(rows().contains(QFileInfo(movedTo).fileName()), 5000);
        QCOMPARE(explorer()->message(), QString());
        // The note names the folder that was shown, not the one moved. In the second row that is
        // podkatalog/a/b, though podkatalog was renamed.
        QCOMPARE(explorer()->note(),
                 QStringLiteral("Katalog \"%1\" został przeniesiony lub usunięty.")
                     .arg(QDir::toNativeSeparators(folder.path(shown))));
        // Going to another folder puts the note away.
        QVERIFY(list(folder.path(movedTo)));
        QCOMPARE(explorer()->note(), QString());
    }

    // A file the list shows that cannot be opened (here a link to nothing):
    // the message names it, and no empty window stays, text or hex.
    void aFileThatCannotBeOpenedLeavesNoWindow()
    {
        SmallFolder folder;
        const QString link = folder.path(QStringLiteral("zerwany.txt"));
        // A link whose target does not exist, so it is listed but cannot be opened.
        QVERIFY(QFile::link(folder.path(QStringLiteral("nie-ma.txt")), link));
        explorer()->show();
        QVERIFY(list(folder.path()));
        // Both ways of opening, text and hex, must fail the same way. The prompts are cleared
        // before each pass so only its own message counts.
        for (const bool hex : {false, true}) {
            explorer()->pIsHex->setChecked(hex);
            w.prompts->standardErrors.clear();
            doubleClickRow(QStringLiteral("zerwany.txt"));
            QCOMPARE(w.prompts->standardErrors,
                     QStringList{QStringLiteral("Nie można otworzyć pliku \"%1\". "
                                                "Nie ma takiego pliku ani folderu.")
                                     .arg(QDir::toNativeSeparators(link))});
            // Polled, since a window that failed to open may go away only after events run.
            QTRY_COMPARE(w.main->documentCount(), 0);
            QTRY_COMPARE(w.main->mdiArea()->subWindowList().size(), 0);
        }
        // A file that failed to open is added to neither recent list.
        QVERIFY(w.main->cMRUList().items().isEmpty());
        QVERIFY(w.main->cMRUListHex().items().isEmpty());
    }

    // More rows than the first slices: the list tells it is listed only when
    // the last row is in, and the window turned its loop in between.
    void aBigFolderComesInSlices()
    {
        QTemporaryDir dir;
        // Enough files to need the first slice, one full slice and a rest of seven.
        const int files = ExplorerModel::kFirstSlice + ExplorerModel::kSlice + 7;
        for (int i = 0; i < files; ++i) {
            // Numbers are padded to five digits, so name order matches number order: i = 7 gives
            // "p00007.txt", and the last row is p(files - 1).
            QFile f(dir.filePath(QStringLiteral("p%1.txt").arg(i, 5, 10, QChar(u'0'))));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        explorer()->show();
        int partial = 0;
        connect(explorer()->model(), &QAbstractItemModel::rowsInserted, this, [&] { ++partial; });
        QSignalSpy listed(explorer(), &ExplorerPanel::listed);
        explorer()->setFolder(dir.path());
        QVERIFY(listed.wait(5000));
        QCOMPARE(explorer()->model()->rowCount(), files);
        QCOMPARE(listed.count(), 1);
        // Exactly two insertions of rows and one listed signal for the whole folder.
        QCOMPARE(partial, 2);
        QCOMPARE(rows().constLast(), QStringLiteral("p%1.txt").arg(files - 1, 5, 10, QChar(u'0')));
    }

    void aNewFileInTheFolderShowsUp()
    {
        SmallFolder folder;
        explorer()->show();
        QVERIFY(list(folder.path()));
        QFile f(folder.path(QStringLiteral("c.css")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        // The new file is picked up without listing the folder again, and the check is polled for
        // up to five seconds.
        QTRY_VERIFY_WITH_TIMEOUT(rows().contains(QStringLiteral("c.css")), 5000);
    }

    void theExplorerFolderIsKeptOnlyWhileTheExplorerShows()
    {
        SmallFolder folder;
        explorer()->show();
        QVERIFY(list(folder.path()));
        restart();
        // The shown explorer's folder is written as KatalogPLIST in [Opcje] at close and restored,
        // with the panel visible, at the next start.
        QCOMPARE(IniFile(w.home->path(QStringLiteral("kalvero.ini")))
                     .readString(QStringLiteral("Opcje"), QStringLiteral("KatalogPLIST"), QString()),
                 folder.path());
        QCOMPARE(explorer()->folder(), folder.path());
        QVERIFY(!explorer()->isHidden());
        // Hidden: the folder it goes to is not written.
        explorer()->hide();
        // Listed while hidden, so at the next close the folder is not written and the earlier one
        // is restored.
        explorer()->setFolder(folder.path(QStringLiteral("podkatalog")));
        restart();
        QCOMPARE(explorer()->folder(), folder.path());
        // A saved folder that is gone: the list starts in the home folder.
        restart([&] { QDir(folder.path()).removeRecursively(); });
        // The saved folder was removed between the windows, so the list falls back to the cleaned
        // home path.
        QCOMPARE(explorer()->folder(), QDir::cleanPath(QDir::homePath()));
    }

    void theHintPanelShowsTheHint()
    {
        w.main->pnlHint()->show();
        QStatusTipEvent tip(QStringLiteral("Otwórz plik"));
        // The status tip is sent to the main window, not to the panel, and the hint panel shows
        // its text in a read-only field.
        QCoreApplication::sendEvent(w.main.get(), &tip);
        QCOMPARE(w.main->pnlHint()->cHintEdit->toPlainText(), QStringLiteral("Otwórz plik"));
        QVERIFY(w.main->pnlHint()->cHintEdit->isReadOnly());
    }

    void panelsDockOnlyWhereTheyMay_data()
    {
        QTest::addColumn<QString>("panel");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("allowed");
        // Dock areas are flags, passed as int through the data columns. Only the CSS panel may
        // dock in every area.
        const int all = Qt::AllDockWidgetAreas;
        QTest::newRow("explorer") << "pnlExplorer" << int(Qt::LeftDockWidgetArea) << int(Qt::LeftDockWidgetArea);
        QTest::newRow("html") << "pnlHTML" << int(Qt::LeftDockWidgetArea) << int(Qt::LeftDockWidgetArea);
        QTest::newRow("hint") << "pnlHint" << int(Qt::LeftDockWidgetArea) << int(Qt::LeftDockWidgetArea);
        QTest::newRow("php") << "pnlPHP" << int(Qt::TopDockWidgetArea) << int(Qt::TopDockWidgetArea);
        QTest::newRow("css") << "pnlCSS" << int(Qt::TopDockWidgetArea) << all;
    }
    void panelsDockOnlyWhereTheyMay()
    {
        QFETCH(QString, panel);
        QFETCH(int, start);
        QFETCH(int, allowed);
        // Found by object name, so each row's name must match a panel's objectName.
        auto *p = w.main->findChild<QDockWidget *>(panel);
        QVERIFY(p);
        QCOMPARE(int(w.main->dockWidgetArea(p)), start);
        QCOMPARE(int(p->allowedAreas()), allowed);
    }

    // A layout saved with a panel where it may not go leaves it in its own dock.
    void aStoredDockAPanelMayNotUseIsIgnored()
    {
        // The stored layout puts pnlHTML at dockRightM. The HTML panel may only dock left, so it
        // stays on the left and is still shown.
        restart([this] {
            w.home->write(QStringLiteral("kalvero.ini"),
                          "[Opcje]\r\nNEWDoc=0\r\n[pnlHTML]\r\nRev=2000\r\nVisible=1\r\n"
                          "DockedTo=dockRightM\r\n");
        });
        QCOMPARE(w.main->dockWidgetArea(w.main->pnlHTML()), Qt::LeftDockWidgetArea);
        QVERIFY(!w.main->pnlHTML()->isHidden());
    }
};

// Creates the application and runs the private slots. The .moc include is needed because this
// Q_OBJECT class is declared in the .cpp file.
QTEST_MAIN(PanelsTest)
#include "PanelsTest.moc"
