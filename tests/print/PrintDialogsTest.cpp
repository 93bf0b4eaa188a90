// The page setup dialog and the preview window, driven as a user would.
#include "FakePrompts.h"
#include "print/PrintPreviewView.h"
#include "print/TPageSetupDlg.h"
#include "print/TTestPrintPreviewDlg.h"
#include "program/ProgramValues.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStatusTipEvent>
#include <QTabWidget>
#include <QtTest>
#include <QApplication>
#include <QMenu>
#include <QToolButton>
#include <QTextBlock>
#include <QTextEdit>

namespace {

// Returns the text of each paragraph of a box, in order. A box with no text still gives one empty
// string, because a QTextDocument always holds at least one block, and the tests expect that for
// empty boxes.
QStringList boxLines(const QTextEdit *box)
{
    QStringList lines;
    for (QTextBlock b = box->document()->begin(); b.isValid(); b = b.next())
        lines << b.text();
    return lines;
}

// Builds a document of count lines, "wiersz 1" to "wiersz count", in a fixed monospace font. Its
// title is what $TITLE$ puts into the preview's header, as previewOpensOnPageOneWithItsStatus
// checks.
PrintDocument lines(int count)
{
    PrintDocument d;
    for (int i = 1; i <= count; ++i)
        d.lines << QStringLiteral("wiersz %1").arg(i);
    d.font = QFont(QStringLiteral("DejaVu Sans Mono"), 10);
    d.title = QStringLiteral("nienazwany1.txt");
    return d;
}

} // namespace

