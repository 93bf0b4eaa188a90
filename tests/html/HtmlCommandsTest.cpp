// The HTML commands on a real editor through their menu and toolbar items:
// the text, the caret, one undo step back to the old text, and the
// templates from kvr.rcc.
#include "EditorText.h"
#include "FakePrompts.h"
#include "TestHome.h"

#include "document/TfMDI.h"
#include "html/DropDownAction.h"
#include "html/HtmlMenu.h"
#include "model/TextDocument.h"
#include "platform/editor/Editor.h"
#include "program/ProgramContext.h"
#include "tools/SelectionCommand.h"

#include <QAction>
#include <QFontDatabase>
#include <QMenu>
#include <QMdiArea>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

#include <memory>

// Each test builds the HTML items with createHtmlItems for one TextDocument and finds every item
// by its object name under the fixture window. It triggers the items as a user would, then checks
// the editor's text, caret and undo history. QtTest runs these slots in the order they are
// declared, which missingTemplateNamesItAndLeavesTheText depends on.
class HtmlCommandsTest : public QObject {
    Q_OBJECT

private slots:
    // Every test gets fresh objects, so a change to settings.xhtml or undo history from one data
    // row cannot reach the next.
    void init()
    {
        home = std::make_unique<TestHome>();
        prompts = std::make_unique<FakePrompts>();
        context = std::make_unique<ProgramContext>();
        window = std::make_unique<QWidget>();
        textDocument = std::make_unique<TextDocument>(QStringLiteral("nienazwany1.txt"), context->settings);
        editor = &textDocument->editor();
        // The editor belongs to the document, but its widget parent is the fixture window:
        // selectBlock shows it by showing the window, and itemsGoQuietOnceTheDocumentHasGone keeps
        // using it after the document is reset.
        editor->setParent(window.get());
        // The items are parented to the window, which is why action() can find them with
        // findChild.
        items = createHtmlItems(*textDocument, *context, window.get());
    }
    void cleanup()
    {
        // Any prompt that no test step expected fails the test here, one message per line.
        QVERIFY2(prompts->unexpected.isEmpty(), qPrintable(prompts->unexpected.join(u'\n')));
        // The window goes first, so the widgets and actions parented to it are destroyed before
        // the document and the context they were built from.
        window.reset();
        textDocument.reset();
        context.reset();
        prompts.reset();
        home.reset();
    }

    // Runs before any test loads kvr.rcc: once registered, it stays.
    void missingTemplateNamesItAndLeavesTheText()
    {
        // No kvr.rcc has been copied into the test home yet, so the template cannot be found.
        EditorText::set(*editor, QStringLiteral("stary tekst"));
        action("mHTML401STemp")->trigger();
        QCOMPARE(prompts->errors,
                 QStringList{QStringLiteral(
                     "Nie znaleziono szablonu \"HTML401Strict\" w pliku zasobów kvr.rcc!!!")});
        QCOMPARE(editor->text(), QStringLiteral("stary tekst"));
        // No undo step is left, so the failed command did not even make an empty edit.
        QVERIFY(!editor->isUndoAvailable());
    }

    // captions() shows separators as "-" and undoes doubled ampersands, so each list reads as the
    // menu shows it.
    void insertMenuHoldsTheItemsInOrder()
    {
        QCOMPARE(items.mInsert->title(), QStringLiteral("Wstaw"));
        QMenu *html = items.mInsert->findChild<QMenu *>(QStringLiteral("mInsHTML"));
        QVERIFY(html);
        QCOMPARE(html->title(), QStringLiteral("HTML"));
        QCOMPARE(captions(html),
                 QStringList({"Pogrubienie", "Kursywa", "-", "Odnośnik...", "Tabela...",
                              "Grafika...", "Blok...", "Formularz...", "-",
                              "META dla ISO 8859-2", "Szablony HTML/XHTML"}));
        QMenu *templates = html->findChild<QMenu *>(QStringLiteral("mInsTemplate"));
        QVERIFY(templates);
        QCOMPARE(captions(templates), QStringList({"HTML 4.01 Strict", "HTML 4.01 Transitional", "-",
                                                   "XHTML 1.0 Strict"}));
    }

