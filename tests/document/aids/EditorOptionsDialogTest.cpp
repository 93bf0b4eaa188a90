// "Ustawienia Edytora": the controls show the option set, and what the user
// sets comes back, only when the dialog is confirmed.
#include "document/EditorOptions.h"
#include "document/EditorOptionsDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QKeySequenceEdit>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>

#include <functional>

using Options = EditorOptions;

namespace {

// Looks up the child widget of type T by its object name and stops the whole test run with qFatal
// when it is missing, so a renamed or retyped control fails at once instead of leaving a null
// pointer for the test to dereference.
template <typename T> T *control(QWidget &dialog, const char *name)
{
    T *found = dialog.findChild<T *>(QString::fromLatin1(name));
    if (!found)
        qFatal("no control %s", name);
    return found;
}

// Scans column 0 top to bottom and returns the first row whose text equals the description, or -1
// when none does; it expects every row to have an item in column 0.
int rowOf(QTableWidget *table, const QString &description)
{
    for (int row = 0; row < table->rowCount(); ++row)
        if (table->item(row, 0)->text() == description)
            return row;
    return -1;
}

// Returns the primary or the alternate key of the first keystroke bound to the command; -1 means
// the command is absent, which keeps it apart from 0, the value for "no key".
int keyOf(const Options &o, const QString &command, bool alternate = false)
{
    for (const Options::Keystroke &k : o.Keystrokes)
        if (k.command == command)
            return alternate ? k.alternateKey : k.key;
    return -1;
}

// Runs the dialog of edit() and lets act set its controls before it closes.
bool runEdit(Options &options, const std::function<void(TfEditorOptions &)> &act)
{
    // The zero-delay timer fires only once an event loop runs, which is the loop edit() enters
    // while it shows its modal dialog, so activeModalWidget() returns that dialog here; act must
    // press a button, otherwise the dialog stays open.
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<TfEditorOptions *>(QApplication::activeModalWidget());
        if (!dialog)
            qFatal("the dialog is not shown");
        act(*dialog);
    });
    // The result of edit() is read by the tests as "confirmed": true after Ok, false after Cancel.
    return TfEditorOptions::edit(options, nullptr);
}

} // namespace

class EditorOptionsDialogTest : public QObject {
    Q_OBJECT

private slots:
    // Two rows: the default option set, and a set where most members are moved off their defaults.
    void controlsGiveBackWhatTheyWereGiven_data()
    {
        QTest::addColumn<bool>("changed");
        QTest::newRow("defaults") << false;
        QTest::newRow("changed") << true;
    }
    void controlsGiveBackWhatTheyWereGiven()
    {
        QFETCH(bool, changed);
        Options o;
        if (changed) {
            // The values are chosen to be awkward for the controls: a font family that is not
            // installed, zeros for RightEdge and MaxUndo, a system colour, and an unbound first
            // keystroke.
            o.Options = Options::eoTabsToSpaces | Options::eoScrollPastEof;
            o.BookMarkOptions = Options::bmGlyphsVisible;
            o.Font = {QStringLiteral("No Such Font Here"), 17, StyleItalic | StyleStrikeOut,
                      rgbColour(1, 2, 3)};
            o.Gutter = {false, 6, true, {QStringLiteral("Monospace"), 9, StyleBold, kNoColour},
                        systemColour(24)};
            o.Color = rgbColour(9, 9, 9);
            o.RightEdge = 0;
            o.WantTabs = false;
            o.InsertCaret = Options::CaretShape::HalfBlock;
            o.OverwriteCaret = Options::CaretShape::VerticalLine;
            o.HideSelection = true;
            o.MaxUndo = 0;
            o.MaxScrollWidth = 77;
            o.ExtraLineSpacing = 3;
            o.TabWidth = 2;
            o.Keystrokes[0].key = 0;
        }
        // The constructor fills the controls from o and options() reads them back, so equality
        // means no member is lost or altered on the way through the controls.
        TfEditorOptions dialog(o);
        QCOMPARE(dialog.options(), o);
    }

