// The element dialogs and the form builder: their captions, labels, defaults
// and limits, and each one run by its command on a real editor: filled in,
// OK, and the document's text and caret; Cancel leaves the document alone.
#include "EditorText.h"
#include "ModalAnswer.h"
#include "FakePrompts.h"

#include "html/HtmlCommands.h"
#include "html/SpinEdit.h"
#include "html/TfForm.h"
#include "html/TfInsAnchor.h"
#include "html/TfInsDiv.h"
#include "html/TfInsPic.h"
#include "html/TfInsTable.h"
#include "platform/editor/Editor.h"
#include "program/Settings.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <functional>
#include <limits>
#include <memory>

namespace {

// Labels, every kind of button (push, radio, check and tool) and group-box titles go into one
// list. The order does not matter because callers only test whether a text is in it.
QStringList texts(const QWidget &dialog)
{
    QStringList result;
    for (const QLabel *l : dialog.findChildren<QLabel *>())
        result << l->text();
    for (const QAbstractButton *b : dialog.findChildren<QAbstractButton *>())
        result << b->text();
    for (const QGroupBox *g : dialog.findChildren<QGroupBox *>())
        result << g->title();
    return result;
}

// Extra texts on the dialog are allowed. A missing text ends this helper at the first miss and
// fails the test, but the calling slot goes on with its remaining checks.
void expectTexts(const QWidget &dialog, const QStringList &expected)
{
    const QStringList shown = texts(dialog);
    for (const QString &t : expected)
        QVERIFY2(shown.contains(t), qPrintable(QStringLiteral("missing: ") + t));
}

// Every entry is listed in order, empty ones included, so a leading blank choice is checked as
// well.
QStringList items(const QComboBox *box)
{
    QStringList result;
    for (int i = 0; i < box->count(); ++i)
        result << box->itemText(i);
    return result;
}

} // namespace