    // Each entry is the objectName and tooltip joined by "=", or "-" for a separator.
    void toolbarHoldsTheItemsWithTheirHints()
    {
        QStringList shown;
        for (QAction *a : items.toolbar)
            shown << (a->isSeparator() ? QStringLiteral("-")
                                       : a->objectName() + u'=' + a->toolTip());
        QCOMPARE(shown, QStringList({"tInsBold=Znacznik <B>", "tInsItalic=Znacznik <I>",
                                     "tFastTag=Szybki tag", "-", "tInsTagBR=Tag <BR>",
                                     "tInsTagBRnl=Tag <BR> + nowa linia", "tInsAMP=&___;", "-",
                                     "tInsAnchor=Wstaw odnośnik", "tInsTable=Wstaw tabelę",
                                     "tInsPic=Wstaw obraz"}));
    }

    void dropDownsOpenTheirMenusInOrder()
    {
        // items.toolbar holds only QActions, and the QToolButtons that carry popup modes and menus
        // exist only once a QToolBar has made them.
        QToolBar bar;
        bar.addActions(items.toolbar);
        auto *fast = qobject_cast<QToolButton *>(bar.widgetForAction(action("tFastTag")));
        auto *amp = qobject_cast<QToolButton *>(bar.widgetForAction(action("tInsAMP")));
        QVERIFY(fast && amp);
        QCOMPARE(fast->popupMode(), QToolButton::InstantPopup);
        QCOMPARE(amp->popupMode(), QToolButton::InstantPopup);
        // The button text doubles the ampersand so it is not read as a mnemonic; captions() turns
        // "&&" back into "&" for the menu checks.
        QCOMPARE(amp->text(), QStringLiteral("&&___;"));
        QCOMPARE(captions(fast->menu()),
                 QStringList({"<span class=\"\">|</span>", "<span style=\"\">|</span>", "-",
                              "<div id=\"\">|</div>", "<div class=\"\">|</div>",
                              "<div style=\"\">|</div>", "-", "<strong>|</strong>"}));
        QStringList tags;
        for (QAction *a : fast->menu()->actions())
            tags << (a->isSeparator() ? QStringLiteral("-") : a->data().toString());
        // The data numbers run 1, 4, 2, 6, 5, 3 across the menu, so the tag an entry writes is
        // tied to its data rather than to its position.
        QCOMPARE(tags, QStringList({"1", "4", "-", "2", "6", "5", "-", "3"}));
        const QStringList entities = captions(amp->menu());
        // There are 22 entities, matching the row names tAmp1 (&nbsp;) and tAmp22 (&permil;) used
        // below.
        QCOMPARE(entities.size(), 22);
        QCOMPARE(entities.first(), QStringLiteral("&nbsp;"));
        QCOMPARE(entities.last(), QStringLiteral("&permil;"));
    }

