// The text tools on a real editor through their menu: select, run the
// command, check the text and the caret, undo once and get the old text back.
#include "FakeKeyDialogs.h"
#include "FakePrompts.h"

#include "model/TextDocument.h"
#include "platform/editor/Editor.h"
#include "program/Settings.h"
#include "tools/ToolsMenu.h"

#include <QAction>
#include <QFontDatabase>
#include <QMenu>
#include <QtTest>

#include <algorithm>
#include <memory>
#include <utility>

// Exercises the tools menu on a real editor. Before each test, init builds a fresh window,
// TextDocument, editor, menu and the key-dialog and prompt objects; after it, cleanup checks that
// no unexpected prompt appeared and tears them down. Tests either walk the menu tree or run a
// command by object name through trigger, after placing text with load and a selection with
// setCaretAndSelection, selectAll or selectBlock. Answers for number and password questions are
// queued in keys beforehand, and its question counters and the prompt lists show what the command
// asked or reported. Each change is then checked against the expected text, caret or block, and
// against a single undo step.
class ToolsMenuTest : public QObject {
    Q_OBJECT

private slots:
    // QtTest runs this before every test function, so each test starts with a new document and
    // menu, and with empty answer queues and counters.
    void init()
    {
        window = std::make_unique<QWidget>();
        document = std::make_unique<TextDocument>(QStringLiteral("nienazwany1.txt"), settings);
        editor = &document->editor();
        editor->setParent(window.get());
        // Column blocks are measured in pixels: with a fixed-width font a
        // column is a character.
        editor->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
        // The menu is held only as a raw pointer and is rebuilt here for each test, after the
        // editor already has its parent and font.
        menu = createToolsMenu(*document, window.get());
        prompts = std::make_unique<FakePrompts>();
        keys = std::make_unique<FakeKeyDialogs>();
    }
    void cleanup()
    {
        // Any prompt that no test expected fails the test here, with the messages joined one per
        // line; the key and prompt objects go before the window and the document.
        QVERIFY2(prompts->unexpected.isEmpty(), qPrintable(prompts->unexpected.join(u'\n')));
        keys.reset();
        prompts.reset();
        window.reset();
        document.reset();
    }