// Each dialog's defaults are checked by building it directly. Each command run queues an answer<T>
// first: a function that fills in the dialog, plus optionally the object name of the button to
// press, here "btnCancel". The other answers end with OK.
class HtmlDialogsTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        prompts = std::make_unique<FakePrompts>();
        window = std::make_unique<QWidget>();
        // The Editor is a plain child of the window with no document behind it; destroying the
        // window in cleanup deletes it.
        editor = new Editor(window.get());
        window->show();
    }
    void cleanup()
    {
        QVERIFY2(prompts->unexpected.isEmpty(), qPrintable(prompts->unexpected.join(u'\n')));
        window.reset();
        prompts.reset();
    }

    void tableDialogOpensWithItsDefaults()
    {
        TfInsTable d;
        QCOMPARE(d.windowTitle(), QStringLiteral("Tabela"));
        expectTexts(d, {"Wymiary", "Wygląd", "Wysokość:", "Szerokość:", "Border:", "Cellpadding:",
                        "Cellspacing:", "OK", "Anuluj"});
        QVERIFY(d.btnOK->isDefault());
        const struct {
            SpinEdit *field;
            int value, minimum;
        } rows[] = {{d.cHeight, 2, 1}, {d.cWidth, 2, 1}, {d.cBorder, 0, 0},
                    {d.cCPad, 0, 0},  {d.cCSpac, 0, 0}};
        // Every number field shares the same upper limit of INT_MAX. Height and width start at 2
        // with a minimum of 1, while border, cellpadding and cellspacing start at 0 with a minimum
        // of 0.
        for (const auto &row : rows) {
            QCOMPARE(row.field->value(), row.value);
            QCOMPARE(row.field->minimum(), row.minimum);
            QCOMPARE(row.field->maximum(), std::numeric_limits<int>::max());
        }
    }

    void tableIsInsertedAfterOk()
    {
        EditorText::set(*editor, QStringLiteral("x "), QStringLiteral("abc"), QStringLiteral(" y"));
        answer<TfInsTable>([](TfInsTable &d) {
            d.cHeight->setValue(1);
            d.cWidth->setValue(1);
            d.cBorder->setValue(1);
        });
        HtmlCommands::mInsTableClick(*editor, window.get());
        // The table goes in front of the selection, cellpadding and cellspacing are written even
        // at 0, and the single cell holds a space. The caret ends after "abc", with nothing
        // selected.
        QCOMPARE(EditorText::withCaret(*editor),
                 QStringLiteral("x <table border=\"1\" cellpadding=\"0\" cellspacing=\"0\">\r\n"
                                "<tr><td> </td></tr>\r\n</table>\r\nabc| y"));
        editor->undo();
        QCOMPARE(editor->text(), QStringLiteral("x abc y"));
    }

    // A table the memory cannot hold is refused before any of it is built:
    // the dialog says so and stays open with its numbers, and the text stays.
    void tooBigTableIsRefused()
    {
        // An INT_MAX by INT_MAX table is the largest the fields allow.
        constexpr int most = std::numeric_limits<int>::max();
        EditorText::set(*editor, QStringLiteral("x "), QStringLiteral("abc"), QStringLiteral(" y"));
        answer<TfInsTable>([](TfInsTable &d) {
            d.cHeight->setValue(most);
            d.cWidth->setValue(most);
        });
        // Runs after OK: the dialog is still there and is cancelled.
        bool stayedOpen = false;
        // This second answer is taken when the dialog is still showing after the first answer's OK
        // was refused. It checks the error and the kept numbers, then presses Cancel.
        answer<TfInsTable>(
            [this, &stayedOpen](TfInsTable &d) {
                // stayedOpen is captured by reference so the test can see, after the command
                // returns, that the dialog was still visible.
                stayedOpen = d.isVisible();
                QCOMPARE(prompts->errors,
                         QStringList{QStringLiteral("Tabela o wysokości 2147483647 i szerokości "
                                                    "2147483647 nie zmieści się w pamięci!!!")});
                QCOMPARE(d.cHeight->value(), std::numeric_limits<int>::max());
                QCOMPARE(d.cWidth->value(), std::numeric_limits<int>::max());
            },
            "btnCancel");
        HtmlCommands::mInsTableClick(*editor, window.get());
        QVERIFY(stayedOpen);
        // The error was shown exactly once, even though OK and then Cancel were both pressed.
        QCOMPARE(prompts->errors.size(), 1);
        QCOMPARE(editor->text(), QStringLiteral("x abc y"));
        QCOMPARE(editor->selText(), QStringLiteral("abc"));
        QVERIFY(!editor->isUndoAvailable());
    }

    void anchorDialogOpensWithItsDefaults()
    {
        TfInsAnchor d;
        QCOMPARE(d.windowTitle(), QStringLiteral("Odnośnik"));
        expectTexts(d, {"Cel:", "Nazwa:", "Ramka:", "OK", "Anuluj"});
        QCOMPARE(d.cHref->text(), QStringLiteral("http://"));
        QVERIFY(d.cName->text().isEmpty());
        // The frame box is editable and starts empty, so any target name can be typed in, not only
        // the four listed.
        QVERIFY(d.cFrame->isEditable());
        QVERIFY(d.cFrame->currentText().isEmpty());
        QCOMPARE(items(d.cFrame), QStringList({"_parent", "_top", "_self", "_blank"}));
    }

    void anchorIsInsertedAroundTheSelection()
    {
        EditorText::set(*editor, {}, QStringLiteral("Łódź 😀"));
        answer<TfInsAnchor>([](TfInsAnchor &d) {
            d.cHref->setText(QStringLiteral("a.html"));
            // Index 3 in the frame list is "_blank".
            d.cFrame->setCurrentIndex(3);
            d.cName->setText(QStringLiteral("top"));
        });
        HtmlCommands::mInsAnchorClick(*editor, window.get());
        // The attributes come out in the order href, target, name. The selection, emoji included,
        // stays inside the link, and the caret ends before </a>.
        QCOMPARE(EditorText::withCaret(*editor),
                 QStringLiteral("<a href=\"a.html\" target=\"_blank\" name=\"top\">Łódź 😀|</a>"));
    }

    void anchorWithTheDefaults()
    {
        answer<TfInsAnchor>([](TfInsAnchor &) {});
        HtmlCommands::mInsAnchorClick(*editor, window.get());
        // With untouched defaults only href is written; an empty name and an empty frame produce
        // no attributes.
        QCOMPARE(EditorText::withCaret(*editor), QStringLiteral("<a href=\"http://\">|</a>"));
    }

    void cancelLeavesTheDocumentAlone_data()
    {
        QTest::addColumn<int>("command");
        // The number selects a case in the switch below, one per dialog command.
        QTest::newRow("table") << 0;
        QTest::newRow("anchor") << 1;
        QTest::newRow("picture") << 2;
        QTest::newRow("block") << 3;
        QTest::newRow("form") << 4;
    }
    void cancelLeavesTheDocumentAlone()
    {
        QFETCH(int, command);
        EditorText::set(*editor, QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"));
        // A default Settings object is enough for the picture command, which needs settings only
        // for its output form.
        const Settings settings;
        switch (command) {
        case 0:
            answer<TfInsTable>([](TfInsTable &d) { d.cBorder->setValue(3); }, "btnCancel");
            HtmlCommands::mInsTableClick(*editor, window.get());
            break;
        case 1:
            answer<TfInsAnchor>([](TfInsAnchor &d) { d.cName->setText("n"); }, "btnCancel");
            HtmlCommands::mInsAnchorClick(*editor, window.get());
            break;
        case 2:
            answer<TfInsPic>([](TfInsPic &d) { d.cAltText->setText("n"); }, "btnCancel");
            HtmlCommands::mInsPicClick(*editor, window.get(), settings);
            break;
        case 3:
            answer<TfInsDiv>([](TfInsDiv &d) { d.cId->setText("n"); }, "btnCancel");
            HtmlCommands::mInsDivClick(*editor, window.get());
            break;
        default:
            // The form answer adds a field before cancelling, so the check below also covers a
            // non-empty preview being thrown away.
            answer<TfForm>([](TfForm &d) { d.btnAddClick(); }, "btnCancel");
            HtmlCommands::mInsFormClick(*editor, window.get(), nullptr);
        }
        QCOMPARE(editor->text(), QStringLiteral("abc"));
        // The selection itself is unchanged, not just the text.
        QCOMPARE(editor->selText(), QStringLiteral("b"));
        QVERIFY(!editor->isUndoAvailable());
    }

    void pictureDialogOpensWithItsDefaults()
    {
        TfInsPic d;
        QCOMPARE(d.windowTitle(), QStringLiteral("Grafika"));
        expectTexts(d, {"Plik:", "Opis:", "Wymiary", "Wysokość:", "Szerokość:", "%", "Odstęp:",
                        "Obramowanie:", "D", "Wyrównanie:", "Podgląd", "Pełna scieżka",
                        "Zamień '\\' na '/'", "OK", "Anuluj"});
        QVERIFY(d.cPicName->text().isEmpty());
        QVERIFY(d.cAltText->text().isEmpty());
        // The five number fields show "0" and cannot go below 0.
        for (SpinEdit *f : {d.cHeight, d.cWidth, d.cVSpace, d.cHSpace, d.cBorder}) {
            QCOMPARE(f->text(), QStringLiteral("0"));
            QCOMPARE(f->minimum(), 0);
        }
        QVERIFY(!d.cHisDec->isChecked());
        QVERIFY(!d.cWisDec->isChecked());
        QVERIFY(!d.cFullPath->isChecked());
        QVERIFY(d.cNameCh->isChecked());
        QCOMPARE(items(d.cAlign), QStringList({"", "top", "bottom", "middle", "left", "right"}));
        QCOMPARE(d.cAlign->currentIndex(), 0);
        QVERIFY(d.cImage->pixmap().isNull());
    }

    void pictureChooserFillsTheSizeAndScalesThePreview()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("kot.png"));
        // Recording a 400 x 100 picture gives distinct height and width, so a swapped pair would
        // show.
        QImage picture(400, 100, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QVERIFY(picture.save(path));
        TfInsPic d;
        // The fake prompts answer the next file dialog with this path. The second value of the
        // choice is passed as the test gives it.
        prompts->fileAnswers = {Prompts::FileChoice{path, 1}};
        d.JvSpeedButton1->click();
        QCOMPARE(d.cPicName->text(), path);
        QCOMPARE(d.cHeight->text(), QStringLiteral("100"));
        QCOMPARE(d.cWidth->text(), QStringLiteral("400"));
        // 400 x 100 into 200 x 150: half the size, in proportion.
        QCOMPARE(d.cImage->pixmap().size(), QSize(200, 50));
        // The file dialog the button opened was offered a filter that includes PNG.
        QVERIFY(prompts->dialogs.last().filter.contains(QStringLiteral("*.png")));

        // Cancelling the file dialog changes nothing.
        prompts->fileAnswers = {FakePrompts::cancelled()};
        d.JvSpeedButton1->click();
        QCOMPARE(d.cPicName->text(), path);

        // A file that is no picture: its name stays, the loader says why,
        // the preview and the sizes stay.
        const QString bad = dir.filePath(QStringLiteral("zly.png"));
        QFile file(bad);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("to nie jest obraz");
        file.close();
        prompts->fileAnswers = {Prompts::FileChoice{bad, 1}};
        d.JvSpeedButton1->click();
        QCOMPARE(d.cPicName->text(), bad);
        // The load error goes to the standard-error prompts, exactly once, and the numbers of the
        // earlier picture stay.
        QCOMPARE(prompts->standardErrors.size(), 1);
        QCOMPARE(d.cHeight->text(), QStringLiteral("100"));
        QCOMPARE(d.cImage->pixmap().size(), QSize(200, 50));
    }

    // A picture file that is not there: the message names it and says why.
    void aMissingPictureIsNamed()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("brak/kot.png"));
        TfInsPic d;
        // The folder "brak" does not exist, so opening the file fails.
        QVERIFY(!d.loadPicture(path));
        QCOMPARE(prompts->standardErrors,
                 QStringList{QStringLiteral("Nie można otworzyć pliku \"%1\". Nie ma takiego pliku ani folderu.")
                                 .arg(QDir::toNativeSeparators(path))});
    }

    void smallPictureIsShownAsItIs()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("a.gif"));
        QImage picture(16, 32, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        // Where no GIF writer is available, the file holds PNG data under a .gif name, and the
        // loader is still expected to read it.
        QVERIFY(picture.save(path, "GIF") || picture.save(path, "PNG"));
        TfInsPic d;
        QVERIFY(d.loadPicture(path));
        // At 16 x 32 the picture fits the 200 x 150 preview, so it is shown at its own size, not
        // enlarged.
        QCOMPARE(d.cImage->pixmap().size(), QSize(16, 32));
        QCOMPARE(d.cWidth->text(), QStringLiteral("16"));
    }

    void pictureIsInsertedAfterOk_data()
    {
        QTest::addColumn<bool>("xhtml");
        QTest::addColumn<QString>("expected");
        // The two rows differ only in the tag's end: " />" with XHTML on, ">" with it off.
        QTest::newRow("XHTML") << true
                               << "<img src=\"C:/obrazy/kot.png\" alt=\"Kot\" border=\"1\" "
                                  "align=\"middle\" width=\"50%\" vspace=\"2\" />Ж|";
        QTest::newRow("HTML") << false
                              << "<img src=\"C:/obrazy/kot.png\" alt=\"Kot\" border=\"1\" "
                                 "align=\"middle\" width=\"50%\" vspace=\"2\">Ж|";
    }
    void pictureIsInsertedAfterOk()
    {
        QFETCH(bool, xhtml);
        QFETCH(QString, expected);
        Settings settings;
        settings.xhtml = xhtml;
        EditorText::set(*editor, {}, QStringLiteral("Ж"));
        answer<TfInsPic>([](TfInsPic &d) {
            d.cPicName->setText(QStringLiteral("C:\\obrazy\\kot.png"));
            // cFullPath keeps the whole path, and cNameCh, checked by default, turns each
            // backslash into '/', giving C:/obrazy/kot.png.
            d.cFullPath->setChecked(true);
            d.cAltText->setText(QStringLiteral("Kot"));
            d.cBorder->setValue(1);
            d.cAlign->setCurrentText(QStringLiteral("middle"));
            d.cWidth->setValue(50);
            // cWisDec makes the width a percentage, so 50 comes out as width="50%".
            d.cWisDec->setChecked(true);
            d.cVSpace->setValue(2);
            // The height cleared by hand stays cleared when the focus leaves it.
            d.cHeight->setValue(100);
            // The dialog is activated so that focus changes and the Backspace key reach the field.
            d.activateWindow();
            d.cHeight->setFocus();
            d.cHeight->selectAll();
            QTest::keyClick(d.cHeight, Qt::Key_Backspace);
            d.cHisDec->setChecked(true);
            d.cAltText->setFocus();
            QVERIFY(!d.cHeight->hasFocus());
        });
        HtmlCommands::mInsPicClick(*editor, window.get(), settings);
        // Height is left out because it was cleared. Border 1 and vspace 2 appear, while hspace,
        // still 0, does not.
        QCOMPARE(EditorText::withCaret(*editor), expected);
    }

    // A number field cleared by hand means "no attribute", whichever way the
    // dialog is left: OK clicked, Enter pressed in the field (OK is the
    // default button), or the focus moved on first.
    void clearedPictureFieldLeavesItsAttributeOut_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("leave");
        QTest::addColumn<QString>("expected");
        const struct {
            const char *field;
            const char *expected; // the other fields hold their zeros
        } fields[] = {
            {"cHeight", "<img src=\"a.png\" alt=\"\" width=\"0\" />x|"},
            {"cWidth", "<img src=\"a.png\" alt=\"\" height=\"0\" />x|"},
            {"cBorder", "<img src=\"a.png\" alt=\"\" height=\"0\" width=\"0\" />x|"},
            {"cVSpace", "<img src=\"a.png\" alt=\"\" height=\"0\" width=\"0\" />x|"},
            {"cHSpace", "<img src=\"a.png\" alt=\"\" height=\"0\" width=\"0\" />x|"},
        };
        // Five fields times three ways of leaving gives fifteen rows, named like "cHeight, OK".
        for (const auto &f : fields)
            for (const char *leave : {"OK", "Enter", "Tab, then OK"})
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1StringView(f.field),
                                                                      QLatin1StringView(leave))))
                    << QString::fromLatin1(f.field) << QString::fromLatin1(leave)
                    << QString::fromLatin1(f.expected);
    }
    // Height and width are written even at 0, but zero border, vspace and hspace are omitted.
    // Clearing either of the first two drops it from the tag; clearing any of the last three
    // changes nothing in the output.
    void clearedPictureFieldLeavesItsAttributeOut()
    {
        QFETCH(QString, field);
        QFETCH(QString, leave);
        QFETCH(QString, expected);
        const Settings settings;
        EditorText::set(*editor, {}, QStringLiteral("x"));
        // field and leave are captured by value because the answer runs later, while the dialog is
        // open.
        answer<TfInsPic>([field, leave](TfInsPic &d) {
            d.cPicName->setText(QStringLiteral("a.png"));
            // The number fields carry object names equal to their member names, which is how a row
            // picks its field.
            auto *edit = d.findChild<SpinEdit *>(field);
            QVERIFY(edit);
            // Setting 40 first makes the clear a real change away from a non-zero value.
            edit->setValue(40);
            d.activateWindow();
            edit->setFocus();
            edit->selectAll();
            QTest::keyClick(edit, Qt::Key_Backspace);
            QVERIFY(edit->text().isEmpty());
            // Enter in the field relies on OK being the default button; Tab moves the focus out
            // before OK is pressed.
            if (leave == u"Enter")
                QTest::keyClick(edit, Qt::Key_Return);
            else if (leave == u"Tab, then OK")
                QTest::keyClick(edit, Qt::Key_Tab);
        });
        HtmlCommands::mInsPicClick(*editor, window.get(), settings);
        QCOMPARE(EditorText::withCaret(*editor), expected);
    }

    void blockDialogOpensWithItsDefaults()
    {
        TfInsDiv d;
        QCOMPARE(d.windowTitle(), QStringLiteral("Wstaw blok"));
        expectTexts(d, {"Typ bloku", "DIV", "SPAN", "ID:", "CLASS:", "STYLE:", "OK", "Anuluj"});
        // DIV is the default block type.
        QVERIFY(d.TBXRadioButton1->isChecked());
        QVERIFY(!d.TBXRadioButton2->isChecked());
        QVERIFY(d.cId->text().isEmpty() && d.cClass->text().isEmpty() && d.cStyle->text().isEmpty());
    }

    void blockIsInsertedAfterOk()
    {
        EditorText::set(*editor, {}, QStringLiteral("abc"));
        answer<TfInsDiv>([](TfInsDiv &d) {
            d.TBXRadioButton2->setChecked(true);
            d.cClass->setText(QStringLiteral("k"));
        });
        HtmlCommands::mInsDivClick(*editor, window.get());
        // The chosen span wraps the selection with each tag on its own line. Only the class is
        // written, because id and style are empty.
        QCOMPARE(EditorText::withCaret(*editor),
                 QStringLiteral("<span class=\"k\">\r\nabc\r\n</span>|"));
        editor->undo();
        QCOMPARE(editor->text(), QStringLiteral("abc"));
    }

    void formDialogOpensWithItsDefaults()
    {
        // The form dialog takes a pointer argument; null is passed here as in every other use in
        // this file.
        TfForm d(nullptr);
        QCOMPARE(d.windowTitle(), QStringLiteral("Formularz"));
        expectTexts(d, {"Ogólne", "Akcja:", "Metoda:", "Kodowanie:", "Pola formularza",
                        "Dodaj pole", "Wartości", "Nazwa:", "Wartość:", "ID:", "Tylko-do-odczytu",
                        "Pole nieaktywne", "Zaznaczone", "Rozmiar:", "Limit do:", "Wyrównanie:",
                        "Typy plików:", "Ścieżka:",
                        "Podgląd (zawartość znajdzie się między <FORM> a </FORM>)", "Wyczyść",
                        "OK", "Anuluj"});
        QVERIFY(d.cAction->isEditable() && d.cEncoding->isEditable() && !d.cMethod->isEditable());
        QCOMPARE(items(d.cAction), QStringList({"http://", "mailto:"}));
        QCOMPARE(items(d.cMethod), QStringList({"", "GET", "POST"}));
        QCOMPARE(items(d.cEncoding), QStringList({"text/plain", "application/x-www-form-urlencoded",
                                                  "multipart/form-data"}));
        QVERIFY(d.cAction->currentText().isEmpty());
        QVERIFY(d.cMethod->currentText().isEmpty());
        QVERIFY(d.cEncoding->currentText().isEmpty());
        // The field-kind list has ten entries, starting at the first, and entry 4 is the radio
        // button.
        QCOMPARE(d.cField->count(), 10);
        QCOMPARE(d.cField->currentIndex(), 0);
        QCOMPARE(d.cField->itemText(4), QStringLiteral("Radio button(radio)"));
        QCOMPARE(items(d.cAlign).size(), 10);
        QCOMPARE(items(d.cFileTypes),
                 QStringList({"", "image/gif", "image/jpeg", "audio/basic", "audio/mpeg"}));
        // The size and limit numbers stay disabled until their check boxes are ticked (see
        // formBuilderAddsFieldsAndClears).
        QVERIFY(!d.cLengthVal->isEnabled());
        QVERIFY(!d.cMaxLengthVal->isEnabled());
        QVERIFY(d.previewText().isEmpty());
    }

    void formShowsTheFieldsOfTheKind_data()
    {
        QTest::addColumn<int>("kind");
        // Each of the nine characters belongs to the column of the same index in
        // formShowsTheFieldsOfTheKind; a letter means shown, "-" means hidden. For kind 0,
        // "VRD-LM---" shows value, read-only, disabled, size and limit and hides the rest.
        QTest::addColumn<QString>("ticks"); // value, read-only, disabled, checked, size, limit,
                                            // file types, alignment, path
        const char *rows[] = {"VRD-LM---", "V-D-L----", "V--------", "V-DCL----", "V-DCL----",
                              "V-D-L-F--", "V-D-L----", "--D-L--AS", "V-D-L----", "V-D-L----"};
        for (int kind = 0; kind < 10; ++kind)
            QTest::newRow(qPrintable(QString::number(kind))) << kind << QString::fromLatin1(rows[kind]);
    }
    void formShowsTheFieldsOfTheKind()
    {
        QFETCH(int, kind);
        QFETCH(QString, ticks);
        TfForm d(nullptr);
        d.cField->setCurrentIndex(kind);
        // Size and limit each pair a check box with its number field, and both must follow the
        // same tick.
        const QList<QList<QWidget *>> columns = {
            {d.cValue}, {d.cReadOnly}, {d.cDisabled}, {d.cChecked}, {d.cLength, d.cLengthVal},
            {d.cMaxLength, d.cMaxLengthVal}, {d.cFileTypes}, {d.cAlign}, {d.cFileName}};
        // isVisibleTo(&d) answers from the dialog's own show and hide state, so the dialog never
        // has to appear on screen.
        for (int i = 0; i < columns.size(); ++i)
            for (QWidget *w : columns[i])
                QCOMPARE(w->isVisibleTo(&d), ticks[i] != u'-');
        // Name and ID are shown for every kind.
        QVERIFY(d.cName->isVisibleTo(&d) && d.cID->isVisibleTo(&d));
        // The labels go with their fields.
        const auto labelShown = [&d](const QString &text) {
            for (QLabel *l : d.findChildren<QLabel *>())
                if (l->text() == text)
                    return l->isVisibleTo(&d);
            return false;
        };
        QCOMPARE(labelShown(QStringLiteral("Wartość:")), ticks[0] != u'-');
        QCOMPARE(labelShown(QStringLiteral("Typy plików:")), ticks[6] != u'-');
        QCOMPARE(labelShown(QStringLiteral("Wyrównanie:")), ticks[7] != u'-');
        QCOMPARE(labelShown(QStringLiteral("Ścieżka:")), ticks[8] != u'-');
    }

    void formBuilderAddsFieldsAndClears()
    {
        TfForm d(nullptr);
        d.cName->setText(QStringLiteral("login"));
        d.cLength->setChecked(true);
        QVERIFY(d.cLengthVal->isEnabled());
        d.cLengthVal->setValue(20);
        d.cMaxLength->setChecked(true);
        d.cMaxLengthVal->setValue(8);
        d.btnAdd->click();
        // The values stay for the next field.
        d.cField->setCurrentIndex(2);
        d.cDisabled->setChecked(true);
        d.btnAdd->click();
        // The second tag has neither the size nor the disabled mark. For kind 2, "V--------" hides
        // those options, and an option that is hidden for the kind is left out even when it is
        // set.
        QCOMPARE(d.previewText(),
                 QStringLiteral("<input type=\"text\" name=\"login\" length=\"20\" maxlength=\"8\">\r\n"
                                "<input type=\"hidden\" name=\"login\">"));
        // Clearing empties the preview but keeps the settings in the fields.
        d.cClear->click();
        QVERIFY(d.previewText().isEmpty());
        d.cField->setCurrentIndex(7);
        d.cValue->setText(QStringLiteral("z poprzedniego"));
        d.cFileName->setText(QStringLiteral("ok.gif"));
        d.cAlign->setCurrentText(QStringLiteral("middle"));
        d.cDisabled->setChecked(false);
        d.cLength->setChecked(false);
        d.btnAdd->click();
        // Kind 7 writes an image input with src and align. The value typed above is left out
        // because kind 7 hides the value field.
        QCOMPARE(d.previewText(), QStringLiteral("<input type=\"image\" name=\"login\" src=\"ok.gif\" align=\"middle\">"));
    }

    void formIsInsertedAfterOk()
    {
        EditorText::set(*editor, {}, QStringLiteral("abc"));
        answer<TfForm>([](TfForm &d) {
            d.cMethod->setCurrentText(QStringLiteral("POST"));
            d.cField->setCurrentIndex(8);
            d.cValue->setText(QStringLiteral("Wyślij"));
            d.btnAdd->click();
            // Typed by hand after the field.
            d.cPreview->SendScintilla(Editor::SCI_DOCUMENTEND);
            d.cPreview->setSelText(QStringLiteral("\r\n<p>ręcznie & <b>źle</p>"));
        });
        HtmlCommands::mInsFormClick(*editor, window.get(), nullptr);
        // The form gets only a method attribute because action and encoding are empty. The
        // hand-typed text goes in unchanged, the selection is wrapped on its own line, and the
        // caret ends after </form>.
        QCOMPARE(EditorText::withCaret(*editor),
                 QStringLiteral("<form method=\"POST\">\r\n<input type=\"submit\" value=\"Wyślij\">\r\n"
                                "<p>ręcznie & <b>źle</p>\r\nabc\r\n</form>|"));
        editor->undo();
        QCOMPARE(editor->text(), QStringLiteral("abc"));
    }

    void emptyFormWithNothingSelected()
    {
        answer<TfForm>([](TfForm &) {});
        HtmlCommands::mInsFormClick(*editor, window.get(), nullptr);
        // With an empty preview and nothing selected, there is still one empty line for each
        // between the two tags.
        QCOMPARE(EditorText::withCaret(*editor), QStringLiteral("<form>\r\n\r\n\r\n</form>|"));
    }

private:
    std::unique_ptr<FakePrompts> prompts;
    std::unique_ptr<QWidget> window;
    // This pointer does not own the editor; the window deletes it.
    Editor *editor = nullptr;
};

QTEST_MAIN(HtmlDialogsTest)
#include "HtmlDialogsTest.moc"
