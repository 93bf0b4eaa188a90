// The dialogs of searching, replacing, enclosing and the series: their
// controls, what they give back, and the series' list files.
#include "FakePrompts.h"
#include "TestHome.h"

#include "platform/codepage/Windows1250.h"
#include "search/SearchDialogs.h"
#include "search/TConfirmReplaceDialog.h"
#include "search/TTextSearchDialog.h"
#include "search/TfBracket.h"
#include "search/TfMultiReplace.h"
#include "tools/TfPassNum.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

// List files are compared as Windows-1250 bytes, so expected text is encoded the same way.
QByteArray cp1250(const QString &text)
{
    return Windows1250::encode(text);
}

} // namespace

// Test fixture for the dialogs themselves: each test builds its dialog directly, with a fresh home
// folder and fake prompts for file choices and error messages.
class SearchDialogsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestHome> home;
    std::unique_ptr<FakePrompts> prompts;

private slots:
    void init()
    {
        home = std::make_unique<TestHome>();
        prompts = std::make_unique<FakePrompts>();
    }
    void cleanup()
    {
        // Fails the test if the fake prompts recorded anything listed in unexpected.
        QVERIFY2(prompts->unexpected.isEmpty(), qPrintable(prompts->unexpected.join(u'\n')));
        prompts.reset();
        home.reset();
    }

    void searchDialogShowsAndGivesBackItsState()
    {
        TTextSearchDialog dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Znajdź tekst"));
        // The find dialog has no replace row.
        QVERIFY(!dialog.cbReplaceText);
        QCOMPARE(dialog.cbSearchCaseSensitive->text(), QStringLiteral("Uwzględnij wielkość liter"));
        QCOMPARE(dialog.cbSearchWholeWords->text(), QStringLiteral("Uwzględnij całe wyrazy"));
        QCOMPARE(dialog.cbSearchFromCursor->text(), QStringLiteral("Szukaj od kursora"));
        QCOMPARE(dialog.cbSearchSelectedOnly->text(), QStringLiteral("Tylko zaznaczony tekst"));
        QCOMPARE(dialog.cbRegularExpression->text(), QStringLiteral("Wyrażenie regularne"));
        QCOMPARE(dialog.rgSearchDirection->title(), QStringLiteral("Kierunek szukania"));
        QCOMPARE(dialog.rbForward->text(), QStringLiteral("W przód"));
        QCOMPARE(dialog.rbBackward->text(), QStringLiteral("W tył"));
        QVERIFY(dialog.btnOK->isDefault());
        QCOMPARE(dialog.btnCancel->text(), QStringLiteral("Anuluj"));

        SearchDialogState s;
        s.searchText = QStringLiteral("łódź");
        s.searchHistory = {QStringLiteral("a"), QStringLiteral("b")};
        s.caseSensitive = s.selectedOnly = s.backwards = true;
        // setState fills the combo with the history list and puts the search text in its edit
        // field.
        dialog.setState(s);
        QCOMPARE(dialog.cbSearchText->currentText(), QStringLiteral("łódź"));
        QCOMPARE(dialog.cbSearchText->count(), 2);
        QVERIFY(dialog.rbBackward->isChecked());
        // Typing does not add to the history; OK hands the text and the list back.
        dialog.cbSearchText->setEditText(QStringLiteral("kot"));
        QTest::keyClick(dialog.cbSearchText, Qt::Key_Return);
        // state() reads the edited text from the combo while the history list stays as it was
        // given.
        const SearchDialogState back = dialog.state();
        QCOMPARE(back.searchText, QStringLiteral("kot"));
        QCOMPARE(back.searchHistory, s.searchHistory);
        QVERIFY(back.caseSensitive && back.selectedOnly && back.backwards);
        QVERIFY(!back.wholeWords && !back.fromCaret && !back.regex);
    }

    // The replace dialog adds a replacement combo, and its label must be that combo's buddy so the
    // label's shortcut moves focus to it.
    void replaceDialogHasItsOwnRow()
    {
        TTextReplaceDialog dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Zamień tekst"));
        QVERIFY(dialog.cbReplaceText);
        SearchDialogState s;
        s.replaceText = QStringLiteral("pies");
        s.replaceHistory = {QStringLiteral("x")};
        dialog.setState(s);
        QCOMPARE(dialog.state().replaceText, QStringLiteral("pies"));
        QCOMPARE(dialog.state().replaceHistory, s.replaceHistory);
        bool labelled = false;
        for (const QLabel *label : dialog.findChildren<QLabel *>())
            labelled = labelled || (label->text() == QStringLiteral("Z&amień na:") && label->buddy() == dialog.cbReplaceText);
        QVERIFY(labelled);
    }

    // Each button, found by object name, ends exec with its own result code.
    void confirmationAsksAboutThePhrase_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("result");
        QTest::newRow("Tak") << "btnReplace" << int(TConfirmReplaceDialog::Replace);
        QTest::newRow("Nie") << "btnSkip" << int(TConfirmReplaceDialog::Skip);
        QTest::newRow("Anuluj") << "btnCancel" << int(TConfirmReplaceDialog::Cancel);
        QTest::newRow("Tak na wszystkie") << "btnReplaceAll" << int(TConfirmReplaceDialog::ReplaceAll);
    }
    void confirmationAsksAboutThePhrase()
    {
        QFETCH(QString, button);
        QFETCH(int, result);
        TConfirmReplaceDialog dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Potwierdź zamianę"));
        QCOMPARE(dialog.size(), QSize(345, 98));
        dialog.setSearchText(QStringLiteral("łódź"));
        QCOMPARE(dialog.lblConfirmation->text(), QStringLiteral("Zamienić to wystąpienie frazy \"łódź\"?"));
        QCOMPARE(dialog.btnReplace->text(), QStringLiteral("&Tak"));
        QCOMPARE(dialog.btnSkip->text(), QStringLiteral("&Nie"));
        QCOMPARE(dialog.btnReplaceAll->text(), QStringLiteral("T&ak na wszystkie"));
        QVERIFY(dialog.btnReplace->isDefault());
        // The zero-delay timer fires once exec's event loop is running, so the click ends that
        // modal loop and exec returns the button's result.
        QTimer::singleShot(0, &dialog, [&] { dialog.findChild<QPushButton *>(button)->click(); });
        QCOMPARE(dialog.exec(), result);
    }

    void confirmationEscapeCancels()
    {
        TConfirmReplaceDialog dialog;
        // Escape ends the dialog with the same result as the Cancel button.
        QTimer::singleShot(0, &dialog, [&] { QTest::keyClick(&dialog, Qt::Key_Escape); });
        QCOMPARE(dialog.exec(), int(TConfirmReplaceDialog::Cancel));
    }

    void goToLineAsksWithItsOwnCaption()
    {
        QString caption;
        // askLine blocks in a modal dialog, so the timer finds it as the active modal widget,
        // checks that the field starts at "0", types 12 and accepts.
        QTimer::singleShot(0, this, [&] {
            auto *dialog = qobject_cast<TfPassNum *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            caption = dialog->windowTitle();
            QCOMPARE(dialog->cPassNum->text(), QStringLiteral("0"));
            dialog->cPassNum->setText(QStringLiteral("12"));
            dialog->accept();
        });
        // The accepted number comes back as the optional's value.
        QCOMPARE(SearchDialogs::current().askLine(nullptr), std::optional<int>(12));
        QCOMPARE(caption, QStringLiteral("Idź do linii"));
    }

    void bracketDialogQuickChoices()
    {
        TfBracket dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Ujmij"));
        QCOMPARE(dialog.size(), QSize(206, 162));
        QCOMPARE(dialog.cChoose->count(), 7);
        // The quick-choice list starts with nothing chosen and cannot be typed into.
        QCOMPARE(dialog.cChoose->currentIndex(), -1);
        QVERIFY(!dialog.cChoose->isEditable());
        QCOMPARE(dialog.cNewLine->text(), QStringLiteral("Wstaw w osobnych liniach"));
        QVERIFY(!dialog.cNewLine->isChecked());
        const struct {
            int index;
            const char *before;
            const char *after;
        } rows[] = {{3, "(", ")"}, {1, "'", "'"}, {0, "", ""}, {6, "<", ">"}, {2, "\"", "\""}};
        for (const auto &row : rows) {
            dialog.cChoose->setCurrentIndex(row.index);
            // setCurrentIndex does not emit activated in Qt, so the signal is emitted by hand as a
            // user's choice would.
            emit dialog.cChoose->activated(row.index);
            QCOMPARE(dialog.cBefore->text(), QString::fromUtf8(row.before));
            QCOMPARE(dialog.cAfter->text(), QString::fromUtf8(row.after));
        }
        dialog.cBefore->setText(QStringLiteral("<b>"));
        dialog.cNewLine->setChecked(true);
        // enclosure() reads the fields as edited, not the last quick choice.
        QCOMPARE(dialog.enclosure().before, QStringLiteral("<b>"));
        QVERIFY(dialog.enclosure().ownLines);
    }

    // The false argument opens the dialog without the kept list, so it shows the fresh list.
    void seriesDialogOpensWithTheEmptyList()
    {
        TfMultiReplace dialog(false);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Seria zamian"));
        QCOMPARE(dialog.size(), QSize(391, 354));
        QCOMPARE(dialog.rows(), ListGrid::fresh());
        QCOMPARE(dialog.cMultiList->columnWidth(0), 181);
        QCOMPARE(dialog.cMultiList->columnWidth(1), 180);
        QVERIFY(dialog.cCaseSensitive->isChecked());
        QVERIFY(!dialog.cPrompt->isChecked());
        QVERIFY(!dialog.cSaveOpt->isChecked());
        // Backward is disabled while the search does not start at the caret.
        QVERIFY(!dialog.cBackward->isEnabled());
    }

    void backwardIsEnabledOnlyFromTheCaret()
    {
        TfMultiReplace dialog(false);
        dialog.cFromCaret->setChecked(true);
        QVERIFY(dialog.cBackward->isEnabled());
        dialog.cBackward->setChecked(true);
        dialog.cFromCaret->setChecked(false);
        QVERIFY(!dialog.cBackward->isEnabled());
        // Disabling Backward does not clear its check.
        QVERIFY(dialog.cBackward->isChecked());
    }

    void addAndRemovePairs()
    {
        TfMultiReplace dialog(false);
        dialog.cRep->setText(QStringLiteral("a"));
        dialog.cRepTo->setText(QStringLiteral("b"));
        // The first pair fills the empty row a fresh list starts with, and Add clears both fields;
        // the next pair is appended with an empty replacement.
        dialog.cAdd->click();
        QVERIFY(dialog.cRep->text().isEmpty());
        QVERIFY(dialog.cRepTo->text().isEmpty());
        dialog.cRep->setText(QStringLiteral("c"));
        dialog.cAdd->click();
        ListGrid::Rows rows = ListGrid::fresh();
        rows[1] = QStringList{"a", "b"};
        rows << QStringList{"c", ""};
        QCOMPARE(dialog.rows(), rows);
        // Table row 0 is rows()[1], since the header row is the table's column header.
        dialog.cMultiList->setCurrentCell(0, 0);
        dialog.cDel->click();
        QCOMPARE(dialog.rows().size(), 2);
        QCOMPARE(dialog.rows()[1], (QStringList{"c", ""}));
        // Cells are edited in place.
        dialog.cMultiList->item(0, 1)->setText(QStringLiteral("d"));
        QCOMPARE(dialog.rows()[1], (QStringList{"c", "d"}));
    }

    void saveAndLoadGiveTheSameBytes()
    {
        TfMultiReplace dialog(false);
        ListGrid::Rows rows = ListGrid::fresh();
        // The first field holds the separator and the second holds quotes, so the saved file must
        // quote both.
        rows[1] = QStringList{"a;b", "say \"x;y\""};
        rows << QStringList{"żółć", "ŁÓDŹ"};
        dialog.setRows(rows);
        const QString path = home->path(QStringLiteral("lista"));
        prompts->fileAnswers = {Prompts::FileChoice{path, 1}};
        dialog.btnSave->click();
        const QByteArray written = home->read(QStringLiteral("lista.csv"));
        // The path has no suffix and the file is written as lista.csv; fields with ';' or '"' are
        // quoted, inner quotes doubled, and lines end with CRLF.
        QCOMPARE(written, cp1250(QStringLiteral("Każde wystąpienie;Zamień na\r\n\"a;b\";\"say \"\"x;y\"\"\"\r\nżółć;ŁÓDŹ\r\n")));
        QCOMPARE(prompts->dialogs.value(0).filter, QStringLiteral("CSV|*.csv"));
        QCOMPARE(prompts->dialogs.value(0).defaultSuffix, QStringLiteral("csv"));

        TfMultiReplace other(false);
        prompts->fileAnswers = {Prompts::FileChoice{home->path(QStringLiteral("lista.csv")), 1}};
        other.btnLoad->click();
        // Loading the saved file gives the same rows, and saving them again gives the same bytes.
        QCOMPARE(other.rows(), rows);
        prompts->fileAnswers = {Prompts::FileChoice{home->path(QStringLiteral("again.csv")), 1}};
        other.btnSave->click();
        QCOMPARE(home->read(QStringLiteral("again.csv")), written);
    }

    // The first line of any loaded file becomes the column headers, so "abc;xyz" is never a pair
    // and only d→e is.
    void loadedHeaderIsNeverAPair()
    {
        home->write(QStringLiteral("bez.csv"), "abc;xyz\r\nd;e\r\n");
        TfMultiReplace dialog(false);
        prompts->fileAnswers = {Prompts::FileChoice{home->path(QStringLiteral("bez.csv")), 1}};
        dialog.btnLoad->click();
        QCOMPARE(dialog.cMultiList->horizontalHeaderItem(0)->text(), QStringLiteral("abc"));
        QCOMPARE(ListGrid::pairs(dialog.rows()).size(), 1);
        QCOMPARE(ListGrid::pairs(dialog.rows())[0].first, QStringLiteral("d"));
    }

    void keptListComesFromMultisrch()
    {
        home->write(QStringLiteral("multisrch.opt"), cp1250(QStringLiteral("H1;H2\r\nkot;pies\r\n")));
        // The true argument loads multisrch.opt from the home folder and ticks the keep box.
        TfMultiReplace dialog(true);
        QVERIFY(dialog.cSaveOpt->isChecked());
        QCOMPARE(dialog.rows(), (ListGrid::Rows{{"H1", "H2"}, {"kot", "pies"}}));
    }

    void missingMultisrchGivesTheFileErrorAndAnEmptyList()
    {
        // Without multisrch.opt, one file error naming it is shown and the list starts fresh.
        TfMultiReplace dialog(true);
        QCOMPARE(prompts->standardErrors.size(), 1);
        QVERIFY(prompts->standardErrors[0].startsWith(QStringLiteral("Nie można otworzyć pliku \"")));
        QVERIFY(prompts->standardErrors[0].contains(QStringLiteral("multisrch.opt")));
        QCOMPARE(dialog.rows(), ListGrid::fresh());
    }

    // A list that cannot be saved: the message names the file and says why.
    void aListThatCannotBeSavedNamesItsFile()
    {
        TfMultiReplace dialog(false);
        // The folder "brak" does not exist, so saving fails, and the message shows the path with
        // native separators.
        const QString path = home->path(QStringLiteral("brak/lista.csv"));
        prompts->fileAnswers = {Prompts::FileChoice{path, 1}};
        dialog.btnSave->click();
        QCOMPARE(prompts->standardErrors,
                 QStringList{QStringLiteral("Nie można zapisać pliku \"%1\". Nie ma takiego pliku ani folderu.")
                                 .arg(QDir::toNativeSeparators(path))});
    }

    // With the keep box ticked, even Cancel writes the list to multisrch.opt, starting with the
    // header from the fresh list.
    void tickingKeepAndCancellingWritesTheList()
    {
        {
            TfMultiReplace dialog(false);
            dialog.cRep->setText(QStringLiteral("x"));
            dialog.cAdd->click();
            dialog.cSaveOpt->setChecked(true);
            dialog.reject();
        }
        QCOMPARE(home->read(QStringLiteral("multisrch.opt")),
                 cp1250(QStringLiteral("Każde wystąpienie;Zamień na\r\nx;\r\n")));
        // Not kept without the box.
        QFile::remove(home->path(QStringLiteral("multisrch.opt")));
        // Accepting without the keep box writes no list.
        TfMultiReplace dialog(false);
        dialog.accept();
        QVERIFY(!QFile::exists(home->path(QStringLiteral("multisrch.opt"))));
    }
};

QTEST_MAIN(SearchDialogsTest)
#include "SearchDialogsTest.moc"