    // Each row names an item by object name, its caption and the chain of submenu titles above it;
    // an empty chain means the item sits directly in the tools menu.
    void menuHoldsTheCommandsUnderTheirCaptions_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("submenus"); // from the top, as "caption > caption"
        // Prefix shared by the twelve radix items, which sit two levels deep, as in "Konwersja
        // systemów > Hex to...".
        const QString convert = QStringLiteral("Konwersja systemów > ");
        const struct {
            const char *item;
            const char *caption;
            QString submenus;
        } rows[] = {
            {"mROT13", "ROT 13", {}},
            {"mUpper", "Zmień na WIELKIE litery", {}},
            {"mLower", "Zmień na małe litery", {}},
            {"mReverse", "Odwróć tekst", {}},
            {"mSlownie", "Słownie", {}},
            {"mCodeXORint", "Szyfruj / Deszyfruj XOR na liczbę...", QStringLiteral("Szyfrowanie")},
            {"mCodeXORpass", "Szyfruj XOR na hasło...", QStringLiteral("Szyfrowanie")},
            {"mDecodeXORpass", "Deszyfruj XOR na hasło...", QStringLiteral("Szyfrowanie")},
            {"mMorseEncode", "Koduj", QStringLiteral("Morse")},
            {"mMorseDecode", "Dekoduj", QStringLiteral("Morse")},
            {"mToRoman", "Arabska na rzymską", QStringLiteral("Liczby rzymskie")},
            {"mFromRoman", "Rzymska na arabską", QStringLiteral("Liczby rzymskie")},
            {"mBinToOct", "...Oct", convert + QStringLiteral("Bin to...")},
            {"mBinToDec", "...Dec", convert + QStringLiteral("Bin to...")},
            {"mBinToHex", "...Hex", convert + QStringLiteral("Bin to...")},
            {"mOctToBin", "...Bin", convert + QStringLiteral("Oct to...")},
            {"mOctToDec", "...Dec", convert + QStringLiteral("Oct to...")},
            {"mOctToHex", "...Hex", convert + QStringLiteral("Oct to...")},
            {"mDecToBin", "...Bin", convert + QStringLiteral("Dec to...")},
            {"mDecToOct", "...Oct", convert + QStringLiteral("Dec to...")},
            {"mDecToHex", "...Hex", convert + QStringLiteral("Dec to...")},
            {"mHexToBin", "...Bin", convert + QStringLiteral("Hex to...")},
            {"mHexToOct", "...Oct", convert + QStringLiteral("Hex to...")},
            {"mHexToDec", "...Dec", convert + QStringLiteral("Hex to...")},
        };
        for (const auto &row : rows)
            QTest::newRow(row.item) << QString::fromLatin1(row.item) << QString::fromUtf8(row.caption)
                                    << row.submenus;
    }
    void menuHoldsTheCommandsUnderTheirCaptions()
    {
        QFETCH(QString, item);
        QFETCH(QString, caption);
        QFETCH(QString, submenus);
        QCOMPARE(menu->title(), QStringLiteral("Narzędzia"));
        QCOMPARE(menu->objectName(), QStringLiteral("mTools"));
        // Descends one submenu per title: with "Konwersja systemów > Bin to..." the holder ends at
        // the Bin to... submenu, and a missing title fails with that title as the message.
        QMenu *holder = menu;
        if (!submenus.isEmpty()) {
            for (const QString &title : submenus.split(QStringLiteral(" > "))) {
                QMenu *next = nullptr;
                for (QAction *a : holder->actions())
                    if (a->menu() && a->text() == title)
                        next = a->menu();
                QVERIFY2(next, qPrintable(title));
                holder = next;
            }
        }
        // The action is looked for only among the holder's own actions, so an item placed under
        // the wrong submenu fails here.
        QAction *action = nullptr;
        for (QAction *a : holder->actions())
            if (a->objectName() == item)
                action = a;
        QVERIFY2(action, qPrintable(item));
        QCOMPARE(action->text(), caption);
    }

    void submenusAreNamed()
    {
        // findChild searches all descendants, so these submenus need not sit directly in the tools
        // menu.
        for (const char *name : {"mCoding", "mMorse", "mRoman", "mConvert", "mBinTo", "mOctTo",
                                 "mDecTo", "mHexTo"})
            QVERIFY2(menu->findChild<QMenu *>(QString::fromLatin1(name)), name);
    }

    // Nothing selected: no command changes the text, asks for a key or shows an error.
    void nothingSelectedDoesNothing()
    {
        // The caret is placed inside the first line with no selection; a number and a password are
        // queued so that a command that did ask would get an answer and be counted.
        load(QStringLiteral("12 ff MCM sos\r\nala"));
        editor->setCaretXY(QPoint(3, 1));
        keys->numbers = {7};
        keys->passwords = {QStringLiteral("x")};
        const QList<QAction *> actions = menu->findChildren<QAction *>();
        int commands = 0;
        for (QAction *action : actions) {
            // Skips unnamed actions and the actions that open submenus, leaving only the commands.
            if (action->objectName().isEmpty() || action->menu())
                continue;
            action->trigger();
            ++commands;
            QCOMPARE(editorText(), QStringLiteral("12 ff MCM sos\r\nala"));
        }
        // 24 matches the rows of the caption table: five plain items, three XOR, two Morse, two
        // Roman and twelve radix items.
        QCOMPARE(commands, 24); // all of them were tried
        QCOMPARE(keys->numberQuestions + keys->passwordQuestions, 0);
        QVERIFY(prompts->standardErrors.isEmpty());
        QVERIFY(!editor->isUndoAvailable());
    }

    // The window's document goes before its menu and its control: an item
    // triggered then leaves the text alone.
    void itemsGoQuietOnceTheDocumentHasGone()
    {
        load(QStringLiteral("abc"));
        selectAll();
        // editor is still used after this reset; it was given window as its parent in init.
        document.reset();
        trigger(QStringLiteral("mUpper"));
        QCOMPARE(editorText(), QStringLiteral("abc"));
        QVERIFY(!editor->isUndoAvailable());
    }

    void characterTransforms_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("result");
        // Only ASCII letters rotate (w becomes j, Abc becomes Nop), while the Polish letters and
        // the digits stay.
        QTest::newRow("ROT 13") << "mROT13" << QStringLiteral("Żółw 123 Abc")
                                << QStringLiteral("Żółj 123 Nop");
        QTest::newRow("upper") << "mUpper" << QStringLiteral("zażółć gęślą jaźń €")
                               << QStringLiteral("ZAŻÓŁĆ GĘŚLĄ JAŹŃ €");
        // The Greek capital alpha has no byte in the code page and comes back as "?", while the
        // Polish capitals are lowered.
        QTest::newRow("lower") << "mLower" << QStringLiteral("ZAŻÓŁĆ Α") << QStringLiteral("zażółć ?");
        // Reversal runs character by character, so the CR LF pair comes out as LF CR.
        QTest::newRow("reverse") << "mReverse" << QStringLiteral("ab\r\ncd")
                                 << QStringLiteral("dc\n\rba");
        QTest::newRow("outside the code page") << "mROT13" << QStringLiteral("α€😀a")
                                               << QStringLiteral("?€?n");
    }
    void characterTransforms()
    {
        QFETCH(QString, item);
        QFETCH(QString, selected);
        QFETCH(QString, result);
        runOnSelection(item, selected, result);
    }

    void xorWithNumber()
    {
        keys->numbers = {0x61 + 256};
        // Only the low eight bits count: "!" XOR "a" is "@", "k" becomes a line
        // break, "€" becomes "á" and "α", which had no byte, is "?" XOR "a".
        runOnSelection(QStringLiteral("mCodeXORint"), QStringLiteral("!\r\nk€α"),
                       QStringLiteral("@\r\n\ná^"));
        // One question for the whole selection, even though it spans two lines.
        QCOMPARE(keys->numberQuestions, 1);
    }

    // A byte whose XOR with the key is 0 goes into the text as a NUL, and the
    // second run reads it back.
    void xorWithNumberKeepsNulCharacters()
    {
        // What "abc" becomes with key 0x61: 0x61 XOR 0x61 is 0, 0x62 gives 3 and 0x63 gives 2.
        const QString nul3 = QString::fromLatin1("\0\x03\x02", 3);
        load(QStringLiteral("abc"));
        selectAll();
        // One answer per run; the same key twice undoes the first XOR.
        keys->numbers = {0x61, 0x61};
        trigger(QStringLiteral("mCodeXORint"));
        QCOMPARE(editorText(), nul3);

        editor->loadUtf8(nul3.toUtf8());
        selectAll();
        trigger(QStringLiteral("mCodeXORint"));
        QCOMPARE(editorText(), QStringLiteral("abc"));
    }

    void xorWithNumberCancelledChangesNothing()
    {
        load(QStringLiteral("abc"));
        selectAll();
        // A single nullopt answer: the question is asked once, and after it neither the text nor
        // the undo history changes.
        keys->numbers = {std::nullopt};
        trigger(QStringLiteral("mCodeXORint"));
        QCOMPARE(keys->numberQuestions, 1);
        QCOMPARE(editorText(), QStringLiteral("abc"));
        QVERIFY(!editor->isUndoAvailable());
    }

    void xorWithPasswordThereAndBack()
    {
        keys->passwords = {QStringLiteral("Hasło€")};
        // "a" XOR "H" is 29, "b" XOR "a" is 03.
        runOnSelection(QStringLiteral("mCodeXORpass"), QStringLiteral("ab"),
                       QStringLiteral("2903"));
        // With the same password the hexadecimal text gives back the old one,
        // line breaks and Polish letters included; "α" had no byte and is "?".
        const QString original = QStringLiteral("Zażółć €\r\nα");
        load(original);
        selectAll();
        // One password for the encoding run and one for the decoding run that follows.
        keys->passwords = {QStringLiteral("Hasło€"), QStringLiteral("Hasło€")};
        trigger(QStringLiteral("mCodeXORpass"));
        const QString hex = editorText();
        // Each of the 11 characters of original becomes one byte and so two hex digits, CR and LF
        // included, and the output itself has no line break.
        QCOMPARE(hex.size(), 2 * 11);
        QVERIFY(!hex.contains(u'\r') && !hex.contains(u'\n'));
        selectAll();
        trigger(QStringLiteral("mDecodeXORpass"));
        QCOMPARE(editorText(), QStringLiteral("Zażółć €\r\n?"));
        // One question in runOnSelection above and one for each run here.
        QCOMPARE(keys->passwordQuestions, 3);
        // Two steps, each undone on its own.
        editor->undo();
        QCOMPARE(editorText(), hex);
        editor->undo();
        QCOMPARE(editorText(), original);
    }

    void xorWithPasswordCancelledChangesNothing()
    {
        load(QStringLiteral("616263"));
        selectAll();
        keys->passwords = {std::nullopt};
        trigger(QStringLiteral("mDecodeXORpass"));
        QCOMPARE(editorText(), QStringLiteral("616263"));
        QVERIFY(!editor->isUndoAvailable());
    }

    void morse_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("result");
        // Letters without a code (Ł, ó, ź and €) are dropped, each coded letter is followed by "/
        // ", and the line break passes through.
        QTest::newRow("encode two lines") << "mMorseEncode" << QStringLiteral("sos\r\nŁódź€")
                                          << QStringLiteral(".../ ---/ .../ \r\n-../ ");
        // Codes are split on spaces, α is dropped, and the letters come back as capitals.
        QTest::newRow("decode two lines") << "mMorseDecode" << QStringLiteral(".- -...\r\nα-.-.")
                                          << QStringLiteral("AB\r\nC");
    }
    void morse()
    {
        QFETCH(QString, item);
        QFETCH(QString, selected);
        QFETCH(QString, result);
        runOnSelection(item, selected, result);
    }

    void romanNumerals_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("result");
        // A leading space is accepted; a value below 1 replaces the selection with nothing;
        // from-Roman keeps a minus sign and reads lowercase letters.
        QTest::newRow("to Roman") << "mToRoman" << QStringLiteral(" 1994") << QStringLiteral("MCMXCIV");
        QTest::newRow("below 1 deletes") << "mToRoman" << QStringLiteral("-5") << QString();
        QTest::newRow("from Roman") << "mFromRoman" << QStringLiteral("-xiv") << QStringLiteral("-14");
        // With € after the letters the result is 0, and romanNumerals checks that no error is
        // shown.
        QTest::newRow("no Roman letter") << "mFromRoman" << QStringLiteral("XIV€")
                                         << QStringLiteral("0");
    }
    void romanNumerals()
    {
        QFETCH(QString, item);
        QFETCH(QString, selected);
        QFETCH(QString, result);
        runOnSelection(item, selected, result);
        QVERIFY(prompts->standardErrors.isEmpty());
    }

    void toRomanOfNoIntegerShowsTheError_data()
    {
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("message");
        // A trailing space is an error, unlike the leading one in romanNumerals_data; the message
        // quotes the selection with α already turned into "?".
        QTest::newRow("trailing space") << QStringLiteral("12 ")
                                        << QStringLiteral("'12 ' is not a valid integer value.");
        QTest::newRow("outside the code page") << QStringLiteral("1α")
                                               << QStringLiteral("'1?' is not a valid integer value.");
    }
    void toRomanOfNoIntegerShowsTheError()
    {
        QFETCH(QString, selected);
        QFETCH(QString, message);
        load(selected);
        selectAll();
        trigger(QStringLiteral("mToRoman"));
        // Exactly one error message, the text as it was, and nothing to undo.
        QCOMPARE(prompts->standardErrors, QStringList{message});
        QCOMPARE(editorText(), selected);
        QVERIFY(!editor->isUndoAvailable());
    }

    void radixConversion_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("result");
        QTest::newRow("hex to dec") << "mHexToDec" << QStringLiteral("ff") << QStringLiteral("255");
        QTest::newRow("dec to bin") << "mDecToBin" << QStringLiteral("255")
                                    << QStringLiteral("11111111");
        QTest::newRow("oct to hex") << "mOctToHex" << QStringLiteral("377") << QStringLiteral("ff");
        // Leading zeros vanish: binary 0010 is 2, written in octal as 2.
        QTest::newRow("bin to oct") << "mBinToOct" << QStringLiteral("0010") << QStringLiteral("2");
        // Sixty-four 1 bits come out as the signed 64-bit value -1, and the decimal result keeps
        // that sign.
        QTest::newRow("bin to dec, 64 ones") << "mBinToDec" << QString(64, u'1')
                                             << QStringLiteral("-1");
    }
    void radixConversion()
    {
        QFETCH(QString, item);
        QFETCH(QString, selected);
        QFETCH(QString, result);
        runOnSelection(item, selected, result);
    }

    void radixOfNoNumberChangesNothingSilently_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("selected");
        // Each of these inputs fails with no message: capital hex digits, a trailing line break, a
        // character outside the code page and a minus sign.
        QTest::newRow("capital hex digits") << "mHexToDec" << QStringLiteral("FF");
        QTest::newRow("ends with a line break") << "mDecToHex" << QStringLiteral("12\r\n");
        QTest::newRow("outside the code page") << "mHexToBin" << QStringLiteral("fα");
        QTest::newRow("a sign") << "mDecToOct" << QStringLiteral("-1");
    }
    void radixOfNoNumberChangesNothingSilently()
    {
        QFETCH(QString, item);
        QFETCH(QString, selected);
        // The "x" after the selection keeps the selection from reaching the end of the text; for
        // "12\r\n" the selection runs from (1, 1) to (1, 2), taking in the line break.
        load(selected + QStringLiteral("x"));
        editor->setCaretAndSelection(QPoint(1, 1), QPoint(1, 1), endOf(selected));
        trigger(item);
        QCOMPARE(editorText(), selected + QStringLiteral("x"));
        QVERIFY(prompts->standardErrors.isEmpty());
        QVERIFY(!editor->isUndoAvailable());
    }

    void decimalTooBigShowsTheError()
    {
        // This is 2^63, one past the largest signed 64-bit value; decimal input this large is
        // refused with the standard error.
        load(QStringLiteral("9223372036854775808"));
        selectAll();
        trigger(QStringLiteral("mDecToHex"));
        QCOMPARE(prompts->standardErrors,
                 QStringList{QStringLiteral("'9223372036854775808' is not a valid integer value.")});
        QCOMPARE(editorText(), QStringLiteral("9223372036854775808"));
        QVERIFY(!editor->isUndoAvailable());
    }

    void amountInWords_data()
    {
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("result");
        // The empty thousands group leaves two spaces between "milion" and "jeden".
        QTest::newRow("empty thousands") << QStringLiteral("1000001")
                                         << QStringLiteral("jeden milion  jeden");
        // The error text itself replaces the selection; runOnSelection checks no prompt list here.
        QTest::newRow("no digit") << QStringLiteral("Kwota do zapłat 5")
                                  << QStringLiteral("Blad Danych Wejsciowych...");
        // The euro sign and the space before the amount vanish, and the words end with a space.
        QTest::newRow("after a euro sign") << QStringLiteral("€ 2000")
                                           << QStringLiteral("dwa tysiące ");
    }
    void amountInWords()
    {
        QFETCH(QString, selected);
        QFETCH(QString, result);
        runOnSelection(QStringLiteral("mSlownie"), selected, result);
    }

    // A command acts on the selection only and leaves the caret after its result.
    void resultReplacesOnlyTheSelection()
    {
        load(QStringLiteral("first\r\nx 255 y\r\nlast"));
        // Caret at (6, 2), selection from (3, 2) to (6, 2), covering "255" on the middle line.
        editor->setCaretAndSelection(QPoint(6, 2), QPoint(3, 2), QPoint(6, 2));
        trigger(QStringLiteral("mDecToHex"));
        QCOMPARE(editorText(), QStringLiteral("first\r\nx ff y\r\nlast"));
        // "x ff" ends at column 4, so the caret stands at column 5 with nothing selected.
        QCOMPARE(editor->caretXY(), QPoint(5, 2));
        QCOMPARE(editor->selLength(), 0);
    }

    // The case from the field: a block chosen with Alt+Shift and the arrow
    // keys keeps its rows and stays selected as a block.
    void columnBlockFromTheKeyboardStaysABlock()
    {
        // Shown and exposed first, since the editor measures column blocks in pixels.
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        load(QStringLiteral("abcd\r\nefgh\r\nijkl"));
        editor->setCaretXY(QPoint(2, 1));
        QTest::keyClick(editor, Qt::Key_Right, Qt::AltModifier | Qt::ShiftModifier);
        QTest::keyClick(editor, Qt::Key_Right, Qt::AltModifier | Qt::ShiftModifier);
        QTest::keyClick(editor, Qt::Key_Down, Qt::AltModifier | Qt::ShiftModifier);
        QCOMPARE(editor->selectionMode(), Editor::SelectionMode::Column);
        QCOMPARE(blockRows(), (QStringList{QStringLiteral("bc"), QStringLiteral("fg")}));
        // As plain text, the block reads as its rows joined by CR LF.
        QCOMPARE(editor->selText(), QStringLiteral("bc\r\nfg"));

        trigger(QStringLiteral("mUpper"));
        QCOMPARE(editorText(), QStringLiteral("aBCd\r\neFGh\r\nijkl"));
        QCOMPARE(editor->selectionMode(), Editor::SelectionMode::Column);
        QCOMPARE(blockRows(), (QStringList{QStringLiteral("BC"), QStringLiteral("FG")}));
        // Another command works on the same block.
        trigger(QStringLiteral("mROT13"));
        // ROT13 of B, C, F and G gives O, P, S and T.
        QCOMPARE(editorText(), QStringLiteral("aOPd\r\neSTh\r\nijkl"));
        // Two commands make two undo steps, and there are none beyond them.
        editor->undo();
        editor->undo();
        QCOMPARE(editorText(), QStringLiteral("abcd\r\nefgh\r\nijkl"));
        QVERIFY(!editor->isUndoAvailable());
    }

    // Every family of commands on a column block, rows shorter than the block
    // among them: each row's piece is rewritten on its own row, one undo step.
    void columnBlock_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QPoint>("from"); // (column, line) of one corner
        QTest::addColumn<QPoint>("to");   // and of the other, past the block
        QTest::addColumn<bool>("virtualSpace");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QStringList>("selectedAfter"); // the block still selected; empty: none

        // Numbers the rows so that rows for the same item still get distinct names.
        int number = 0;
        const auto row = [&number](const char *item, const char *text, QPoint from, QPoint to,
                                   const QString &result, QStringList after = {},
                                   bool virtualSpace = false) {
            QTest::addRow("%d: %s", ++number, item)
                << QString::fromLatin1(item) << QString::fromUtf8(text) << from << to
                << virtualSpace << result << after;
        };
        const auto u = [](const char *text) { return QString::fromUtf8(text); };
        // Character transforms keep the shape, so the block stays selected.
        row("mUpper", "abcd\r\ne\r\nżółw", {2, 1}, {4, 3}, "aBCd\r\ne\r\nżÓŁw", {"BC", "", u("ÓŁ")});
        row("mUpper", "abcd\r\nef\r\nijkl", {2, 1}, {4, 3}, "aBCd\r\neF\r\niJKl", {"BC", "F", "JK"});
        row("mLower", "ABCD\r\nE\r\nIJKL", {2, 1}, {4, 3}, "AbcD\r\nE\r\nIjkL", {"bc", "", "jk"});
        row("mROT13", "abcd\r\nef\r\nijkl", {2, 1}, {4, 3}, "aopd\r\nes\r\niwxl", {"op", "s", "wx"});
        row("mReverse", "abcd\r\nef\r\nijkl", {2, 1}, {4, 3}, "acbd\r\nef\r\nikjl", {"cb", "f", "kj"});
        // The caret's corner above the anchor's, and a block in virtual space.
        row("mUpper", "abcd\r\nef\r\nijkl", {4, 3}, {2, 1}, "aBCd\r\neF\r\niJKl", {"BC", "F", "JK"});
        // With virtual space on, the last row "ij" ends before the block's right edge, and only
        // its J changes.
        row("mUpper", "abcd\r\nef\r\nij", {2, 1}, {4, 3}, "aBCd\r\neF\r\niJ", {"BC", "F", "J"}, true);
        // Results of another length: the caret ends after the last row's text.
        row("mCodeXORpass", "abcd\r\nef\r\nijkl", {2, 1}, {4, 3}, "a3332d\r\ne37\r\ni3b3al");
        // columnBlock answers this item with an empty password; "6162" comes back as "ab" and
        // "6364" as "cd".
        row("mDecodeXORpass", "x6162\r\nx\r\nx6364", {2, 1}, {6, 3}, "xab\r\nx\r\nxcd");
        row("mMorseEncode", "asob\r\nxs\r\nyosz", {2, 1}, {4, 3},
            "a.../ ---/ b\r\nx.../ \r\ny---/ .../ z");
        row("mMorseDecode", "[...]\r\n[\r\n[---]", {2, 1}, {5, 3}, "[S]\r\n[\r\n[O]");
        row("mToRoman", "n 12.\r\nn\r\nn  4.", {2, 1}, {5, 3}, "nXII.\r\nn\r\nnIV.");
        // "iv " with its trailing space gives 0, while "xii" gives 12.
        row("mFromRoman", "(xii)\r\n(\r\n(iv )", {2, 1}, {5, 3}, "(12)\r\n(\r\n(0)");
        row("mHexToDec", "<ff>\r\n<\r\n<10>", {2, 1}, {4, 3}, "<255>\r\n<\r\n<16>");
        row("mSlownie", "= 5;\r\n=\r\n=18;", {2, 1}, {4, 3}, "=pięć;\r\n=\r\n=osiemnaście;");
        // One row keeps its length, another does not.
        row("mDecToBin", "[1]\r\n[2]", {2, 1}, {3, 2}, "[1]\r\n[10]");
    }
    void columnBlock()
    {
        QFETCH(QString, item);
        QFETCH(QString, text);
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);
        QFETCH(bool, virtualSpace);
        QFETCH(QString, result);
        QFETCH(QStringList, selectedAfter);
        // Password for the XOR-with-password rows; decoding gets an empty one instead, which its
        // data rows are written for.
        keys->passwords = {QStringLiteral("Q")};
        if (item == QLatin1String("mDecodeXORpass"))
            keys->passwords = {QString()};
        load(text);
        if (virtualSpace)
            editor->SendScintilla(QsciScintillaBase::SCI_SETVIRTUALSPACEOPTIONS,
                                  QsciScintillaBase::SCVS_RECTANGULARSELECTION);
        selectBlock(from, to);
        // No command may add or remove lines in a block.
        const int lines = editor->lineCount();

        trigger(item);
        QCOMPARE(editorText(), result);
        QCOMPARE(editor->lineCount(), lines);
        QVERIFY(prompts->errors.isEmpty());
        QVERIFY(prompts->standardErrors.isEmpty());
        if (selectedAfter.isEmpty()) {
            QCOMPARE(editor->selLength(), 0);
            QVERIFY(!isBlock());
            // After the last row's new text.
            const QString lastLine = editor->line(editor->lineCount() - 1);
            const QString lastRowBefore = text.split(QStringLiteral("\r\n")).last();
            // Characters of the last row right of the block. For "ijkl" with the right edge at
            // column 4, tail is 4 - 3 = 1, so after "i3b3al" the caret must be at column 6 - 1 + 1
            // = 6.
            const int tail = int(lastRowBefore.size()) - (std::max(from.x(), to.x()) - 1);
            QCOMPARE(editor->caretXY(), QPoint(int(lastLine.size()) - tail + 1, lines));
        } else {
            QVERIFY(isBlock());
            QCOMPARE(blockRows(), selectedAfter);
        }
        // A block command is a single undo step, however many rows it rewrites.
        editor->undo();
        QCOMPARE(editorText(), text);
        QVERIFY(!editor->isUndoAvailable());
    }

    // A result that would hold a line break does not fit the block: the
    // command says so and changes nothing.
    void columnBlockRefusesLineBreaks_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("password");
        // "k" XOR 0x61 is LF; "0d" decodes to CR.
        QTest::newRow("XOR with a number") << "mCodeXORint" << "abk\r\nabc" << 0x61 << QString();
        QTest::newRow("XOR with a password") << "mDecodeXORpass" << "a61\r\na0d" << 0 << QString();
    }
    void columnBlockRefusesLineBreaks()
    {
        QFETCH(QString, item);
        QFETCH(QString, text);
        QFETCH(int, number);
        QFETCH(QString, password);
        // Both answers are queued for every row; number is 0 and password is empty for the item
        // that does not ask for them.
        keys->numbers = {number};
        keys->passwords = {password};
        load(text);
        // Columns 2 to 3 of both lines: "bk" and "bc" for the first data row, "61" and "0d" for
        // the second.
        selectBlock(QPoint(2, 1), QPoint(4, 2));
        trigger(item);
        QCOMPARE(prompts->errors,
                 QStringList{QStringLiteral("Wynik zawiera końce linii, więc nie zmieści się w "
                                            "zaznaczeniu kolumnowym. To polecenie wymaga "
                                            "zwykłego zaznaczenia!!!")});
        QCOMPARE(editorText(), text);
        // The block is still selected after the refusal.
        QVERIFY(isBlock());
        QVERIFY(!editor->isUndoAvailable());
    }

    // A row a command cannot read stops the whole block: the error (if the
    // command has one) shows once and no row changes.
    void columnBlockWithABadRowChangesNothing_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("standardErrors");
        // The second row "1x" is reported once, and the third row "3 " gets no message of its own;
        // the first row, which is valid, is left unchanged too.
        QTest::newRow("not an integer") << "mToRoman" << "(12)\r\n(1x)\r\n(3 )"
                                        << QStringList{QStringLiteral("'1x' is not a valid integer value.")};
        // The hex command fails on "FF" with no message at all, so the expected list is empty.
        QTest::newRow("not hexadecimal") << "mHexToDec" << "(ff)\r\n(FF)" << QStringList();
    }
    void columnBlockWithABadRowChangesNothing()
    {
        QFETCH(QString, item);
        QFETCH(QString, text);
        QFETCH(QStringList, standardErrors);
        load(text);
        selectBlock(QPoint(2, 1), QPoint(4, editor->lineCount()));
        trigger(item);
        QCOMPARE(prompts->standardErrors, standardErrors);
        QCOMPARE(editorText(), text);
        QVERIFY(!editor->isUndoAvailable());
    }

    // A block of no width, or one that lies past the end of every row, holds
    // nothing: no command runs or asks for a key.
    void emptyColumnBlockDoesNothing()
    {
        load(QStringLiteral("ab\r\ncd"));
        // First a zero-width block at column 2, then one at columns 5 to 7 on lines of two
        // characters, so it lies wholly in virtual space.
        for (const auto &[from, to] : {std::pair{QPoint(2, 1), QPoint(2, 2)},
                                       std::pair{QPoint(5, 1), QPoint(7, 2)}}) {
            selectBlock(from, to);
            trigger(QStringLiteral("mCodeXORint"));
            trigger(QStringLiteral("mSlownie"));
        }
        // mCodeXORint would ask for its number, so zero questions shows that it never got that
        // far.
        QCOMPARE(keys->numberQuestions, 0);
        QCOMPARE(editorText(), QStringLiteral("ab\r\ncd"));
        QVERIFY(!editor->isUndoAvailable());
    }