    void commandsInsertAndLeaveTheCaret_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("xhtml");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("expected"); // "|" marks the caret
        // In each row the selection sits between before and after. Bold and italic leave the caret
        // after the selection, fast tags leave it before the selection, and BR and entities
        // replace the selection. The META line goes in front of the selection and leaves the caret
        // after it.
        const struct {
            const char *name;
            const char *item;
            bool xhtml;
            QString before, selected, after, expected;
        } rows[] = {
            {"bold, nothing selected", "mInsBold", true, "x", {}, "y", "x<b>|</b>y"},
            {"bold from the toolbar", "tInsBold", true, {}, "abc", {}, "<b>abc|</b>"},
            {"italic over two lines", "mInsItalic", true, "a ", "b\r\nc", " d",
             "a <i>b\r\nc|</i> d"},
            {"italic from the toolbar keeps Cyrillic", "tInsItalic", true, {}, "Жук", {},
             "<i>Жук|</i>"},
            {"BR with XHTML", "tInsTagBR", true, "a", "zaznaczone", "b", "a<br />|b"},
            {"BR without XHTML", "tInsTagBR", false, "a", {}, "b", "a<br>|b"},
            {"BR and a new line, XHTML off", "tInsTagBRnl", false, "a", {}, "b",
             "a<br>\r\n|b"},
            {"BR and a new line, XHTML on", "tInsTagBRnl", true, "a", {}, "b",
             "a<br />\r\n|b"},
            {"fast tag strong around a word", "tInsTagSTRONG", true, {}, "abc", {},
             "<strong>|abc</strong>"},
            {"fast tag div id, nothing selected", "tInsTagDIV", true, {}, {}, {},
             "<div id=\"\">|</div>"},
            {"fast tag span class over lines and emoji", "tInsTagSPAN", true, "x\r\n",
             "ё\r\n😀", "\r\ny", "x\r\n<span class=\"\">|ё\r\n😀</span>\r\ny"},
            {"fast tag span style", "TBXItem37", true, {}, "a", {}, "<span style=\"\">|a</span>"},
            {"fast tag div style", "TBXItem36", true, {}, "a", {}, "<div style=\"\">|a</div>"},
            {"fast tag div class", "TBXItem38", true, {}, "a", {}, "<div class=\"\">|a</div>"},
            {"entity replaces the selection", "tAmp1", true, "a", "zaznaczone", "b",
             "a&nbsp;|b"},
            {"last entity", "tAmp22", true, {}, {}, {}, "&permil;|"},
            {"META line before the selection", "mMetaIso", true, {}, "abc", "x",
             "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=iso-8859-2\">abc|x"},
            {"META line keeps Greek", "mMetaIso", true, {}, "Ωμέγα", {},
             "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=iso-8859-2\">Ωμέγα|"},
        };
        // Item names are plain literals in the table and become QStrings only here.
        for (const auto &row : rows)
            QTest::newRow(row.name) << QString::fromLatin1(row.item) << row.xhtml << row.before
                                    << row.selected << row.after << row.expected;
    }
    void commandsInsertAndLeaveTheCaret()
    {
        QFETCH(QString, item);
        QFETCH(bool, xhtml);
        QFETCH(QString, before);
        QFETCH(QString, selected);
        QFETCH(QString, after);
        QFETCH(QString, expected);
        // context->settings is the object TextDocument received in init, so this choice decides
        // between <br /> and <br> when the item is triggered.
        context->settings.xhtml = xhtml;
        EditorText::set(*editor, before, selected, after);
        action(item)->trigger();
        QCOMPARE(EditorText::withCaret(*editor), expected);
        // A zero selection length shows that the command collapses the selection onto the caret.
        QCOMPARE(editor->selLength(), 0);
        // One undo step gives the old text back.
        editor->undo();
        QCOMPARE(editor->text(), before + selected + after);
        // One undo restores the whole text and nothing is left to undo. That proves the command is
        // a single step and that EditorText::set added no step of its own.
        QVERIFY(!editor->isUndoAvailable());
    }

    // On a column block each row's piece gets the tag and the rows stay in
    // place, as one undo step; a row that holds nothing of the block stays as
    // it is, unless no row does (a caret over several rows).
    void quickTagsGoOnEachRowOfAColumnBlock_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QPoint>("anchor"); // (column, line) corners of the block
        QTest::addColumn<QPoint>("caret");
        QTest::addColumn<QString>("expected");
        // Three rows of four letters each. With 1-based columns and an exclusive right edge, the
        // block (2,1)-(4,3) covers "bc", "fg" and "jk".
        const QString abc = QStringLiteral("abcd\r\nefgh\r\nijkl");
        const struct {
            const char *name;
            const char *item;
            QString text;
            QPoint anchor, caret;
            QString expected;
        } rows[] = {
            {"bold", "mInsBold", abc, {2, 1}, {4, 3}, "a<b>bc</b>d\r\ne<b>fg</b>h\r\ni<b>jk</b>l"},
            {"italic, block drawn upwards", "tInsItalic", abc, {4, 3}, {2, 1},
             "a<i>bc</i>d\r\ne<i>fg</i>h\r\ni<i>jk</i>l"},
            {"strong", "tInsTagSTRONG", abc, {2, 1}, {4, 3},
             "a<strong>bc</strong>d\r\ne<strong>fg</strong>h\r\ni<strong>jk</strong>l"},
            {"span class", "tInsTagSPAN", abc, {2, 1}, {3, 2},
             "a<span class=\"\">b</span>cd\r\ne<span class=\"\">f</span>gh\r\nijkl"},
            {"entity", "tAmp1", abc, {2, 1}, {4, 3}, "a&nbsp;d\r\ne&nbsp;h\r\ni&nbsp;l"},
            {"BR", "tInsTagBR", abc, {1, 2}, {2, 3}, "abcd\r\n<br />fgh\r\n<br />jkl"},
            {"a short row stays as it is", "mInsBold", "abcd\r\ne\r\nijkl", {2, 1}, {4, 3},
             "a<b>bc</b>d\r\ne\r\ni<b>jk</b>l"},
            {"letters beyond ASCII", "mInsBold", "żółw\r\nćma😀", {2, 1}, {4, 2},
             "ż<b>ół</b>w\r\nć<b>ma</b>😀"},
            {"a caret over several rows", "mInsBold", abc, {3, 1}, {3, 3},
             "ab<b></b>cd\r\nef<b></b>gh\r\nij<b></b>kl"},
        };
        for (const auto &row : rows)
            QTest::newRow(row.name) << QString::fromLatin1(row.item) << row.text << row.anchor
                                    << row.caret << row.expected;
    }
    void quickTagsGoOnEachRowOfAColumnBlock()
    {
        QFETCH(QString, item);
        QFETCH(QString, text);
        QFETCH(QPoint, anchor);
        QFETCH(QPoint, caret);
        QFETCH(QString, expected);
        // setText is used rather than EditorText::set because the block is placed afterwards by
        // selectBlock.
        editor->setText(text);
        selectBlock(anchor, caret);
        action(item)->trigger();
        QCOMPARE(editor->text(), expected);
        editor->undo();
        // A single undo brings back every row, so the per-row edits were recorded as one step.
        QCOMPARE(editor->text(), text);
        QVERIFY(!editor->isUndoAvailable());
    }

    // The META line and a line break with a new line would move the rows
    // below: on a column block they change nothing and say why.
    void lineCommandsRefuseAColumnBlock_data()
    {
        QTest::addColumn<QString>("item");
        QTest::newRow("META") << "mMetaIso";
        QTest::newRow("BR and a new line") << "tInsTagBRnl";
    }
    void lineCommandsRefuseAColumnBlock()
    {
        QFETCH(QString, item);
        const QString text = QStringLiteral("abcd\r\nefgh\r\nijkl");
        editor->setText(text);
        selectBlock({2, 1}, {4, 3});
        action(item)->trigger();
        // The refusal reports SelectionCommand's own message constant, and the column selection
        // stays in place for another try.
        QCOMPARE(prompts->errors, QStringList{SelectionCommand::NeedsNormalSelectionMessage});
        QCOMPARE(editor->text(), text);
        QVERIFY(editor->isColumnSelection());
        QVERIFY(!editor->isUndoAvailable());
    }

    // The window's document goes before its items and its control: an item
    // triggered then leaves the text alone.
    void itemsGoQuietOnceTheDocumentHasGone()
    {
        EditorText::set(*editor, QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"));
        // Only the document goes away here. The editor widget survives because the window is its
        // parent, and the items are still reachable through action().
        textDocument.reset();
        for (const char *item : {"mInsBold", "tInsTagBR", "mMetaIso"})
            action(QString::fromLatin1(item))->trigger();
        QCOMPARE(editor->text(), QStringLiteral("abc"));
        QVERIFY(!editor->isUndoAvailable());
    }

    void templatesReplaceTheWholeTextAsOneStep_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("doctype");
        QTest::newRow("HTML 4.01 Strict") << "mHTML401STemp"
                                          << "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\"";
        QTest::newRow("HTML 4.01 Transitional")
            << "mHTML401TTemp" << "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\"";
        QTest::newRow("XHTML 1.0 Strict")
            << "mXHTML10STemp" << "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\"";
    }
    void templatesReplaceTheWholeTextAsOneStep()
    {
        QFETCH(QString, item);
        QFETCH(QString, doctype);
        // Copying kvr.rcc into the test home makes the templates available. The resource then
        // stays registered for every later test, which is why the missing-template test must come
        // earlier.
        installResources();
        EditorText::set(*editor, QStringLiteral("niezapisany tekst\r\nŻ"));
        action(item)->trigger();
        QVERIFY(prompts->errors.isEmpty());
        QCOMPARE(editor->line(0), doctype);
        QVERIFY(editor->lines().contains(QStringLiteral("</html>")));
        QVERIFY(!editor->text().contains(QStringLiteral("niezapisany")));
        // The inserted template must not leave a trailing line break at the end of the document.
        QVERIFY(!editor->text().endsWith(QStringLiteral("\r\n")));
        editor->undo();
        QCOMPARE(editor->text(), QStringLiteral("niezapisany tekst\r\nŻ"));
    }

    void templateMarksTheDocumentModified()
    {
        installResources();
        QMdiArea area;
        // The document is a full TfMDI with its own items, so its template action is found under
        // the document rather than under the fixture window.
        auto *document = new TfMDI(*context);
        document->showIn(&area);
        QVERIFY(!document->isModified());
        QAction *item = document->findChild<QAction *>(QStringLiteral("mXHTML10STemp"));
        QVERIFY(item);
        item->trigger();
        QVERIFY(document->isModified());
        QCOMPARE(document->cEdit()->line(0),
                 QStringLiteral("<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\""));
        // The document's containers carry its Insert menu and 11 toolbar entries, the same 11,
        // separators included, that toolbarHoldsTheItemsWithTheirHints lists.
        QVERIFY(document->containers().contMenu.contains(document->items().mInsert->menuAction()));
        QCOMPARE(document->containers().contTBFormat.size(), 11);
        // The modified flag is cleared so the document is left unmodified when the area holding it
        // is destroyed at the end of the scope.
        document->document().setModified(false);
    }