    void setControlsComeBack()
    {
        TfEditorOptions dialog{Options()};
        // flag0 and flag2 map to eoAutoIndent and eoShowSpecialChars, as the expected value below
        // shows: the defaults AutoIndent and DragDropEditing lose the first and gain the second.
        control<QCheckBox>(dialog, "flag0")->setChecked(false); // auto indent
        control<QCheckBox>(dialog, "flag2")->setChecked(true);  // special characters
        control<QCheckBox>(dialog, "wantTabs")->setChecked(false);
        // Unchecking this leaves BookMarkOptions with bmGlyphsVisible alone, as the expected value
        // shows.
        control<QCheckBox>(dialog, "bookmarkKeys")->setChecked(false);
        control<QSpinBox>(dialog, "tabWidth")->setValue(4);
        control<QSpinBox>(dialog, "maxUndo")->setValue(0);
        // Index 1 of the overwrite caret list is CaretShape::HorizontalLine.
        control<QComboBox>(dialog, "overwriteCaret")->setCurrentIndex(1);
        control<QComboBox>(dialog, "fontFamily")->setCurrentText(QStringLiteral("DejaVu Sans Mono"));
        control<QSpinBox>(dialog, "fontSize")->setValue(12);
        // Style check box 0 stands for StyleBold.
        control<QCheckBox>(dialog, "fontStyle0")->setChecked(true);
        control<OptionColourButton>(dialog, "background")->setColour(rgbColour(0x11, 0x22, 0x33));
        control<QCheckBox>(dialog, "lineNumbers")->setChecked(true);
        control<QSpinBox>(dialog, "gutterDigits")->setValue(5);
        control<OptionColourButton>(dialog, "gutterColour")->setColour(rgbColour(0xAA, 0xBB, 0xCC));

        Options expected;
        expected.Options = Options::eoDragDropEditing | Options::eoShowSpecialChars;
        expected.WantTabs = false;
        expected.BookMarkOptions = Options::bmGlyphsVisible;
        expected.TabWidth = 4;
        expected.MaxUndo = 0;
        expected.OverwriteCaret = Options::CaretShape::HorizontalLine;
        // No control touched the font colour, so the expected font keeps the default colour.
        expected.Font = {QStringLiteral("DejaVu Sans Mono"), 12, StyleBold, expected.Font.colour};
        expected.Color = rgbColour(0x11, 0x22, 0x33);
        expected.Gutter.lineNumbers = true;
        expected.Gutter.digits = 5;
        expected.Gutter.colour = rgbColour(0xAA, 0xBB, 0xCC);
        QCOMPARE(dialog.options(), expected);

        // The preview shows the chosen font and background.
        auto *preview = control<QLabel>(dialog, "preview");
        // The preview follows the controls without any confirmation: its font and its Window
        // palette colour already show the new choice.
        QCOMPARE(preview->font().family(), QStringLiteral("DejaVu Sans Mono"));
        QVERIFY(preview->font().bold());
        QCOMPARE(preview->palette().color(QPalette::Window), QColor(0x11, 0x22, 0x33));
    }

    void aKeyMovesToItsNewCommand()
    {
        TfEditorOptions dialog{Options()};
        auto *table = control<QTableWidget>(dialog, "keyTable");
        auto *edit = control<QKeySequenceEdit>(dialog, "keyEdit");
        auto *note = control<QLabel>(dialog, "keyNote");
        // Rows are found by their Polish description, not by the command name, because that is
        // what column 0 shows.
        const int undo = rowOf(table, QStringLiteral("Cofnij"));
        QVERIFY(undo >= 0);

        // Ctrl+Y belongs to "Ponów": it moves to "Cofnij", whose Ctrl+Z stays alternate.
        table->setCurrentCell(undo, 0);
        edit->setKeySequence(QKeySequence(Qt::CTRL | Qt::Key_Y));
        control<QPushButton>(dialog, "assignKey")->click();
        Options o = dialog.options();
        QCOMPARE(keyOf(o, QStringLiteral("Undo")), (Qt::CTRL | Qt::Key_Y).toCombined());
        // A key held by another command is taken from it: Redo is left with 0, and the note names
        // Redo by its description in Polish quotes.
        QCOMPARE(keyOf(o, QStringLiteral("Redo")), 0);
        QVERIFY2(note->text().contains(QStringLiteral("„Ponów”")), qPrintable(note->text()));
        QCOMPARE(table->item(undo, 1)->text(), QKeySequence(Qt::CTRL | Qt::Key_Y).toString(QKeySequence::NativeText));

        // Assigning the alternate key leaves the primary Ctrl+Y of the same row in place.
        edit->setKeySequence(QKeySequence(Qt::CTRL | Qt::Key_Z));
        control<QPushButton>(dialog, "assignAlternate")->click();
        o = dialog.options();
        QCOMPARE(keyOf(o, QStringLiteral("Undo"), true), (Qt::CTRL | Qt::Key_Z).toCombined());

        // A key the editor cannot bind is refused.
        edit->setKeySequence(QKeySequence(Qt::Key_VolumeUp));
        control<QPushButton>(dialog, "assignKey")->click();
        QVERIFY(note->text().contains(QStringLiteral("nie można")));
        QCOMPARE(keyOf(dialog.options(), QStringLiteral("Undo")), (Qt::CTRL | Qt::Key_Y).toCombined());

        // Clearing removes both the primary and the alternate key of the selected command.
        control<QPushButton>(dialog, "clearKeys")->click();
        o = dialog.options();
        QCOMPARE(keyOf(o, QStringLiteral("Undo")), 0);
        QCOMPARE(keyOf(o, QStringLiteral("Undo"), true), 0);

        // Restoring the defaults resets the whole keystroke list, not only the selected row.
        control<QPushButton>(dialog, "defaultKeys")->click();
        QCOMPARE(dialog.options().Keystrokes, Options::defaultKeystrokes());
    }

    void editChangesOnlyOnOk()
    {
        Options options;
        const Options before = options;
        // The tab width is changed before Cancel, yet edit() returns false and options compares
        // equal to the copy taken before.
        const bool cancelled = runEdit(options, [](TfEditorOptions &dialog) {
            control<QSpinBox>(dialog, "tabWidth")->setValue(5);
            dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel)->click();
        });
        QVERIFY(!cancelled);
        QCOMPARE(options, before);

        // The same options object is edited again; only after Ok does the new tab width reach it.
        const bool confirmed = runEdit(options, [](TfEditorOptions &dialog) {
            control<QSpinBox>(dialog, "tabWidth")->setValue(5);
            dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
        });
        QVERIFY(confirmed);
        QCOMPARE(options.TabWidth, 5);
    }
};

QTEST_MAIN(EditorOptionsDialogTest)
#include "EditorOptionsDialogTest.moc"