private:
    // load and editorText pass the text as UTF-8 bytes in both directions.
    void load(const QString &text) { editor->loadUtf8(text.toUtf8()); }
    QString editorText() const { return QString::fromUtf8(editor->textUtf8()); }
    void selectAll() { editor->selectAll(true); }

    // (column, line) just after the text, were it to start at (1, 1).
    static QPoint endOf(const QString &text)
    {
        // For "ab\r\ncd" the lines are ab and cd, giving (3, 2); only CR LF breaks are split.
        const QStringList lines = text.split(QStringLiteral("\r\n"));
        return QPoint(int(lines.last().size()) + 1, int(lines.size()));
    }

    bool isBlock() const
    {
        // Nonzero when the control's selection is rectangular.
        return editor->SendScintilla(QsciScintillaBase::SCI_SELECTIONISRECTANGLE) != 0;
    }

    // The pieces of the selected block, top row first, read from the control.
    QStringList blockRows() const
    {
        // One range per row of the block, as byte positions.
        QList<std::pair<long, long>> ranges;
        const long count = editor->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONS);
        for (long i = 0; i < count; ++i)
            ranges.append({editor->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONNSTART, i),
                           editor->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONNEND, i)});
        // Sorted by start, so the rows come top first whichever corner holds the caret.
        std::sort(ranges.begin(), ranges.end());
        const QByteArray text = editor->textUtf8();
        QStringList rows;
        // Positions are byte offsets, so the UTF-8 bytes are sliced before they are decoded.
        for (const auto &[start, end] : ranges)
            rows << QString::fromUtf8(text.mid(start, end - start));
        return rows;
    }

    // A column block between two corners, (column, line) each; a corner past
    // the end of its line stands in virtual space.
    void selectBlock(QPoint anchor, QPoint caret)
    {
        // The control measures a block in pixels, which a hidden window lacks.
        window->show();
        // A failed check here returns from this helper only; the failure is still recorded for the
        // test.
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // Splits a corner into a real position and the virtual space past the line end: corner (7,
        // 2) on a line "cd" becomes column 2 plus 4 virtual spaces.
        const auto place = [this](QPoint corner, int positionMessage, int spaceMessage) {
            const long line = corner.y() - 1;
            const long length = editor->line(int(line)).size();
            const long column = std::min<long>(corner.x() - 1, length);
            // SCI_POSITIONRELATIVE steps by characters, so a column counts characters, not UTF-8
            // bytes.
            const long position = editor->SendScintilla(
                QsciScintillaBase::SCI_POSITIONRELATIVE,
                editor->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, line), column);
            editor->SendScintilla(positionMessage, position);
            editor->SendScintilla(spaceMessage, std::max<long>(0, corner.x() - 1 - length));
        };
        place(anchor, QsciScintillaBase::SCI_SETRECTANGULARSELECTIONANCHOR,
              QsciScintillaBase::SCI_SETRECTANGULARSELECTIONANCHORVIRTUALSPACE);
        place(caret, QsciScintillaBase::SCI_SETRECTANGULARSELECTIONCARET,
              QsciScintillaBase::SCI_SETRECTANGULARSELECTIONCARETVIRTUALSPACE);
        // Both corners set; the control must now report a rectangular selection.
        QVERIFY(isBlock());
    }

    void trigger(const QString &item)
    {
        // findChild searches the whole menu tree, so submenu items are found by name alone.
        QAction *action = menu->findChild<QAction *>(item);
        QVERIFY2(action, qPrintable(item));
        action->trigger();
    }

    // Puts the text between "<" and ">" on a line of its own, selects it, runs
    // the command and checks the result, the caret, and one undo.
    void runOnSelection(const QString &item, const QString &selected, const QString &result)
    {
        // The brackets show that nothing outside the selection changes, and the next line shows
        // that the line break survives.
        const QString before = QStringLiteral("<") + selected + QStringLiteral(">\r\nnext");
        load(before);
        const QPoint end = endOf(QStringLiteral("<") + selected);
        // The caret sits at the selection's end, and the selection runs from just after "<" to
        // that end.
        editor->setCaretAndSelection(end, QPoint(2, 1), end);
        QCOMPARE(editor->selText(), selected);

        trigger(item);
        const QString after = QStringLiteral("<") + result + QStringLiteral(">\r\nnext");
        QCOMPARE(editorText(), after);
        // The selection is gone, and the caret position below is a byte offset: the expected value
        // is the UTF-8 length of "<" plus the result, which is 4 for "255".
        QCOMPARE(editor->selLength(), 0);
        // The caret stands just after the result.
        QCOMPARE(editor->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS),
                 long((QStringLiteral("<") + result).toUtf8().size()));

        editor->undo();
        QCOMPARE(editorText(), before);
        // Exactly one undo step brought the old text back.
        QVERIFY(!editor->isUndoAvailable());
    }

    // Declared first, so it is built before document, which init gives it, and destroyed after it.
    Settings settings;
    std::unique_ptr<QWidget> window;
    std::unique_ptr<TextDocument> document;
    // editor and menu are raw pointers into objects made in init; cleanup leaves them as they are,
    // and the next init overwrites them.
    Editor *editor = nullptr;
    QMenu *menu = nullptr;
    std::unique_ptr<FakePrompts> prompts;
    std::unique_ptr<FakeKeyDialogs> keys;
};

QTEST_MAIN(ToolsMenuTest)
#include "ToolsMenuTest.moc"