private:
    QAction *action(const QString &name) const
    {
        // The search goes through all descendants of the window, which covers menus nested inside
        // other menus.
        auto *a = window->findChild<QAction *>(name);
        // A missing name stops the whole run and prints the name, instead of triggering through a
        // null pointer.
        if (!a)
            qFatal("no item %s", qPrintable(name));
        return a;
    }
    static QStringList captions(const QMenu *menu)
    {
        QStringList result;
        for (QAction *a : menu->actions())
            result << (a->isSeparator() ? QStringLiteral("-") : a->text().replace(QStringLiteral("&&"), QStringLiteral("&")));
        return result;
    }
    // A column block between two corners, (column, line) each, inside the lines.
    void selectBlock(QPoint anchor, QPoint caret)
    {
        // The control measures a block in pixels, which a hidden window lacks;
        // with a fixed-width font a column is a character.
        editor->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
        // Showing the window and waiting for it to be exposed gives the editor real pixel geometry
        // for the rectangular selection.
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // The line is y-1, and the position then moves x-1 characters along that line with
        // SCI_POSITIONRELATIVE. Columns therefore count characters, not bytes: (2,1) in "żółw"
        // lands just after "ż".
        const auto position = [this](QPoint corner) {
            return editor->SendScintilla(
                Editor::SCI_POSITIONRELATIVE,
                editor->SendScintilla(Editor::SCI_POSITIONFROMLINE, long(corner.y() - 1)), long(corner.x() - 1));
        };
        // The anchor is set before the caret, so a block drawn upwards, with the anchor below the
        // caret, works as well.
        editor->SendScintilla(Editor::SCI_SETRECTANGULARSELECTIONANCHOR, position(anchor));
        editor->SendScintilla(Editor::SCI_SETRECTANGULARSELECTIONCARET, position(caret));
        QVERIFY(editor->isColumnSelection());
    }
    void installResources()
    {
        // The source path comes from the KALVERO_PROGRAM_DIR environment variable, and the target
        // is the test home made in init.
        QFile::copy(qEnvironmentVariable("KALVERO_PROGRAM_DIR") + QStringLiteral("/kvr.rcc"),
                    home->path(QStringLiteral("kvr.rcc")));
    }

    std::unique_ptr<TestHome> home;
    std::unique_ptr<FakePrompts> prompts;
    std::unique_ptr<ProgramContext> context;
    std::unique_ptr<QWidget> window;
    std::unique_ptr<TextDocument> textDocument;
    // This pointer does not own the editor; it points into textDocument.
    Editor *editor = nullptr;
    HtmlItems items;
};

QTEST_MAIN(HtmlCommandsTest)
#include "HtmlCommandsTest.moc"