// QtTest runs each private slot below as a test and calls init before every one of them.
class PrintDialogsTest : public QObject {
    Q_OBJECT

private slots:
    // Polish number formatting makes margins show with a decimal comma, which is why the expected
    // texts below read "0,5", "1,3" and "984,251968503937".
    void init() { QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland)); }

    void defaultsFillTheBoxesLineByLine()
    {
        TPageSetupDlg dialog;
        dialog.load(defaultPrintSettings(ProgramValues{}));
        QCOMPARE(boxLines(dialog.REHeaderLeft), (QStringList{QString(), QStringLiteral("$TITLE$")}));
        QCOMPARE(boxLines(dialog.REHeaderCenter), QStringList{QString()});
        QCOMPARE(boxLines(dialog.REHeaderRight),
                 (QStringList{QStringLiteral("Strona: $PAGENUM$ z $PAGECOUNT$"),
                              QStringLiteral("Data: $DATE$. Czas: $TIME$")}));
        QCOMPARE(boxLines(dialog.REFooterLeft), QStringList{QStringLiteral("Wydruk z programu Kalvero 2008 v.1.0 dev")});
        QCOMPARE(boxLines(dialog.REFooterRight), QStringList{QStringLiteral("$PAGENUM$/$PAGECOUNT$")});
        QCOMPARE(dialog.EditLeft->text(), QStringLiteral("13"));
        // marginEdits[9] shows the default 0.5 as "0,5", with the Polish decimal comma.
        QCOMPARE(dialog.marginEdits[9]->text(), QStringLiteral("0,5"));
        QVERIFY(dialog.CBHighlight->isChecked());
        QVERIFY(dialog.CBWrap->isChecked());
        QVERIFY(!dialog.CBColors->isChecked());
        QVERIFY(dialog.CBHeaderBox->isChecked() && dialog.CBHeaderShadow->isChecked());
        QVERIFY(!dialog.CBHeaderLine->isChecked());
        QVERIFY(dialog.CBFooterLine->isChecked() && !dialog.CBFooterBox->isChecked());
        // A freshly loaded dialog opens on the margins page, and currentBox already names the
        // header's left box although no box has focus yet.
        QCOMPARE(dialog.pages->currentWidget(), dialog.Margins);
        QCOMPARE(dialog.currentBox(), dialog.REHeaderLeft);
    }

    // Loading the defaults and saving them unchanged must give back the same items, margins, frame
    // types and shading colour.
    void okWithoutChangesKeepsEverything()
    {
        const PrintSettings before = defaultPrintSettings(ProgramValues{});
        PrintSettings after = before;
        TPageSetupDlg dialog;
        dialog.load(before);
        QVERIFY(dialog.save(after));
        QCOMPARE(after.header.items.size(), before.header.items.size());
        // The same items, grouped by box (left, centre, right) as the dialog reads them back.
        for (const HeaderFooterItem &item : before.header.items)
            QVERIFY2(std::find(after.header.items.begin(), after.header.items.end(), item) != after.header.items.end(),
                     qPrintable(item.text));
        QVERIFY(after.footer.items.size() == before.footer.items.size());
        for (const HeaderFooterItem &item : before.footer.items)
            QVERIFY(std::find(after.footer.items.begin(), after.footer.items.end(), item) != after.footer.items.end());
        // Each margin goes from the value to the edit's text and back, so the text that load
        // writes must parse to the same value.
        for (int i = 0; i < Margins::kCount; ++i)
            QCOMPARE(after.margins.value(i), before.margins.value(i));
        QCOMPARE(after.header.frameTypes, before.header.frameTypes);
        QCOMPARE(after.footer.frameTypes, before.footer.frameTypes);
        QCOMPARE(after.header.shadedColor, before.header.shadedColor);
    }

    // Changing the unit rewrites every edit in the new unit, while the stored value stays in
    // millimetres: the left margin of 13 mm shows as "1,3" cm and the bottom margin of 30 mm shows
    // as "3".
    void unitsConvertTheShownMargins()
    {
        PrintSettings settings = defaultPrintSettings(ProgramValues{});
        {
            TPageSetupDlg dialog;
            dialog.load(settings);
            dialog.CBUnits->setCurrentIndex(1); // cm
            QCOMPARE(dialog.EditLeft->text(), QStringLiteral("1,3"));
            QCOMPARE(dialog.EditBottom->text(), QStringLiteral("3"));
            dialog.CBUnits->setCurrentIndex(0);
            QCOMPARE(dialog.EditLeft->text(), QStringLiteral("13"));
            dialog.CBUnits->setCurrentIndex(1);
            // The value "2,5" in centimetres is saved as 25 mm together with the chosen unit, so a
            // new dialog restores both the centimetre choice and the shown "2,5".
            dialog.EditLeft->setText(QStringLiteral("2,5"));
            QVERIFY(dialog.save(settings));
        }
        QCOMPARE(settings.margins.unit, MarginUnit::Centimetres);
        QCOMPARE(settings.margins.left, 25.0);
        TPageSetupDlg again;
        again.load(settings);
        QCOMPARE(again.CBUnits->currentIndex(), 1);
        QCOMPARE(again.EditLeft->text(), QStringLiteral("2,5"));
        // The left margin of 25 mm becomes 25 / 25.4 * 1000 = 984.251968503937 thousandths of an
        // inch, shown to 15 significant digits.
        again.CBUnits->setCurrentIndex(3); // from centimetres to thousandths of an inch
        QCOMPARE(again.EditLeft->text(), QStringLiteral("984,251968503937"));
        // The top margin, 25 mm by default, is 25 / 25.4 = 0.984251968503937 inch.
        again.CBUnits->setCurrentIndex(2);
        QCOMPARE(again.EditTop->text(), QStringLiteral("0,984251968503937"));
    }

    // Each row is a text that the margin parser refuses: nothing at all, letters, and a number
    // followed by a unit.
    void aMarginThatIsNoNumberKeepsTheDialogOpen_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QString();
        QTest::newRow("letters") << QStringLiteral("dużo");
        QTest::newRow("point instead of comma with a unit") << QStringLiteral("1,5 cm");
    }
    // The dialog must be shown and active so that accept can move focus. The test first switches
    // to the header and footer page, so it can see accept turn back to the margins page, keep the
    // dialog open and focus the bad gutter edit. The error that was reported is read from
    // prompts.errors.
    void aMarginThatIsNoNumberKeepsTheDialogOpen()
    {
        QFETCH(QString, text);
        FakePrompts prompts;
        TPageSetupDlg dialog;
        dialog.load(defaultPrintSettings(ProgramValues{}));
        dialog.show();
        dialog.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        dialog.marginEdits[4]->setText(text); // Gutter
        dialog.pages->setCurrentWidget(dialog.HeaderFooter);
        dialog.accept();
        QCOMPARE(prompts.errors, QStringList{QStringLiteral("Invalid number!")});
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.pages->currentWidget(), dialog.Margins);
        // Focus arrives through window events, so the check polls until the edit has it.
        QTRY_COMPARE(QApplication::focusWidget(), dialog.marginEdits[4]);
    }

    // save reads the margins in order and stops at the first bad one. Left, read before top, keeps
    // the new 20. Top keeps its default of 25. Bottom, read after top, keeps 30 although its edit
    // says 40. The mirror checkbox is still written even though save fails.
    void savingStopsAtTheFirstBadMarginKeepingTheOnesBefore()
    {
        FakePrompts prompts;
        PrintSettings settings = defaultPrintSettings(ProgramValues{});
        TPageSetupDlg dialog;
        dialog.load(settings);
        dialog.EditLeft->setText(QStringLiteral("20"));
        dialog.EditTop->setText(QStringLiteral("x"));
        dialog.EditBottom->setText(QStringLiteral("40"));
        dialog.CBMirrorMargins->setChecked(true);
        QVERIFY(!dialog.save(settings));
        QCOMPARE(prompts.errors, QStringList{QStringLiteral("Invalid number!")});
        QCOMPARE(settings.margins.left, 20.0);
        QCOMPARE(settings.margins.top, 25.0);
        QCOMPARE(settings.margins.bottom, 30.0);
        QVERIFY(settings.margins.mirrorMargins);
    }

    // Appending "\nśrodek" gives the empty centre box a second paragraph. save turns paragraph n
    // of the centre box into a Center item with lineNumber n, which here is 2.
    void aSecondLineInTheCentreBoxIsACentredItemOnLineTwo()
    {
        PrintSettings settings = defaultPrintSettings(ProgramValues{});
        TPageSetupDlg dialog;
        dialog.load(settings);
        QTextCursor c(dialog.REHeaderCenter->document());
        c.movePosition(QTextCursor::End);
        c.insertText(QStringLiteral("\nśrodek"));
        QVERIFY(dialog.save(settings));
        const auto it = std::find_if(settings.header.items.begin(), settings.header.items.end(),
                                     [](const HeaderFooterItem &i) { return i.text == QStringLiteral("środek"); });
        QVERIFY(it != settings.header.items.end());
        QCOMPARE(it->alignment, ItemAlignment::Center);
        QCOMPARE(it->lineNumber, 2);
    }

    // The insert commands are enabled only while a header or footer box has focus. At the start
    // the margins page is shown, so they are off.
    void commandsActOnTheFocusedBoxOnly()
    {
        TPageSetupDlg dialog;
        dialog.load(defaultPrintSettings(ProgramValues{}));
        dialog.show();
        dialog.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QVERIFY(!dialog.PageNumCmd->isEnabled());
        dialog.pages->setCurrentWidget(dialog.HeaderFooter);
        dialog.REFooterCenter->setFocus();
        // QTRY waits until the focus change has reached the dialog and enabled the commands.
        QTRY_VERIFY(dialog.PageNumCmd->isEnabled());
        QCOMPARE(dialog.currentBox(), dialog.REFooterCenter);
        // Both commands insert at the caret of the focused, empty footer centre box, one after the
        // other, so the box ends as the single line "$PAGECOUNT$$TITLE$".
        dialog.PagesCmd->trigger();
        dialog.TitleCmd->trigger();
        QCOMPARE(boxLines(dialog.REFooterCenter), QStringList{QStringLiteral("$PAGECOUNT$$TITLE$")});
        // Moving focus to a checkbox, outside every box, turns the commands off again.
        dialog.CBHeaderMirror->setFocus();
        QTRY_VERIFY(!dialog.PageNumCmd->isEnabled());
    }

    // The caret sits 4 characters into the right header's second line, which starts "Data".
    // toggleStyle must change the whole line, not just the caret position, and must leave the
    // caret where it was, with no selection.
    void styleCommandsToggleTheWholeLine()
    {
        TPageSetupDlg dialog;
        dialog.load(defaultPrintSettings(ProgramValues{}));
        dialog.show();
        dialog.pages->setCurrentWidget(dialog.HeaderFooter);
        QTextEdit *box = dialog.REHeaderRight;
        box->setFocus();
        QTextCursor caret(box->document()->findBlockByNumber(1));
        caret.movePosition(QTextCursor::NextCharacter, QTextCursor::MoveAnchor, 4);
        box->setTextCursor(caret);
        // Reads the character format with the whole second line selected, so it can be compared
        // after each toggle.
        const auto format = [box] {
            QTextCursor c(box->document()->findBlockByNumber(1));
            c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
            return c.charFormat();
        };
        const QTextCharFormat before = format();
        dialog.toggleStyle(StyleBold);
        QCOMPARE(format().fontWeight(), int(QFont::Bold));
        QCOMPARE(box->textCursor().position(), caret.position());
        QVERIFY(!box->textCursor().hasSelection());
        // A second bold toggle must give back exactly the font the line had before.
        dialog.toggleStyle(StyleBold);
        QCOMPARE(format().font(), before.font());
        dialog.toggleStyle(StyleItalic);
        dialog.toggleStyle(StyleUnderline);
        // After italic and underline are toggled on, the saved Data item has those two styles and
        // no bold. It keeps the 6 point size of the default small font.
        PrintSettings settings;
        dialog.save(settings);
        const auto it = std::find_if(settings.header.items.begin(), settings.header.items.end(), [](const auto &i) {
            return i.text.startsWith(QStringLiteral("Data"));
        });
        QVERIFY(it != settings.header.items.end());
        QCOMPARE(it->font.style, StyleItalic | StyleUnderline);
        QCOMPARE(it->font.pointSize, 6.0);
    }

    // With 400 lines the preview lays out more than two pages. Layout finishes some time after
    // show, so the test polls layoutFinished before it reads any page count.
    void previewOpensOnPageOneWithItsStatus()
    {
        TTestPrintPreviewDlg preview(defaultPrintSettings(ProgramValues{}), lines(400), nullptr);
        preview.show();
        QVERIFY(QTest::qWaitForWindowExposed(&preview));
        QCOMPARE(preview.windowTitle(), QStringLiteral("Podgląd wydruku"));
        // The page panel text has one leading space; the hint panel text has two.
        QCOMPARE(preview.pagePanel->text(), QStringLiteral(" Strona: 1"));
        QCOMPARE(preview.SynEditPrintPreview->scaleMode(), PrintPreviewView::ScaleMode::WholePage);
        QTRY_VERIFY(preview.layoutFinished());
        QVERIFY(preview.renderer().pageCount() > 2);
        QVERIFY(preview.renderer().headerLines(0).join(u'|').contains(QStringLiteral("nienazwany1.txt")));

        // A status tip event sent to the window is shown in the hint panel.
        QStatusTipEvent tip(QStringLiteral("Go to next page"));
        QApplication::sendEvent(&preview, &tip);
        QCOMPARE(preview.hintPanel->text(), QStringLiteral("  Go to next page"));
    }

    // Prev on page 1 stays on page 1, and Next on the last page stays on the last page. Clearing
    // the panel first shows that Next at the end still writes the page text again.
    void pageCommandsStopAtTheEnds()
    {
        TTestPrintPreviewDlg preview(defaultPrintSettings(ProgramValues{}), lines(400), nullptr);
        preview.show();
        QTRY_VERIFY(preview.layoutFinished());
        const int last = preview.renderer().pageCount();
        preview.PrevCmd->trigger();
        QCOMPARE(preview.pagePanel->text(), QStringLiteral(" Strona: 1"));
        preview.NextCmd->trigger();
        QCOMPARE(preview.pagePanel->text(), QStringLiteral(" Strona: 2"));
        preview.LastCmd->trigger();
        QCOMPARE(preview.pagePanel->text(), QStringLiteral(" Strona: %1").arg(last));
        preview.pagePanel->clear();
        preview.NextCmd->trigger();
        QCOMPARE(preview.pagePanel->text(), QStringLiteral(" Strona: %1").arg(last));
        preview.FirstCmd->trigger();
        QCOMPARE(preview.SynEditPrintPreview->pageNumber(), 1);
    }

    // Starting from whole page, left clicks give 100 % and then double, up to 400 %, which is the
    // top. Right clicks halve down to 25 %, which is the bottom.
    void mouseZoomRules()
    {
        TTestPrintPreviewDlg preview(defaultPrintSettings(ProgramValues{}), lines(10), nullptr);
        preview.show();
        QVERIFY(QTest::qWaitForWindowExposed(&preview));
        PrintPreviewView *view = preview.SynEditPrintPreview;
        // Clicks near the top left corner of the view's widget and returns the scale after the
        // click.
        const auto click = [view](Qt::MouseButton button) {
            QTest::mouseClick(view->widget(), button, {}, QPoint(5, 5));
            return view->scalePercent();
        };
        QCOMPARE(click(Qt::LeftButton), 100);
        QCOMPARE(click(Qt::LeftButton), 200);
        QCOMPARE(click(Qt::LeftButton), 400);
        QCOMPARE(click(Qt::LeftButton), 400);
        preview.zoomTo(100);
        QCOMPARE(click(Qt::RightButton), 50);
        QCOMPARE(click(Qt::RightButton), 25);
        QCOMPARE(click(Qt::RightButton), 25);
        // A negative value selects a mode, as in the zoom menu's data: -1 is whole page and -2 is
        // page width.
        preview.zoomTo(-2);
        QCOMPARE(view->scaleMode(), PrintPreviewView::ScaleMode::PageWidth);
        // From page width, ZoomCmd returns the view to whole page.
        preview.ZoomCmd->trigger();
        QCOMPARE(view->scaleMode(), PrintPreviewView::ScaleMode::WholePage);
    }

    // Each menu action's data is the value given to zoomTo. Index 4 is "50%", counted past the two
    // mode items and the separator, and choosing it sets a user scale.
    void zoomMenuItemsCarryTheirTags()
    {
        TTestPrintPreviewDlg preview(defaultPrintSettings(ProgramValues{}), lines(10), nullptr);
        QStringList items;
        for (QAction *a : preview.ToolButton3->menu()->actions())
            items << (a->isSeparator() ? QStringLiteral("-") : a->text() + u'=' + a->data().toString());
        QCOMPARE(items, (QStringList{QStringLiteral("Cała strona=-1"), QStringLiteral("Szerokość strony=-2"),
                                     QStringLiteral("-"), QStringLiteral("25%=25"), QStringLiteral("50%=50"),
                                     QStringLiteral("100%=100"), QStringLiteral("200%=200"),
                                     QStringLiteral("400%=400")}));
        preview.ToolButton3->menu()->actions().at(4)->trigger();
        QCOMPARE(preview.SynEditPrintPreview->scalePercent(), 50);
        QCOMPARE(preview.SynEditPrintPreview->scaleMode(), PrintPreviewView::ScaleMode::User);
    }
};

// Creates the application object and runs every slot of the class as a test.
QTEST_MAIN(PrintDialogsTest)
#include "PrintDialogsTest.moc"
